// The designer driven as a user drives it: fields dropped on bands, objects dragged, properties typed,
// the design saved and printed again.
#include "reporttestutil.h"

#include "platform/report/designer.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reporttest;
using report::MemoryDataSet;

namespace {

// Two rows with a date, a text and a number. Each call builds a new data set, so the designed
// report and the reloaded one share no state.
std::shared_ptr<MemoryDataSet> cashRows()
{
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("ALACAK")});
    ds->addRow({QDate(2026, 3, 2), QStringLiteral("Gün başı"), 100.0});
    ds->addRow({QDate(2026, 3, 2), QStringLiteral("Tahsilat Ünal"), 30.5});
    return ds;
}

// Imitates dragging a field from the list onto the canvas. The data is "dataset<tab>field" in
// UTF-8 under the designer's own type. The scene position is rounded to a whole pixel, so a
// dropped object can land slightly beside the point asked for.
void dropField(report::Designer &d, QPointF scenePos, const QString &ds, const QString &field)
{
    QWidget *vp = d.view()->viewport();
    const QPoint at = d.view()->mapFromScene(scenePos);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-velmora-field"), (ds + u'\t' + field).toUtf8());
    // The enter event goes first, as in a real drag, where the target accepts the data before it
    // is dropped.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    QApplication::processEvents();
}

// Presses, moves and releases the left button on the viewport. The points are given in scene
// coordinates and mapped to pixels, so callers need not know the scroll position or zoom.
void drag(QGraphicsView *view, QPointF fromScene, QPointF toScene)
{
    QWidget *vp = view->viewport();
    const QPoint a = view->mapFromScene(fromScene), b = view->mapFromScene(toScene);
    QMouseEvent press(QEvent::MouseButtonPress, a, vp->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    for (int i = 1; i <= 4; ++i) {
        // Four equal steps, the last of which is exactly the end point: over 80 pixels the moves
        // go to 20, 40, 60 and 80.
        const QPoint p = a + (b - a) * i / 4;
        // A move has no button that caused it, but the left one is reported as held; that is what
        // makes it a drag.
        QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, b, vp->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    QApplication::processEvents();
}

// Types a value into the row of that name for whatever is selected. True means that the row
// exists, not that the value was taken, so callers check the object or the table afterwards.
bool editProperty(report::Designer &d, const QString &name, const QString &value)
{
    QTableWidget *t = d.propertyTable();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == name) {
            t->item(r, 1)->setText(value);
            QApplication::processEvents();
            return true;
        }
    return false;
}

// The marker for a missing row differs from an empty value, so a failed comparison shows which of
// the two happened.
QString propertyValue(report::Designer &d, const QString &name)
{
    QTableWidget *t = d.propertyTable();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == name)
            return t->item(r, 1)->text();
    return QStringLiteral("<yok>");
}

} // namespace

// Fixes the defaults of a new design, then sets a property through the list editor in the table.
TEST(ReportDesigner, NewDesignIsA4PortraitWithTenMillimetreMarginsAndArial13px)
{
    report::Report rep;
    report::Designer d(rep);
    d.show();
    d.actNew->trigger();
    const report::PageSettings &pg = d.layout().page;
    EXPECT_DOUBLE_EQ(pg.pageWidth(), 210);
    EXPECT_DOUBLE_EQ(pg.pageHeight(), 297);
    EXPECT_DOUBLE_EQ(pg.marginLeft, 10);
    EXPECT_DOUBLE_EQ(pg.marginTop, 10);
    EXPECT_DOUBLE_EQ(pg.marginRight, 10);
    EXPECT_DOUBLE_EQ(pg.marginBottom, 10);
    d.actText->trigger();
    ASSERT_TRUE(d.selectedObject());
    EXPECT_EQ(d.selectedObject()->fontFamily, QStringLiteral("Arial"));
    // The size is kept in points: 13 pixels at 96 per inch are 13 * 72 / 96 = 9.75 points.
    EXPECT_NEAR(d.selectedObject()->fontSize * 96.0 / 72.0, 13.0, 1e-9);

    // properties with a few values are chosen from a list
    QTableWidget *t = d.propertyTable();
    int row = -1;
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == QLatin1String("align"))
            row = r;
    ASSERT_GE(row, 0);
    t->setCurrentCell(row, 1);
    t->editItem(t->item(row, 1));
    // Opening the editor creates the box inside the table, so it can be found only after editItem.
    auto *box = t->findChild<QComboBox *>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 4);
    box->setCurrentIndex(box->findText(QStringLiteral("right")));
    // what the view does when the editor loses the focus
    emit t->itemDelegateForColumn(1)->commitData(box);
    QApplication::processEvents();
    EXPECT_EQ(d.selectedObject()->hAlign, Qt::AlignRight);
}

