// Notes collected and paid in parts: the account and cash figures after one and two parts and after the removal
// of the parts, the note's state when its parts reach its amount, the refusals (nothing written), notes entered on
// a slip (counted once on the account), a received note's parts never removed, and the record lock on the date of
// every row a part or the removal deletes.

#include "cheques/bordro.h"
#include "core/session.h"
#include "tests/cheques/test_parca_fixture.h"

using cheques::Belge;
using cheques::Parca;
using cheques::Tip;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

using ParcaYazimTest = test::ParcaTest;

const QString SenetGiris = QStringLiteral("Senet Giris");
const QString SenetGirisPar = QStringLiteral("Senet Giris Par");
const QString SirketSenedi = QStringLiteral("Sirket Senedi");
const QString SirketSenediPar = QStringLiteral("Sirket Senedi Par");

// The first part takes the entry posting's place on the account, the second adds its own; each is a cash row
// into the box chosen. A total equal to the amount is taken and the note stays "Parçalı"; one cent more is
// refused with the total's message and nothing is written.
TEST_F(ParcaYazimTest, ReceivedNotePartsMoveTheAccountAndCashAndStayPartialAtTheFullAmount)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000, QDate(2026, 3, 2), QDate(2026, 6, 30), "7001");
    ASSERT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);

    ASSERT_EQ(parca(Parca::Tahsilat, id, 400), SaveOutcome::Done);
    EXPECT_EQ(bagli("TBLCARIHAR", id, SenetGiris), 0) << "the entry posting is replaced by the parts";
    EXPECT_EQ(bagli("TBLCARIHAR", id, SenetGirisPar), 1);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 400);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "ALACAK"), 400);
    EXPECT_EQ(cift(Belge::Senet, id), (Cift{"K", "P"}));
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 400);
    EXPECT_DOUBLE_EQ(senet(id, "KALAN").toDouble(), 600);
    EXPECT_EQ(senet(id, "TAHKASAID").toInt64(), merkez());

    ASSERT_EQ(parca(Parca::Tahsilat, id, 600, digerKasa), SaveOutcome::Done);
    EXPECT_EQ(bagli("TBLCARIHAR", id, SenetGirisPar), 2);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "ALACAK"), 400);
    EXPECT_DOUBLE_EQ(kasaToplam(digerKasa, "ALACAK"), 600);
    EXPECT_EQ(cift(Belge::Senet, id), (Cift{"K", "P"})) << "settled in parts stays so at the full amount";
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(senet(id, "KALAN").toDouble(), 0);
    EXPECT_EQ(senet(id, "TAHKASAID").toInt64(), digerKasa) << "the box of the latest part";

    const QStringList once = satirlar(Belge::Senet);
    EXPECT_EQ(parca(Parca::Tahsilat, id, 0.01), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.");
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    EXPECT_EQ(satirlar(Belge::Senet), once);
}

// A note of 1000 with 600 collected: 500 more is refused, 400 is taken.
TEST_F(ParcaYazimTest, APartPastTheAmountIsRefusedAndTheRestIsTaken)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    ASSERT_EQ(parca(Parca::Tahsilat, id, 600), SaveOutcome::Done);
    EXPECT_EQ(parca(Parca::Tahsilat, id, 500), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.");
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 600);
    EXPECT_EQ(parca(Parca::Tahsilat, id, 400), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 1000);
    EXPECT_EQ(cift(Belge::Senet, id), (Cift{"K", "P"}));

    const qint64 kendi = belge(Belge::Senet, Tip::Sirket, 300, QDate::currentDate(), QDate(), "7002");
    EXPECT_EQ(parca(Parca::Odeme, kendi, 300.01), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Senet İçin Ödeme Toplamı, Senet Tutarından Fazla Olamaz.");
}

