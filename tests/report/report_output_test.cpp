// What leaves the engine: barcodes that scan, text for dot-matrix printers, the preview window,
// and templates that cannot reach anything outside the report folder.
#include "reporttestutil.h"

#include "platform/report/barcode.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QBuffer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporttest;
using report::MemoryDataSet;

namespace {

// Wraps one object in a one-band template. The band keeps its default type, which prints once per
// row of `dataset`, so that name has to match the one given to bindDataSet. Tests that need a
// single print without rows change the band's type to ReportTitle afterwards.
report::Template oneBand(report::ObjectPtr o, const QString &dataset = QStringLiteral("d"), double height = 30)
{
    report::Template t;
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataset = dataset;
    band->height = height;
    band->objects << o;
    t.bands << band;
    return t;
}

// Fills a band of the default height exactly: top 5 plus height 25 makes 30. A caller may pass a
// placeholder such as [d."BARKOD"] as `text`, so the code is drawn from the row's value.
report::ObjectPtr barcode(const QString &symbology, const QString &text)
{
    auto o = std::make_shared<report::ReportObject>();
    o->kind = report::ObjectKind::Barcode;
    o->name = QStringLiteral("BarCode1");
    o->symbology = symbology;
    o->text = text;
    o->left = 20;
    o->top = 5;
    o->width = 70;
    o->height = 25;
    return o;
}

} // namespace

TEST(ReportBarcode, LabelCodesRenderAndScanBack)
{
    struct Case { QString symbology, data, expected; };
    // The twelve-digit EAN13 and seven-digit EAN8 inputs lack their check digit, and the expected
    // text shows it added. For 869123456789 the digits in odd places sum to 37 and those in even
    // places to 31; 37 + 3 * 31 = 130, so the check digit is 0. For 9638507 the weighted sum is
    // 86, which gives 4. The second EAN13 case already carries its digit and must come out
    // unchanged.
    const Case cases[] = {
        {QStringLiteral("EAN13"), QStringLiteral("869123456789"), QStringLiteral("EAN-13:8691234567890")},
        {QStringLiteral("EAN13"), QStringLiteral("8691234567890"), QStringLiteral("EAN-13:8691234567890")},
        {QStringLiteral("EAN8"), QStringLiteral("9638507"), QStringLiteral("EAN-8:96385074")},
        {QStringLiteral("CODE128"), QStringLiteral("SK-000123"), QStringLiteral("CODE-128:SK-000123")},
        {QStringLiteral("CODE39"), QStringLiteral("RAF12"), QStringLiteral("CODE-39:RAF12")},
        {QStringLiteral("QR"), QStringLiteral("Vida M8 ₺12,50"), QStringLiteral("QR-Code:Vida M8 ₺12,50")},
    };
    ReportFolder folder;
    for (const Case &c : cases) {
        report::Report rep;
        rep.setLayout(oneBand(barcode(c.symbology, QStringLiteral("[d.\"BARKOD\"]"))));
        auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("BARKOD")});
        ds->addRow({c.data});
        rep.bindDataSet(QStringLiteral("d"), ds);
        // Both EAN13 cases write to the same EAN13.pdf, so each file has to be decoded before the
        // next turn overwrites it.
        const QString pdf = folder.dir.filePath(c.symbology + QStringLiteral(".pdf"));
        ASSERT_TRUE(rep.exportPdf(pdf));
        const QStringList found = decodeBarcodes(pdf);
        // The scanner's output includes the symbology, so a match proves the kind of code as well
        // as its data. The list found goes into the failure message.
        EXPECT_TRUE(found.contains(c.expected)) << c.symbology.toStdString() << ": " << found.join(u',').toStdString();
    }
}

