// A cash collection from a customer as a user makes it: the account list's "Tahsilat", the account picked in
// the form's own box, the amount, F2; then every open list and statement shows the new balance at once.

#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "cashbank/kasakomut.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaListe.h"
#include "core/commandcatalog.h"
#include "core/session.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Plays a cash collection through the real windows, with focus moves and keystrokes, and checks
// that one save reaches both ledgers and the windows already open. The commands are registered
// first, then the account list, account statement, cash list and cash statement are opened, and
// the entry form is launched from the account list. After the save the cash row's ID ties the two
// ledgers together, since the account row carries it in MODULID. The remaining tests cover an
// account row without its cash row and the menu commands.
class TahsilatTest : public test::CashTest
{
protected:
    // Gives the cell as the user sees it, with a decimal comma and possibly padding, which is why
    // amounts are trimmed before they are compared.
    static QString hucre(ui::DataGrid *g, int satir, const char *kolon)
    {
        ui::GridView *v = g->view();
        return v->displayText(satir, v->columnIndex(kolon));
    }
    // Returns the first row whose shown text matches, or -1 when there is none; callers assert on
    // the result before using it as a row number.
    static int satirBul(ui::DataGrid *g, const char *kolon, const QString &deger)
    {
        ui::GridView *v = g->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->displayText(r, v->columnIndex(kolon)).trimmed() == deger)
                return r;
        return -1;
    }
};

TEST_F(TahsilatTest, CollectionFromTheAccountListReachesEveryOpenList)
{
    cashbank::kasaKomutlariniKaydet();
    accounts::ekstreKomutlariniKaydet();
    const qint64 baska = kart("BAŞKA MÜŞTERİ");
    const qint64 c = kart("ÇINAR GIDA");
    // This gives the customer a debt of 1000, from which the balances below are worked out.
    hareket(c, "BD", 1000, 0);

    accounts::TfrmCariListe *cariListe = accounts::cariListeAc();
    accounts::TfrmCariHarList *cariEkstre = accounts::cariHarListAc(c);
    cashbank::TfrmKasaListe *kasaListe = cashbank::kasaListeAc();
    // The four windows are opened before the collection is made; opened later they would read the
    // new rows anyway and prove nothing about refreshing.
    cashbank::TfrmKasaHarList *kasaEkstre = cashbank::kasaHarListAc(merkez());
    QApplication::processEvents();
    EXPECT_EQ(cariEkstre->grCariEkstre->view()->rowCount(), 1);
    EXPECT_EQ(kasaEkstre->grKasaEkstre->view()->rowCount(), 0);

    // The list's focus is on another account; the user picks the customer in the form's box.
    const int r = satirBul(cariListe->grCariListe, "UNVANSIRKET", "BAŞKA MÜŞTERİ");
    ASSERT_GE(r, 0);
    cariListe->grCariListe->setFocusedRow(r);
    QAction *tahsilat = cariListe->yeniIslem("barCariTahsilat");
    ASSERT_NE(tahsilat, nullptr);
    ASSERT_TRUE(tahsilat->isEnabled());
    tahsilat->trigger();
    // The launcher returns no form here, so it is picked up from the global pointer to the cash
    // entry.
    cashbank::TfrmKasaIslem *f = cashbank::frmKasaIslem;
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "KASA TAHSİLAT FİŞİ");
    // The form starts with the account focused in the list, which is the wrong one on purpose.
    EXPECT_EQ(f->EditCariID->text().toLongLong(), baska);
    EXPECT_EQ(f->EditKasaID->text().toLongLong(), core::session().VarsayilanKasaID) << "the default box";
    EXPECT_EQ(f->EditIslemAdi->text(), "KT");

    QTest::keyClick(f, Qt::Key_F12);
    EXPECT_TRUE(f->txtUnvanSirket->hasFocus());
    // The box already holds the first account's name. Selecting it makes the typed text replace it
    // instead of being added to it.
    f->txtUnvanSirket->lineEdit()->selectAll();
    test::yaz(f->txtUnvanSirket, "çınar gıda");
    // Posting commits the typed text and looks up the account; the small letters find "ÇINAR
    // GIDA", and the hidden account ID changes with it.
    f->txtUnvanSirket->post();
    EXPECT_EQ(f->EditCariID->text().toLongLong(), c);
    // Raw amounts count in 1/10000, so 1000 is 10000000.
    EXPECT_EQ(f->txtSonBakiye->rawValue(), 10000000) << "the customer's balance shows";
    f->txtTopTutar->setFocus();
    f->txtTopTutar->clear();
    test::yaz(f->txtTopTutar, "250");
    QTest::keyClick(f, Qt::Key_F2);
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString();

    const qint64 kasaHarId = f->EditKasaHarID->text().toLongLong();
    // A collection fills ALACAK in the cash row, and the account row below carries the same 250 in
    // its own ALACAK.
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "ALACAK", kasaHarId).toDouble(), 250);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C and MODULID=:M and MODULADI='Kasa' and ALACAK=250",
                    {{"C", c}, {"M", kasaHarId}}),
              1);
    // The account the form opened with must get no posting once another has been picked.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", baska}}), 0);

    // Every open list shows it without being reopened.
    const int cr = satirBul(cariListe->grCariListe, "UNVANSIRKET", "ÇINAR GIDA");
    ASSERT_GE(cr, 0);
    // 1000 owed less 250 collected leaves 750.
    EXPECT_EQ(hucre(cariListe->grCariListe, cr, "BAKIYE").trimmed(), "750,00");
    ASSERT_EQ(cariEkstre->grCariEkstre->view()->rowCount(), 2);
    EXPECT_EQ(hucre(cariEkstre->grCariEkstre, 1, "ISLEMTIPI"), "Tahsilat");
    const int kr = satirBul(kasaListe->grKasaListe, "KASAADI", "MERKEZ");
    ASSERT_GE(kr, 0);
    EXPECT_EQ(hucre(kasaListe->grKasaListe, kr, "KALAN").trimmed(), "250,00");
    ASSERT_EQ(kasaEkstre->grKasaEkstre->view()->rowCount(), 1);
    EXPECT_EQ(hucre(kasaEkstre->grKasaEkstre, 0, "ISLEMTIPI"), "Tahsilat");
    EXPECT_EQ(hucre(kasaEkstre->grKasaEkstre, 0, "UNVANSIRKET"), "ÇINAR GIDA");
    // This reads the value under the totals grid, not its shown text, hence "250.00" with a point
    // where the list shows "250,00".
    EXPECT_EQ(kasaEkstre->toplamlar()->rowSet().value(0, "KALAN").toString(), "250.00");

    // The account statement's row opens the same collection in the cash entry.
    cariEkstre->grCariEkstre->setFocusedRow(1);
    // Editing opens a separate form, with its own title, on the same cash row; the form used for
    // the collection is not taken over.
    cariEkstre->barDuzenleClick();
    ASSERT_NE(cashbank::frmKasaIslem, nullptr);
    EXPECT_NE(cashbank::frmKasaIslem, f);
    EXPECT_EQ(cashbank::frmKasaIslem->windowTitle(), "TAHSİLAT FİŞİ");
    EXPECT_EQ(cashbank::frmKasaIslem->EditKasaHarID->text().toLongLong(), kasaHarId);
}