// Builds a report from nothing with menu, mouse and keyboard, then prints it both from the
// designer's report and from the saved file and expects the same text.
TEST(ReportDesigner, DesignSavedAndLoadedAgainPrintsTheSameText)
{
    ReportFolder folder;
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    EXPECT_FALSE(rep.load(QStringLiteral("rpKasaGunluk.fr3"))); // not there yet: an empty design
    rep.bindDataSet(QStringLiteral("dbKasaGunlukHrkt"), cashRows());
    report::Designer d(rep);
    // Replaces the file dialog, which would otherwise wait for a user.
    d.askFileName = [](QWidget *) { return QStringLiteral("rpKasaGunluk.fr3"); };
    d.resize(1200, 900);
    d.show();
    // The mouse and drop helpers map scene points to pixels of the view, so the window has to be
    // on the screen with its final layout first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    // the field list shows the bound dataset's fields
    const auto tops = d.fieldTree()->findItems(QStringLiteral("dbKasaGunlukHrkt"), Qt::MatchExactly);
    ASSERT_EQ(tops.size(), 1);
    EXPECT_EQ(tops[0]->childCount(), 3);

    d.bandMenu->actions()[0]->trigger(); // report title
    QApplication::processEvents();
    d.actText->trigger();
    QApplication::processEvents();
    // The new text is already selected, so the edits go to it. The name is used again after
    // reloading to find the object.
    ASSERT_TRUE(editProperty(d, QStringLiteral("name"), QStringLiteral("DevirTutarAck")));
    ASSERT_TRUE(editProperty(d, QStringLiteral("text"), QStringLiteral("GÜNLÜK KASA RAPORU")));
    ASSERT_TRUE(editProperty(d, QStringLiteral("width"), QStringLiteral("120")));
    EXPECT_EQ(d.selectedObject()->width, 120);
    // a value the format cannot hold is refused and the table shows the old one again
    ASSERT_TRUE(editProperty(d, QStringLiteral("width"), QStringLiteral("geniş")));
    QApplication::processEvents();
    EXPECT_EQ(d.selectedObject()->width, 120);
    EXPECT_EQ(propertyValue(d, QStringLiteral("width")), QStringLiteral("120"));

    report::BandPtr master = d.addBand(report::BandType::MasterData);
    QApplication::processEvents();
    // Positions inside a band are in millimetres, the scene is not: an offset is multiplied by
    // kScale and added to the band's origin.
    const QPointF origin = d.bandOrigin(master);
    dropField(d, origin + QPointF(2, 2) * report::Designer::kScale, QStringLiteral("dbKasaGunlukHrkt"), QStringLiteral("ACIKLAMA"));
    dropField(d, origin + QPointF(100, 1) * report::Designer::kScale, QStringLiteral("dbKasaGunlukHrkt"), QStringLiteral("ALACAK"));
    ASSERT_EQ(master->objects.size(), 2);
    // Nothing in this test sets the band's dataset directly; it is expected to be that of the
    // dropped fields.
    EXPECT_EQ(master->dataset, QStringLiteral("dbKasaGunlukHrkt"));
    EXPECT_EQ(master->objects[0]->text, QStringLiteral("[dbKasaGunlukHrkt.\"ACIKLAMA\"]"));
    // Half a millimetre is allowed because the drop position passed through whole pixels.
    EXPECT_NEAR(master->objects[1]->left, 100, 0.5);
    // The field dropped last is the selected one, so the mask goes to the amount.
    ASSERT_TRUE(editProperty(d, QStringLiteral("mask"), QStringLiteral(",0.00 ;-,0.00 ")));

    // drag the amount 20 mm to the right with the mouse
    const report::ObjectPtr amount = master->objects[1];
    // The grip lies 3 mm to the right of and 2 mm below the object's corner, so the press hits the
    // object's inside and moves it.
    const QPointF grip = d.bandOrigin(master) + QPointF(amount->left + 3, amount->top + 2) * report::Designer::kScale;
    drag(d.view(), grip, grip + QPointF(20 * report::Designer::kScale, 0));
    EXPECT_NEAR(amount->left, 120, 0.6);
    EXPECT_EQ(d.selectedObject(), amount);

    // one more object, then deleted again with the Delete key
    d.actRect->trigger();
    QApplication::processEvents();
    ASSERT_EQ(master->objects.size(), 3);
    // The Delete key goes to the view, so the view is given the focus first. The object count runs
    // 2, 3 and back to 2.
    d.view()->setFocus();
    QTest::keyClick(d.view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(master->objects.size(), 2);

    // the band grows when its lower edge is dragged down, and moves above the title
    const double before = master->height;
    // A point on the band's lower edge, 60 mm from its left side; moving it down by 4 mm should
    // add 4 mm to the height.
    const QPointF edge = d.bandOrigin(master) + QPointF(60 * report::Designer::kScale, master->height * report::Designer::kScale);
    drag(d.view(), edge, edge + QPointF(0, 4 * report::Designer::kScale));
    EXPECT_NEAR(master->height, before + 4, 0.6);
    d.select(master);
    d.actBandUp->trigger();
    EXPECT_EQ(d.layout().bands.indexOf(master), 0);
    // Puts the band back below the title, since the printed text is expected to begin with the
    // title.
    d.actBandDown->trigger();
    EXPECT_EQ(d.layout().bands.indexOf(master), 1);
    QApplication::processEvents();

    d.actSave->trigger(); // no file yet: asks for a name
    QApplication::processEvents();
    EXPECT_FALSE(d.isModified());
    const QString saved = folder.raporlar + QStringLiteral("/rpKasaGunluk.fr3");
    ASSERT_TRUE(QFile::exists(saved));

    const QString a = folder.dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(rep.exportPdf(a));

    report::Report again;
    again.setReportFolder(folder.raporlar);
    // The name is in capitals on purpose: the file was saved as rpKasaGunluk.fr3 and must still be
    // found.
    ASSERT_TRUE(again.load(QStringLiteral("RPKASAGUNLUK.FR3")));
    // The new report needs its rows bound again, under the dataset name that the template's fields
    // use.
    again.bindDataSet(QStringLiteral("dbKasaGunlukHrkt"), cashRows());
    // The text is the one already there, so the output stays comparable; the result shows that the
    // object kept its name through the file.
    EXPECT_TRUE(again.setText(QStringLiteral("DevirTutarAck"), QStringLiteral("GÜNLÜK KASA RAPORU")));
    const QString b = folder.dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(again.exportPdf(b));
    const QString text = pdfText(b);
    // The extracted text is compared and not the files, since two PDFs of the same pages can
    // differ in details such as their creation time.
    EXPECT_EQ(pdfText(a), text);
    QString missing;
    EXPECT_TRUE(appearInOrder(text, {QStringLiteral("GÜNLÜK KASA RAPORU"), QStringLiteral("Gün başı"), QStringLiteral("100,00"),
                                     QStringLiteral("Tahsilat Ünal"), QStringLiteral("30,50")}, &missing)) << missing.toStdString();
}

// Covers saving over the loaded file, then saving a copy under another name.
TEST(ReportDesigner, SaveWritesBackToTheLoadedFileAndTheNextPrintUsesIt)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"));
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    // The capitals differ from the file's name on disk. The folder listing below proves that
    // saving wrote to the existing file and did not add a second one in this spelling.
    ASSERT_TRUE(rep.load(QStringLiteral("RPTESTEKSTRE.fr3")));
    {
        // The designer works on the report's own layout, so objects found through rep can be
        // selected in it.
        report::Designer d(rep);
        d.show();
        d.select(nullptr, rep.layout().findObject(QStringLiteral("MemoRaporBaslik")));
        ASSERT_TRUE(editProperty(d, QStringLiteral("text"), QStringLiteral("YENİ BAŞLIK")));
        d.select(rep.layout().findBand(QStringLiteral("GroupHeader1")));
        ASSERT_TRUE(editProperty(d, QStringLiteral("name"), QStringLiteral("GrupDoviz")));
        d.actSave->trigger();
    }
    EXPECT_EQ(QDir(folder.raporlar).entryList(QDir::Files), QStringList{QStringLiteral("rpTestEkstre.fr3")});
    report::Report next;
    next.setReportFolder(folder.raporlar);
    ASSERT_TRUE(next.load(QStringLiteral("rpTestEkstre.fr3")));
    EXPECT_EQ(next.text(QStringLiteral("MemoRaporBaslik")), QStringLiteral("YENİ BAŞLIK"));
    // the group footer followed the renamed group header
    ASSERT_TRUE(next.layout().findBand(QStringLiteral("GroupFooter1")));
    // A footer refers to its header by name, so renaming the header alone would leave the footer
    // without its group.
    EXPECT_EQ(next.layout().findBand(QStringLiteral("GroupFooter1"))->parent, QStringLiteral("GrupDoviz"));

    // "Farklı Kaydet" leaves the loaded file as it was
    report::Designer d(next);
    // The name comes without an extension and the copy is loaded below as rpKopya.fr3, so saving
    // has to add it.
    d.askFileName = [](QWidget *) { return QStringLiteral("rpKopya"); };
    d.select(nullptr, next.layout().findObject(QStringLiteral("MemoRaporBaslik")));
    editProperty(d, QStringLiteral("text"), QStringLiteral("KOPYA"));
    d.actSaveAs->trigger();
    report::Report orig;
    orig.setReportFolder(folder.raporlar);
    ASSERT_TRUE(orig.load(QStringLiteral("rpTestEkstre.fr3")));
    EXPECT_EQ(orig.text(QStringLiteral("MemoRaporBaslik")), QStringLiteral("YENİ BAŞLIK"));
    // Loading into the same report replaces the first template, so the text read next belongs to
    // the copy.
    ASSERT_TRUE(orig.load(QStringLiteral("rpKopya.fr3")));
    EXPECT_EQ(orig.text(QStringLiteral("MemoRaporBaslik")), QStringLiteral("KOPYA"));
}

