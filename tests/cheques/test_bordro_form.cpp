// The slip forms driven as the user drives them: lines added with their kind's defaults, the total, the line
// check's focus, saves and re-saves from the same form around an operation on one of its cheques, the amount lock
// by the instrument's pair, the print with the amount in words, and what the lists and the statement open.

#include "accounts/ekstreacici.h"
#include "accounts/uCariListe.h"
#include "cheques/komutlar.h"
#include "cheques/uBordroFormu.h"
#include "cheques/uCekKayitFormu.h"
#include "cheques/uCekListesi.h"
#include "cheques/uMusteriCekBordro.h"
#include "core/amountwords.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "tests/cheques/test_bordro_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using cheques::Belge;
using cheques::BordroFormu;
using cheques::BordroTuru;
using cheques::Islem;
using core::SaveOutcome;

namespace {

class BordroFormTest : public test::BordroTest
{
protected:
    void SetUp() override
    {
        test::BordroTest::SetUp();
        cheques::bordroKomutlariniKaydet();
    }
    BordroFormu *yeni(BordroTuru t, qint64 cari)
    {
        BordroFormu *f = cheques::bordroFormu(t);
        f->yeniBordro(cari);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A line added with "Ekle [F7]" and filled as typed.
    int satirEkle(BordroFormu *f, const QString &no, double tutar, const QString &banka = QStringLiteral("ZİRAAT"))
    {
        f->btnEkle->click();
        QApplication::processEvents();
        ui::MemTable &t = f->satirlar();
        const int r = t.rowCount() - 1;
        t.setValue(r, f->fark().noKolonu, no);
        t.setValue(r, QStringLiteral("VADETARIHI"), QDate(2030, 6, 1));
        if (!f->fark().senet && !banka.isEmpty())
            t.setValue(r, QStringLiteral("BANKAADI"), banka);
        t.setValue(r, QStringLiteral("TUTAR"), tutar);
        return r;
    }
    void odakla(BordroFormu *f, int satir)
    {
        f->cxGrid1->setFocusedRow(satir);
        f->satirKurallari();
    }
    bool tutarSaltOkunur(BordroFormu *f)
    {
        ui::GridView *v = f->cxGrid1->view();
        return v->column(v->columnIndex(QStringLiteral("TUTAR"))).readOnly;
    }
    QString odakKolonu(BordroFormu *f)
    {
        const int c = f->cxGrid1->focusedColumn();
        return c < 0 ? QString() : f->cxGrid1->view()->column(c).fieldName;
    }
};

// A customer cheque slip from the first line to a re-save after one of its cheques was collected: the lines
// take the account's title as drawer ("Asıl") or none ("Ciro"), the total follows, an incomplete line keeps the
// focus on its missing cell, and the collected cheque can be neither removed nor given another amount while the
// untouched one can.
TEST_F(BordroFormTest, ACustomerChequeSlipFromFirstLineToAReSaveAfterAnOperation)
{
    BordroFormu *f = yeni(BordroTuru::MusteriCek, 0);
    f->btnEkle->click();
    EXPECT_EQ(messages->lastText(), "Öncelikle ÜNVAN Bilgisini Seçiniz...");
    EXPECT_EQ(f->satirlar().rowCount(), 0);

    f->txtUnvanSirket->setValue(musteri);
    satirEkle(f, "C1", 1000);
    ui::MemTable &t = f->satirlar();
    EXPECT_EQ(t.value(0, "ALCARITARIH").toDate(), QDate::currentDate());
    EXPECT_EQ(t.value(0, "ASILCIRO").toString(), "A");
    EXPECT_EQ(t.value(0, "ASILBORCLU").toString(), "ALICI TİCARET");
    EXPECT_EQ(t.value(0, "CEKINYERI").toString(), "P");
    EXPECT_EQ(t.value(0, "CEKINDURUMU").toString(), "B");
    EXPECT_EQ(t.value(0, "TIPI").toString(), "M");
    ASSERT_EQ(f->cxGrid1->focusedDataRow(), 0);
    f->rbCiro->click();
    EXPECT_EQ(t.value(0, "ASILCIRO").toString(), "C");
    EXPECT_TRUE(t.value(0, "ASILBORCLU").toString().isEmpty());
    satirEkle(f, "C2", 250.5);
    EXPECT_EQ(t.value(1, "ASILCIRO").toString(), "C") << "a new line takes the radio's choice";
    EXPECT_EQ(f->txtBordroTutar->rawValue(), 12505000);

    satirEkle(f, "C3", 10, QString());
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), f->fark().eksikBilgi);
    EXPECT_EQ(f->cxGrid1->focusedDataRow(), 2);
    EXPECT_EQ(odakKolonu(f), "BANKAADI");
    EXPECT_TRUE(f->EditBordroID->text().isEmpty());
    EXPECT_EQ(count("select count(*) from TBLCEKBORDRO"), 0);
    f->btnSatirSil->click();
    ASSERT_EQ(t.rowCount(), 2);