// A part of 0 or less, or one without a cash box, is refused before anything is written.
TEST_F(ParcaYazimTest, APartOfZeroOrLessOrWithoutABoxIsRefused)
{
    const qint64 al = belge(Belge::Senet, Tip::Musteri, 1000);
    const qint64 ver = belge(Belge::Senet, Tip::Sirket, 1000, QDate::currentDate(), QDate(), "7002");
    const QStringList once = satirlar(Belge::Senet);
    struct Durum
    {
        Parca parca;
        qint64 id;
        double tutar;
        const char *mesaj;
    };
    const Durum durumlar[] = {
        {Parca::Tahsilat, al, 0, "Yeni Tahsilat Tutarı Sıfırdan Büyük Olmalıdır."},
        {Parca::Tahsilat, al, -50, "Yeni Tahsilat Tutarı Sıfırdan Büyük Olmalıdır."},
        {Parca::Odeme, ver, 0, "Yeni Ödeme Tutarı Sıfırdan Büyük Olmalıdır."},
        {Parca::Odeme, ver, -0.01, "Yeni Ödeme Tutarı Sıfırdan Büyük Olmalıdır."},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tutar);
        EXPECT_EQ(parca(d.parca, d.id, d.tutar), SaveOutcome::Refused);
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(d.mesaj));
    }
    cheques::ParcaIstegi kasasiz;
    kasasiz.senetId = al;
    kasasiz.tarih = QDate::currentDate();
    kasasiz.tutar = decimal::Decimal::fromInteger(10);
    messages->clear();
    EXPECT_EQ(cheques::parcaKaydet(nullptr, kasasiz), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "İşlem yapılacak KASAYI seçmelisiniz.");
    EXPECT_EQ(satirlar(Belge::Senet), once);
}

// The posting and the cash row of a part: link, kind, side, codes and texts; the amount as text without
// trailing zeros.
TEST_F(ParcaYazimTest, APartWritesItsPostingAndCashRowWithTheirTexts)
{
    exec("UPDATE TBLCARIKAYIT SET UNVANSIRKET='ALICI TİCARET' where ID=:I", {{"I", musteri}});
    const qint64 al = belge(Belge::Senet, Tip::Musteri, 1250.5, QDate(2026, 3, 2), QDate(2026, 6, 30), "7001");
    ASSERT_EQ(parca(Parca::Tahsilat, al, 250, 0, QDate(2026, 4, 1)), SaveOutcome::Done);
    db::RowSet c = rows("select CARIID, TARIH, ISLEMADI, ALACAK, BORC, DOVIZ, VADESI, VADEDRM, GCKOD, ACIKLAMA, ISLEMTIPI, "
                        "HRKKOD from TBLCARIHAR where MODULID=:M and MODULADI='Senet Giris Par'",
                        {{"M", al}});
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toInt64(), musteri);
    EXPECT_EQ(c.value(0, 1).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(c.value(0, 2).toString(), "Senet Giriş Parçalı");
    EXPECT_DOUBLE_EQ(c.value(0, 3).toDouble(), 250);
    EXPECT_TRUE(c.value(0, 4).isNull());
    EXPECT_EQ(c.value(0, 5).toString(), "TL");
    EXPECT_EQ(c.value(0, 6).toDate(), QDate(2026, 6, 30));
    EXPECT_EQ(c.value(0, 7).toString(), "T");
    EXPECT_EQ(c.value(0, 8).toString(), "G");
    EXPECT_EQ(c.value(0, 9).toString(), "-DİKKAT!!!- KOD-7001 1250,5 Senedin Parçalı Tahsili");
    EXPECT_EQ(c.value(0, 10).toString(), "SGP");
    db::RowSet k = rows("select KASAID, ISLEMADI, ALACAK, GCKOD, ACIKLAMA, ISLEMTIPI, HRKKOD from TBLKASAHAR "
                        "where MODULID=:M and MODULADI='Senet Giris Par'",
                        {{"M", al}});
    ASSERT_EQ(k.rowCount(), 1);
    EXPECT_EQ(k.value(0, 0).toInt64(), merkez());
    EXPECT_EQ(k.value(0, 1).toString(), "Senet Giriş Parçalı");
    EXPECT_DOUBLE_EQ(k.value(0, 2).toDouble(), 250);
    EXPECT_EQ(k.value(0, 3).toString(), "G");
    EXPECT_EQ(k.value(0, 4).toString(), "ALICI TİCARET KOD-7001 1250,5 Senedin Parçalı Tahsili ");
    EXPECT_EQ(k.value(0, 5).toString(), "SGP");
    EXPECT_TRUE(k.value(0, 6).toString().startsWith("KH")) << "the cash series, not the account's";

    const qint64 ver = belge(Belge::Senet, Tip::Sirket, 1500, QDate(2026, 3, 2), QDate(2026, 7, 15), "7002");
    ASSERT_EQ(parca(Parca::Odeme, ver, 500), SaveOutcome::Done);
    c = rows("select CARIID, ISLEMADI, BORC, GCKOD, ACIKLAMA, ISLEMTIPI from TBLCARIHAR where MODULID=:M and "
             "MODULADI='Sirket Senedi Par'",
             {{"M", ver}});
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toInt64(), tedarikci);
    EXPECT_EQ(c.value(0, 1).toString(), "Senet Çıkış Parçalı");
    EXPECT_DOUBLE_EQ(c.value(0, 2).toDouble(), 500);
    EXPECT_EQ(c.value(0, 3).toString(), "C");
    EXPECT_EQ(c.value(0, 4).toString(), "-DİKKAT!!!- KOD-7002 1500 Senedin Parçalı Ödemesi");
    EXPECT_EQ(c.value(0, 5).toString(), "SCP");
    k = rows("select BORC, GCKOD, ACIKLAMA, ISLEMTIPI, ISLEMADI from TBLKASAHAR where MODULID=:M and "
             "MODULADI='Sirket Senedi Par'",
             {{"M", ver}});
    ASSERT_EQ(k.rowCount(), 1);
    EXPECT_DOUBLE_EQ(k.value(0, 0).toDouble(), 500);
    EXPECT_EQ(k.value(0, 1).toString(), "C");
    EXPECT_EQ(k.value(0, 2).toString(), "KOD-7002, 15.07.2026, 7002 Parçalı Senet Ödemesi ");
    EXPECT_EQ(k.value(0, 3).toString(), "SCP");
    EXPECT_EQ(k.value(0, 4).toString(), "Senet Çıkış Parçalı");

    EXPECT_EQ(cheques::tutarMetni(decimal::Decimal::fromDouble(0.25)), "0,25");
    EXPECT_EQ(cheques::tutarMetni(decimal::Decimal::fromInteger(12000)), "12000");
}

