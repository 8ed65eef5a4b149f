// Due-date reminders: which movements land in which grid, the totals per currency, "Onayla" with and without
// the edit right, and the setting file.

#include "tests/coretools/tools_fixture.h"

#include "core/uAnaForm.h"
#include "core/uHatirlatma.h"
#include "platform/os/inifile.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace tools {
namespace {

// Puts movements into the database by SQL and watches the reminders window divide them into a
// debit grid and a credit grid. The movements are inserted before open(), so that the window finds
// them when it loads. "Onayla" and the Excel command work on the grid that has the keyboard focus,
// which is why the tests set the focus before each trigger. There is one window at a time, held in
// core::frmHatirlatmalar until it is closed and its deferred deletion has run. The check box is
// followed through Hatirlatma.ini, the session flag and a window created anew.
class HatirlatmaTest : public ToolsTest
{
public:
    // The ids are given explicitly because movement() refers to a customer by number through its
    // last argument. The second customer lets the find panel test tell the rows apart by name.
    void SetUp() override
    {
        ToolsTest::SetUp();
        exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID,CARIKOD,UNVANSIRKET) VALUES (1,'CR1','ALFA LTD')"));
        exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID,CARIKOD,UNVANSIRKET) VALUES (2,'CR2','BETA AŞ')"));
    }
    // The defaults make an open TL movement of customer 1. TARIH is the same in every row, so the
    // grids cannot owe their order to it, and the tests recognise rows by their code. A null due
    // date binds an empty value in place of a date.
    void movement(const char *kind, const char *code, double borc, double alacak, const char *due,
                  const char *state = "D", const char *doviz = "TL", int cari = 1)
    {
        db::Value vade;
        if (due)
            vade = db::Value(QDate::fromString(QString::fromLatin1(due), Qt::ISODate));
        exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,BORC,ALACAK,DOVIZ,ISLEMTIPI,VADESI,VADEDRM) "
                            "VALUES (:C,:H,'2026-03-01',:B,:A,:D,:I,:V,:S)"),
             {{QStringLiteral("C"), cari},
              {QStringLiteral("H"), QString::fromLatin1(code)},
              {QStringLiteral("B"), borc},
              {QStringLiteral("A"), alacak},
              {QStringLiteral("D"), QString::fromLatin1(doviz)},
              {QStringLiteral("I"), QString::fromLatin1(kind)},
              {QStringLiteral("V"), vade},
              {QStringLiteral("S"), QString::fromLatin1(state)}});
    }
    // Lists the codes in the view's row order, so one comparison covers both which rows are there
    // and how they are sorted. The column is found by name, so its position in the grid does not
    // matter.
    static QStringList codes(const ui::DataGrid *g)
    {
        QStringList out;
        const ui::GridView *v = g->view();
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->value(r, v->columnIndex(QStringLiteral("HRKKOD"))).toString();
        return out;
    }
    // EXPECT is used because the ASSERT macros of GoogleTest work only in functions returning
    // void. Callers therefore check the returned pointer themselves.
    core::TfrmHatirlatmalar *open()
    {
        EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barHatirlatmalar")));
        return core::frmHatirlatmalar;
    }
};

TEST_F(HatirlatmaTest, OpenMovementsWithADueDateLandInTheirGridOrderedByDueDate)
{
    movement("BD", "CH1", 100, 0, "2026-04-10");
    movement("SF", "CH2", 200, 0, "2026-03-05");
    movement("HSF", "CH3", 300, 0, "2027-01-15"); // due much later: listed already
    movement("AD", "CH4", 0, 40, "2026-03-20");
    movement("AF", "CH5", 0, 50, "2026-03-10");
    movement("HAF", "CH6", 0, 60, "2026-05-01");
    movement("KT", "CH7", 0, 70, "2026-03-01");   // a collection never reminds
    movement("BD", "CH8", 80, 0, "2026-03-01", "T"); // settled
    movement("BD", "CH9", 90, 0, nullptr);        // no due date
    core::TfrmHatirlatmalar *f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Hatırlatmalar"));
    EXPECT_EQ(f->size(), QSize(1100, 740));
    // Inserted as CH1, CH2, CH3 but due on 10 April, 5 March and 15 January 2027, which gives CH2,
    // CH1, CH3. CH7, CH8 and CH9 are absent for their kind, their state and their missing date.
    EXPECT_EQ(codes(f->grBorcDBTableView1), (QStringList{"CH2", "CH1", "CH3"}));
    // Due on 10 March, 20 March and 1 May.
    EXPECT_EQ(codes(f->grAlacakDBTableView1), (QStringList{"CH5", "CH4", "CH6"}));
    const ui::GridView *v = f->grBorcDBTableView1->view();
    // Row 0 is CH2, stored with the short kind SF; the grid shows the kind in words and the
    // customer's name in place of the id.
    EXPECT_EQ(v->value(0, v->columnIndex(QStringLiteral("ISLEMTIPI"))).toString(), QStringLiteral("Satış Fatura"));
    EXPECT_EQ(v->value(0, v->columnIndex(QStringLiteral("UNVANSIRKET"))).toString(), QStringLiteral("ALFA LTD"));
    // A second click only brings the same window up.
    EXPECT_EQ(open(), f);
}

