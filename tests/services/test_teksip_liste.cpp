// The slip list: one tab per kind with its captions, newest first, the lines of the focused slip, the new slip
// of the tab's kind, stored slips opened for editing and deleting, the date filter of the active tab, the refresh
// after a save and the menu's two commands.

#include "core/commandcatalog.h"
#include "core/uTarihFilter.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "services/teksip.h"
#include "services/uTekSipFisi.h"
#include "services/uTekSipListesi.h"
#include "tests/services/test_teksip_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace services;

namespace {

// Works the list window as a user would, over slips that were really saved through the slip form.
// Each test first stores its slips with fis, then opens the list on a tab with liste, and reads
// cells with hucre in the order shown on screen. Tabs 0, 1 and 2 hold quotations, orders and
// production slips, each with its own main and detail grid. Slip windows opened from the list are
// kept in FormTekSip in order of opening, and their saves and deletes must show in the grids
// without reopening the list.
class TekSipListe : public test::TekSipFormTest
{
protected:
    // A slip saved through the form: its kind, date, firm and one line of the spoon.
    qint64 fis(const char *tur, const QDate &tarih, const QString &firma)
    {
        TfrmTekSipFisi *f = yeni(QString::fromLatin1(tur), firma);
        f->txtTeklifTarihi->setDate(tarih);
        // Scanning this barcode adds the spoon line that the detail grid is later checked for.
        okut(f, QStringLiteral("123"));
        EXPECT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
        // The id has to be read before the form is deleted. Removing the form keeps these slips
        // out of the windows that the list itself opens.
        const qint64 i = id(f);
        delete f;
        return i;
    }
    TfrmTekSipListesi *liste(int sekme)
    {
        TfrmTekSipListesi *l = tekSipListesiAc(sekme);
        l->show();
        // Lets pending show and layout events run before a test reads the grids.
        QApplication::processEvents();
        return l;
    }
    static QVariant hucre(TfrmTekSipListesi *l, int sekme, int gorunen, const char *alan)
    {
        ui::GridView *v = l->anaGridi(sekme)->view();
        // The row on screen and the row in the data can differ once the view is sorted or
        // filtered, so the shown row is translated first.
        return v->data()->value(v->dataRow(gorunen), QString::fromLatin1(alan));
    }
};

TEST_F(TekSipListe, EachTabShowsItsKindNewestFirstWithTheFocusedSlipsLines)
{
    const QDate bugun = QDate::currentDate();
    const qint64 t1 = fis("TF", bugun.addDays(-2), "BİR");
    const qint64 s1 = fis("SF", bugun, "SİPARİŞ");
    // Saved after t1 but dated three days earlier, so {t2, t1} is expected only when the order
    // follows the id and not the slip date.
    const qint64 t2 = fis("TF", bugun.addDays(-5), "İKİ");
    const qint64 u1 = fis("UF", bugun, "ÜRETİM");
    TfrmTekSipListesi *l = liste(0);

    struct Sekme
    {
        int no;
        const char *baslik, *yeni, *sekme;
        std::vector<qint64> idler;
    };
    const Sekme sekmeler[] = {{0, "TEKLİF LİSTESİ", "Yeni Teklif", "Teklifler", {t2, t1}},
                              {1, "SİPARİŞ LİSTESİ", "Yeni Sipariş", "Siparişler", {s1}},
                              {2, "ÜRETİM LİSTESİ", "Yeni Üretim", "Üretimler", {u1}}};
    for (const Sekme &s : sekmeler) {
        SCOPED_TRACE(s.baslik);
        // Changing the tab is enough to renew the window title and the caption of the new button;
        // nothing else is called before they are compared.
        l->cxPageControl1->setCurrentIndex(s.no);
        EXPECT_EQ(l->windowTitle(), QString::fromUtf8(s.baslik));
        EXPECT_EQ(l->barYeni->text(), QString::fromUtf8(s.yeni));
        EXPECT_EQ(l->cxPageControl1->tabText(s.no), QString::fromUtf8(s.sekme));
        ui::GridView *v = l->anaGridi(s.no)->view();
        // Stops here on a wrong count, so that the loop below never reads a row that does not
        // exist.
        ASSERT_EQ(v->rowCount(), int(s.idler.size()));
        for (size_t r = 0; r < s.idler.size(); ++r)
            EXPECT_EQ(hucre(l, s.no, int(r), "ID").toLongLong(), s.idler[r]) << "ID descending";
        // The detail grid follows the focused row of the main grid, so the focus is set before its
        // lines are counted.
        l->anaGridi(s.no)->setFocusedRow(0);
        ui::GridView *d = l->detayGridi(s.no)->view();
        ASSERT_EQ(d->rowCount(), 1);
        EXPECT_EQ(d->data()->value(d->dataRow(0), QStringLiteral("STOKADI")).toString().trimmed(), "KAŞIK");
    }
    // The production tab has no fax column; the others keep it hidden.
    EXPECT_LT(l->anaGridi(2)->view()->columnIndex(QStringLiteral("FAKS")), 0);
    // A hidden column still has an index of 0 or more, while a column the grid lacks gives a
    // negative one.
    EXPECT_GE(l->anaGridi(0)->view()->columnIndex(QStringLiteral("FAKS")), 0);
}

TEST_F(TekSipListe, NewEditAndDeleteOpenTheSlipWindowOwnedByTheList)
{
    const qint64 t1 = fis("TF", QDate::currentDate(), "TEKLİF FİRMA");
    const qint64 s1 = fis("SF", QDate::currentDate(), "SİPARİŞ FİRMA");
    TfrmTekSipListesi *l = liste(1);
    EXPECT_EQ(l->cxPageControl1->currentIndex(), 1);

    // The new slip takes its kind from the active tab, here SF, and becomes the first entry of
    // FormTekSip; the edited slip is therefore the second and the deleted one the third.
    TfrmTekSipFisi *y = l->barYeniClick();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->EditTalepTuru->text(), "SF");
    EXPECT_EQ(y->windowTitle(), "SİPARİŞ FİŞİ");
    EXPECT_EQ(y->parent(), l);