// Three parts of an own note, then "Parçaları Sil": the three cash rows and postings go, the account has one
// posting for the whole amount dated today, the boxes are back where they were and the note is C/B without
// ODENEN and TAHKASAID. Without the delete right, or with "No" to the question, nothing changes.
TEST_F(ParcaYazimTest, RemovingTheOwnNotesPartsRestoresItsEntryPosting)
{
    const qint64 id = belge(Belge::Senet, Tip::Sirket, 1500, QDate(2026, 2, 1), QDate(2026, 9, 1), "7002");
    ASSERT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 1500);
    ASSERT_EQ(parca(Parca::Odeme, id, 300), SaveOutcome::Done);
    EXPECT_EQ(bagli("TBLCARIHAR", id, SirketSenedi), 0);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 300);
    ASSERT_EQ(parca(Parca::Odeme, id, 200, digerKasa), SaveOutcome::Done);
    ASSERT_EQ(parca(Parca::Odeme, id, 100), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 600);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "BORC"), 400);
    EXPECT_DOUBLE_EQ(kasaToplam(digerKasa, "BORC"), 200);
    EXPECT_EQ(cift(Belge::Senet, id), (Cift{"C", "KP"}));
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 600);

    const QStringList once = satirlar(Belge::Senet);
    core::session().YetkiSil = 0;
    messages->clear();
    EXPECT_EQ(cheques::parcalariSil(nullptr, id), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt SİLME Yetkisine Sahip Değilsiniz..");
    core::session().YetkiSil = 1;
    EXPECT_EQ(parcalariSil(id, QMessageBox::No), SaveOutcome::Cancelled);
    EXPECT_EQ(messages->lastText(), "DİKKAT - PARÇALI Senede Ait Bütün Kasa Haraket Kayıtları Silinecektir. Eminmisiniz.?");
    EXPECT_EQ(messages->lastTitle(), "Onay");
    EXPECT_EQ(satirlar(Belge::Senet), once);

    ASSERT_EQ(parcalariSil(id), SaveOutcome::Done);
    EXPECT_EQ(bagli("TBLKASAHAR", id, SirketSenediPar), 0);
    EXPECT_EQ(bagli("TBLCARIHAR", id, SirketSenediPar), 0);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "BORC"), 0);
    EXPECT_DOUBLE_EQ(kasaToplam(digerKasa, "BORC"), 0);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 1500);
    const db::RowSet g = rows("select TARIH, BORC, ISLEMADI, VADESI, VADEDRM, GCKOD, ACIKLAMA, ISLEMTIPI from TBLCARIHAR "
                              "where MODULID=:M and MODULADI='Sirket Senedi'",
                              {{"M", id}});
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.value(0, 0).toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(g.value(0, 1).toDouble(), 1500);
    EXPECT_EQ(g.value(0, 2).toString(), "Şirket Senet Çıkış");
    EXPECT_EQ(g.value(0, 3).toDate(), QDate(2026, 9, 1));
    EXPECT_EQ(g.value(0, 4).toString(), "D");
    EXPECT_EQ(g.value(0, 5).toString(), "C");
    EXPECT_EQ(g.value(0, 6).toString(), "KOD-7002, 01.09.2026, 7002 Nolu Senet");
    EXPECT_EQ(g.value(0, 7).toString(), "SC");
    EXPECT_EQ(cift(Belge::Senet, id), (Cift{"C", "B"}));
    EXPECT_TRUE(senet(id, "ODENEN").isNull());
    EXPECT_TRUE(senet(id, "TAHKASAID").isNull());

    // Nothing is settled in parts any more: a second removal would post the whole amount twice.
    EXPECT_EQ(parcalariSil(id), SaveOutcome::Failed);
    EXPECT_TRUE(kaydedilmemeSebebi().startsWith("Senet şu an Cari / Bekliyor durumunda"));
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 1500);
}

