// The service invoice list and the earlier-firm picker: what the list shows and in which order, the lines of the
// focused invoice, the date filter, the four new-invoice commands, the refresh after a save, the empty list's
// commands, Excel, the menu command and the picker copying an earlier firm into an invoice without account.

#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uTarihFilter.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"
#include "services/uHizFatura.h"
#include "services/uHizFaturaList.h"
#include "services/uHizFirmaListe.h"
#include "tests/services/hizform_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace services;

namespace {

// Drives the service invoice list window and its forms as a user would, through actions, click
// handlers and grid focus, and reads the results back from widgets and grid data. Invoices come
// from `fatura`, which saves through the real form, so a list that is already open can react to
// the save. `liste` opens the list and `hucre` reads it by displayed row. Modal dialogs block the
// call that opens them, so the tests queue a zero timer first; its handler runs inside the
// dialog's own event loop and closes it.
class HizFaturaListeTest : public test::HizFormTest
{
protected:
    // An invoice written as the form writes it, with its date, firm and one line of `tutar` at 0 % VAT.
    qint64 fatura(const QDate &tarih, const QString &firma, double tutar, const char *tur = "HSF")
    {
        TfrmHizFatura *f = yeni(QString::fromLatin1(tur), 0, true);
        f->txtFaturaTarihi->setDate(tarih);
        f->txtFirmaAdi->setText(firma);
        f->txtIl->setText(QStringLiteral("ANKARA"));
        // The first three letters of the firm serve as tax number, so "ESKİ MÜŞTERİ" gives "ESK",
        // which the picker test checks later.
        f->txtVergiNo->setText(firma.left(3));
        satirYaz(f, QStringLiteral("HİZMET ") + firma, 1, tutar, 0, 0);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // The collected message texts show why a save was refused.
        EXPECT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
        // The id is read from the form, so this must come before the delete.
        const qint64 i = id(f);
        delete f;
        return i;
    }
    TfrmHizFaturaList *liste()
    {
        TfrmHizFaturaList *l = hizFaturaListAc();
        l->show();
        // Lets events posted by the show be handled before a test reads the grid.
        QApplication::processEvents();
        return l;
    }
    static QVariant hucre(TfrmHizFaturaList *l, int gorunen, const char *alan)
    {
        // `gorunen` is a position on screen; `dataRow` turns it into the row of the data behind
        // it, which can differ once the grid sorts or filters.
        ui::GridView *v = l->grHizFatura->view();
        return v->data()->value(v->dataRow(gorunen), QString::fromLatin1(alan));
    }
};

TEST_F(HizFaturaListeTest, ListsNewestFirstWithTheLinesOfTheFocusedInvoice)
{
    // Taken once, so that all dates of the test are offsets from the same day.
    const QDate bugun = QDate::currentDate();
    const qint64 eski = fatura(bugun.addDays(-10), "ESKİ", 100);
    const qint64 yeni_ = fatura(bugun, "YENİ", 200, "HAF");
    // FATURATARIH is what the list shows; a header without it still shows its TARIH in the detail.
    TfrmHizFaturaList *l = liste();
    // ASSERT, since the lines below read rows 0 and 1 and would make no sense with fewer.
    ASSERT_EQ(l->grHizFatura->view()->rowCount(), 2);
    EXPECT_EQ(hucre(l, 0, "ID").toLongLong(), yeni_);
    EXPECT_EQ(hucre(l, 0, "ISLEMTIPI").toString(), "Hizmet Alış");
    EXPECT_EQ(hucre(l, 1, "ISLEMTIPI").toString(), "Hizmet Satış");
    EXPECT_EQ(hucre(l, 1, "VADEDRM").toString(), "Devam");
    EXPECT_EQ(hucre(l, 1, "GCKOD").toString(), "Giriş");
    // One unit at 100 with 0 % VAT leaves the net total at 100.
    EXPECT_DOUBLE_EQ(hucre(l, 1, "FATNETTUTAR").toDouble(), 100);
    // Moving the focus is what loads the lines; `satirlar` is read again after each move to show
    // that it follows.
    l->grHizFatura->setFocusedRow(0);
    ASSERT_EQ(l->satirlar()->rowCount(), 1);
    EXPECT_EQ(l->satirlar()->value(0, "CINS").toString(), "HİZMET YENİ");
    l->grHizFatura->setFocusedRow(1);
    ASSERT_EQ(l->satirlar()->rowCount(), 1);
    EXPECT_EQ(l->satirlar()->value(0, "CINS").toString(), "HİZMET ESKİ");
    (void)eski;

    // A save in an invoice form re-reads the list.
    fatura(bugun.addDays(-5), "ORTA", 50);
    // No refresh is called here, so the third row can come only from the save. Five days ago lies
    // between today and ten days ago, which puts the new invoice in displayed row 1.
    EXPECT_EQ(l->grHizFatura->view()->rowCount(), 3);
    EXPECT_EQ(hucre(l, 1, "FIRMAADI").toString(), "ORTA");

    // The date filter keeps FATURATARIH within the range; both dates empty switch it off.
    l->txtBasTarih->setDate(bugun.addDays(-7));
    // The range runs from 7 days ago to yesterday: the invoice 10 days old is too early, today's
    // is too late, and the one 5 days old stays.
    l->txtBitTarih->setDate(bugun.addDays(-1));
    l->tarihFiltresiUygula();
    ASSERT_EQ(l->grHizFatura->view()->rowCount(), 1);
    EXPECT_EQ(hucre(l, 0, "FIRMAADI").toString(), "ORTA");
    l->txtBitTarih->clear();
    l->tarihFiltresiUygula();
    EXPECT_EQ(l->grHizFatura->view()->rowCount(), 1) << "one date alone leaves the filter as it is";
    l->txtBasTarih->clear();
    l->tarihFiltresiUygula();
    EXPECT_EQ(l->grHizFatura->view()->rowCount(), 3);
    // "Filtrele" through the date dialog: the range written into the list and applied.
    QTimer::singleShot(0, [bugun] {
        // Runs while the trigger below is still waiting on the dialog. The range of 12 to 6 days
        // ago leaves just the invoice that is 10 days old.
        auto *d = qobject_cast<core::TfrmTarihFilter *>(QApplication::activeModalWidget());
        // A failed ASSERT in here leaves the lambda, not the test around it.
        ASSERT_NE(d, nullptr);
        d->txtBasTarih->setDate(bugun.addDays(-12));
        d->txtBitTarih->setDate(bugun.addDays(-6));
        d->btnTarihAraligi->click();
    });
    l->barFiltrele->trigger();
    ASSERT_EQ(l->grHizFatura->view()->rowCount(), 1);
    EXPECT_EQ(hucre(l, 0, "FIRMAADI").toString(), "ESKİ");

    // Excel: the grid on the desktop.
    const QString dosya = core::excelMasaustuDosyasi("Hizmet Fiş Listesi");
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    // A file left from an earlier run would satisfy the check below, so it is removed before the
    // export.
    QFile::remove(dosya);
    l->barExcelClick();
    EXPECT_TRUE(QFile::exists(dosya)) << dosya.toStdString();
}

TEST_F(HizFaturaListeTest, TheNewInvoiceCommandsOpenTheirKinds)
{
    TfrmHizFaturaList *l = liste();
    // One row per command. `komut` is a pointer to a member of the list, so the loop can reach
    // each action by `l->*d.komut`; the other fields are the texts expected in the opened form.
    struct Durum
    {
        QAction *TfrmHizFaturaList::*komut;
        const char *tur, *gc, *carisiz, *baslik;
    };
    const Durum durumlar[] = {
        {&TfrmHizFaturaList::barHizSatisFatura, "HSF", "G", "", "HİZMET SATIŞ FİŞİ"},
        {&TfrmHizFaturaList::barHizAlisFatura, "HAF", "C", "", "HİZMET ALIŞ FİŞİ"},
        {&TfrmHizFaturaList::barCarisizHizSatisFat, "HSF", "G", "Carisiz", "HİZMET SATIŞ FİŞİ - CARİSİZ -"},
        {&TfrmHizFaturaList::barCarisizHizAlisFat, "HAF", "C", "Carisiz", "HİZMET ALIŞ FİŞİ - CARİSİZ -"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.baslik);
        // The size before the command; exactly one form must be added, and it is then found at the
        // back.
        const int once = l->FormHizFatura.size();
        (l->*d.komut)->trigger();
        ASSERT_EQ(l->FormHizFatura.size(), once + 1);
        TfrmHizFatura *f = l->FormHizFatura.back();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(f->EditIslemTipi->text(), d.tur);
        EXPECT_EQ(f->EditHizFatHarGC->text(), d.gc);
        EXPECT_EQ(f->EditCarisiz->text(), d.carisiz);
        // Chosen from the list itself: no account is filled in.
        EXPECT_TRUE(f->EditCariID->text().isEmpty());
        EXPECT_TRUE(f->txtFirmaAdi->text().isEmpty());
        EXPECT_EQ(f->txtFaturaTarihi->date(), QDate::currentDate());
        EXPECT_EQ(f->txtHizFaturaTuru->currentText(), "Açık");
        // `isHidden` looks at the widget's own state, so the result does not depend on whether its
        // parents are on screen.
        EXPECT_TRUE(f->gbOdeme->isHidden());
        EXPECT_EQ(f->size(), QSize(1150, 650));
        delete f;
    }
    // On an empty list "Düzenle" and "Sil" open nothing.
    l->barDuzenleClick();
    l->barSilClick();
    // Still the four entries of the loop: deleting the forms did not shrink the container, and
    // neither command added to it.
    EXPECT_EQ(l->FormHizFatura.size(), 4);
}

TEST_F(HizFaturaListeTest, AnInvoiceWithAnAccountTakesTheAccountOfTheActiveAccountList)
{
    TfrmHizFaturaList *l = liste();
    accounts::TfrmCariListe *cl = accounts::cariListeAc();
    ASSERT_TRUE(cl);
    cl->show();
    QApplication::processEvents();
    // Re-reads the accounts, so that the fixture's account is there to be focused.
    cl->barYenileClick();
    ASSERT_TRUE(cl->idyeOdaklan(cariId));
    // The new invoice takes its account from the active window, so the account list has to be
    // active before `yeniFaturaAc` is called.
    QApplication::setActiveWindow(cl);
    // The second argument is the without-account flag; false lets the focused account be copied
    // in.
    TfrmHizFatura *f = l->yeniFaturaAc("HAF", false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EditCariID->text(), QString::number(cariId));
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->txtIl->text(), "İZMİR");
    EXPECT_EQ(f->windowTitle(), "HİZMET ALIŞ FİŞİ - ALICI TİCARET - ");
    // The kind without account takes none, whatever window is active.
    TfrmHizFatura *g = l->yeniFaturaAc("HSF", true);
    EXPECT_TRUE(g->EditCariID->text().isEmpty());
    EXPECT_TRUE(g->txtFirmaAdi->text().isEmpty());
    delete f;
    delete g;
}