// Deletes a band that others depend on, then changes the page and checks the prepared output
// against it.
TEST(ReportDesigner, DeletingADataBandTakesItsDependentBandsAndPageSettingsAreEdited)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"));
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    report::Designer d(rep);
    d.show();
    d.select(rep.layout().findBand(QStringLiteral("MasterData1")));
    d.actDelete->trigger();
    QApplication::processEvents();
    QStringList left;
    for (const auto &b : rep.layout().bands)
        left << b->name;
    // the group, the detail band with its header and footer hang on the master band
    EXPECT_EQ(left, (QStringList{QStringLiteral("ReportTitle1"), QStringLiteral("PageHeader1"), QStringLiteral("ReportSummary1"),
                                 QStringLiteral("PageFooter1")}));

    // Switches the property table from the selected band or object to the page.
    d.actPage->trigger();
    ASSERT_TRUE(editProperty(d, QStringLiteral("paper"), QStringLiteral("A5")));
    ASSERT_TRUE(editProperty(d, QStringLiteral("orientation"), QStringLiteral("landscape")));
    ASSERT_TRUE(editProperty(d, QStringLiteral("marginLeft"), QStringLiteral("15")));
    // False here means that the page has no such row; the refused paper below returns true because
    // its row exists.
    EXPECT_FALSE(editProperty(d, QStringLiteral("dataset"), QStringLiteral("x"))); // not a page property
    ASSERT_TRUE(editProperty(d, QStringLiteral("paper"), QStringLiteral("A3"))); // refused: not a paper of ours
    QApplication::processEvents();
    EXPECT_EQ(rep.layout().page.paper, QStringLiteral("A5"));
    EXPECT_TRUE(rep.layout().page.landscape);
    EXPECT_DOUBLE_EQ(rep.layout().page.marginLeft, 15);
    ASSERT_TRUE(rep.prepare());
    // A5 is 148 by 210 mm, and landscape turns it to 210 by 148.
    EXPECT_DOUBLE_EQ(rep.pages()[0].size.width(), 210);
    EXPECT_DOUBLE_EQ(rep.pages()[0].size.height(), 148);
    // Objects are placed from the margin and not from the edge of the paper, so the first one
    // starts at 15 mm.
    EXPECT_NEAR(rep.pages()[0].items[0].rect.left(), 15, 1e-9);
}