// "Parçaları Sil" on a received note runs none of the own note's steps: its parts, ODENEN and account stay.
TEST_F(ParcaYazimTest, ARemovalOnAReceivedNoteChangesNothing)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    ASSERT_EQ(parca(Parca::Tahsilat, id, 400), SaveOutcome::Done);
    const QStringList once = satirlar(Belge::Senet);
    messages->clear();
    EXPECT_EQ(cheques::parcalariSil(nullptr, id), SaveOutcome::Refused);
    EXPECT_TRUE(messages->lastText().startsWith("Parçaları Sil yalnız Şirket Senetleri içindir"));
    EXPECT_EQ(satirlar(Belge::Senet), once);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C and BORC is not null", {{"C", musteri}}), 0);
}

// A note entered on a slip is on the account through the slip's posting: its parts leave the account as it was
// (counted once), move the cash, and the removal of an own one's parts writes no entry posting beside the slip's.
TEST_F(ParcaYazimTest, ANoteFromASlipIsCountedOnceOnTheAccount)
{
    const qint64 al = bordroSenedi(Tip::Musteri, 1000);
    ASSERT_EQ(parca(Parca::Tahsilat, al, 400), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);
    EXPECT_EQ(bagli("TBLCARIHAR", al, SenetGirisPar), 0);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "ALACAK"), 400);
    EXPECT_EQ(cift(Belge::Senet, al), (Cift{"K", "P"}));
    ASSERT_EQ(parca(Parca::Tahsilat, al, 600), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);

    const qint64 ver = bordroSenedi(Tip::Sirket, 800);
    ASSERT_EQ(parca(Parca::Odeme, ver, 300), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 800);
    ASSERT_EQ(parcalariSil(ver), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 800);
    EXPECT_EQ(bagli("TBLCARIHAR", ver, SirketSenedi), 0);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "BORC"), 0);
    EXPECT_EQ(cift(Belge::Senet, ver), (Cift{"C", "B"}));
}

