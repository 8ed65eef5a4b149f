// What an operation refuses before it writes: rows it would change inside the record lock, an instrument that
// no longer stands in a pair the operation is offered for, missing input, and a user without the rights of a
// stored record's change (and of a reversal's removal).

#include "tests/cheques/test_islem_fixture.h"

using cheques::Belge;
using cheques::Islem;
using cheques::Tip;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

using CekIslemKontrolTest = test::CekTest;

const QString kKilit = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

// The lock is checked on the stored date of every row the operation changes, deletes or marks, not only on the
// operation's date: an entry posting, a cash row or an endorsement inside the locked range refuses it, and
// nothing is written. Operations that touch no locked row go through.
TEST_F(CekIslemKontrolTest, TheRecordLockCoversEveryStoredRowTheOperationChanges)
{
    const QDate bugun = QDate::currentDate(), eski = bugun.addDays(-10), kilitSonu = bugun.addDays(-1);

    // Entered (and posted) inside the lock: collecting marks that posting.
    const qint64 eskiCek = belge(Belge::Cek, Tip::Musteri, 1500, eski, bugun.addDays(30), "7101");
    // Collected into a box on a date now locked: taking it back deletes that row.
    const qint64 tahsilli = belge(Belge::Cek, Tip::Musteri, 1500, bugun, bugun.addDays(30), "7102");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, tahsilli, merkez())), SaveOutcome::Done);
    exec("update TBLKASAHAR set TARIH=:T where MODULID=:M", {{"T", eski}, {"M", tahsilli}});
    // Endorsed on a date now locked: the return deletes the posting and empties the date.
    const qint64 cirolu = belge(Belge::Senet, Tip::Musteri, 800, bugun, bugun.addDays(30), "7103");
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::CariyeCik, cirolu, tedarikci)), SaveOutcome::Done);
    exec("update TBLCARIHAR set TARIH=:T where MODULID=:M and MODULADI='Senet Cikis'", {{"T", eski}, {"M", cirolu}});
    exec("update TBLSENETKAYIT set VERCARITARIH=:T where ID=:M", {{"T", eski}, {"M", cirolu}});
    // Given to the bank on a date now locked, then the bank date alone (no posting).
    const qint64 bankada = belge(Belge::Cek, Tip::Musteri, 500, bugun, bugun.addDays(30), "7104");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::BankayaVer, bankada, anaHesap)), SaveOutcome::Done);
    exec("update TBLCEKKAYIT set VERBANKATARIH=:T where ID=:M", {{"T", eski}, {"M", bankada}});

    kilitle(kilitSonu);
    struct Durum
    {
        const char *ad;
        cheques::IslemIstegi istek;
        Belge belge;
        qint64 id;
        Cift cift;
    } const durumlar[] = {
        {"marks a locked entry posting", istek(Belge::Cek, Islem::KasayaTahsil, eskiCek, merkez()), Belge::Cek,
         eskiCek, {"P", "B"}},
        {"deletes a locked cash row", istek(Belge::Cek, Islem::KasayaTahsil, tahsilli, 0, true), Belge::Cek, tahsilli,
         {"K", "T"}},
        {"deletes a locked endorsement", istek(Belge::Senet, Islem::CaridenIadeAl, cirolu, tedarikci), Belge::Senet,
         cirolu, {"C", "B"}},
        {"empties a locked bank date", istek(Belge::Cek, Islem::BankayaVer, bankada, 0, true), Belge::Cek, bankada,
         {"B", "B"}},
        {"on a locked date itself", istek(Belge::Cek, Islem::BankayaVer, eskiCek, anaHesap, false, eski), Belge::Cek,
         eskiCek, {"P", "B"}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QStringList once = satirlar(d.belge);
        EXPECT_EQ(kaydet(d.istek), SaveOutcome::Refused);
        EXPECT_EQ(messages->lastText(), kKilit);
        EXPECT_FALSE(messages->texts().contains("KAYDEDİLMEDİ"));
        EXPECT_EQ(cift(d.belge, d.id), d.cift);
        EXPECT_EQ(satirlar(d.belge), once);
    }

    // An old instrument is still endorsed or given to the bank today: those write only new rows.
    EXPECT_EQ(kaydet(istek(Belge::Cek, Islem::BankayaVer, eskiCek, anaHesap)), SaveOutcome::Done);
    const qint64 eskiSenet = belge(Belge::Senet, Tip::Musteri, 300, eski, bugun.addDays(30), "7105");
    EXPECT_EQ(kaydet(istek(Belge::Senet, Islem::CariyeCik, eskiSenet, tedarikci)), SaveOutcome::Done);
}