    f->txtAciklama->clear();
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(f->txtBordroKodu->text(), "CEKBRD0000001");
    EXPECT_EQ(f->txtAciklama->text(), "ALICI TİCARET Carisinden ALINAN Sıralı Çekler");
    const qint64 bid = f->EditBordroID->text().toLongLong();
    const qint64 c1 = t.value(0, "ID").toLongLong(), c2 = t.value(1, "ID").toLongLong();
    ASSERT_NE(c1, 0);
    ASSERT_NE(c2, 0);
    EXPECT_FALSE(f->txtCariHarKod->text().isEmpty());

    // The first cheque is collected from the list meanwhile; the form saves a change of the second.
    ASSERT_EQ(CekTest::kaydet(istek(Belge::Cek, Islem::KasayaTahsil, c1, merkez())), SaveOutcome::Done);
    const QStringList tahsilli = satirMetinleri(f->fark(), c1);
    t.setValue(1, "CEKNO", "C2-B");
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(satirMetinleri(f->fark(), c1), tahsilli);
    EXPECT_EQ(t.value(1, "ID").toLongLong(), c2);
    EXPECT_EQ(scalar("select CEKNO from TBLCEKKAYIT where ID=:I", {{"I", c2}}).toString(), "C2-B");
    f->close();

    // Opened again: the collected cheque's amount is fixed and it stays in the slip; the other one goes.
    BordroFormu *g = cheques::bordroAc(BordroTuru::MusteriCek, bid, false);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->satirlar().rowCount(), 2);
    EXPECT_FALSE(g->barYeni->isEnabled());
    EXPECT_TRUE(g->barKaydet->isEnabled());
    EXPECT_FALSE(g->barSil->isEnabled());
    EXPECT_EQ(g->txtBordroTutar->rawValue(), 12505000);
    odakla(g, 0);
    EXPECT_TRUE(tutarSaltOkunur(g));
    g->btnSatirSil->click();
    EXPECT_EQ(g->satirlar().rowCount(), 2);
    odakla(g, 1);
    EXPECT_FALSE(tutarSaltOkunur(g));
    g->btnSatirSil->click();
    ASSERT_EQ(g->satirlar().rowCount(), 1);
    g->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(satirSayisi(g->fark(), bid), 1);
    EXPECT_EQ(count("select count(*) from TBLCEKKAYIT where ID=:I", {{"I", c2}}), 0);
    EXPECT_DOUBLE_EQ(hareketler(g->fark(), bid).value(0, "ALACAK").toDouble(), 1000);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", c1}}), 1);
}