// Calls drawBarcode directly on an image, since the return value and the error text are what
// matter here, not a scan. `err` is shared by the calls and not cleared between them, so its
// content is checked only after the first refusal.
TEST(ReportBarcode, RefusedDataIsReportedNotDrawnAsAnotherCode)
{
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QString err;
    // a wrong check digit must not print a code that scans as something else
    EXPECT_FALSE(report::drawBarcode(p, QRectF(0, 0, 400, 200), QStringLiteral("EAN13"), QStringLiteral("8691234567895"), true, Qt::black, &err));
    EXPECT_FALSE(err.isEmpty());
    // Ş, Ğ and İ are not in Latin-1, while the Ç, Ö and Ü accepted at the end are. The pair marks
    // where CODE128 stops taking Turkish letters.
    EXPECT_FALSE(report::drawBarcode(p, QRectF(0, 0, 400, 200), QStringLiteral("CODE128"), QStringLiteral("ŞĞİ"), true, Qt::black, &err));
    // Nine digits are more than an EAN8 can hold, so the input must be refused rather than cut to
    // fit. The next call covers a symbology name that is not known.
    EXPECT_FALSE(report::drawBarcode(p, QRectF(0, 0, 400, 200), QStringLiteral("EAN8"), QStringLiteral("123456789"), true, Qt::black, &err));
    EXPECT_FALSE(report::drawBarcode(p, QRectF(0, 0, 400, 200), QStringLiteral("PDF999"), QStringLiteral("1"), true, Qt::black, &err));
    EXPECT_TRUE(report::drawBarcode(p, QRectF(0, 0, 400, 200), QStringLiteral("CODE128"), QStringLiteral("ÇÖÜ"), true, Qt::black, &err));
}

// Runs a list of picture paths through prepare() and reads the outcome from the laid-out page. A
// refused picture does not fail the report: its item is still there, only with a null image.
TEST(ReportSafety, PicturesComeOnlyFromInsideTheReportFolder)
{
    ReportFolder folder;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QDir(folder.raporlar).mkpath(QStringLiteral("resim"));
    ASSERT_TRUE(logo.save(folder.raporlar + QStringLiteral("/resim/Logo.png")));
    // The same valid picture is saved outside the report folder. The refused cases that lead to it
    // therefore fail because of where the file is, not because it is missing or unreadable.
    ASSERT_TRUE(logo.save(folder.dir.filePath(QStringLiteral("disari.png"))));
    QFile::link(folder.dir.filePath(QStringLiteral("disari.png")), folder.raporlar + QStringLiteral("/kisayol.png"));

    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    struct Case { QString file; bool allowed; };
    // The second case reaches resim/Logo.png with a backslash and different letter case, and must
    // still be found. The fourth starts inside the folder and climbs out, so looking only at the
    // beginning of a path would not catch it.
    const Case cases[] = {
        {QStringLiteral("resim/Logo.png"), true},
        {QStringLiteral("RESIM\\logo.PNG"), true},
        {QStringLiteral("../disari.png"), false},
        {QStringLiteral("resim/../../disari.png"), false},
        {folder.dir.filePath(QStringLiteral("disari.png")), false},
        {QStringLiteral("C:\\disari.png"), false},
        {QStringLiteral("kisayol.png"), false}, // a link that leads out
        {QStringLiteral("/etc/passwd"), false},
    };
    for (const Case &c : cases) {
        auto o = std::make_shared<report::ReportObject>();
        o->kind = report::ObjectKind::Picture;
        o->file = c.file;
        report::Template t = oneBand(o);
        // A title band prints without any data, so every case yields exactly one item although no
        // dataset is bound to "d".
        t.bands[0]->type = report::BandType::ReportTitle;
        rep.setLayout(t);
        ASSERT_TRUE(rep.prepare());
        ASSERT_EQ(rep.pages()[0].items.size(), 1);
        EXPECT_EQ(!rep.pages()[0].items[0].image.isNull(), c.allowed) << c.file.toStdString();
    }
    // templates themselves are found in the folder only
    EXPECT_FALSE(rep.load(QStringLiteral("../disari.png")));
    // The return value alone would not show a file written before the refusal, so the place the
    // path leads to is checked as well.
    EXPECT_FALSE(rep.save(QStringLiteral("../kacak.fr3")));
    EXPECT_FALSE(QFile::exists(folder.dir.filePath(QStringLiteral("kacak.fr3"))));
}

