// The income and expense name editors and their use on debit and credit notes.

#include "accounts/uCariIslem.h"
#include "core/uGelirGiderAdi.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace core;

namespace {

// Takes the income and expense name editors through a refused empty save, a save, the length
// limit, selection in the grid and deletion, then opens debit and credit notes to see which of the
// two name tables fills their list.
class GelirGiderTest : public test::AccountsTest {};

TEST_F(GelirGiderTest, NamesAreSavedRenamedAndDeletedFreely)
{
    // Both editors share the base TfrmIslemAdi, and the table, column and message come from the
    // matching IslemAdiTanimi, so one body covers both.
    for (bool gelir : {true, false}) {
        SCOPED_TRACE(gelir ? "gelir" : "gider");
        TfrmIslemAdi *f = gelir ? static_cast<TfrmIslemAdi *>(new TfrmGelirIslemAdi)
                                : static_cast<TfrmIslemAdi *>(new TfrmGiderIslemAdi);
        const IslemAdiTanimi &t = gelir ? gelirAdiTanimi() : giderAdiTanimi();
        f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), t.bosAdMesaji);
        test::yaz(f->txtAd, "Kira ödemesi");
        f->barKaydet->trigger();
        EXPECT_TRUE(f->txtAd->text().isEmpty());
        EXPECT_EQ(scalar("select " + t.kolon + " from " + t.tablo).toString(), "Kira ödemesi") << "not upper-cased";
        // The box takes no more than the column holds, so no name is refused for its length.
        test::yaz(f->txtAd, QString(40, u'x'));
        EXPECT_EQ(f->txtAd->text(), QString(30, u'x'));
        // Emptied without saving, so the count below still finds only the first name.
        f->txtAd->clear();
        EXPECT_EQ(count("select count(*) from " + t.tablo), 1);

        ASSERT_EQ(f->cxGrid1->view()->rowCount(), 1);
        QTableView *tv = f->cxGrid1->table();
        const int kolon = f->cxGrid1->view()->columnIndex(t.kolon);
        // visualRect gives viewport coordinates, so the click goes to the viewport; it must load
        // the row's name into the box before the delete.
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualRect(tv->model()->index(0, kolon)).center());
        EXPECT_EQ(f->txtAd->text(), "Kira ödemesi");
        // Queued beforehand because the question is asked and answered inside trigger().
        messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
        EXPECT_EQ(count("select count(*) from " + t.tablo), 0);
        f->close();
    }
}

TEST_F(GelirGiderTest, DebitNotesOfferIncomeNamesCreditNotesExpenseNames)
{
    exec("insert into TBLGELIRADI (GELIRADI) values ('Satış Geliri')");
    exec("insert into TBLGIDERADI (GIDERADI) values ('Nakliye Gideri')");
    const qint64 c = kart("İSİMLİ");
    // Each table holds one name, so a count of 1 with the right text shows that the other table's
    // name is not offered: BD gets the income name, AD the expense name.
    for (const auto &[kod, ad] : {std::pair{"BD", "Satış Geliri"}, std::pair{"AD", "Nakliye Gideri"}}) {
        auto *f = new accounts::TfrmCariIslem;
        f->yeniHareket(kod, c);
        f->show();
        QApplication::processEvents();
        ASSERT_EQ(f->txtIslemAdi->count(), 1) << kod;
        EXPECT_EQ(f->txtIslemAdi->itemText(0), ad);
    }
}

} // namespace
