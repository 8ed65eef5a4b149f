// The type, group and working-state editors: the same rules over three lists.

#include "accounts/carikart.h"
#include "accounts/uCariTipi.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace accounts;

namespace {

// One row of the parameter table. The same test body runs against each of the three editors, and
// only what differs between them stands here: a label, a way to open the window, and the column of
// TBLCARIKAYIT in which a card carries the name.
struct Liste
{
    const char *ad;
    // A factory and not a ready window, so the widget is first built inside the running test and
    // not when the static table is filled.
    std::function<TfrmCariTanim *()> ac;
    const char *kartKolonu;
};

class CariTanimTest : public test::AccountsTest, public ::testing::WithParamInterface<int>
{
protected:
    // GetParam is used as a bare index, so the values given at the instantiation must stay within
    // 0 to 2, and a fourth list needs a row here, a value there and a name in its suffix lambda.
    Liste liste() const
    {
        static const Liste l[] = {
            {"tip", [] { return static_cast<TfrmCariTanim *>(new TfrmCariTipi); }, "CARITIPI"},
            {"grup", [] { return static_cast<TfrmCariTanim *>(new TfrmCariGrup); }, "GRUBU"},
            {"durum", [] { return static_cast<TfrmCariTanim *>(new TfrmCariCalDrm); }, "CALISMADRM"},
        };
        return l[GetParam()];
    }
    // Clicks the middle of the name cell in that row. visualRect answers in viewport coordinates,
    // so the click must go to the viewport and not to the table, and the window must already be
    // shown and laid out.
    static void tikla(TfrmCariTanim *f, int satir)
    {
        QTableView *t = f->cxGrid1->table();
        const int kolon = f->cxGrid1->view()->columnIndex(f->tanim().kolon);
        const QRect r = t->visualRect(t->model()->index(satir, kolon));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The table name is joined into the text because SQL parameters can stand for values only, not
    // for tables or columns.
    qint64 satirSayisi(const TfrmCariTanim *f) { return count("select count(*) from " + f->tanim().tablo); }
};

TEST_P(CariTanimTest, SaveRenameAndDeleteOnlyWhenNoCardCarriesTheName)
{
    TfrmCariTanim *f = liste().ac();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // Counts below are relative to this start, so rows the list already holds do not disturb them.
    const qint64 ilk = satirSayisi(f);

    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), f->tanim().bosAdMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    EXPECT_EQ(satirSayisi(f), ilk);

    test::yaz(f->txtAd, "istanbul");
    EXPECT_EQ(f->txtAd->text(), "İSTANBUL");
    f->barKaydet->trigger();
    // The same name twice gives two rows; the panel is empty after each save.
    EXPECT_TRUE(f->txtAd->text().isEmpty());
    test::yaz(f->txtAd, "istanbul");
    f->barKaydet->trigger();
    EXPECT_EQ(satirSayisi(f), ilk + 2);
    EXPECT_EQ(count("select count(*) from " + f->tanim().tablo + " where " + f->tanim().kolon + "='İSTANBUL'"), 2);

    const qint64 kartId = kart("KULLANAN");
    // The card holds the name as text and not the row's ID. Both İSTANBUL rows therefore count as
    // used by this one card.
    exec(QStringLiteral("update TBLCARIKAYIT set %1='İSTANBUL' where ID=:I").arg(liste().kartKolonu), {{"I", kartId}});

    const int son = f->cxGrid1->view()->rowCount() - 1;
    tikla(f, son);
    EXPECT_EQ(f->txtAd->text(), "İSTANBUL");
    EXPECT_TRUE(f->barSil->isEnabled());
    // No answer is queued here: the refusal comes as a plain message, and both new rows must
    // remain.
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
    EXPECT_EQ(messages->lastTitle(), "UYARI");
    EXPECT_EQ(satirSayisi(f), ilk + 2);

    // Renaming a used name leaves the card as it is.
    tikla(f, son);
    f->txtAd->clear();
    test::yaz(f->txtAd, "ankara");
    f->barKaydet->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select %1 from TBLCARIKAYIT where ID=:I").arg(liste().kartKolonu), {{"I", kartId}})
                  .toString(),
              "İSTANBUL");

    // The other İSTANBUL row is still used; once the card moves on, it can go.
    exec(QStringLiteral("update TBLCARIKAYIT set %1='ANKARA' where ID=:I").arg(liste().kartKolonu), {{"I", kartId}});
    // Looked up by its text, since the reload after a save may have moved the rows. The loop keeps
    // the last match, and -1 means none was found.
    int row = -1;
    for (int r = 0; r < f->cxGrid1->view()->rowCount(); ++r)
        if (f->cxGrid1->view()->value(r, f->cxGrid1->view()->columnIndex(f->tanim().kolon)).toString() == "İSTANBUL")
            row = r;
    ASSERT_GE(row, 0);
    tikla(f, row);
    // The answer has to be queued before the trigger, because the question is asked while the
    // command runs.
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(satirSayisi(f), ilk + 1);
    EXPECT_FALSE(f->barSil->isEnabled());
    EXPECT_TRUE(f->Edit1->text().isEmpty());
}

// The lambda turns the index into a readable suffix. GoogleTest accepts only letters, digits and
// underscores there, and the suffixes must differ.
INSTANTIATE_TEST_SUITE_P(UcListe, CariTanimTest, ::testing::Values(0, 1, 2),
                         [](const auto &info) { return std::string(info.param == 0 ? "Tip" : info.param == 1 ? "Grup" : "CalismaDurumu"); });

} // namespace