// An own instrument paid from a cash box still stands at the account ("C"), yet its amount is fixed: the lock
// reads the state as well as the location.
TEST_F(BordroFormTest, TheAmountLockReadsTheStateAsWellAsTheLocation)
{
    for (BordroTuru tur : {BordroTuru::SirketCek, BordroTuru::SirketSenet}) {
        const cheques::BordroFarki &fk = fark(tur);
        SCOPED_TRACE(fk.kod.toStdString());
        cheques::Bordro b = bordro(fk, {{"O1", "300"}, {"O2", "400"}});
        ASSERT_EQ(kaydet(fk, b), SaveOutcome::Done);
        ASSERT_EQ(CekTest::kaydet(istek(fk.belge, Islem::KasadanOde, b.satirlar[0].id, merkez())), SaveOutcome::Done);
        BordroFormu *f = cheques::bordroAc(tur, b.id, false);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->satirlar().value(0, fk.yerKolonu).toString(), "C");
        odakla(f, 0);
        EXPECT_TRUE(tutarSaltOkunur(f));
        odakla(f, 1);
        EXPECT_FALSE(tutarSaltOkunur(f));
        f->close();
    }
}

// The print of a stored slip shows its header and lines with the on-screen total in words and the currency;
// a slip not yet saved prints nothing.
TEST_F(BordroFormTest, ThePrintShowsTheSlipWithTheAmountInWords)
{
    copyReports({"rpCekMusBrd.fr3", "rpSntSirBrd.fr3"});
    QTemporaryDir dir;
    struct Durum
    {
        BordroTuru tur;
        int doviz;
        const char *baslik;
        QString words;
    } const durumlar[] = {
        {BordroTuru::MusteriCek, 0, "MÜŞTERİ ÇEK BORDROSU", core::TutarYaziTL(decimal::Decimal::parse(u"1250,50").value())},
        {BordroTuru::SirketSenet, 1, "ŞİRKET SENET BORDROSU",
         core::TutarYaziDolar(decimal::Decimal::parse(u"1250,50").value())},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.baslik);
        BordroFormu *f = yeni(d.tur, hesabi(fark(d.tur)));
        f->txtParaAdi->setCurrentIndex(d.doviz);
        satirEkle(f, "YZ1", 1000);
        satirEkle(f, "YZ2", 250.5);
        EXPECT_EQ(f->yazdirmaHazirla(), nullptr);
        EXPECT_EQ(messages->lastText(), "Yazdırılacak Kayıt Bulunamadı. Bordroyu Kaydediniz.");
        f->barKaydet->trigger();
        ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
        report::Report *rep = f->yazdirmaHazirla();
        ASSERT_NE(rep, nullptr);
        const QString pdf = dir.filePath(QString::fromUtf8(d.baslik) + ".pdf");
        ASSERT_TRUE(rep->exportPdf(pdf));
        const QString metin = test::pdfText(pdf).simplified();
        EXPECT_TRUE(metin.contains(QString::fromUtf8(d.baslik))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(f->txtBordroKodu->text())) << metin.toStdString();
        EXPECT_TRUE(metin.contains("YZ1") && metin.contains("YZ2")) << metin.toStdString();
        EXPECT_TRUE(metin.contains(d.words.simplified())) << d.words.toStdString() << "\n" << metin.toStdString();
        EXPECT_TRUE(metin.contains(d.doviz == 1 ? "DOLAR" : "TL"));
        f->close();
    }
}

