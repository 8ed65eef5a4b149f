// The operation dialogs as the lists open them: filled from the stored instrument, the target chosen by the
// operation and its radio (a stored target kept over the default), saved through the dialog's "Kaydet", which
// closes it after a save that ran and keeps it open after a refusal; a change of the instrument since opening
// refuses the save.

#include "cheques/uCekIslem.h"
#include "cheques/uSenetIslem.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/textedits.h"
#include "tests/cheques/test_islem_fixture.h"
#include "tests/support/app/glyph_check.h"
#include "tests/support/app/layout_check.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

using cheques::Belge;
using cheques::CekSenetIslemFormu;
using cheques::Islem;
using cheques::Tip;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

using CekIslemFormTest = test::CekTest;

qint64 hedefi(const CekSenetIslemFormu *f)
{
    const QVariant v = f->txtIslemBilgisi->value();
    return v.isValid() ? v.toLongLong() : 0;
}

TEST_F(CekIslemFormTest, TheOpenerFillsTheDialogFromTheStoredInstrumentAndPresetsTheOperation)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri, 1250.5, QDate(2026, 1, 5), QDate(2026, 3, 15), "7001");
    exec("update TBLCEKKAYIT set BANKAADI='ZİRAAT', IBANNO='TR12', ACIKLAMA='kira', ASILCIRO='C' where ID=:I",
         {{"I", id}});
    CekSenetIslemFormu *f = cheques::islemFormuHazirla(nullptr, Belge::Cek, id, Islem::KasayaTahsil);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(dynamic_cast<cheques::TfrmCekIslem *>(f), nullptr);
    EXPECT_EQ(f->windowTitle(), "ÇEKİ KASAYA TAHSİL ET");
    EXPECT_EQ(f->EditIslemAdi->text(), "ÇEKİ KASAYA TAHSİL ET");
    EXPECT_EQ(f->EditBelgeID->objectName(), "EditCekID");
    EXPECT_EQ(f->EditBelgeID->text(), QString::number(id));
    EXPECT_EQ(f->txtKodu->text(), "KOD-7001");
    EXPECT_EQ(f->txtNo->text(), "7001");
    EXPECT_EQ(f->txtIslemTarihi->date(), QDate(2026, 1, 5));
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate(2026, 3, 15));
    EXPECT_EQ(f->txtTutari->rawValue(), 12505000);
    EXPECT_EQ(f->txtBankaAdi->text(), "ZİRAAT");
    EXPECT_EQ(f->txtIbanNo->text(), "TR12");
    EXPECT_EQ(f->txtAciklama->text(), "kira");
    EXPECT_EQ(f->rbAsilCiro->itemIndex(), 1);
    EXPECT_EQ(f->lblIslemBilgisi->text(), "Kasa &Seç");
    EXPECT_EQ(f->rbIslem->items(), (QStringList{"ÇEKİ KASAYA TAHSİL ET", "Çeki Tahsilden İade Al"}));
    EXPECT_EQ(f->rbIslem->itemIndex(), 0);
    EXPECT_EQ(hedefi(f), merkez()) << "the default box when none is stored";
    EXPECT_EQ(f->txtIslemTarih->date(), QDate::currentDate());

    // Reversing: no target, the box disabled; carrying out again: the default box.
    f->rbIslem->setItemIndex(1);
    EXPECT_EQ(hedefi(f), 0);
    EXPECT_FALSE(f->txtIslemBilgisi->isEnabled());
    f->rbIslem->setItemIndex(0);
    EXPECT_EQ(hedefi(f), merkez());
    EXPECT_TRUE(f->txtIslemBilgisi->isEnabled());
    delete f;

    struct Durum
    {
        Belge belge;
        Tip tip;
        Islem islem;
        const char *etiket;
        bool hedefGorunur;
        bool radyo;
    } const durumlar[] = {
        {Belge::Cek, Tip::Musteri, Islem::CariyeCik, "Cari &Seç", true, false},
        {Belge::Cek, Tip::Musteri, Islem::BankayaVer, "Hasap &Seç", true, true},
        {Belge::Cek, Tip::Musteri, Islem::CarideTahsil, "Kasa &Seç", false, true},
        {Belge::Cek, Tip::Sirket, Islem::HesaptanOde, "Hasap &Seç", true, true},
        {Belge::Senet, Tip::Musteri, Islem::BankayaVer, "Hesap &Seç", true, true},
        {Belge::Senet, Tip::Sirket, Islem::HesaptanOde, "Hesap &Seç", true, true},
        {Belge::Senet, Tip::Musteri, Islem::CarideTahsil, "Cari &Seç", false, true},
    };
    int no = 7100;
    for (const Durum &d : durumlar) {
        const qint64 b = belge(d.belge, d.tip, 100, QDate::currentDate(), QDate(), QString::number(++no));
        CekSenetIslemFormu *g = cheques::islemFormuHazirla(nullptr, d.belge, b, d.islem);
        SCOPED_TRACE(g->windowTitle().toStdString());
        EXPECT_EQ(g->lblIslemBilgisi->text(), QString::fromUtf8(d.etiket));
        EXPECT_EQ(!g->gbIslemBilgisi->isHidden(), d.hedefGorunur);
        EXPECT_EQ(!g->rbIslem->isHidden(), d.radyo);
        if (d.belge == Belge::Senet) {
            EXPECT_NE(dynamic_cast<cheques::TfrmSenetIslem *>(g), nullptr);
            EXPECT_EQ(g->EditBelgeID->objectName(), "EditSenetID");
            EXPECT_EQ(g->txtIslemTarih->objectName(), "txtSntIslemTarih");
            EXPECT_NE(g->txtKefil1, nullptr);
            EXPECT_EQ(g->txtBankaAdi, nullptr);
        }
        if (d.islem == Islem::CariyeCik) {
            EXPECT_EQ(hedefi(g), 0);
            EXPECT_EQ(g->EditAlinanCariID->text(), QString::number(musteri));
        }
        if (d.islem == Islem::HesaptanOde) {
            EXPECT_EQ(hedefi(g), anaHesap);
        }
        // Shown at its size, the dialog cuts no caption and draws every letter.
        g->show();
        QApplication::processEvents();
        EXPECT_EQ(g->size(), QSize(550, 560));
        EXPECT_EQ(test::cutTexts(g).join('\n').toStdString(), "");
        EXPECT_EQ(test::literalAmpersands(g).join('\n').toStdString(), "");
        EXPECT_EQ(test::missingGlyphs(g).join('\n').toStdString(), "");
        delete g;
    }
}