// Opens the preview from the designer and searches in it, which needs enough rows for several
// pages.
TEST(ReportDesigner, PreviewShowsTheBoundData)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"));
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    rep.bindDataSet(QStringLiteral("dbCariEkstre"), statementRows(120));
    report::Designer d(rep);
    d.show();
    d.actPreview->trigger();
    // The preview is created as a child of the designer, which is how it can be found here.
    auto *pw = d.findChild<report::PreviewWindow *>();
    ASSERT_TRUE(pw);
    EXPECT_TRUE(pw->isVisible());
    EXPECT_EQ(rep.pageCount(), 3);
    EXPECT_TRUE(pw->find(QStringLiteral("Hareket 00120")));
    // Pages count from 0, so 2 is the last of the three; finding the text is also expected to move
    // the preview to its page.
    EXPECT_EQ(pw->currentPage(), 2);
    pw->close();
}

// A missing template opens as the empty page it starts from, and the page's properties show the page as it is
// laid out: a named paper's own size turned by the orientation; a typed size makes the paper a size of its own.
TEST(ReportDesigner, MissingTemplateShowsAnEmptyPageWhosePropertiesAgree)
{
    ReportFolder folder;
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    EXPECT_FALSE(rep.load(QStringLiteral("rpYokBoyle.fr3")));
    report::Designer d(rep);
    d.show();
    QApplication::processEvents();
    const QGraphicsRectItem *sheet = nullptr;
    // The scene also holds other items, so the page is picked out by the tag stored under key 0.
    for (QGraphicsItem *it : d.view()->scene()->items())
        if (it->data(0).toString() == QLatin1String("page"))
            sheet = dynamic_cast<const QGraphicsRectItem *>(it);
    ASSERT_TRUE(sheet) << "no page on the canvas";
    // The rectangle covers the area inside the margins: 210 - 20 = 190 mm by 297 - 20 = 277 mm,
    // both times kScale.
    EXPECT_DOUBLE_EQ(sheet->rect().width(), (210 - 20) * report::Designer::kScale);
    EXPECT_DOUBLE_EQ(sheet->rect().height(), (297 - 20) * report::Designer::kScale);

    d.actPage->trigger();
    // One edit and what the page must show after it: the property and the typed value, then the
    // expected paper, width and height.
    struct Adim {
        const char *ozellik, *deger, *kagit, *genislik, *yukseklik;
    };
    // The steps build on each other, so their order matters. Typing the width 100 leaves the page
    // in landscape although it is now taller than wide; choosing portrait therefore swaps 100 by
    // 148 to 148 by 100. Naming A4 at the end drops the typed size.
    const Adim adimlar[] = {
        {"paper", "A5", "A5", "148", "210"},
        {"orientation", "landscape", "A5", "210", "148"},
        {"width", "100", "Custom", "100", "148"},
        {"orientation", "portrait", "Custom", "148", "100"},
        {"paper", "A4", "A4", "210", "297"},
    };
    for (const Adim &a : adimlar) {
        // Adds the step to a failure message, since all steps share the same checks.
        SCOPED_TRACE(std::string(a.ozellik) + "=" + a.deger);
        ASSERT_TRUE(editProperty(d, QString::fromLatin1(a.ozellik), QString::fromLatin1(a.deger)));
        EXPECT_EQ(propertyValue(d, QStringLiteral("paper")), QString::fromLatin1(a.kagit));
        EXPECT_EQ(propertyValue(d, QStringLiteral("width")), QString::fromLatin1(a.genislik));
        EXPECT_EQ(propertyValue(d, QStringLiteral("height")), QString::fromLatin1(a.yukseklik));
        // The table and the layout must agree, so the shown width is also compared with the one
        // used for printing.
        EXPECT_DOUBLE_EQ(d.layout().page.pageWidth(), QString::fromLatin1(a.genislik).toDouble());
    }
}
