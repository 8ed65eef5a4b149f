// The split-payment dialog driven from the retail screen as a cashier drives it: F7 over a slip with lines, the
// pickers' amounts added with "Ekle" and taken out with "Sil", the top bar's sums, "Kaydet" and Esc; a failure and a
// refusal leave the slip on screen; a stored split-paid slip shows its rows with "Kaydet" off.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "sales/coklutahsilat.h"
#include "sales/uCokluTahsilat.h"
#include "sales/uPerakende.h"
#include "tests/support/file_util.h"
#include "tests/sales/perakende_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace sales;

namespace {

class CokluTahsilatFormTest : public test::PerakendeFormTest
{
protected:
    static void tutarYaz(ui::AmountEdit *a, const QString &metin)
    {
        a->setFocus();
        a->selectAll();
        QTest::keyClicks(a, metin);
        a->showMask();
    }
    static void silTikla(ui::DataGrid *g, int satir)
    {
        QTableView *t = g->table();
        const QRect hucre = t->visualRect(t->model()->index(satir, 2));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, hucre.center());
    }
    qint64 odemeSayisi(qint64 id, const char *tablo)
    {
        return count(QStringLiteral("select count(*) from %1 where MODULID=:I").arg(QString::fromLatin1(tablo)),
                     {{QStringLiteral("I"), id}});
    }
    // A spoon and a fork: 20.00 + 48.00.
    TfrmPerakende *doluFis()
    {
        TfrmPerakende *f = yeniFis();
        f->show();
        QApplication::setActiveWindow(f);
        okut(f, "123");
        okut(f, "1234");
        return f;
    }
};

TEST_F(CokluTahsilatFormTest, F7AddsDeletesAndSavesTheRowsOfTheSlip)
{
    TfrmPerakende *f = yeniFis();
    // An empty slip opens nothing.
    EXPECT_FALSE(f->barCokluTahsilatClick());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    delete f;

    f = doluFis();
    const qint64 net = f->txtNetTutar->rawValue();
    ASSERT_GT(net, 0);
    f->txtBarkodOkut->setFocus();
    bool goruldu = false;
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        goruldu = true;
        EXPECT_EQ(d->windowTitle(), "Çoklu Tahsilat");
        EXPECT_EQ(d->size(), QSize(614, 661));
        EXPECT_EQ(d->barFisTutar->rawValue(), net);
        EXPECT_EQ(d->barKalan->rawValue(), net);
        EXPECT_TRUE(d->barCokluKaydet->isEnabled());
        EXPECT_EQ(d->txtKasaAdi->value().toLongLong(), kasa) << "the default box is preselected";
        EXPECT_EQ(d->txtBankaHesap->value().toLongLong(), hesap);
        EXPECT_FALSE(d->txtUnvanSirket->value().isValid());

        // Typing a third decimal is not taken: the box holds cents.
        tutarYaz(d->txtCalcKasaTutar, "10,555");
        EXPECT_EQ(d->txtCalcKasaTutar->rawValue(), 105500);
        tutarYaz(d->txtCalcKasaTutar, "40");
        d->btnKasaEkle->click();
        tutarYaz(d->txtCalcHesapTutar, "28");
        d->btnHesapEkle->click();
        tutarYaz(d->txtCalcKasaTutar, "5");
        d->btnKasaEkle->click();
        ASSERT_EQ(d->tablo(TahsilatTablosu::Kasa).rowCount(), 2);
        EXPECT_EQ(d->tablo(TahsilatTablosu::Kasa).value(0, 2).toString(), "MERKEZ KASA");
        EXPECT_EQ(d->grFisKasaHrkt->view()->summaryValue(0), decimal::Decimal::fromInteger(45));
        EXPECT_EQ(d->barTahsilat->rawValue(), 730000);
        EXPECT_EQ(d->barKalan->rawValue(), net - 730000);
        // Kalan is not 0: the save is refused and the dialog stays.
        messages->clear();
        d->barCokluKaydet->trigger();
        EXPECT_EQ(messages->lastText(), "Kalan sıfırdan büyük yada küçük olamaz ");
        EXPECT_TRUE(d->isVisible());
        // The second cash row's "Sil" takes it out.
        silTikla(d->grFisKasaHrkt, 1);
        ASSERT_EQ(d->tablo(TahsilatTablosu::Kasa).rowCount(), 1);
        EXPECT_EQ(d->barKalan->rawValue(), 0);
        // No account chosen: "Ekle" adds nothing and says so; a 0 amount neither.
        messages->clear();
        tutarYaz(d->txtCalcCariTutar, "3");
        d->btnCariEkle->click();
        EXPECT_EQ(messages->lastText(), "CARİ KAYIT seçili olmalıdır... ");
        d->txtUnvanSirket->setValue(qlonglong(alici));
        tutarYaz(d->txtCalcCariTutar, "0");
        d->btnCariEkle->click();
        EXPECT_EQ(messages->lastText(), "Tutar sıfırdan büyük olmalıdır.");
        EXPECT_EQ(d->tablo(TahsilatTablosu::Cari).rowCount(), 0);
        d->barCokluKaydet->trigger();
    });
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_F7);
    ASSERT_TRUE(goruldu);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a done save closes the dialog";
    const qint64 id = f->EditPerakendeID->text().toLongLong();
    ASSERT_NE(id, 0);
    EXPECT_FALSE(f->txtFaturaKodu->text().isEmpty());
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 1);
    EXPECT_EQ(odemeSayisi(id, "TBLBNKHESAPHAR"), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLKASAHAR where MODULID=:I"), {{"I", id}}).toDouble(), 40);
    // The card row at the account's 2 %.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLBNKHESAPHAR where MODULID=:I"), {{"I", id}}).toDouble(),
                     27.44);
    EXPECT_EQ(scalar(QStringLiteral("select FIRMAADI from TBLFATURABAS where ID=:I"), {{"I", id}}).toString(),
              "MERKEZ KASA - ZİRAAT - ALICI TİCARET");

    // The stored slip again: its payment is not replaced, the slip stays.
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        messages->clear();
        d->barCokluKaydet->trigger();
        EXPECT_EQ(messages->lastText(), KayitliFisMesaji);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(f->barCokluTahsilatClick());
    EXPECT_EQ(f->EditPerakendeID->text().toLongLong(), id);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 2);
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 1);
}