// Covers three links that lead out of the report folder: two whose targets do not exist and one
// whose target does. Each save must fail with the same message, create nothing outside and leave
// the existing target as it was.
TEST(ReportSafety, ASaveThroughALinkLeadingOutIsRefused)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"), QStringLiteral("rpCariList.fr3"));
    const QString outside = folder.dir.filePath(QStringLiteral("disarida.fr3"));
    const QString gone = folder.dir.filePath(QStringLiteral("yok/hic.fr3"));
    // QFile::exists follows links, so a link to a missing target looks like a name that is still
    // free. Writing to it would create the file outside the folder, which is why this case is kept
    // apart from a link to an existing file.
    ASSERT_TRUE(QFile::link(outside, folder.raporlar + QStringLiteral("/rpDisari.fr3")));   // target missing
    // Here the folder of the target is missing too, so there is not even a directory outside to
    // resolve.
    ASSERT_TRUE(QFile::link(gone, folder.raporlar + QStringLiteral("/rpKirik.fr3")));       // dangling
    QFile::copy(folder.raporlar + QStringLiteral("/rpCariList.fr3"), folder.dir.filePath(QStringLiteral("var.fr3")));
    ASSERT_TRUE(QFile::link(folder.dir.filePath(QStringLiteral("var.fr3")), folder.raporlar + QStringLiteral("/rpVar.fr3")));

    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    ASSERT_TRUE(rep.load(QStringLiteral("rpCariList.fr3")));
    // Taken before the first save attempt, so that the comparison further down can show that the
    // link's target was not touched. The lambda closes the file again when it returns.
    const QByteArray before = [&] {
        QFile f(folder.dir.filePath(QStringLiteral("var.fr3")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const char *name : {"rpDisari.fr3", "rpKirik.fr3", "rpVar.fr3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rep.save(QString::fromLatin1(name)));
        // Comparing the whole message makes sure the save was refused for its location and did not
        // fail for some other reason, such as a target folder that cannot be opened.
        EXPECT_EQ(rep.lastError(), QStringLiteral("Şablon yalnızca rapor klasörüne kaydedilir."));
    }
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(gone));
    QFile var(folder.dir.filePath(QStringLiteral("var.fr3")));
    ASSERT_TRUE(var.open(QIODevice::ReadOnly));
    EXPECT_EQ(var.readAll(), before);

    // The loaded file swapped for a link that leads out: its own save is refused too.
    ASSERT_TRUE(QFile::remove(folder.raporlar + QStringLiteral("/rpCariList.fr3")));
    ASSERT_TRUE(QFile::link(outside, folder.raporlar + QStringLiteral("/rpCariList.fr3")));
    // A save without a name goes back to the name the template was loaded under. Having passed the
    // check at load time must not be enough, because the file can change between load and save.
    EXPECT_FALSE(rep.save());
    EXPECT_FALSE(QFile::exists(outside));

    // An ordinary new name in the folder still saves.
    EXPECT_TRUE(rep.save(QStringLiteral("rpYeni.fr3"))) << rep.lastError().toStdString();
    EXPECT_TRUE(QFileInfo(folder.raporlar + QStringLiteral("/rpYeni.fr3")).isFile());
}

// A refused load and a missing template both return false, and only lastError() tells them apart:
// it holds a text for the refusal and is empty for the missing file. Callers that show a message
// depend on this difference.
TEST(ReportSafety, ALoadThroughALinkLeadingOutSaysWhichFileAndWhy)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"), QStringLiteral("rpCariList.fr3"));
    QFile::copy(folder.raporlar + QStringLiteral("/rpCariList.fr3"), folder.dir.filePath(QStringLiteral("dis.fr3")));
    ASSERT_TRUE(QFile::link(folder.dir.filePath(QStringLiteral("dis.fr3")), folder.raporlar + QStringLiteral("/rpDis.fr3")));

    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    // Asked for in other letter case than the link has on disk. The message must still name it as
    // rpDis.fr3, the spelling found in the folder.
    EXPECT_FALSE(rep.load(QStringLiteral("RPDIS.fr3")));
    EXPECT_TRUE(rep.isEmpty());
    const QString why = rep.lastError();
    // The expected path is built from the canonical folder, because the temporary directory may
    // itself be reached through a link and then differ from `raporlar` as written.
    EXPECT_TRUE(why.contains(QFileInfo(folder.raporlar).canonicalFilePath() + QStringLiteral("/rpDis.fr3")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("RAPORLAR klasörünün dışını gösteren bir bağlantı"))) << why.toStdString();

    // A missing template stays no error, and a good one loads after the refusal.
    EXPECT_FALSE(rep.load(QStringLiteral("rpYok.fr3")));
    // Also shows that the text of the earlier refusal does not linger: each load starts with a
    // clean error.
    EXPECT_TRUE(rep.lastError().isEmpty());
    EXPECT_TRUE(rep.load(QStringLiteral("rpCariList.fr3"))) << rep.lastError().toStdString();
}