// The pair is read again under the lock: an instrument that stands where the operation is not offered is refused
// with the pair it is in, even when its stamp is the one just read (a list shown before another station's move,
// an opener that kept no stamp).
TEST_F(CekIslemKontrolTest, AnInstrumentNotInAPairTheOperationIsOfferedForIsRefused)
{
    const qint64 cek = belge(Belge::Cek, Tip::Musteri);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, merkez())), SaveOutcome::Done);
    const qint64 karsiliksiz = belge(Belge::Senet, Tip::Musteri, 200, QDate::currentDate(), QDate(), "7201");
    exec("update TBLSENETKAYIT set SENEDINDRM='K' where ID=:I", {{"I", karsiliksiz}});
    const qint64 sirket = belge(Belge::Cek, Tip::Sirket, 400, QDate::currentDate(), QDate(), "7202");

    struct Durum
    {
        const char *ad;
        cheques::IslemIstegi istek;
        bool damgali;
        QString sebep;
    } const durumlar[] = {
        {"endorsing a collected cheque", istek(Belge::Cek, Islem::CariyeCik, cek, tedarikci), true,
         "Çek şu an Kasa / Tahsil durumunda; \"ÇEKİ CARİYE ÇIK\" bu durumda yapılamaz. Listeyi yenileyip yeniden "
         "deneyin."},
        {"the bank after the box, without a stamp", istek(Belge::Cek, Islem::HesabaTahsil, cek, anaHesap), false,
         "Çek şu an Kasa / Tahsil durumunda; \"ÇEKİ HESABA TAHSİL ET\" bu durumda yapılamaz. Listeyi yenileyip "
         "yeniden deneyin."},
        {"collecting a bounced note", istek(Belge::Senet, Islem::KasayaTahsil, karsiliksiz, merkez()), true,
         "Senet şu an Portföy / Karşılıksız durumunda; \"SENEDİ KASAYA TAHSİL ET\" bu durumda yapılamaz. Listeyi "
         "yenileyip yeniden deneyin."},
        {"an own cheque's collection", istek(Belge::Cek, Islem::CarideTahsil, sirket, 0), true,
         "Çek şu an Cari / Bekliyor durumunda; \"ÇEKİ CARİDE TAHSİL ET\" bu durumda yapılamaz. Listeyi yenileyip "
         "yeniden deneyin."},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QStringList once = satirlar(d.istek.belge);
        EXPECT_EQ(kaydet(d.istek, d.damgali), SaveOutcome::Failed);
        EXPECT_EQ(kaydedilmemeSebebi(), d.sebep);
        EXPECT_EQ(satirlar(d.istek.belge), once);
    }
}