// A "Kasa" posting whose cash row is gone opens from the account statement for deletion only, and goes.
TEST_F(TahsilatTest, AnOrphanPostingIsDeletedFromTheAccountStatement)
{
    cashbank::kasaKomutlariniKaydet();
    accounts::ekstreKomutlariniKaydet();
    const qint64 c = kart("YETİM KAYIT");
    // No cash row has the ID 999999, so the link in MODULID leads nowhere while MODULADI still
    // marks the posting as a cash one.
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, ALACAK, DOVIZ, GCKOD, ISLEMTIPI, MODULID, MODULADI) "
         "VALUES (:C, 1, CURRENT_DATE, 10, 'TL', 'G', 'KT', 999999, 'Kasa')",
         {{"C", c}});
    accounts::TfrmCariHarList *e = accounts::cariHarListAc(c);
    QApplication::processEvents();
    ASSERT_EQ(e->grCariEkstre->view()->rowCount(), 1);
    e->grCariEkstre->setFocusedRow(0);
    e->barDuzenleClick();
    EXPECT_EQ(cashbank::frmKasaIslem, nullptr) << "nothing to edit";
    // Deleting goes a different way from editing: the form does open without its cash row, with
    // delete enabled and save disabled.
    e->barSilClick();
    cashbank::TfrmKasaIslem *f = cashbank::frmKasaIslem;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->barSil->isEnabled());
    EXPECT_FALSE(f->barKaydet->isEnabled());
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", c}}), 0);
    // The statement is not refreshed by the test; the form's delete makes it read again.
    EXPECT_EQ(e->grCariEkstre->view()->rowCount(), 0) << "the statement follows";
}

TEST_F(TahsilatTest, MenuCommandsOpenTheCashScreens)
{
    cashbank::kasaKomutlariniKaydet();
    // The commands are called by name, as a menu would, and the return value tells that the name
    // was found.
    EXPECT_TRUE(core::komutCalistir("niKasaListesi"));
    EXPECT_NE(cashbank::frmKasaListe, nullptr);
    EXPECT_TRUE(core::komutCalistir("niKasaEkstre"));
    ASSERT_NE(cashbank::frmKasaHarList, nullptr);
    // Opened from the menu there is no focused box to follow, so the statement starts on the
    // session's default.
    EXPECT_EQ(cashbank::frmKasaHarList->seciliKasaId(), core::session().VarsayilanKasaID);
}

} // namespace