// A stored target is kept over the default the radio's first item sets: a cheque in a box is collected again
// into that box, one at a bank given again to that bank account; the return from the account shows the account,
// fixed.
TEST_F(CekIslemFormTest, AStoredTargetIsKeptOverTheDefaultTheRadioSets)
{
    const qint64 kasada = belge(Belge::Cek, Tip::Musteri);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, kasada, digerKasa)), SaveOutcome::Done);
    const qint64 bankada = belge(Belge::Senet, Tip::Musteri, 300, QDate::currentDate(), QDate(), "7501");
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::BankayaVer, bankada, digerHesap)), SaveOutcome::Done);
    const qint64 cirolu = belge(Belge::Cek, Tip::Musteri, 300, QDate::currentDate(), QDate(), "7502");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::CariyeCik, cirolu, tedarikci)), SaveOutcome::Done);

    CekSenetIslemFormu *f = cheques::islemFormuHazirla(nullptr, Belge::Cek, kasada, Islem::KasayaTahsil);
    EXPECT_EQ(hedefi(f), digerKasa);
    delete f;
    f = cheques::islemFormuHazirla(nullptr, Belge::Senet, bankada, Islem::BankayaVer);
    EXPECT_EQ(hedefi(f), digerHesap);
    delete f;
    f = cheques::islemFormuHazirla(nullptr, Belge::Senet, bankada, Islem::HesabaTahsil);
    EXPECT_EQ(hedefi(f), digerHesap);
    delete f;
    // Own payments always start from the default.
    const qint64 sirket = belge(Belge::Cek, Tip::Sirket, 300, QDate::currentDate(), QDate(), "7503");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasadanOde, sirket, digerKasa)), SaveOutcome::Done);
    f = cheques::islemFormuHazirla(nullptr, Belge::Cek, sirket, Islem::KasadanOde);
    EXPECT_EQ(hedefi(f), merkez());
    delete f;
    f = cheques::islemFormuHazirla(nullptr, Belge::Cek, cirolu, Islem::CaridenIadeAl);
    EXPECT_EQ(hedefi(f), tedarikci);
    EXPECT_FALSE(f->txtIslemBilgisi->isEnabled());
    delete f;
}

// "Kaydet": a refusal keeps the dialog open for a correction; a save closes it; a save after another station
// changed the instrument since the dialog opened is refused with its reason, rolled back, and closes it.
TEST_F(CekIslemFormTest, KaydetClosesAfterASaveThatRanAndKeepsTheDialogAfterARefusal)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri);
    QPointer<CekSenetIslemFormu> f = cheques::islemFormuHazirla(nullptr, Belge::Cek, id, Islem::CariyeCik);
    f->show();
    messages->clear();
    f->barKaydet->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(messages->lastText(), "ÇEKİ çıkıcağınız CARİYİ seçmelisiniz.");
    EXPECT_TRUE(f->isVisible());
    f->txtIslemBilgisi->setValue(tedarikci);
    f->txtAciklama->setText("ciro");
    f->barKaydet->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(messages->texts().contains("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(cift(Belge::Cek, id), (Cift{"C", "B"}));
    EXPECT_EQ(scalar("select ACIKLAMA from TBLCARIHAR where MODULID=:M and MODULADI='Cek Cikis'", {{"M", id}})
                  .toString()
                  .endsWith(" Nolu Çek,ciro"),
              true);

    // Changed since it was opened (its description edited on another computer): refused, nothing moved.
    f = cheques::islemFormuHazirla(nullptr, Belge::Cek, id, Islem::CarideTahsil);
    f->show();
    exec("update TBLCEKKAYIT set ACIKLAMA='başka', EDITDATE=:D where ID=:I",
         {{"D", QDateTime::currentDateTime().addSecs(5)}, {"I", id}});
    messages->clear();
    f->barKaydet->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(cift(Belge::Cek, id), (Cift{"C", "B"}));
}

} // namespace

namespace {

// The lists' opener shows nothing without the read right or for an instrument deleted since the list was read.
TEST_F(CekIslemFormTest, TheOpenerRefusesWithoutTheReadRightAndForAnInstrumentGone)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri);
    core::session().YetkiOkuma = 0;
    messages->clear();
    EXPECT_FALSE(cheques::islemAc(nullptr, Belge::Cek, id, Islem::KasayaTahsil));
    EXPECT_EQ(messages->lastText(), "Kayıt OKUMA Yetkisine Sahip Değilsiniz..");
    core::session().YetkiOkuma = 1;
    exec("delete from TBLCEKKAYIT where ID=:I", {{"I", id}});
    messages->clear();
    EXPECT_FALSE(cheques::islemAc(nullptr, Belge::Cek, id, Islem::KasayaTahsil));
    EXPECT_EQ(messages->lastText(), core::KayitSilinmisMesaji);
    EXPECT_EQ(cheques::frmCekIslem, nullptr);
}

} // namespace