// Loads a template whose XML declares an external entity pointing to a file outside the report
// folder and an internal one. The whole template must be refused, not just the entity dropped, and
// the file's text must not appear in the output.
TEST(ReportSafety, TemplatesCannotPullInFilesThroughXml)
{
    ReportFolder folder;
    QFile secret(folder.dir.filePath(QStringLiteral("gizli.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("GIZLI-ICERIK");
    secret.close();
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY e SYSTEM \"file://" +
                           secret.fileName().toUtf8() + "\"><!ENTITY i \"ic\">]>\n"
                           "<report><band type=\"reportTitle\" name=\"T\" height=\"10\"><text name=\"M\">&e;&i;</text></band></report>";
    QFile f(folder.raporlar + QStringLiteral("/rpKotu.fr3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    EXPECT_FALSE(rep.load(QStringLiteral("rpKotu.fr3")));
    EXPECT_FALSE(rep.lastError().isEmpty());
    EXPECT_TRUE(rep.isEmpty());
    // A report left empty by a failed load can still be prepared and exported. That lets the test
    // look at the finished PDF too, instead of relying on the load result alone.
    ASSERT_TRUE(rep.prepare());
    const QString pdf = folder.dir.filePath(QStringLiteral("k.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("GIZLI")));

    // text that looks like an expression stays text: nothing is evaluated
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[system(\"rm -rf /\")] [d.\"A\"+1] [Date]x");
    o->width = 150;
    report::Template t = oneBand(o);
    t.bands[0]->type = report::BandType::ReportTitle;
    rep.setLayout(t);
    ASSERT_TRUE(rep.prepare());
    // The comparison stops just before [Date], so the test does not depend on what that part
    // prints. The two bracketed texts in front must come through character for character.
    EXPECT_TRUE(rep.pages()[0].items[0].text.startsWith(QStringLiteral("[system(\"rm -rf /\")] [d.\"A\"+1] ")));
}

TEST(ReportText, DotMatrixTextKeepsColumnsAndPages)
{
    report::Report rep;
    report::Template t;
    t.page.marginLeft = 0;
    t.page.marginTop = 0;
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataset = QStringLiteral("d");
    band->height = 25.4 / 6; // one printer line
    auto name = std::make_shared<report::ReportObject>();
    name->text = QStringLiteral("[d.\"STOKCINSI\"]");
    name->width = 25.4; // ten characters
    // Without wrapping, a long name is cut at the object's width and does not take a second line,
    // which would push the rows below out of step.
    name->wordWrap = false;
    auto amount = std::make_shared<report::ReportObject>();
    amount->text = QStringLiteral("[d.\"TUTAR\"]");
    amount->left = 25.4;
    amount->width = 25.4;
    amount->hAlign = Qt::AlignRight;
    // The mask prints 12.5 as 12,50 and 1234.5 as 1.234,50, with the Turkish decimal comma and
    // thousands point.
    amount->mask = QStringLiteral(",0.00");
    band->objects << name << amount;
    t.bands << band;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("STOKCINSI"), QStringLiteral("TUTAR")});
    ds->addRow({QStringLiteral("Çivi"), 12.5});
    ds->addRow({QStringLiteral("Çok uzun bir ürün adı"), 1234.5});
    for (int i = 0; i < 80; ++i)
        ds->addRow({QStringLiteral("x%1").arg(i), i});
    rep.bindDataSet(QStringLiteral("d"), ds);
    const QString text = rep.exportText();
    const QStringList pages = text.split(u'\f');
    // Form feeds stand between pages only. One after the last page would add an empty part to the
    // split and break this count.
    ASSERT_EQ(pages.size(), rep.pageCount());
    ASSERT_GE(pages.size(), 2);
    const QStringList lines = pages[0].split(QStringLiteral("\r\n"));
    // "Çivi" takes 4 of its 10 columns, and "12,50" is set right in the next 10: 4 + 11 blanks + 5
    // = 20. In the second row the name is cut to "Çok uzun b", exactly 10 characters, and the
    // amount gets 2 blanks before its 8 characters.
    EXPECT_EQ(lines[0], QStringLiteral("Çivi           12,50"));
    EXPECT_EQ(lines[1], QStringLiteral("Çok uzun b  1.234,50"));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("x79")));

    ReportFolder folder;
    const QString path = folder.dir.filePath(QStringLiteral("nokta.txt"));
    ASSERT_TRUE(rep.exportText(path, "UTF-8"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), text);
    // Closed so that the same QFile can be opened again after the next export has rewritten the
    // path.
    f.close();
    EXPECT_FALSE(rep.exportText(path, "NO-SUCH-CODEPAGE"));
    // the Turkish code page of dot-matrix printers
    ASSERT_TRUE(rep.exportText(path, "IBM857"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In code page 857 the letter Ç is the single byte 0x80, while UTF-8 needs two bytes for it.
    // The printer counts bytes as columns, so one byte per letter is what keeps the columns
    // straight.
    EXPECT_TRUE(f.readAll().startsWith(QByteArray("\x80ivi ")));
}

// Prints through a QPrinter handed in by the caller, then by a stored printer name that does not
// exist. The second way must fail with an error text and not fall back to another printer.
TEST(ReportPrint, PrintsEveryPageToAChosenPrinter)
{
    report::Report rep;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("Satır [d.\"N\"]");
    rep.setLayout(oneBand(o, QStringLiteral("d"), 100));
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("N")});
    for (int i = 1; i <= 5; ++i)
        ds->addRow({i});
    rep.bindDataSet(QStringLiteral("d"), ds);
    ReportFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat); // a printer that writes a file
    const QString out = folder.dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(out);
    ASSERT_TRUE(rep.print(printer));
    // Bands of 100 mm go two to a page, so five rows take three pages: 2 + 2 + 1.
    EXPECT_EQ(pdfPageCount(out), 3);
    EXPECT_TRUE(appearInOrder(pdfText(out), {QStringLiteral("Satır 1"), QStringLiteral("Satır 2"), QStringLiteral("Satır 5")}));
    rep.setPrinterName(QStringLiteral("Böyle Bir Yazıcı Yok"));
    EXPECT_FALSE(rep.print());
    EXPECT_FALSE(rep.lastError().isEmpty());
}

// Drives the window through its actions, as a user would. The test never calls prepare(): opening
// the preview is what lays out the pages, so the layout and the data must be set before the window
// is made.
TEST(ReportPreview, NavigatesZoomsAndFinds)
{
    report::Report rep;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[d.\"ACIKLAMA\"]");
    o->width = 100;
    rep.setLayout(oneBand(o, QStringLiteral("d"), 50));
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("ACIKLAMA")});
    for (int i = 1; i <= 12; ++i)
        ds->addRow({i == 11 ? QStringLiteral("İSTANBUL şubesi") : QStringLiteral("Satır %1").arg(i)});
    rep.bindDataSet(QStringLiteral("d"), ds);
    report::PreviewWindow w(rep);
    w.show();
    // Twelve bands of 50 mm on three pages means four or five to a page. Row 11, the one searched
    // for later, is on the third page either way.
    ASSERT_EQ(rep.pageCount(), 3);
    EXPECT_EQ(w.currentPage(), 0);
    w.actNext->trigger();
    EXPECT_EQ(w.currentPage(), 1);
    w.actLast->trigger();
    EXPECT_EQ(w.currentPage(), 2);
    // On the last page the action is disabled, so there is no step past the end.
    EXPECT_FALSE(w.actNext->isEnabled());
    w.actFirst->trigger();
    EXPECT_EQ(w.currentPage(), 0);

    const int width = w.renderedPage().width();
    w.actZoomIn->trigger();
    EXPECT_GT(w.renderedPage().width(), width);

    // Turkish case folding: "istanbul" finds "İSTANBUL", on the third page
    w.findEdit->setText(QStringLiteral("istanbul"));
    QTest::keyClick(w.findEdit, Qt::Key_Return);
    EXPECT_EQ(w.currentPage(), 2);
    // currentPage() counts from 0 while the page box shows numbers from 1, so index 2 appears as
    // 3.
    EXPECT_EQ(w.pageBox->value(), 3);
    EXPECT_FALSE(w.find(QStringLiteral("bulunmayan metin")));
}

// Feeds a picture object from a dataset field with three kinds of value: a PNG, a null and bytes
// that are no picture. The last two must leave an empty item and not stop the export.
TEST(ReportPicture, LogoFromABlobFieldIsEmbeddedInThePdf)
{
    // This format has no alpha channel. A transparent picture could be stored in the PDF with a
    // separate mask, which pdfimages would list as another line and upset the count below.
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 160));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buf, "PNG"));
    auto o = std::make_shared<report::ReportObject>();
    o->kind = report::ObjectKind::Picture;
    o->field = QStringLiteral("dbSirAdresBil.\"AMPLEM\"");
    o->width = 40;
    o->height = 20;
    report::Report rep;
    rep.setLayout(oneBand(o, QStringLiteral("dbSirAdresBil")));
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("SIRKETADI"), QStringLiteral("AMPLEM")});
    ds->addRow({QStringLiteral("Örnek"), png});
    ds->addRow({QStringLiteral("Logosuz"), QVariant()});
    ds->addRow({QStringLiteral("Bozuk"), QByteArray("not a picture")});
    rep.bindDataSet(QStringLiteral("dbSirAdresBil"), ds);
    ReportFolder folder;
    const QString pdf = folder.dir.filePath(QStringLiteral("logo.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    // The export has laid out the pages itself, so they can be read here without a prepare(). All
    // three bands fit on the first page.
    const auto &items = rep.pages()[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].image.size(), QSize(120, 60));
    EXPECT_TRUE(items[1].image.isNull());
    EXPECT_TRUE(items[2].image.isNull());
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString(); // two heading lines and one picture
    // 120 is the pixel width of the source, so the picture went into the PDF at its own resolution
    // and was not scaled to the 40 mm of the object.
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" 120 "))) << lines[2].toStdString();
}

