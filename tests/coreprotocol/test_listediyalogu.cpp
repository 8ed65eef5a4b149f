// The modal list base of the pickers, driven through a small picker of cash boxes: the layout file saved once,
// Esc, the read right before anything shows or is read, the refresh after a save, the bar's commands.

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/listediyalogu.h"
#include "core/okumayetkisi.h"
#include "tests/coreprotocol/protocol_fixture.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace core;

namespace {

const QString Sorgu = QStringLiteral("QryTestKasaSecici");
const QString Yerlesim = QStringLiteral("TestKasaSecici.ini");

// A minimal picker that counts its reads and first showings, so the tests can tell when the base
// class calls the overrides. The base finds the commands by the object names given in the
// constructor.
class KasaSecici : public ListeDiyalogu
{
public:
    KasaSecici() : ListeDiyalogu(nullptr, QStringLiteral("frmTestKasaSecici"), QStringLiteral("Test"), Qt::Dialog)
    {
        registerNamedQuery(Sorgu, QStringLiteral("select ID, KASAKOD, KASAADI from TBLKASAKAYIT order by ID"));
        QToolBar *bar = komutCubugu(this, QStringLiteral("Komutlar"));
        for (const char *ad : {"barYenile", "barKayitBul", "barKapat"})
            komut(bar, QString::fromLatin1(ad), QString::fromLatin1(ad));
        komutlariBagla();
        grid = listeGridi(QStringLiteral("grTest"), QStringLiteral("Çift tıklayın"));
        // The columns must exist before the layout is bound, because a saved layout may hide one
        // of them and is already in force when the constructor ends.
        grid->setColumns({gridKolonu("ID", "No", true, false), gridKolonu("KASAKOD", "Kod", true, true),
                          gridKolonu("KASAADI", "Adı", true, true)});
        yerlesimBagla(*grid, Yerlesim);
        // The grid and the dialog share this one data object, so a later setRowSet on it reaches
        // the grid without another setData.
        grid->setData(veri);
        auto *box = new QVBoxLayout(this);
        box->addWidget(bar);
        box->addWidget(grid);
        // An announcement naming this table leads to barYenileClick, which is what moves okuma in
        // the refresh test.
        yenilemeyeKaydol({QStringLiteral("TBLKASAKAYIT")});
    }

    void barYenileClick() override
    {
        ++okuma;
        veri->setRowSet(frmDmDac->okuHepsi(Sorgu));
    }
    // The first showing reads through the same path as the refresh button, so it adds one to both
    // counters.
    void ilkGosterim() override
    {
        ++ilk;
        barYenileClick();
    }

    ui::DataGrid *grid = nullptr;
    std::shared_ptr<ui::RowSetData> veri = std::make_shared<ui::RowSetData>();
    int okuma = 0;
    int ilk = 0;
};

class ListeDiyaloguTest : public test::DataModuleTest
{
protected:
    // The folder has to exist for a layout to be written, and a file left by an earlier test would
    // be restored into the next dialog, so it is removed first.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        QDir().mkpath(session().GridAyarKlasoru);
        QFile::remove(yerlesimDosyasi());
    }
    // Dialogs still open are closed before the base fixture takes down its own part, since they
    // read through the data module.
    void TearDown() override
    {
        closeWindows();
        DataModuleTest::TearDown();
    }
    QString yerlesimDosyasi() const { return gridAyarDosyasi(Yerlesim); }
    // Hiding one column is the change that the layout tests look for after a save and a restore.
    // The column is found by field name, so its position does not matter.
    static void adiGizle(KasaSecici &d)
    {
        d.grid->view()->setColumnVisible(d.grid->view()->columnIndex(QStringLiteral("KASAADI")), false);
    }
};

// Covers both ways a layout gets written: by closing, and by destruction without a close. Removing
// the file between the close and the delayed destruction makes a second write visible.
TEST_F(ListeDiyaloguTest, LayoutIsRestoredAtCreationAndSavedOnceWhenTheDialogCloses)
{
    QPointer<KasaSecici> d = new KasaSecici;
    d->show();
    adiGizle(*d);
    d->close();
    ASSERT_TRUE(QFile::exists(yerlesimDosyasi())) << "written on close";
    // The dialog frees itself later; its destruction must not write the file a second time.
    QFile::remove(yerlesimDosyasi());
    // Deferred deletion waits for the event loop, which a test body does not return to, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_FALSE(QFile::exists(yerlesimDosyasi())) << "saved once, on close only";

    {
        // This dialog is neither shown nor closed, so the file found after the block can come from
        // its destruction alone.
        KasaSecici hic;
        adiGizle(hic);
    }
    ASSERT_TRUE(QFile::exists(yerlesimDosyasi())) << "a dialog destroyed without closing saves too";
    KasaSecici okunan;
    ui::GridView *v = okunan.grid->view();
    EXPECT_EQ(v->hiddenColumns(), std::vector<int>({v->columnIndex(QStringLiteral("KASAADI"))}))
        << "restored at creation";
}