TEST_F(HatirlatmaTest, TheFooterTotalsEachCurrencyOnItsOwn)
{
    movement("BD", "CH1", 1000.5, 0, "2026-04-10", "D", "TL");
    movement("SF", "CH2", 499.5, 0, "2026-04-11", "D", "TL", 2);
    movement("BD", "CH3", 200, 0, "2026-04-12", "D", "DOLAR");
    movement("AD", "CH4", 0, 75.25, "2026-04-12", "D", "EURO");
    core::TfrmHatirlatmalar *f = open();
    ASSERT_TRUE(f);
    const QString borc = f->lblBorcToplam->text();
    // 1000.5 and 499.5 make 1500, written with a dot for thousands and a comma for decimals. The
    // two rows belong to different customers, so the sum goes by currency alone.
    EXPECT_TRUE(borc.contains(QStringLiteral("TL: 1.500,00"))) << borc.toStdString();
    EXPECT_TRUE(borc.contains(QStringLiteral("DOLAR: 200,00"))) << borc.toStdString();
    // 1500 TL and 200 DOLAR added regardless of currency would read 1.700.
    EXPECT_FALSE(borc.contains(QStringLiteral("1.700"))) << "no sum across currencies";
    // With a single currency the whole text is one pair, so equality can be asked for instead of a
    // search.
    EXPECT_EQ(f->lblAlacakToplam->text(), QStringLiteral("EURO: 75,25"));

    // The totals follow the rows the find panel leaves.
    f->grBorcDBTableView1->showFindPanel();
    f->grBorcDBTableView1->findEdit()->setText(QStringLiteral("BETA"));
    // Called directly so that the filter is in force before the next line, without waiting on the
    // event loop.
    f->grBorcDBTableView1->applyFindNow();
    // Only CH2 belongs to BETA, so 499.5 TL remains, and DOLAR disappears from the text instead of
    // showing zero.
    EXPECT_EQ(core::dovizToplamMetni(f->dovizToplamlari(f->grBorcDBTableView1)), QStringLiteral("TL: 499,50"));
}

TEST_F(HatirlatmaTest, OnaylaSettlesTheFocusedGridsRowOnlyWithTheEditRight)
{
    movement("BD", "CH1", 100, 0, "2026-04-10");
    movement("AD", "CH2", 0, 40, "2026-03-20");
    core::TfrmHatirlatmalar *f = open();
    ASSERT_TRUE(f);
    // Reads the state from the table and not from the grid, so a change made only on screen would
    // not count. D is open, T is settled.
    auto state = [&](const char *code) {
        return scalar(QStringLiteral("select VADEDRM from TBLCARIHAR where HRKKOD=:H"),
                      {{QStringLiteral("H"), QString::fromLatin1(code)}})
            .toString();
    };

    // Focus in neither grid: nothing at all.
    f->chkHatirlatma->setFocus();
    f->barOnayla->trigger();
    EXPECT_EQ(messages->count(), 0);

    f->grBorcDBTableView1->table()->setFocus();
    // Two things select the movement: the keyboard focus chooses the grid, the focused row chooses
    // the record in it.
    f->grBorcDBTableView1->setFocusedRow(0);
    // Changed while the window is open: the right has to be looked up at each trigger, not once
    // when the form is built.
    core::session().YetkiDuzenle = 0;
    f->barOnayla->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Kayıt Ekleme"));
    EXPECT_EQ(state("CH1"), QStringLiteral("D"));

    core::session().YetkiDuzenle = 1;
    messages->clear();
    // Answers just the next question. The later trigger has nothing queued and still goes through,
    // so the tests' default answer is consent.
    messages->queueAnswer(QMessageBox::No);
    f->barOnayla->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Borç Kaydı Tamamlanacaktır. Tamamlansınmı")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Tamamla"));
    EXPECT_EQ(state("CH1"), QStringLiteral("D"));

    messages->clear();
    f->barOnayla->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(state("CH1"), QStringLiteral("T"));
    EXPECT_TRUE(codes(f->grBorcDBTableView1).isEmpty()) << "the settled row leaves the list";
    // Settling a debit must leave the credit grid's movement open.
    EXPECT_EQ(state("CH2"), QStringLiteral("D"));

    // The lower grid asks its own question; a double click is "Onayla".
    messages->clear();
    // The cell's position is used for real mouse events, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QTableView *t = f->grAlacakDBTableView1->table();
    const QRect cell = t->visualRect(t->model()->index(0, 1));
    // The events go to the viewport, which is where an item view takes its mouse input. The single
    // click comes first to give the lower grid the focus and its row, and the double click then
    // asks the question.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(messages->texts().value(0), QStringLiteral("Alacak Kaydı Tamamlanacaktır. Tamamlansınmı"));
    EXPECT_EQ(state("CH2"), QStringLiteral("T"));
}