// Sizes are compared in PDF points, 72 to the inch. A4 is 210 x 297 mm, and 210 / 25.4 * 72 =
// 595.3, 297 / 25.4 * 72 = 841.9, which gives 595 x 842; landscape swaps the two.
TEST(ReportPdf, PaperSizesAndOrientationReachThePdf)
{
    struct Case { QString paper; bool landscape; QString expected; };
    const Case cases[] = {
        {QStringLiteral("A4"), false, QStringLiteral("595 x 842")},
        {QStringLiteral("A4"), true, QStringLiteral("842 x 595")},
        {QStringLiteral("A5"), false, QStringLiteral("420 x 595")},
        {QStringLiteral("A5"), true, QStringLiteral("595 x 420")},
    };
    ReportFolder folder;
    for (const Case &c : cases) {
        auto o = std::make_shared<report::ReportObject>();
        o->text = QStringLiteral("x");
        report::Template t = oneBand(o);
        t.bands[0]->type = report::BandType::ReportTitle;
        t.page.paper = c.paper;
        t.page.landscape = c.landscape;
        report::Report rep;
        rep.setLayout(t);
        const QString pdf = folder.dir.filePath(QStringLiteral("p.pdf"));
        ASSERT_TRUE(rep.exportPdf(pdf));
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(60000);
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // The blanks after "Page size:" are part of pdfinfo's own column layout and have to match
        // exactly.
        EXPECT_TRUE(info.contains(QStringLiteral("Page size:       ") + c.expected + QStringLiteral(" pts"))) << c.paper.toStdString() << c.landscape << info.toStdString();
    }
}