// The statement's slip rows open their slip by the row's link, for editing or deleting; the cheque list opens a
// slip from its slip tab and from a line of it, and starts a new one with the account of the account list the
// user was in last.
TEST_F(BordroFormTest, TheStatementAndTheListsOpenTheSlips)
{
    const cheques::BordroFarki &fk = fark(BordroTuru::MusteriCek);
    cheques::Bordro b = bordro(fk, {{"L1", "70"}});
    ASSERT_EQ(kaydet(fk, b), SaveOutcome::Done);
    const db::RowSet p = hareketler(fk, b.id);
    accounts::EkstreSatiri satir;
    satir.id = p.value(0, "ID").toInt64();
    satir.cariId = musteri;
    satir.modulId = b.id;
    satir.modulAdi = fk.modulAdi;
    satir.islemTipi = "Müşteri Çek Bordro";
    satir.doviz = "TL";
    for (bool silme : {false, true}) {
        QWidget *acilan = nullptr;
        ASSERT_EQ(accounts::belgeAc(nullptr, satir, silme, &acilan), accounts::DagitimSonucu::Acildi);
        auto *f = qobject_cast<cheques::TfrmMusteriCekBordro *>(acilan);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->EditBordroID->text().toLongLong(), b.id);
        EXPECT_EQ(f->satirlar().rowCount(), 1);
        EXPECT_EQ(f->barKaydet->isEnabled(), !silme);
        EXPECT_EQ(f->barSil->isEnabled(), silme);
        f->close();
    }

    cheques::CekSenetListesi *l = cheques::cekListesiAc();
    l->show();
    l->cxPageControl1->setCurrentIndex(cheques::CekSenetListesi::SekmeBordro);
    QApplication::processEvents();
    l->barDuzenleClick();
    ASSERT_NE(cheques::frmMusteriCekBordro, nullptr);
    EXPECT_EQ(cheques::frmMusteriCekBordro->EditBordroID->text().toLongLong(), b.id);
    cheques::frmMusteriCekBordro->close();

    // The account list had the focus last, then the cheque list: its "Yeni" still takes that account.
    accounts::TfrmCariListe *cl = accounts::cariListeAc();
    ASSERT_NE(cl, nullptr);
    cl->show();
    cl->activateWindow();
    QApplication::processEvents();
    cl->cariyeOdaklan(tedarikci);
    cl->setFocus();
    if (QWidget *w = cl->focusWidget())
        w->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(cheques::sonCariHesabi(), tedarikci);
    l->activateWindow();
    l->setFocus();
    QApplication::processEvents();
    QAction *yeniBordro = l->popupYeni->findChild<QAction *>("barMusCekBordro");
    ASSERT_NE(yeniBordro, nullptr);
    ASSERT_TRUE(yeniBordro->isEnabled());
    yeniBordro->trigger();
    ASSERT_NE(cheques::frmMusteriCekBordro, nullptr);
    EXPECT_EQ(cheques::frmMusteriCekBordro->EditCariID->text().toLongLong(), tedarikci);
    EXPECT_TRUE(cheques::frmMusteriCekBordro->EditBordroID->text().isEmpty());
    // So does a single entry.
    cheques::CekKayitFormu *tek = l->yeniKayitAc(ledgers::cek::Tip::Sirket);
    ASSERT_NE(tek, nullptr);
    EXPECT_EQ(tek->EditCariID->text().toLongLong(), tedarikci);
}

// The cheque list follows the saves of a slip it opened: new lines come in on the received tab, a removed one
// goes, and the slip tab shows the slip with its total.
TEST_F(BordroFormTest, TheChequeListFollowsTheSlipsSaves)
{
    cheques::CekSenetListesi *l = cheques::cekListesiAc();
    l->show();
    QApplication::processEvents();
    auto sutun = [l](int sekme, const char *kolon) {
        l->cxPageControl1->setCurrentIndex(sekme);
        QApplication::processEvents();
        ui::GridView *v = l->gridler[std::size_t(sekme)]->view();
        QStringList out;
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->displayText(r, v->columnIndex(QString::fromLatin1(kolon))).trimmed();
        return out;
    };
    EXPECT_TRUE(sutun(0, "CEKNO").isEmpty());
    BordroFormu *f = yeni(BordroTuru::MusteriCek, musteri);
    satirEkle(f, "LS1", 100);
    satirEkle(f, "LS2", 200);
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(sutun(0, "CEKNO"), QStringList({"LS1", "LS2"}));
    EXPECT_EQ(sutun(2, "BRDKOD"), QStringList({"CEKBRD0000001"}));
    l->cxPageControl1->setCurrentIndex(0);
    QApplication::processEvents();
    odakla(f, 1);
    f->btnSatirSil->click();
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(sutun(0, "CEKNO"), QStringList({"LS1"}));
}

