// The report catalogue, the load rule every print follows, and the "Rapor Dizayn" window.
#include "reporttestutil.h"

#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uRaporDizayn.h"
#include "platform/report/designer.h"
#include "platform/ui/navbar.h"

#include <QAbstractButton>
#include <QFile>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QAction>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Points the shared session at a folder of the test's own and puts back afterwards what a test may
// have changed. Templates copied into folder.raporlar are then the ones that
// core::loadReportTemplate and the designer window find.
struct ProgramFolder : ::testing::Test
{
    ReportFolder folder;
    QString savedProgram;
    void SetUp() override
    {
        // The session outlives the test, so its folder is remembered here; without the restore in
        // TearDown the next test would look for its templates in this test's folder.
        savedProgram = core::session().ProgramKlasoru;
        core::session().ProgramKlasoru = folder.dir.path() + u'/';
    }
    void TearDown() override
    {
        core::session().ProgramKlasoru = savedProgram;
        // The hook is static and the tests replace it with lambdas that hold references to their
        // local variables. One left in place would reach dead variables when a later test opens
        // the designer.
        core::TfrmRaporDizayn::showDesigner = [](report::Designer &d) { d.exec(); };
        // The same holds for the provider, which writes into a list local to the test that set it.
        core::setReportDataSetProvider(nullptr);
    }
};

} // namespace