    // "Düzenle" on the order tab enables "Üretim"; "Sil" opens it for deleting only.
    ASSERT_TRUE(l->idyeOdaklan(s1));
    l->barDuzenleClick();
    ASSERT_EQ(l->FormTekSip.size(), 2);
    TfrmTekSipFisi *e = l->FormTekSip.back();
    EXPECT_EQ(e->txtFirmaAdi->text(), "SİPARİŞ FİRMA");
    EXPECT_TRUE(e->barUretimeYukle->isEnabled());
    EXPECT_FALSE(e->barSipariseYukle->isEnabled());
    EXPECT_TRUE(e->barKaydet->isEnabled());
    EXPECT_FALSE(e->barSil->isEnabled());
    // A save there shows at once in the list.
    e->txtFirmaAdi->setText("DEĞİŞTİ");
    ASSERT_TRUE(kaydet(e));
    EXPECT_EQ(hucre(l, 1, 0, "MUSTERIADI").toString().trimmed(), "DEĞİŞTİ");

    l->cxPageControl1->setCurrentIndex(0);
    ASSERT_TRUE(l->idyeOdaklan(t1));
    l->barSilClick();
    ASSERT_EQ(l->FormTekSip.size(), 3);
    // A guarded pointer is used because the window may go away with the delete below.
    QPointer<TfrmTekSipFisi> s = l->FormTekSip.back().data();
    EXPECT_FALSE(s->barKaydet->isEnabled());
    EXPECT_TRUE(s->barSil->isEnabled());
    EXPECT_FALSE(s->barSipariseYukle->isEnabled());
    EXPECT_TRUE(l->EditSil->text().isEmpty());
    // The answer must be waiting before the click, since the delete asks for confirmation within
    // that call.
    messages->queueAnswer(QMessageBox::Yes);
    s->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIF where ID=:I", {{"I", t1}}), 0);
    EXPECT_EQ(l->anaGridi(0)->view()->rowCount(), 0) << "the list follows the delete";