TEST_F(HatirlatmaTest, ExcelWritesTheFocusedGridToTheDesktopUnderItsName)
{
    movement("BD", "CH1", 100, 0, "2026-04-10");
    movement("AD", "CH2", 0, 40, "2026-03-20");
    core::TfrmHatirlatmalar *f = open();
    ASSERT_TRUE(f);
    const QString desktop = core::session().MasaustuKlasoru + QLatin1Char('/');
    f->chkHatirlatma->setFocus();
    f->barExcel->trigger();
    EXPECT_EQ(messages->count(), 0);
    // Without a focused grid there is neither a message nor a file.
    EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());

    f->grAlacakDBTableView1->table()->setFocus();
    f->barExcel->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."));
    // The full listing is compared, so an extra file for the other grid would fail as well.
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files), QStringList{QStringLiteral("Vadesi Gelen Ödemeler.xlsx")});
    f->grBorcDBTableView1->table()->setFocus();
    // The same command now writes under the other name, because only the focus has moved.
    f->barExcel->trigger();
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("Vadesi Gelen Tahsilatlar.xlsx")));
}

TEST_F(HatirlatmaTest, TheCheckBoxWritesTheSettingFileAtOnce)
{
    core::TfrmHatirlatmalar *f = open();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->chkHatirlatma->isChecked());
    QTest::mouseClick(f->chkHatirlatma, Qt::LeftButton);
    const QString path = prog() + QStringLiteral("Hatirlatma.ini");
    EXPECT_TRUE(os::IniFile(path).boolValue(QStringLiteral("Hatirlatma"), QStringLiteral("Checked")));
    EXPECT_TRUE(core::session().HatirlatmaGoster);

    // The next start creates the window hidden and the login shows it.
    f->close();
    // Closing only schedules the deletion. Until it is carried out the global pointer stays set,
    // and the creation step below would not start from nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(core::frmHatirlatmalar, nullptr);
    // Reset by hand so that the new window cannot take its tick from the old session and has to
    // find it in the file.
    core::session().HatirlatmaGoster = false;
    // Asserted because the next line calls it, and an unset hook would end the whole test run.
    ASSERT_TRUE(core::HatirlatmaPenceresi);
    core::HatirlatmaPenceresi(*anaForm); // the main window's creation step
    ASSERT_NE(core::frmHatirlatmalar, nullptr);
    EXPECT_FALSE(core::frmHatirlatmalar->isVisible());
    EXPECT_TRUE(core::frmHatirlatmalar->chkHatirlatma->isChecked());
    anaForm->show(); // after the login
    EXPECT_TRUE(core::frmHatirlatmalar->isVisible());

    QTest::mouseClick(core::frmHatirlatmalar->chkHatirlatma, Qt::LeftButton);
    // The third argument is what a missing key would return. Passing true means the check holds
    // only if an unticked value was really written.
    EXPECT_FALSE(os::IniFile(path).boolValue(QStringLiteral("Hatirlatma"), QStringLiteral("Checked"), true));
    EXPECT_FALSE(core::session().HatirlatmaGoster);
    core::frmHatirlatmalar->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Called with no window left and the setting off, so a pointer that is set afterwards could
    // only come from this call.
    core::HatirlatmaBaslangic();
    EXPECT_EQ(core::frmHatirlatmalar, nullptr) << "unticked: the next login opens nothing";
}

} // namespace
} // namespace tools
