// What a slip writes: its header, one instrument per line with the series' codes, one posting for the total;
// a re-save changes stored lines in place and leaves an instrument an operation moved with its row, marks and
// postings; the posting goes with the last line; the delete re-reads the lines under the lock.

#include "tests/cheques/test_bordro_fixture.h"

using cheques::Bordro;
using cheques::BordroFarki;
using cheques::BordroTuru;
using cheques::Belge;
using cheques::Islem;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

using BordroYazimTest = test::BordroTest;

// Each kind writes its header, its lines in grid order with consecutive codes of its series (the customer and
// own slips of a table share one series), the party and date columns of its side, the guarantors of notes, and
// one posting of the total on its side. A re-save without changes keeps every line and its code; the own cheque
// slip draws its posting a new code, the others keep theirs.
TEST_F(BordroYazimTest, EachKindWritesItsHeaderLinesAndOnePosting)
{
    struct Beklenen
    {
        BordroTuru tur;
        const char *brdKod, *ilkKod;
        const char *tutarKolon, *gc;
    } const durumlar[] = {
        {BordroTuru::MusteriCek, "CEKBRD0000001", "CEK0000000001", "ALACAK", "G"},
        {BordroTuru::SirketCek, "CEKBRD0000002", "CEK0000000004", "BORC", "C"},
        {BordroTuru::MusteriSenet, "SNTBRD0000001", "SNT0000000001", "ALACAK", "G"},
        {BordroTuru::SirketSenet, "SNTBRD0000002", "SNT0000000004", "BORC", "C"},
    };
    for (const Beklenen &d : durumlar) {
        SCOPED_TRACE(fark(d.tur).kod.toStdString());
        const BordroFarki &f = fark(d.tur);
        Bordro b = bordro(f, {{"A1", "100"}, {"A2", "250,5"}, {"A3", "0"}}, "DOLAR");
        b.satirlar[1].kefil1 = "KEFİL BİR";
        b.satirlar[1].kefil2 = "KEFİL İKİ";
        b.satirlar[2].tarih = QDate::currentDate().addDays(-3);
        b.ilgiliNot = "teslim alan: Ali";
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        EXPECT_EQ(b.kod, d.brdKod);

        const db::RowSet h = rows(QStringLiteral("select * from %1 where ID=:I").arg(f.baslikTablosu), {{"I", b.id}});
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.value(0, "BRDKOD").toString(), d.brdKod);
        EXPECT_EQ(h.value(0, "BORDROTIPI").toString(), f.kod);
        EXPECT_DOUBLE_EQ(h.value(0, "BRDTUTAR").toDouble(), 350.5);
        EXPECT_EQ(h.value(0, "DOVIZ").toString(), "DOLAR");
        EXPECT_EQ(h.value(0, "CARIID").toInt64(), hesabi(f));
        EXPECT_EQ(h.value(0, "SAAT").toTime(), QTime(14, 5));
        EXPECT_EQ(h.value(0, "ILGILINOT").toString(), "teslim alan: Ali");

        const db::RowSet l = rows(QStringLiteral("select * from %1 where BORDROID=:B order by ID").arg(f.satirTablosu),
                                  {{"B", QString::number(b.id)}});
        ASSERT_EQ(l.rowCount(), 3);
        const QString ilk = QString::fromLatin1(d.ilkKod);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(l.value(i, f.kodKolonu).toString(), ilk.left(ilk.size() - 1) + QString::number(ilk.right(1).toInt() + i));
            EXPECT_EQ(l.value(i, f.noKolonu).toString(), QStringLiteral("A%1").arg(i + 1));
            EXPECT_EQ(l.value(i, "TIPI").toString(), f.tipi);
            EXPECT_EQ(l.value(i, f.cariKolonu()).toInt64(), hesabi(f));
            EXPECT_EQ(l.value(i, "DOVIZ").toString(), "DOLAR");
            EXPECT_EQ(ledgers::cek::cift(l.value(i, f.yerKolonu).toString(), l.value(i, f.durumKolonu).toString()), f.ilk);
            EXPECT_FALSE(l.value(i, f.saatKolonu()).isNull());
            EXPECT_EQ(l.value(i, "BORDROID").toString(), QString::number(b.id));
            EXPECT_EQ(b.satirlar[i].id, l.value(i, "ID").toInt64());
        }
        // The line's received or given date; the own note slip the day of its save.
        EXPECT_EQ(l.value(2, f.tarihKolonu()).toDate(),
                  f.tarihKayitGunu ? QDate::currentDate() : QDate::currentDate().addDays(-3));
        EXPECT_EQ(l.value(0, "ASILBORCLU").toString(), f.musteri ? "BORÇLU" : f.kendiBorclu);
        EXPECT_DOUBLE_EQ(l.value(1, "TUTAR").toDouble(), 250.5);
        if (f.senet) {
            EXPECT_EQ(l.value(1, "KEFIL1").toString(), "KEFİL BİR");
            EXPECT_EQ(l.value(1, "KEFIL2").toString(), "KEFİL İKİ");
        } else {
            EXPECT_EQ(l.value(1, "BANKAADI").toString(), "ZİRAAT");
        }

        db::RowSet p = hareketler(f, b.id);
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_DOUBLE_EQ(p.value(0, d.tutarKolon).toDouble(), 350.5);
        EXPECT_TRUE(p.value(0, f.musteri ? "BORC" : "ALACAK").isNull());
        EXPECT_EQ(p.value(0, "GCKOD").toString(), d.gc);
        EXPECT_EQ(p.value(0, "ISLEMTIPI").toString(), f.kod);
        EXPECT_EQ(p.value(0, "ISLEMADI").toString(), f.islemAdi);
        EXPECT_EQ(p.value(0, "ACIKLAMA").toString(), QString::fromLatin1(d.brdKod) + f.hareketEki);
        EXPECT_EQ(p.value(0, "CARIID").toInt64(), hesabi(f));
        EXPECT_EQ(p.value(0, "DOVIZ").toString(), "DOLAR");
        EXPECT_TRUE(p.value(0, "VADESI").isNull());
        const QString hrk = p.value(0, "HRKKOD").toString();

        const QStringList once = satirMetinleri(f, b.satirlar[0].id);
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        EXPECT_EQ(satirMetinleri(f, b.satirlar[0].id), once);
        p = hareketler(f, b.id);
        ASSERT_EQ(p.rowCount(), 1);
        if (f.yeniHareketKodu) {
            EXPECT_NE(p.value(0, "HRKKOD").toString(), hrk);
            EXPECT_FALSE(p.value(0, "EDITDATE").isNull());
        } else {
            EXPECT_EQ(p.value(0, "HRKKOD").toString(), hrk);
        }
    }
}