// Cross-checks the two catalogue tables: a component names its datasets, and a designer item names
// its component. The counts are written out, so adding or removing an entry means changing them
// here too.
TEST(ReportCatalog, ComponentsItemsAndDatasetsAreComplete)
{
    const auto &comps = core::reportComponents();
    ASSERT_EQ(comps.size(), 59);
    int onDialog = 0;
    QSet<QString> names;
    for (const auto &c : comps) {
        // The flag adds 0 or 1, so the sum is the number of components marked for the balance
        // dialog.
        onDialog += c.onBalanceDialog;
        names.insert(c.name);
        EXPECT_FALSE(c.datasets.isEmpty()) << c.name.toStdString();
        // A dataset must lead to a query name, because the designer window passes both to the data
        // provider. dbStokKarZarar is the one name accepted without a query.
        for (const QString &ds : c.datasets)
            EXPECT_TRUE(ds == QLatin1String("dbStokKarZarar") || !core::queryOfDataSet(ds).isEmpty())
                << c.name.toStdString() << " " << ds.toStdString();
    }
    // A repeated name would make the set smaller than the list, and components are looked up by
    // name.
    EXPECT_EQ(names.size(), 59);
    EXPECT_EQ(onDialog, 3);
    // The query name cannot be derived from the dataset name: dbCariHarAyr reads QryCariEkstre,
    // while dbHspAylikToplam does follow the pattern.
    EXPECT_EQ(core::queryOfDataSet(QStringLiteral("dbCariHarAyr")), QStringLiteral("QryCariEkstre"));
    EXPECT_EQ(core::queryOfDataSet(QStringLiteral("dbHspAylikToplam")), QStringLiteral("QryHspAylikToplam"));

    // The comparison covers the order of the groups as well as their names. The extra parentheses
    // keep the macro from splitting the list at its commas.
    EXPECT_EQ(core::designerGroups(),
              (QStringList{QStringLiteral("CARİ"), QStringLiteral("KASA"), QStringLiteral("BANKA HESAP"), QStringLiteral("ÇEK"),
                           QStringLiteral("SENET"), QStringLiteral("STOK"), QStringLiteral("FİŞ"), QStringLiteral("HİZMET FATURA"),
                           QStringLiteral("HIZLI SATIŞ"), QStringLiteral("TEKLİF / SİPARİŞ"), QStringLiteral("GENEL RAPORLAR")}));
    const auto &items = core::designerItems();
    ASSERT_EQ(items.size(), 55);
    int hidden = 0;
    QSet<QString> handlers;
    for (const auto &i : items) {
        hidden += i.hidden;
        // Handler names must be distinct because the window's items go by the same names without
        // "Click": NavCariListeClick here is NavCariListe there.
        handlers.insert(i.handler());
        const core::ReportComponent *c = core::findReportComponent(i.component);
        ASSERT_TRUE(c) << i.caption.toStdString();
        EXPECT_FALSE(i.templateFile.isEmpty()) << i.caption.toStdString();
    }
    // With 55 items in all, 6 hidden ones leave the 49 that the window test counts as visible.
    EXPECT_EQ(hidden, 6);
    EXPECT_EQ(handlers.size(), 55);
    EXPECT_EQ(items.first().handler(), QStringLiteral("NavCariListeClick"));
    EXPECT_EQ(items.last().handler(), QStringLiteral("NavGunlukHareketClick"));

    struct Case { QString caption, component, file; };
    // Pairs that show why the file is stored with the item and not built from the component name:
    // rpCariListe designs rpCariList.fr3, and rpStokBarkod serves two items with two different
    // files.
    const Case special[] = {
        {QStringLiteral("Cari Liste"), QStringLiteral("rpCariListe"), QStringLiteral("rpCariList.fr3")},
        {QStringLiteral("Stok Ekstre"), QStringLiteral("rpStokEkstre"), QStringLiteral("rpStokHar.fr3")},
        {QStringLiteral("Stok Barkod"), QStringLiteral("rpStokBarkod"), QStringLiteral("rpStokBarkod.fr3")},
        {QStringLiteral("Stok Barkod Termal"), QStringLiteral("rpStokBarkod"), QStringLiteral("rpBarKodTermal.fr3")},
        {QStringLiteral("Cari Fatura Tevkifatli Nokta"), QStringLiteral("rpCariFatTevNokta"), QStringLiteral("rpCariFatTevNokta.fr3")},
        {QStringLiteral("Senet Musteri Liste"), QStringLiteral("rpSenetMusList"), QStringLiteral("rpSntMusteriList.fr3")},
        {QStringLiteral("Hesap Aylık Bakiye"), QStringLiteral("rpHspAylikBakiye"), QStringLiteral("rpHspAylikBakiye.fr3")},
    };
    for (const Case &c : special) {
        auto it = std::find_if(items.begin(), items.end(), [&](const core::DesignerItem &i) { return i.caption == c.caption; });
        // Stops before the iterator is used when no item has the caption.
        ASSERT_NE(it, items.end()) << c.caption.toStdString();
        EXPECT_EQ(it->component, c.component);
        EXPECT_EQ(it->templateFile, c.file);
    }
    // the thermal label is printed through its own component from the same file
    EXPECT_EQ(core::findReportComponent(QStringLiteral("rpBarkodTermal"))->templateFile, QStringLiteral("rpBarkodTermal.fr3"));
    // The component itself has no file here, although its designer item names rpStokHar.fr3, so a
    // caller must be ready for an empty templateFile.
    EXPECT_TRUE(core::findReportComponent(QStringLiteral("rpStokEkstre"))->templateFile.isEmpty());
}