TEST_F(HizFaturaListeTest, TheMenuCommandOpensOneList)
{
    ASSERT_TRUE(core::komutCalistir("niHizmetFatura"));
    ASSERT_TRUE(frmHizFaturaList);
    // Kept to compare addresses: the same pointer after the second command means that the open
    // window was reused.
    TfrmHizFaturaList *ilk = frmHizFaturaList;
    EXPECT_EQ(ilk->windowTitle(), "Hizmet Fiş Listesi");
    ASSERT_TRUE(core::komutCalistir("niHizmetFatura"));
    EXPECT_EQ(frmHizFaturaList, ilk);
}

TEST_F(HizFaturaListeTest, ThePickerCopiesTheFirmOfAnEarlierInvoiceAndNoAccount)
{
    fatura(QDate::currentDate().addDays(-3), "ESKİ MÜŞTERİ", 10);
    // Fills columns that `fatura` leaves alone. No WHERE is needed, as the picker is checked below
    // to hold a single invoice.
    exec("UPDATE TBLHIZFATURA SET FIRMAADRES='ÇANKAYA', ILCE='ÇANKAYA', VERGIDAIRE='MALTEPE'");
    TfrmHizFatura *f = yeni("HSF", 0, true);
    // A recognisable value, so that the check after the pick can tell an untouched id from a
    // cleared one.
    f->EditCariID->setText("0");
    // Queued before `barCariSecClick`, which does not return until the picker is closed.
    QTimer::singleShot(0, [] {
        auto *p = qobject_cast<TfrmHizFaturaListe2 *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), "HİZMET FATURA LİSTESİ");
        ASSERT_EQ(p->cxGrid1->view()->rowCount(), 1);
        // The picker holds the form it will write into, and that must be the current invoice form.
        EXPECT_EQ(p->CariAlHizFatura.data(), frmHizFatura);
        p->cxGrid1->setFocusedRow(0);
        p->cxGrid1DBTableView1DblClick();
    });
    f->barCariSecClick();
    EXPECT_EQ(f->txtFirmaAdi->text(), "ESKİ MÜŞTERİ");
    EXPECT_EQ(f->txtFirmaAdresi->text(), "ÇANKAYA");
    EXPECT_EQ(f->txtIl->text(), "ANKARA");
    EXPECT_EQ(f->txtIlce->text(), "ÇANKAYA");
    EXPECT_EQ(f->txtVergiDairesi->text(), "MALTEPE");
    EXPECT_EQ(f->txtVergiNo->text(), "ESK");
    EXPECT_EQ(f->EditCariID->text(), "0") << "the account id is left as it was";
    EXPECT_EQ(f->EditCarisiz->text(), "Carisiz");

    // Closed without a pick: nothing changes.
    f->txtFirmaAdi->setText("ELLE YAZILAN");
    QTimer::singleShot(0, [] {
        auto *p = qobject_cast<TfrmHizFaturaListe2 *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        // Closes through the action without a double click, so the hand-typed name has to survive.
        p->barKapat->trigger();
    });
    f->barCariSecClick();
    EXPECT_EQ(f->txtFirmaAdi->text(), "ELLE YAZILAN");
    delete f;
}

TEST_F(HizFaturaListeTest, AnInvoiceWithAnAccountTakesItFromTheAccountPicker)
{
    // Without the third argument the invoice has an account, and the same `barCariSecClick` opens
    // the account picker instead of the list of earlier invoices.
    TfrmHizFatura *f = yeni("HAF");
    QTimer::singleShot(0, [this] {
        auto *p = qobject_cast<accounts::TfrmCariListEkstre *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        ui::GridView *v = p->cxGrid1->view();
        // Searches by displayed row because `setFocusedRow` takes one, while the id is read
        // through the data row.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), "ID").toLongLong() == cariId)
                p->cxGrid1->setFocusedRow(r);
        p->barKaydiAlClick();
    });
    f->barCariSecClick();
    EXPECT_EQ(f->EditCariID->text(), QString::number(cariId));
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->txtVergiDairesi->text(), "KARŞIYAKA");
    EXPECT_EQ(f->windowTitle(), "HİZMET ALIŞ FİŞİ - ALICI TİCARET - ");
    delete f;
}

} // namespace