// What each kind's form is: caption, kind, the new slip's description, its visible columns in order, a new line's
// defaults, and "Araya Ekle" without an account (the customer slips ask for one, the own slips insert the line).
TEST_F(BordroFormTest, EachKindsFormAndItsNewLines)
{
    struct Durum
    {
        BordroTuru tur;
        const char *baslik, *aciklama;
        QStringList kolonlar;
        const char *borclu; // own slips; a customer's line takes the account's title
    } const durumlar[] = {
        {BordroTuru::MusteriCek, "MÜŞTERİ ÇEK BORDROSU", "ALINAN ÇEKLER",
         {"Çek No", "Alınan Tarih", "Asıl / Ciro", "Asıl Borçlu", "Keşide Tarihi", "Banka Adı", "Çek Tutarı", "Yeri",
          "Durum"},
         ""},
        {BordroTuru::SirketCek, "ŞİRKET ÇEK BORDRO", "VERİLEN ÇEKLER",
         {"Çek No", "Keşide Tarihi", "Banka Adı", "Çek Tutarı", "Yeri", "Durum"}, "KENDİ ÇEKİMİZ"},
        {BordroTuru::MusteriSenet, "MÜŞTERİ SENET BORDROSU", "ALINAN SENETLER",
         {"Senet No", "Alınan Tarih", "Asıl / Ciro", "Asıl Borçlu", "Keşide Tarihi", "Senet Tutarı", "Yeri", "Durum"},
         ""},
        {BordroTuru::SirketSenet, "ŞİRKET SENET BORDROSU", "VERİLEN SENETLER",
         {"Senet No", "Keşide Tarihi", "Açıklama", "Senet Tutarı", "Yeri", "Durum"}, "KENDİ SENEDİMİZ"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.baslik);
        BordroFormu *f = yeni(d.tur, 0);
        const cheques::BordroFarki &fk = f->fark();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(f->EditIslemTipi->text(), fk.kod);
        EXPECT_EQ(f->txtAciklama->text(), QString::fromUtf8(d.aciklama));
        EXPECT_EQ(f->txtAciklama->maxLength(), 100);
        ui::GridView *v = f->cxGrid1->view();
        QStringList gorunen;
        for (int c : v->columnOrder())
            if (v->column(c).visible)
                gorunen << v->column(c).caption;
        EXPECT_EQ(gorunen, d.kolonlar);
        EXPECT_EQ(f->rbAsil != nullptr, fk.musteri);

        messages->clear();
        f->btnArayaEkle->click();
        QApplication::processEvents();
        if (fk.musteri) {
            EXPECT_EQ(messages->lastText(), "Öncelikle ÜNVAN Bilgisini Seçiniz...");
            EXPECT_EQ(f->satirlar().rowCount(), 0);
            f->txtUnvanSirket->setValue(hesabi(fk));
            f->btnArayaEkle->click();
            QApplication::processEvents();
        }
        ASSERT_EQ(f->satirlar().rowCount(), 1);
        const ui::MemTable &t = f->satirlar();
        EXPECT_EQ(t.value(0, "TIPI").toString(), fk.tipi);
        EXPECT_EQ(ledgers::cek::cift(t.value(0, fk.yerKolonu).toString(), t.value(0, fk.durumKolonu).toString()), fk.ilk);
        EXPECT_EQ(t.value(0, "ASILCIRO").toString(), "A");
        EXPECT_EQ(t.value(0, "ASILBORCLU").toString(), fk.musteri ? QString("ALICI TİCARET") : QString::fromUtf8(d.borclu));
        EXPECT_EQ(odakKolonu(f), fk.noKolonu);
        f->close();
    }
}

} // namespace