// A cheque collected into a cash box after the slip was saved keeps its row, ID, code, marks and cash row when
// the slip is saved again with another line changed and one added; it cannot be removed from the slip nor its
// amount changed, neither from the form that loaded it before the collection nor after a new load. An untouched
// line is removed alone.
TEST_F(BordroYazimTest, AReSaveKeepsAnInstrumentAnOperationMoved)
{
    const BordroFarki &f = fark(BordroTuru::MusteriCek);
    Bordro b = bordro(f, {{"T1", "1000"}, {"T2", "2000"}});
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
    const qint64 a = b.satirlar[0].id, ikinci = b.satirlar[1].id;
    const QString hrk = hareketler(f, b.id).value(0, "HRKKOD").toString();

    ASSERT_EQ(CekTest::kaydet(istek(Belge::Cek, Islem::KasayaTahsil, a, merkez())), SaveOutcome::Done);
    const QStringList tahsilli = satirMetinleri(f, a);
    const db::RowSet kasa = rows("select ID from TBLKASAHAR where MODULID=:M", {{"M", a}});
    ASSERT_EQ(kasa.rowCount(), 1);

    // The form still holds what it loaded before the collection.
    b.satirlar[1].no = "T2-YENİ";
    b.satirlar.append(satir("T3", "500"));
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(satirMetinleri(f, a), tahsilli);
    EXPECT_EQ(cift(Belge::Cek, a), (Cift{"K", "T"}));
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M and ID=:I", {{"M", a}, {"I", kasa.value(0, 0)}}), 1);
    EXPECT_EQ(scalar("select CEKNO from TBLCEKKAYIT where ID=:I", {{"I", ikinci}}).toString(), "T2-YENİ");
    EXPECT_EQ(scalar("select CEKKOD from TBLCEKKAYIT where ID=:I", {{"I", ikinci}}).toString(), "CEK0000000002");
    EXPECT_EQ(b.satirlar[2].kod, "CEK0000000003");
    EXPECT_EQ(satirSayisi(f, b.id), 3);
    db::RowSet p = hareketler(f, b.id);
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_DOUBLE_EQ(p.value(0, "ALACAK").toDouble(), 3500);
    EXPECT_EQ(p.value(0, "HRKKOD").toString(), hrk);

    // Removing or changing the amount of the collected cheque: from the stale form, and after a new load.
    for (bool yeniden : {false, true}) {
        SCOPED_TRACE(yeniden ? "loaded again" : "loaded before the collection");
        Bordro c = yeniden ? oku(f, b.id) : b;
        if (yeniden)
            EXPECT_EQ(c.satirlar[0].cift, (Cift{"K", "T"}));
        Bordro cikar = c;
        cikar.satirlar.removeFirst();
        EXPECT_EQ(kaydet(f, cikar), SaveOutcome::Failed);
        EXPECT_TRUE(kaydedilmemeSebebi().contains("T1")) << kaydedilmemeSebebi().toStdString();
        Bordro tutar = c;
        tutar.satirlar[0].tutar = decimal::Decimal::parse(u"1200");
        EXPECT_EQ(kaydet(f, tutar), SaveOutcome::Failed);
        Bordro doviz = c;
        doviz.doviz = "EURO";
        EXPECT_EQ(kaydet(f, doviz), SaveOutcome::Failed);
        EXPECT_EQ(satirMetinleri(f, a), tahsilli);
        EXPECT_EQ(satirSayisi(f, b.id), 3);
        EXPECT_DOUBLE_EQ(hareketler(f, b.id).value(0, "ALACAK").toDouble(), 3500);
    }

    // Its description may change; its pair and cash row stay. The untouched second line is removed alone.
    Bordro c = oku(f, b.id);
    c.satirlar[0].aciklama = "not";
    c.satirlar.removeAt(1);
    ASSERT_EQ(kaydet(f, c), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(cift(Belge::Cek, a), (Cift{"K", "T"}));
    EXPECT_EQ(scalar("select ACIKLAMA from TBLCEKKAYIT where ID=:I", {{"I", a}}).toString(), "not");
    EXPECT_EQ(count("select count(*) from TBLCEKKAYIT where ID=:I", {{"I", ikinci}}), 0);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", a}}), 1);
    EXPECT_DOUBLE_EQ(hareketler(f, b.id).value(0, "ALACAK").toDouble(), 1500);
}

// A slip saved without lines has no posting; a stored slip edited down to no lines loses its posting with the
// last line, and gets one again with a new line.
TEST_F(BordroYazimTest, ThePostingGoesWithTheLastLine)
{
    for (BordroTuru t : {BordroTuru::MusteriSenet, BordroTuru::SirketCek}) {
        const BordroFarki &f = fark(t);
        SCOPED_TRACE(f.kod.toStdString());
        Bordro bos = bordro(f, {});
        ASSERT_EQ(kaydet(f, bos), SaveOutcome::Done);
        EXPECT_EQ(hareketler(f, bos.id).rowCount(), 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BRDTUTAR from %1 where ID=:I").arg(f.baslikTablosu), {{"I", bos.id}})
                             .toDouble(),
                         0);

        Bordro b = bordro(f, {{"Z1", "40"}, {"Z2", "60"}});
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
        ASSERT_EQ(hareketler(f, b.id).rowCount(), 1);
        b.satirlar.clear();
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        EXPECT_EQ(hareketler(f, b.id).rowCount(), 0);
        EXPECT_EQ(satirSayisi(f, b.id), 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BRDTUTAR from %1 where ID=:I").arg(f.baslikTablosu), {{"I", b.id}})
                             .toDouble(),
                         0);
        b.satirlar.append(satir("Z3", "75"));
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
        const db::RowSet p = hareketler(f, b.id);
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_DOUBLE_EQ(p.value(0, f.musteri ? "ALACAK" : "BORC").toDouble(), 75);
    }
}

// The line check names the first line lacking a cell and the cell the focus takes (cheques: number, due date,
// bank, amount; notes: due date, amount); an amount of 0 is given. A refused save writes nothing.
TEST_F(BordroYazimTest, TheLineCheckFindsTheFirstMissingCell)
{
    const BordroFarki &cek = fark(BordroTuru::MusteriCek), &senet = fark(BordroTuru::SirketSenet);
    struct Durum
    {
        const char *ad;
        const BordroFarki *f;
        std::function<void(Bordro &)> boz;
        int satir;
        const char *kolon;
    } const durumlar[] = {
        {"complete, an amount of 0", &cek, [](Bordro &b) { b.satirlar[2].tutar = decimal::Decimal(); }, -1, ""},
        {"third line lacks the bank", &cek, [](Bordro &b) { b.satirlar[2].bankaAdi = "  "; }, 2, "BANKAADI"},
        {"number before the bank", &cek,
         [](Bordro &b) {
             b.satirlar[1].bankaAdi.clear();
             b.satirlar[1].no.clear();
         },
         1, "CEKNO"},
        {"due date before the bank", &cek,
         [](Bordro &b) {
             b.satirlar[1].bankaAdi.clear();
             b.satirlar[1].vade = QDate();
         },
         1, "VADETARIHI"},
        {"amount missing", &cek, [](Bordro &b) { b.satirlar[0].tutar.reset(); }, 0, "TUTAR"},
        {"a note needs no number or bank", &senet,
         [](Bordro &b) {
             b.satirlar[0].no.clear();
             b.satirlar[0].bankaAdi.clear();
         },
         -1, ""},
        {"a note's second line lacks its due date", &senet, [](Bordro &b) { b.satirlar[1].vade = QDate(); }, 1,
         "VADETARIHI"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        Bordro b = bordro(*d.f, {{"E1", "10"}, {"E2", "20"}, {"E3", "30"}});
        d.boz(b);
        const std::optional<cheques::EksikHucre> e = cheques::eksikHucre(*d.f, b);
        if (d.satir < 0) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->satir, d.satir);
        EXPECT_EQ(e->kolon, d.kolon);

        const qint64 once = count(QStringLiteral("select count(*) from %1").arg(d.f->baslikTablosu));
        EXPECT_EQ(kaydet(*d.f, b), SaveOutcome::Refused);
        EXPECT_EQ(messages->lastText(), d.f->eksikBilgi);
        EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
        EXPECT_EQ(b.id, 0);
        EXPECT_TRUE(b.kod.isEmpty());
        EXPECT_TRUE(idKutusu()->text().isEmpty());
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(d.f->baslikTablosu)), once);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(d.f->satirTablosu)), 0);
    }

    // Without an account.
    Bordro b = bordro(cek, {{"E1", "10"}});
    b.cariId = 0;
    EXPECT_EQ(kaydet(cek, b), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Öncelikle ÜNVAN Bilgisini Seçiniz...");
    EXPECT_EQ(count("select count(*) from TBLCEKBORDRO"), 0);
}