TEST_F(CokluTahsilatFormTest, EscAndAFailedSaveLeaveTheSlipOnScreen)
{
    TfrmPerakende *f = doluFis();
    const qint64 net = f->txtNetTutar->rawValue();
    // Esc after adding a row writes nothing.
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        d->txtCalcKasaTutar->setRawValue(net);
        d->btnKasaEkle->click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(f->barCokluTahsilatClick());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);

    // The box goes on another computer while the dialog is open: the protocol's sentence, the slip stays whole.
    const qint64 gider = insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES "
                                                 "('KS00009', 'GİDER KASA', 'Aktif') RETURNING ID"));
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        d->txtKasaAdi->setValue(qlonglong(gider));
        d->txtCalcKasaTutar->setRawValue(net);
        d->btnKasaEkle->click();
        exec(QStringLiteral("DELETE FROM TBLKASAKAYIT WHERE ID=:I"), {{QStringLiteral("I"), gider}});
        messages->clear();
        EXPECT_EQ(d->barCokluKaydetClick(), core::SaveOutcome::Failed);
        EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
        EXPECT_TRUE(d->isVisible()) << "the dialog stays for another target";
        d->close();
    });
    EXPECT_FALSE(f->barCokluTahsilatClick());
    EXPECT_TRUE(f->EditPerakendeID->text().isEmpty());
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty());
    EXPECT_EQ(f->stokSatirlari().rowCount(), 2);
    EXPECT_EQ(f->txtNetTutar->rawValue(), net);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
}

TEST_F(CokluTahsilatFormTest, AStoredSplitPaidSlipShowsItsRowsWithKaydetOff)
{
    PerakendeAyar::YeniFisAc = true;
    TfrmPerakende *f = doluFis();
    const qint64 net = f->txtNetTutar->rawValue();
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        d->txtCalcKasaTutar->setRawValue(net - 100000);
        d->btnKasaEkle->click();
        d->txtCalcHesapTutar->setRawValue(100000);
        d->btnHesapEkle->click();
        d->barCokluKaydet->trigger();
    });
    ASSERT_TRUE(f->barCokluTahsilatClick());
    // The option starts the next slip.
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->EditPerakendeID->text().isEmpty());
    const qint64 id = scalar(QStringLiteral("select max(ID) from TBLFATURABAS")).toInt64();

    TfrmPerakende *g = perakendeAc(nullptr, id);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->pcOdemeSecenek->isHidden());
    EXPECT_FALSE(g->btnCokluTahsilat->isHidden());
    // F2 refuses it, and says it cannot be changed rather than send the cashier to F7.
    messages->clear();
    EXPECT_FALSE(g->barKaydetClick());
    EXPECT_EQ(messages->lastText(), ParcaliOdemeMesaji);
    EXPECT_FALSE(ParcaliOdemeMesaji.contains("F7"));
    bool goruldu = false;
    modalda([&](QWidget *w) {
        auto *d = qobject_cast<TfrmCokluTahsilat *>(w);
        ASSERT_NE(d, nullptr);
        goruldu = true;
        EXPECT_FALSE(d->barCokluKaydet->isEnabled());
        ASSERT_EQ(d->tablo(TahsilatTablosu::Kasa).rowCount(), 1);
        EXPECT_EQ(d->tablo(TahsilatTablosu::Kasa).value(0, 2).toString(), "MERKEZ KASA");
        EXPECT_DOUBLE_EQ(d->tablo(TahsilatTablosu::Kasa).value(0, 1).toDouble(), double(net - 100000) / 10000);
        ASSERT_EQ(d->tablo(TahsilatTablosu::Hesap).rowCount(), 1);
        // As stored: after the commission.
        EXPECT_DOUBLE_EQ(d->tablo(TahsilatTablosu::Hesap).value(0, 1).toDouble(), 9.8);
        EXPECT_EQ(d->tablo(TahsilatTablosu::Hesap).value(0, 2).toString(), "ZİRAAT");
        EXPECT_EQ(d->tablo(TahsilatTablosu::Cari).rowCount(), 0);
        d->barCokluKaydet->trigger();
        EXPECT_TRUE(d->isVisible()) << "Kaydet is off";
        d->close();
    });
    g->btnCokluTahsilat->click();
    EXPECT_TRUE(goruldu);
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 1);
    EXPECT_EQ(odemeSayisi(id, "TBLBNKHESAPHAR"), 1);

    // The next slip in the same window is paid through the pages again.
    g->barYeniFisClick();
    EXPECT_FALSE(g->pcOdemeSecenek->isHidden());
    EXPECT_TRUE(g->btnCokluTahsilat->isHidden());
}

} // namespace