// Loads a label template from disk and follows five rows to one sheet, checking both the scanned
// codes and the printed text.
TEST(ReportBarcode, LabelSheetOfThreeColumnsScansEveryLabel)
{
    ReportFolder folder;
    folder.copyTemplate(QStringLiteral("rpTestEtiket.fr3"));
    report::Report rep;
    rep.setReportFolder(folder.raporlar);
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEtiket.fr3")));
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("STOKCINSI"), QStringLiteral("BARKOD"),
                                                          QStringLiteral("SATISFIYATNET"), QStringLiteral("DOVIZ")});
    const QStringList codes = {QStringLiteral("869000000001"), QStringLiteral("869000000002"), QStringLiteral("869000000003"),
                               QStringLiteral("869000000004"), QStringLiteral("869000000005")};
    for (int i = 0; i < codes.size(); ++i)
        ds->addRow({QStringLiteral("Ürün %1").arg(i + 1), codes[i], 10.5 * (i + 1), i == 4 ? QStringLiteral("EURO") : QStringLiteral("TL")});
    rep.bindDataSet(QStringLiteral("dbStokBarkod"), ds);
    // the label print hides the name when told so
    EXPECT_TRUE(rep.setObjectVisible(QStringLiteral("dbStokBarkodSTOKCINSI"), false));
    const QString pdf = folder.dir.filePath(QStringLiteral("etiket.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    // decodeBarcodes reads only the first page, so all five labels must be on it for the next
    // count to hold.
    EXPECT_EQ(rep.pageCount(), 1);
    const QStringList found = decodeBarcodes(pdf);
    EXPECT_EQ(found.size(), 5) << found.join(u',').toStdString();
    for (const QString &c : codes) {
        // The codes are given without their check digit, so only the first 12 digits are compared:
        // 869000000001 is scanned as 8690000000012. The search covers the whole list because the
        // scanner's order need not follow the rows.
        const bool hit = std::any_of(found.begin(), found.end(), [&](const QString &f) { return f.startsWith(QStringLiteral("EAN-13:") + c); });
        EXPECT_TRUE(hit) << c.toStdString();
    }
    const QString text = pdfText(pdf);
    // The currency names come out as signs: row 1 is 10.5 * 1 in TL, row 5 is 10.5 * 5 = 52.5 in
    // EURO.
    EXPECT_TRUE(text.contains(QStringLiteral("10,50 ₺")));
    EXPECT_TRUE(text.contains(QStringLiteral("52,50 €")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ürün")));
}

// First checks the suggested paths alone, then runs a real save dialog to see that it receives
// them.
TEST(ReportPreview, SaveDialogsStartInTheSuggestedFolderWithTheSuggestedName)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    report::Report rep;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[d.\"ACIKLAMA\"]");
    o->width = 100;
    rep.setLayout(oneBand(o));
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("ACIKLAMA")});
    ds->addRow({QStringLiteral("Satır")});
    rep.bindDataSet(QStringLiteral("d"), ds);

    // Not there yet: the dialog would otherwise open wherever the program was started.
    const QString folder = tmp.path() + QStringLiteral("/Pdf_Export");
    struct Case {
        QString folder, name, pdf, txt;
    };
    // With folder and name the path is complete, with a folder alone it is just the folder, and
    // with neither it is empty. The name contains a dot, so the extension has to be appended;
    // replacing what follows the last dot would lose the "Ş".
    for (const Case &c : {Case{folder, QStringLiteral("Cari Ekstre ÇAĞ A.Ş"), folder + QStringLiteral("/Cari Ekstre ÇAĞ A.Ş.pdf"),
                               folder + QStringLiteral("/Cari Ekstre ÇAĞ A.Ş.txt")},
                          Case{folder, QString(), folder, folder}, Case{QString(), QString(), QString(), QString()}}) {
        SCOPED_TRACE(c.pdf.toStdString());
        rep.setExportSuggestion(c.folder, c.name);
        report::PreviewWindow w(rep);
        EXPECT_EQ(w.suggestedPath(QStringLiteral("pdf")), c.pdf);
        EXPECT_EQ(w.suggestedPath(QStringLiteral("txt")), c.txt);
    }

    // The real dialog: it opens in the folder (made for it) with the name typed in, and saving writes there.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    rep.setExportSuggestion(folder, QStringLiteral("Cari Ekstre ÇAĞ A.Ş"));
    report::PreviewWindow w(rep);
    w.show();
    QString directory, name;
    bool seen = false;
    // Must be queued before the action is triggered, because the dialog blocks there in its own
    // event loop. This runs inside that loop, and the locals it captures by reference are still
    // alive then.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen = true;
        directory = dlg->directory().absolutePath();
        if (auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name = edit->text();
        // Without a name the dialog would not take "accept" and wait for a user.
        QMetaObject::invokeMethod(dlg, name.isEmpty() ? "reject" : "accept", Qt::QueuedConnection);
    });
    // Returns only once the dialog is closed, so everything the callback recorded is ready to be
    // checked below.
    w.actPdf->trigger();
    ASSERT_TRUE(seen) << "no file dialog";
    EXPECT_EQ(directory, QDir(folder).absolutePath());
    EXPECT_EQ(name, QStringLiteral("Cari Ekstre ÇAĞ A.Ş.pdf"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Cari Ekstre ÇAĞ A.Ş.pdf")).size() > 0);
}