// The same with notes written by the note slips themselves: two notes on one slip, one of them settled in parts.
TEST_F(ParcaYazimTest, NotesWrittenByASlipAreCountedOnceOnTheAccount)
{
    auto slip = [this](cheques::BordroTuru tur, qint64 cari, const QStringList &tutarlar) {
        const cheques::BordroFarki &f = cheques::bordroFarki(tur);
        cheques::Bordro b;
        b.cariId = cari;
        b.unvan = QStringLiteral("CARİ");
        b.tarih = QDate::currentDate();
        b.aciklama = f.yeniAciklama;
        for (const QString &t : tutarlar) {
            cheques::BordroSatiri s;
            s.no = QStringLiteral("S") + t;
            s.vade = QDate::currentDate().addDays(60);
            s.tutar = decimal::Decimal::parse(t);
            s.asilBorclu = QStringLiteral("BORÇLU");
            s.tarih = QDate::currentDate();
            b.satirlar.append(s);
        }
        QLineEdit id;
        cheques::BordroIstegi i;
        i.idEdit = &id;
        EXPECT_EQ(cheques::bordroKaydet(f, b, i), SaveOutcome::Done);
        QList<qint64> notlar;
        for (const cheques::BordroSatiri &s : b.satirlar)
            notlar << s.id;
        return notlar;
    };
    const QList<qint64> alinan = slip(cheques::BordroTuru::MusteriSenet, musteri, {"600", "400"});
    ASSERT_EQ(alinan.size(), 2);
    ASSERT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);
    ASSERT_EQ(parca(Parca::Tahsilat, alinan[0], 250), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 1000);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "ALACAK"), 250);
    EXPECT_EQ(cift(Belge::Senet, alinan[0]), (Cift{"K", "P"}));

    const QList<qint64> verilen = slip(cheques::BordroTuru::SirketSenet, tedarikci, {"500", "300"});
    ASSERT_EQ(verilen.size(), 2);
    ASSERT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 800);
    ASSERT_EQ(parca(Parca::Odeme, verilen[1], 100), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 800);
    ASSERT_EQ(parcalariSil(verilen[1]), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 800);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "BORC"), 0);
}

// The record lock on the date of every row removed: the entry posting a first part replaces, the parts the
// removal deletes, though the operation date and today lie after the lock.
TEST_F(ParcaYazimTest, TheLockCoversTheDateOfEveryRowRemoved)
{
    const QDate eski = QDate::currentDate().addMonths(-3);
    const qint64 al = belge(Belge::Senet, Tip::Musteri, 1000, eski);
    const qint64 ver = belge(Belge::Senet, Tip::Sirket, 1000, QDate::currentDate(), QDate(), "7002");
    ASSERT_EQ(parca(Parca::Odeme, ver, 200, 0, eski), SaveOutcome::Done);
    kilitle(eski.addDays(1));
    const QStringList once = satirlar(Belge::Senet);

    EXPECT_EQ(parca(Parca::Tahsilat, al, 100), SaveOutcome::Refused);
    EXPECT_EQ(parcalariSil(ver), SaveOutcome::Refused);
    EXPECT_EQ(satirlar(Belge::Senet), once);

    // Past the lock both go through.
    kilitle(eski.addDays(-1));
    EXPECT_EQ(parca(Parca::Tahsilat, al, 100), SaveOutcome::Done);
    EXPECT_EQ(parcalariSil(ver), SaveOutcome::Done);
}

// A part is taken only where the note may be settled in parts: one collected in one go is refused under the lock.
TEST_F(ParcaYazimTest, APartOfANoteInAnotherPairIsRefused)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    ASSERT_EQ(kaydet(istek(Belge::Senet, cheques::Islem::KasayaTahsil, id, merkez())), SaveOutcome::Done);
    const QStringList once = satirlar(Belge::Senet);
    EXPECT_EQ(parca(Parca::Tahsilat, id, 100), SaveOutcome::Failed);
    EXPECT_TRUE(kaydedilmemeSebebi().startsWith("Senet şu an Kasa / Tahsil durumunda"));
    EXPECT_EQ(satirlar(Belge::Senet), once);
    const qint64 kendi = belge(Belge::Senet, Tip::Sirket, 500, QDate::currentDate(), QDate(), "7003");
    EXPECT_EQ(parca(Parca::Tahsilat, kendi, 100), SaveOutcome::Failed) << "an own note is not collected";
}

} // namespace