// Follows one report through several loads to show what a load replaces, which spellings of a name
// it accepts and what a failed load leaves behind.
TEST_F(ProgramFolder, EveryPrintClearsAndLoadsFromRaporlar)
{
    // The copy gets an upper-case name, so on a case-sensitive disk the loads below succeed only
    // if the lookup ignores case.
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"), QStringLiteral("RPCARIEKSTRE.FR3"));
    report::Report *rep = core::reportComponent(QStringLiteral("rpCariEkstre"));
    ASSERT_TRUE(rep);
    EXPECT_FALSE(core::reportComponent(QStringLiteral("rpYok")));
    // Asking twice gives the same object, so whatever one print sets in it is still there for the
    // next. That is why loading has to start afresh.
    EXPECT_EQ(core::reportComponent(QStringLiteral("rpCariEkstre")), rep);
    ASSERT_TRUE(core::loadReportTemplate(*rep, QStringLiteral("rpCariEkstre.fr3")));
    EXPECT_TRUE(rep->setText(QStringLiteral("DovizAdi"), QStringLiteral("EURO")));
    // loading again starts from the file, not from what the last print left
    ASSERT_TRUE(core::loadReportTemplate(*rep, QStringLiteral("rpCariEkstre.fr3")));
    EXPECT_EQ(rep->text(QStringLiteral("DovizAdi")), QStringLiteral("TL"));
    EXPECT_TRUE(core::reportTemplateExists(QStringLiteral("rpCariEkstre.fr3")));
    // The folder may be part of the name, with a backslash; a path containing ".." is refused even
    // where it would lead back to the same file.
    EXPECT_TRUE(core::loadReportTemplate(*rep, QStringLiteral("RAPORLAR\\rpCariEkstre.fr3")));
    EXPECT_FALSE(core::loadReportTemplate(*rep, QStringLiteral("RAPORLAR\\..\\RAPORLAR\\rpCariEkstre.fr3")));
    EXPECT_FALSE(core::reportTemplateExists(QStringLiteral("rpCariList.fr3")));
    // The path is given for a missing file too, so it says where the file belongs and not that it
    // exists.
    EXPECT_EQ(core::reportTemplatePath(QStringLiteral("rpCariList.fr3")), folder.raporlar + QStringLiteral("/rpCariList.fr3"));
    // a missing file: an empty report, no error
    EXPECT_FALSE(core::loadReportTemplate(*rep, QStringLiteral("rpCariAyrintili.fr3")));
    EXPECT_TRUE(rep->isEmpty());
    EXPECT_TRUE(rep->lastError().isEmpty());
    // The earlier loads put DovizAdi into this same report; its absence shows that a failed load
    // does not keep the old objects.
    EXPECT_FALSE(rep->hasObject(QStringLiteral("DovizAdi")));

    // the designer item spells the thermal label "rpBarKodTermal.fr3", the prints "rpBarkodTermal.fr3":
    // one file on a case-sensitive disk
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"), QStringLiteral("rpBarkodTermal.fr3"));
    const auto &items = core::designerItems();
    auto termal = std::find_if(items.begin(), items.end(), [](const core::DesignerItem &i) { return i.caption == QStringLiteral("Stok Barkod Termal"); });
    ASSERT_NE(termal, items.end());
    report::Report *label = core::reportComponent(termal->component);
    // Two components and two spellings, which differ in the case of one letter, must both reach
    // the one file copied above.
    EXPECT_TRUE(core::loadReportTemplate(*label, termal->templateFile));
    EXPECT_TRUE(core::loadReportTemplate(*core::reportComponent(QStringLiteral("rpBarkodTermal")),
                                         core::findReportComponent(QStringLiteral("rpBarkodTermal"))->templateFile));
}