// Missing input is refused with its message before anything runs; nothing is written and no not-saved form
// shows. The endorsement's two checks come first, in their order.
TEST_F(CekIslemKontrolTest, MissingInputIsRefusedWithItsMessageBeforeTheTransaction)
{
    const qint64 cek = belge(Belge::Cek, Tip::Musteri);
    const qint64 senet = belge(Belge::Senet, Tip::Musteri, 300, QDate::currentDate(), QDate(), "7301");
    const qint64 sirket = belge(Belge::Senet, Tip::Sirket, 300, QDate::currentDate(), QDate(), "7302");
    struct Durum
    {
        const char *ad;
        cheques::IslemIstegi istek;
        const char *mesaj;
        const char *baslik;
    } const durumlar[] = {
        {"endorsed to the account it came from", istek(Belge::Cek, Islem::CariyeCik, cek, musteri),
         "ALINAN CARİ ile VERİLEN CARİ aynı olamaz..", "Uyarı"},
        {"endorsed to no account", istek(Belge::Cek, Islem::CariyeCik, cek, 0, false, QDate()),
         "ÇEKİ çıkıcağınız CARİYİ seçmelisiniz.", "Eksik Bilgi"},
        {"a note endorsed to no account", istek(Belge::Senet, Islem::CariyeCik, senet, 0),
         "SENEDİ çıkıcağınız CARİYİ seçmelisiniz.", "Eksik Bilgi"},
        {"collected into no box", istek(Belge::Cek, Islem::KasayaTahsil, cek, 0),
         "İşlem yapılacak KASAYI seçmelisiniz.", "Eksik Bilgi"},
        {"given to no bank account", istek(Belge::Senet, Islem::BankayaVer, senet, 0),
         "İşlem yapılacak HESABI seçmelisiniz.", "Eksik Bilgi"},
        {"paid from no bank account", istek(Belge::Senet, Islem::HesaptanOde, sirket, 0),
         "İşlem yapılacak HESABI seçmelisiniz.", "Eksik Bilgi"},
        {"without a date", istek(Belge::Cek, Islem::KasayaTahsil, cek, merkez(), false, QDate()),
         "İşlem Tarihi Bilgisi Olmalıdır", "Eksik Bilgi"},
        {"taken back without a date", istek(Belge::Cek, Islem::CarideTahsil, cek, 0, true, QDate()),
         "İşlem Tarihi Bilgisi Olmalıdır", "Eksik Bilgi"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QStringList once = satirlar(d.istek.belge);
        EXPECT_EQ(kaydet(d.istek), SaveOutcome::Refused);
        ASSERT_EQ(messages->count(), 1) << messages->texts().join('\n').toStdString();
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(d.mesaj));
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(satirlar(d.istek.belge), once);
    }
    // Taking a collection back needs no target.
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, merkez())), SaveOutcome::Done);
    EXPECT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, 0, true)), SaveOutcome::Done);
}

// An operation changes a stored record: the edit right is asked as for every such save; a reversal removes what
// its operation wrote and asks the delete right as well. The add right alone moves nothing.
TEST_F(CekIslemKontrolTest, AnOperationNeedsTheEditRightAndAReversalTheDeleteRightToo)
{
    const qint64 cek = belge(Belge::Cek, Tip::Musteri);
    auto haklar = [](int ekle, int duzenle, int sil) {
        core::session().YetkiEkle = int16_t(ekle);
        core::session().YetkiDuzenle = int16_t(duzenle);
        core::session().YetkiSil = int16_t(sil);
    };
    haklar(1, 0, 1);
    EXPECT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, merkez())), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(messages->lastTitle(), "Kayıt Ekleme");
    EXPECT_EQ(cift(Belge::Cek, cek), (Cift{"P", "B"}));

    haklar(0, 1, 0);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, merkez())), SaveOutcome::Done);
    EXPECT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, 0, true)), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt SİLME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(messages->lastTitle(), "Kayıt Ekleme");
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", cek}}), 1);
    const qint64 senet = belge(Belge::Senet, Tip::Musteri, 300, QDate::currentDate(), QDate(), "7401");
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::CariyeCik, senet, tedarikci)), SaveOutcome::Done);
    EXPECT_EQ(kaydet(istek(Belge::Senet, Islem::CaridenIadeAl, senet, tedarikci)), SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kayıt SİLME Yetkisine Sahip Değilsiniz..");

    haklar(0, 1, 1);
    EXPECT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, cek, 0, true)), SaveOutcome::Done);
    EXPECT_EQ(kaydet(istek(Belge::Senet, Islem::CaridenIadeAl, senet, tedarikci)), SaveOutcome::Done);
    EXPECT_EQ(cift(Belge::Cek, cek), (Cift{"P", "B"}));
    EXPECT_EQ(cift(Belge::Senet, senet), (Cift{"P", "B"}));
}

} // namespace