    // An empty tab opens nothing; closing the list closes the slips it opened.
    const int acik = l->FormTekSip.size();
    l->barDuzenleClick();
    EXPECT_EQ(l->FormTekSip.size(), acik);
    QPointer<TfrmTekSipFisi> kalan = y;
    l->close();
    QApplication::processEvents();
    // Either ending is accepted: the slip window destroyed together with its parent, or merely no
    // longer visible.
    EXPECT_TRUE(kalan.isNull() || !kalan->isVisible());
}

TEST_F(TekSipListe, TheDateFilterKeepsTheRangeOfTheActiveTabInclusive)
{
    const QDate bugun = QDate::currentDate();
    fis("TF", bugun.addDays(-10), "ESKİ");
    fis("TF", bugun.addDays(-3), "ORTA");
    fis("TF", bugun, "YENİ");
    fis("SF", bugun.addDays(-10), "SİPARİŞ");
    TfrmTekSipListesi *l = liste(0);
    ASSERT_EQ(l->anaGridi(0)->view()->rowCount(), 3);
    // The filter dialog is modal and holds up the trigger below until it closes. The timer is
    // therefore set beforehand and fires inside the dialog's own event loop, where it fills in the
    // dates and presses the button.
    QTimer::singleShot(0, [bugun] {
        auto *d = qobject_cast<core::TfrmTarihFilter *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->txtBasTarih->setDate(bugun.addDays(-10));
        // The range runs from ten to three days ago, exactly the dates of two slips, so leaving
        // out either end would drop one of them.
        d->txtBitTarih->setDate(bugun.addDays(-3));
        d->btnTarihAraligi->click();
    });
    l->barFiltrele->trigger();
    ASSERT_EQ(l->anaGridi(0)->view()->rowCount(), 2) << "both ends included";
    // ORTA was saved after ESKİ and so comes first; filtering keeps the descending id order.
    EXPECT_EQ(hucre(l, 0, 0, "MUSTERIADI").toString().trimmed(), "ORTA");
    EXPECT_EQ(hucre(l, 0, 1, "MUSTERIADI").toString().trimmed(), "ESKİ");
    // The other tab is not filtered.
    l->cxPageControl1->setCurrentIndex(1);
    EXPECT_EQ(l->anaGridi(1)->view()->rowCount(), 1);
    // Both dates emptied: the filter of the active tab goes.
    l->cxPageControl1->setCurrentIndex(0);
    l->txtBasTarih->clear();
    l->txtBitTarih->clear();
    // The filter is applied by an explicit call after both date boxes are emptied, and all three
    // quotations return, today's included.
    l->tarihFiltresiUygula();
    EXPECT_EQ(l->anaGridi(0)->view()->rowCount(), 3);
}

TEST_F(TekSipListe, TheMenuCommandsOpenOneListOnTheirTab)
{
    ASSERT_TRUE(core::komutCalistir("niSiparisListesi"));
    ASSERT_TRUE(frmTekSipListesi);
    // The first window is remembered so that the later commands can be shown to reuse it and only
    // switch its tab.
    TfrmTekSipListesi *ilk = frmTekSipListesi;
    EXPECT_EQ(ilk->cxPageControl1->currentIndex(), 1);
    EXPECT_EQ(ilk->windowTitle(), "SİPARİŞ LİSTESİ");
    ASSERT_TRUE(core::komutCalistir("niTeklifListesi"));
    EXPECT_EQ(frmTekSipListesi, ilk);
    EXPECT_EQ(ilk->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(ilk->windowTitle(), "TEKLİF LİSTESİ");
    EXPECT_EQ(ilk->barYeni->text(), "Yeni Teklif");
    // The production tab, as its tool-bar entry opens it.
    EXPECT_EQ(tekSipListesiAc(2), ilk);
    EXPECT_EQ(ilk->windowTitle(), "ÜRETİM LİSTESİ");
    EXPECT_EQ(ilk->barYeni->text(), "Yeni Üretim");
}

} // namespace