// Goes the whole way from a click in the window, through the designer and its save, to the report
// that a print loads.
TEST_F(ProgramFolder, DesignerWindowListsTheItemsAndDesignsTheirFiles)
{
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"), QStringLiteral("rpCariList.fr3"));
    QWidget main;
    main.resize(1000, 800);
    core::TfrmRaporDizayn *w = core::openRaporDizayn(&main);
    ASSERT_EQ(core::frmRaporDizayn, w);
    // A second call returns the window that is already open, which frmRaporDizayn keeps.
    EXPECT_EQ(core::openRaporDizayn(&main), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rapor Dizayn"));
    EXPECT_EQ(w->size(), QSize(294, 521));
    ui::NavBar *nav = w->navBar();
    ASSERT_EQ(nav->groupNames().size(), 11);
    int items = 0, shown = 0;
    for (const QString &g : nav->groupNames()) {
        EXPECT_FALSE(nav->isGroupExpanded(g));
        for (const QString &i : nav->itemNames(g)) {
            ++items;
            // The groups are all collapsed at this point, so visibility here means the item's own
            // flag and not whether it can be seen on the screen.
            shown += nav->isItemVisible(i);
        }
    }
    EXPECT_EQ(items, 55);
    EXPECT_EQ(shown, 49);
    EXPECT_FALSE(nav->isItemVisible(QStringLiteral("NavCariAylikBakiye")));
    EXPECT_EQ(nav->caption(QStringLiteral("NavCariListe")), QStringLiteral("Cari Liste"));

    // the preview of the designer shows rows of the data module's queries
    QStringList asked;
    // Records each request as "dataset=query" and hands out rows for dbCariListe alone.
    core::setReportDataSetProvider([&](const QString &ds, const QString &query) -> report::DataSetPtr {
        asked << ds + u'=' + query;
        // Null is an allowed answer: dbCariBakiyeTop gets no rows here and is still expected in
        // the field tree.
        if (ds != QLatin1String("dbCariListe"))
            return nullptr;
        auto rows = std::make_shared<report::MemoryDataSet>(QStringList{QStringLiteral("UNVANSIRKET"), QStringLiteral("BAKIYE")});
        rows->addRow({QStringLiteral("ALFA"), 10});
        return rows;
    });
    // "Cari Liste" designs rpCariList.fr3; the change is saved back and the next print sees it
    QString opened;
    // Starts at -1 so that a dataset missing from the tree differs from one without fields.
    int fields = -1;
    QStringList datasets;
    // Stands in for the modal designer. It runs inside clickItem, so its results can be checked as
    // soon as that returns.
    core::TfrmRaporDizayn::showDesigner = [&](report::Designer &d) {
        opened = d.report().filePath();
        for (int i = 0; i < d.fieldTree()->topLevelItemCount(); ++i) {
            datasets << d.fieldTree()->topLevelItem(i)->text(0);
            if (datasets.last() == QLatin1String("dbCariListe"))
                fields = d.fieldTree()->topLevelItem(i)->childCount();
        }
        // The object has to be selected first, because setProperty takes no target of its own.
        d.select(nullptr, d.layout().findObject(QStringLiteral("MemoRaporBaslik")));
        d.setProperty(QStringLiteral("text"), QStringLiteral("CARİ BAKİYE LİSTESİ"));
        d.actSave->trigger();
    };
    nav->setGroupExpanded(nav->groupNames().first(), true);
    ASSERT_TRUE(nav->clickItem(QStringLiteral("NavCariListe")));
    EXPECT_TRUE(opened.endsWith(QStringLiteral("/RAPORLAR/rpCariList.fr3"))) << opened.toStdString();
    EXPECT_TRUE(datasets.contains(QStringLiteral("dbCariListe")));
    EXPECT_TRUE(datasets.contains(QStringLiteral("dbCariBakiyeTop")));
    EXPECT_EQ(fields, 2);
    EXPECT_TRUE(asked.contains(QStringLiteral("dbCariBakiyeTop=QryCariBakiyeTop")));
    // The print has its own report object and loads from disk, so the new title can only have come
    // through the saved file.
    report::Report *print = core::reportComponent(QStringLiteral("rpCariListe"));
    ASSERT_TRUE(core::loadReportTemplate(*print, QStringLiteral("rpCariList.fr3")));
    EXPECT_EQ(print->text(QStringLiteral("MemoRaporBaslik")), QStringLiteral("CARİ BAKİYE LİSTESİ"));
    EXPECT_FALSE(QFile::exists(folder.raporlar + QStringLiteral("/rpCariler.fr3")));

    // an item whose file is missing opens the designer on an empty report; its save creates the file
    bool wasEmpty = false;
    core::TfrmRaporDizayn::showDesigner = [&](report::Designer &d) {
        wasEmpty = d.report().isEmpty();
        // Adds a text object before saving, so the new file is written from a design that started
        // empty.
        d.actText->trigger();
        d.actSave->trigger();
    };
    nav->setGroupExpanded(nav->groupNames().at(1), true);
    ASSERT_TRUE(nav->clickItem(QStringLiteral("NavKasaGunlukRapor")));
    EXPECT_TRUE(wasEmpty);
    EXPECT_TRUE(QFile::exists(folder.raporlar + QStringLiteral("/rpKasaGunluk.fr3")));

    // a hidden item cannot be clicked
    wasEmpty = false;
    EXPECT_FALSE(nav->clickItem(QStringLiteral("NavKasaAylikBakiye")));

    w->close();
    // No event loop runs in the test, so the delayed deletion of the closed window has to be
    // carried out by hand. After this w must not be used, and the global pointer is expected to be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::frmRaporDizayn, nullptr);
}