// An empty description becomes the title with the kind's text, kept within the column for a long title.
TEST_F(BordroYazimTest, TheAutomaticDescriptionFitsTheColumn)
{
    const QString uzun = QString(95, QChar(u'Ş'));
    for (BordroTuru t : turler) {
        const BordroFarki &f = fark(t);
        SCOPED_TRACE(f.kod.toStdString());
        EXPECT_EQ(cheques::otomatikAciklama(f, "KISA"), "KISA" + f.bosAciklamaEki);
        const QString a = cheques::otomatikAciklama(f, uzun);
        EXPECT_EQ(a.size(), cheques::AciklamaUzunlugu);
        EXPECT_TRUE(a.endsWith(f.bosAciklamaEki));
        Bordro b = bordro(f, {{"D1", "5"}});
        b.unvan = uzun;
        b.aciklama = "   ";
        ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select ACIKLAMA from %1 where ID=:I").arg(f.baslikTablosu), {{"I", b.id}})
                      .toString(),
                  a);
    }
}

// The delete removes the posting, the lines and the header. A line moved since the slip was loaded is found
// under the lock and refuses the delete with the kind's text; one moved before is refused before the question.
TEST_F(BordroYazimTest, TheDeleteReadsTheLinesAgainUnderTheLock)
{
    const BordroFarki &f = fark(BordroTuru::SirketCek);
    Bordro b = bordro(f, {{"S1", "300"}, {"S2", "700"}});
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
    const qint64 s1 = b.satirlar[0].id;

    ASSERT_EQ(CekTest::kaydet(istek(Belge::Cek, Islem::KasadanOde, s1, merkez())), SaveOutcome::Done);
    // The slip as loaded before the payment: the question is asked, the lock finds the paid cheque.
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(sil(f, b), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), f.silmeRet);
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    ASSERT_EQ(satirSayisi(f, b.id), 2);
    EXPECT_EQ(hareketler(f, b.id).rowCount(), 1);

    // Loaded again: refused before the question.
    const Bordro yeniden = oku(f, b.id);
    EXPECT_EQ(sil(f, yeniden), SaveOutcome::Refused);
    EXPECT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->lastText(), f.silmeRet);

    // Taken back: the slip goes with its lines and posting.
    ASSERT_EQ(CekTest::kaydet(istek(Belge::Cek, Islem::KasadanOde, s1, 0, true)), SaveOutcome::Done);
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(sil(f, oku(f, b.id)), SaveOutcome::Done);
    EXPECT_EQ(count("select count(*) from TBLCEKBORDRO where ID=:I", {{"I", b.id}}), 0);
    EXPECT_EQ(satirSayisi(f, b.id), 0);
    EXPECT_EQ(hareketler(f, b.id).rowCount(), 0);
}

} // namespace