TEST_F(ListeDiyaloguTest, EscClosesTheDialogAndSavesItsLayout)
{
    QPointer<KasaSecici> d = new KasaSecici;
    d->show();
    QApplication::setActiveWindow(d);
    adiGizle(*d);
    d->grid->table()->setFocus();
    // The key goes to the inner table, where the focus is in real use, so Esc has to reach the
    // dialog from a child widget.
    QTest::keyClick(d->grid->table(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull()) << "closed and freed";
    ASSERT_TRUE(QFile::exists(yerlesimDosyasi()));
    KasaSecici okunan;
    EXPECT_EQ(okunan.grid->view()->hiddenColumns().size(), 1u) << "the layout as it stood at Esc";
}

TEST_F(ListeDiyaloguTest, WithoutTheReadRightNothingShowsAndNothingIsRead)
{
    // With the right withdrawn, both show and exec must refuse before ilkGosterim runs, otherwise
    // rows would be read for a user who may not see them.
    session().YetkiOkuma = 0;
    {
        QPointer<KasaSecici> d = new KasaSecici;
        d->show();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->ilk, 0) << "no first showing";
        EXPECT_EQ(d->okuma, 0) << "no rows read";
        EXPECT_EQ(messages->lastText(), OkumaYetkisiMesaji);
        messages->clear();
        EXPECT_EQ(d->exec(), QDialog::Rejected) << "a modal opening is refused the same way";
        EXPECT_EQ(d->okuma, 0);
        EXPECT_EQ(messages->lastText(), OkumaYetkisiMesaji);
        // The refused dialog was not closed, so the test frees it itself.
        delete d.data();
    }

    session().YetkiOkuma = 1;
    KasaSecici d;
    d.show();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ilk, 1);
    EXPECT_EQ(d.okuma, 1) << "the first showing reads the rows";
    // Hiding and showing again must not count as a first showing, so both the counter and the rows
    // read stay as they were.
    d.hide();
    d.show();
    EXPECT_EQ(d.ilk, 1) << "only the first showing";
}

// The read counter is traced through the test: 1 after showing, still 1 after another table's
// announcement, 2 after its own table's, and 3 after the refresh command.
TEST_F(ListeDiyaloguTest, ASaveOfItsTablesRereadsTheDialogAndTheBarRunsItsCommands)
{
    QPointer<KasaSecici> d = new KasaSecici;
    d->show();
    ASSERT_EQ(d->okuma, 1);
    // This insert bypasses the save protocol and so announces nothing; the announcements below are
    // made by hand.
    exec("insert into TBLKASAKAYIT (KASAKOD, KASAADI) values ('KT1', 'TEST KASA')");
    ListRefresh::instance().announce({QStringLiteral("TBLSTOKKAYIT")});
    EXPECT_EQ(d->okuma, 1) << "another table: not re-read";
    ListRefresh::instance().announce({QStringLiteral("TBLKASAKAYIT")});
    EXPECT_EQ(d->okuma, 2);
    EXPECT_EQ(d->grid->view()->rowCount(), int(d->veri->rowSet().rowCount()));

    auto tetikle = [&](const char *ad) { d->findChild<QAction *>(QString::fromLatin1(ad))->trigger(); };
    tetikle("barYenile");
    EXPECT_EQ(d->okuma, 3);
    // The panel's starting state is taken as the reference, so the test holds whether the panel
    // starts open or closed.
    const bool acik = d->grid->isFindPanelVisible();
    tetikle("barKayitBul");
    EXPECT_NE(d->grid->isFindPanelVisible(), acik);
    tetikle("barKayitBul");
    EXPECT_EQ(d->grid->isFindPanelVisible(), acik);
    tetikle("barKapat");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull()) << "Kapat closes and frees the dialog";
    EXPECT_TRUE(QFile::exists(yerlesimDosyasi()));
    ListRefresh::instance().announce({QStringLiteral("TBLKASAKAYIT")}); // a freed dialog is no longer called
}

} // namespace
