/*
 * Drives office::XlsxWriter, office::readFirstSheet and office::SheetReader through real files in
 * a temporary folder. Round-trip tests write cells, close the writer and compare what the reader
 * returns. Others zip XML built by hand, so that they control sheet order, styles, damage and size
 * down to the byte. Cells are mostly compared through describe(), which puts type and value into
 * one string. A workbook has to be finished with close() before it is read, and refusals on either
 * side are expected as office::Error with a Turkish message.
 */
#include "platform/office/xlsx.h"
#include "tests/support/file_util.h"
#include "tests/support/zip_util.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <clocale>
#include <cmath>
#include <cstdio>

using office::Cell;

namespace {

using test::readAll;
using test::writeAll;

using test::makeZip;

// Turns a cell into a string that carries its type as well as its value, so one EXPECT_EQ catches
// both a wrong value and a right value of the wrong type, such as the text "1" in place of the
// number 1.
QString describe(const Cell &c)
{
    switch (c.type()) {
    case Cell::Type::Empty: return QStringLiteral("empty");
    case Cell::Type::Text: return QStringLiteral("text:") + c.textValue();
    // Seventeen significant digits tell any two different doubles apart, so a last-bit change in
    // the round trip shows. Short values still print short: 1234.5 gives "number:1234.5".
    case Cell::Type::Number: return QStringLiteral("number:") + QString::number(c.numberValue(), 'g', 17);
    case Cell::Type::Bool: return QStringLiteral("bool:") + (c.boolValue() ? "1" : "0");
    // The time of day is printed for each date, so "+t" is what separates a plain date from a date
    // and time that happens to fall on midnight.
    case Cell::Type::Date:
        return QStringLiteral("date:") + c.dateValue().toString(Qt::ISODateWithMs) + (c.hasTime() ? "+t" : "");
    }
    // Reached only for a type that none of the cases handles. Leaving out a default label lets the
    // compiler warn when an enumerator has no case here.
    return {};
}

// GoogleTest builds a new fixture for each test, so each one gets its own folder and may reuse
// file names freely. QTemporaryDir deletes the folder with its contents when the fixture goes.
class Xlsx : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Only joins the name to the folder's path. Nothing is created, so tests also use it to name
    // files that must not exist.
    QString file(const QString &name) const { return dir.filePath(name); }
};

// Everything the grid export writes must come back with its type and value.
TEST_F(Xlsx, WrittenCellsReadBackEqual)
{
    const QString turkish = QStringLiteral("İĞÜŞÇÖığüşçö");
    // The values sit on edges. 28 February and 1 March 1900 lie on either side of serial 60, the
    // leap day that Excel counts though it never was. \x01 is not allowed in XML 1.0 and has to be
    // escaped, while the literal "_x0041_" looks like such an escape and must come back as typed,
    // not as "A".
    const QList<QList<Cell>> rows = {
        {Cell::text("Ünvan"), Cell::text("Tutar"), Cell::text("Tarih"), Cell::text("Aktif"), Cell(), Cell::text("Not")},
        {Cell::text(turkish), Cell::number(1234.56), Cell::date(QDate(2026, 12, 22)), Cell::boolean(true), Cell(),
         Cell::text("satır 1\nsatır 2\tsekme")},
        {Cell(), Cell::number(-0.0001), Cell::dateTime(QDateTime(QDate(1900, 2, 28), QTime(23, 59, 59, 500))),
         Cell::boolean(false), Cell(), Cell::text(QStringLiteral("kontrol\x01karakteri, _x0041_ ve _x005F_x0041_ yazısı"))},
        {},
        {Cell::text("="), Cell::number(9.2e15), Cell::date(QDate(1900, 3, 1)), Cell(), Cell(), Cell::text("₺ € $")},
    };
    {
        // The inner scope ends the writer's life before the reader opens the same path. The file
        // name has a space and Turkish letters, so path encoding is tested too.
        office::XlsxWriter w(file("gidiş dönüş.xlsx"));
        w.addSheet(QStringLiteral("Cari Liste Ğİ"));
        // Empty cells are passed to write() as well. The money format goes with all of column 1,
        // so in row 0 it accompanies a text.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                w.write(r, c, rows[r][c], c == 1 ? QStringLiteral("#,##0.00") : QString());
        w.setColumnWidth(0, 40);
        w.close();
    }
    const office::Sheet sheet = office::readFirstSheet(file("gidiş dönüş.xlsx"));
    EXPECT_EQ(sheet.name, QStringLiteral("Cari Liste Ğİ"));
    ASSERT_EQ(sheet.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            // The rows differ in length, but six columns are checked in each. Past the end of a
            // row the expected value is an empty cell, so at() has to answer with one there
            // instead of failing.
            const Cell want = c < rows[r].size() ? rows[r][c] : Cell();
            EXPECT_EQ(describe(sheet.at(r, c)), describe(want)) << "row " << r << " column " << c;
        }
    // an empty cell in the middle keeps the columns after it in place
    EXPECT_EQ(sheet.rows[1].size(), 6);
    // Row 3 got no cells at all. It must still be present, or row 4 would move up and the row
    // count would be 4 instead of 5.
    EXPECT_TRUE(sheet.rows[3].isEmpty());
}

// QApplication takes the C library's locale from the environment, and a Turkish one has a decimal
// comma; the numbers inside the workbook must still be written with a point.
TEST_F(Xlsx, NumbersAreWrittenWithAPointUnderATurkishProcessLocale)
{
    // The Turkish locale is compiled into the test's own folder, so the machine need not have it
    // installed. Without the tool or the locale source the test is skipped, not failed.
    const QString localedef = QStandardPaths::findExecutable("localedef");
    if (localedef.isEmpty())
        GTEST_SKIP() << "localedef missing";
    const QString locales = dir.filePath("locales");
    QDir().mkpath(locales);
    // The exit code is not looked at. Whether LC_NUMERIC was produced decides if the test can go
    // on.
    QProcess::execute(localedef, {"-i", "tr_TR", "-f", "UTF-8", locales + "/tr_TR.UTF-8"});
    if (!QFileInfo::exists(locales + "/tr_TR.UTF-8/LC_NUMERIC"))
        GTEST_SKIP() << "no Turkish locale source";
    // glibc searches LOCPATH for compiled locales, so it has to be set before the setlocale() call
    // that asks for tr_TR.
    qputenv("LOCPATH", QFile::encodeName(locales));
    // setlocale() returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before the locale changes.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "tr_TR.UTF-8"), nullptr);
    // Records how the C library prints 1.5 while the locale is in force. If this is not "1,5", the
    // switch had no effect and the rest of the test would prove nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string turkish = probe;
    // The locale belongs to the whole process, so an exception must not leave it Turkish for the
    // tests that run afterwards. The handler restores it and rethrows for GoogleTest to report.
    try {
        office::XlsxWriter w(file("yerel.xlsx"));
        w.writeNumber(0, 0, 1234.5, "#,##0.00");
        w.writeDate(0, 1, QDate(2026, 12, 22));
        // Noon gives the serial a fraction, 46378.5, so a date cell also depends on the decimal
        // sign. The column width of 12.5 does the same for the layout data.
        w.writeDateTime(0, 2, QDateTime(QDate(2026, 12, 22), QTime(12, 0)));
        w.setColumnWidth(0, 12.5);
        w.close();
    } catch (...) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        throw;
    }
    // Restored before the assertions, because a failing ASSERT returns from the test at once and
    // would skip anything placed after it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    qunsetenv("LOCPATH");
    ASSERT_EQ(turkish, "1,5") << "the locale in force has a decimal comma";
    const auto sheet = office::readFirstSheet(file("yerel.xlsx"));
    EXPECT_EQ(describe(sheet.at(0, 0)), QStringLiteral("number:1234.5"));
    EXPECT_EQ(describe(sheet.at(0, 2)), QStringLiteral("date:2026-12-22T12:00:00.000+t"));
}

// Writes go to the sheet added last, so the text in the second sheet lands in its own A1. If the
// reader took the wrong sheet or merged the two, the name, the row count or the text in (0, 0)
// would differ.
TEST_F(Xlsx, HeaderRowAndSeveralSheetsReadTheFirstOnly)
{
    office::XlsxWriter w(file("iki.xlsx"));
    w.addSheet(QStringLiteral("Birinci"));
    w.writeHeaderRow(0, {QStringLiteral("Stok Adı"), QStringLiteral("Fiyat")});
    w.writeNumber(1, 1, 10.5);
    w.addSheet(QStringLiteral("İkinci"));
    w.writeText(0, 0, QStringLiteral("görünmemeli"));
    w.close();
    const auto sheet = office::readFirstSheet(file("iki.xlsx"));
    EXPECT_EQ(sheet.name, QStringLiteral("Birinci"));
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.at(0, 0).textValue(), QStringLiteral("Stok Adı"));
    EXPECT_EQ(sheet.at(1, 1).numberValue(), 10.5);
    // Column 0 of this row was never written while column 1 was, so the gap must be reported as an
    // empty cell and 10.5 must stay in column 1.
    EXPECT_TRUE(sheet.at(1, 0).isEmpty());
}

// Three writers share one path: the first creates the workbook, the second is abandoned after an
// error, the third succeeds. The target may change only through close(), so a failed export leaves
// the user's earlier file untouched.
TEST_F(Xlsx, ExistingWorkbookIsReplacedOnlyByASuccessfulWrite)
{
    const QString path = file("Kasa Liste.xlsx");
    {
        office::XlsxWriter w(path);
        w.writeText(0, 0, QStringLiteral("eski"));
        w.close();
    }
    const QByteArray before = readAll(path);
    {
        office::XlsxWriter w(path);
        w.writeText(0, 0, QStringLiteral("yarım"));
        // EXPECT_THROW swallows the error, so the writer lives on to the end of the block and is
        // destroyed with a text already accepted but never closed. That is the state in which the
        // old file is at risk.
        EXPECT_THROW(w.writeNumber(1, 0, std::nan("")), office::Error);
        // the writer is dropped without close(): the old workbook stays as it was
    }
    // Compared byte by byte, not by cell, so even a rewrite with equal contents would be noticed.
    EXPECT_EQ(readAll(path), before);
    // QDir::Hidden is needed for names that begin with a dot to be listed. An abandoned writer
    // must not leave a temporary file beside the workbook.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
    {
        office::XlsxWriter w(path);
        w.writeText(0, 0, QStringLiteral("yeni"));
        w.close();
    }
    EXPECT_EQ(office::readFirstSheet(path).at(0, 0).textValue(), QStringLiteral("yeni"));
}

// Each refusal must arrive as office::Error with a message fit for the user, whether it comes from
// the path, the sheet name, the cell value or the order of calls.
TEST_F(Xlsx, WriterRefusesWhatItCannotWriteWithATurkishMessage)
{
    QDir(dir.path()).mkdir("salt");
    QFile::setPermissions(file("salt"), QFile::ReadOwner | QFile::ExeOwner);
    // Root may write to a folder in spite of its mode bits. isWritable() then stays true after the
    // permissions are removed, and the check on the read-only folder further down is left out,
    // since no error would come.
    const bool rootIgnoresPermissions = QFileInfo(file("salt")).isWritable();
    struct Case
    {
        const char *what;
        // The closures capture this test's locals by reference, so they may run only while the
        // test function is active, as the loop below does.
        std::function<void()> run;
    };
    // The lengths are chosen against Excel's limits: a sheet name holds 31 characters and here
    // gets 32, and a cell holds 32767 and here gets 40000. The last case uses a
    // default-constructed writer, which has no file to write to.
    const QList<Case> cases = {
        {"missing folder", [&] { office::XlsxWriter w(file("yok/a.xlsx")); }},
        {"path is a folder", [&] { office::XlsxWriter w(dir.path()); }},
        {"empty name", [&] { office::XlsxWriter w{QString()}; }},
        {"bad sheet name", [&] { office::XlsxWriter w(file("b.xlsx")); w.addSheet("a/b"); }},
        {"sheet name too long", [&] { office::XlsxWriter w(file("c.xlsx")); w.addSheet(QString(32, QChar(u'Ş'))); }},
        {"same sheet twice", [&] { office::XlsxWriter w(file("d.xlsx")); w.addSheet("Ş"); w.addSheet("Ş"); }},
        {"infinite number", [&] { office::XlsxWriter w(file("e.xlsx")); w.writeNumber(0, 0, INFINITY); }},
        {"text too long", [&] { office::XlsxWriter w(file("f.xlsx")); w.writeText(0, 0, QString(40000, 'x')); }},
        {"negative row", [&] { office::XlsxWriter w(file("g.xlsx")); w.writeText(-1, 0, "x"); }},
        {"write before open", [&] { office::XlsxWriter w; w.writeText(0, 0, "x"); }},
    };
    for (const Case &c : cases) {
        try {
            c.run();
            // Reached only if run() returned normally. ADD_FAILURE does not throw or return, so
            // the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const office::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Excel dosyası")) ||
                        e.message().contains(QStringLiteral("oluşturulamadı")))
                << c.what << ": " << e.what();
            // what() must be the same message in UTF-8, so code that catches only std::exception
            // still shows the Turkish letters intact.
            EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
        }
    }
    if (!rootIgnoresPermissions) {
        EXPECT_THROW(office::XlsxWriter(file("salt/x.xlsx")), office::Error);
    }
    QFile::setPermissions(file("salt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // dates Excel cannot hold are kept as text rather than lost
    office::XlsxWriter w(file("eski tarih.xlsx"));
    // Serial 1 is 1 January 1900, so a day in 1899 has no serial and is expected back as the text
    // "01.05.1899". The invalid date beside it must leave no cell, which is why the row ends up
    // with one cell and not two.
    w.writeDate(0, 0, QDate(1899, 5, 1));
    w.writeDate(0, 1, QDate());
    w.close();
    const auto sheet = office::readFirstSheet(file("eski tarih.xlsx"));
    EXPECT_EQ(describe(sheet.at(0, 0)), QStringLiteral("text:01.05.1899"));
    EXPECT_EQ(sheet.rows[0].size(), 1);
}

// A workbook as other programs write it: sheets out of file order, rich and inline strings,
// gaps, formulas with cached results, dates told by their style only.
TEST_F(Xlsx, ReadsAHandMadeWorkbook)
{
    const QByteArray contentTypes =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
    const QByteArray rootRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>)";
    // The first sheet listed is a chart sheet, and its target is not put into the zip. The reader
    // has to pass over it by its relationship type and take "Veriler", the first real worksheet,
    // whatever the sheetId numbers say.
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr/><sheets>
<sheet name="Grafik" sheetId="3" r:id="rId9"/>
<sheet name="Veriler" sheetId="1" r:id="rId2"/>
<sheet name="Diğer" sheetId="2" r:id="rId1"/>
</sheets></workbook>)";
    // The targets come in three spellings: relative to xl/, absolute from the root of the package,
    // and with "..". "../xl/strings.xml" seen from xl/ resolves to xl/strings.xml, a name that
    // only this entry reveals.
    const QByteArray workbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="../xl/strings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";
    // Cells refer to these by position from 0. Entry 1 is joined from its three runs without the
    // phonetic text in rPh. Entry 2 holds escapes: _x000D__x000A_ becomes CR LF, and _x005F_
    // becomes an underscore, which leaves the literal "_x0041_". Entry 3 is an empty string and
    // must count as an empty cell.
    const QByteArray strings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4">
<si><t>ŞİRKET ADI</t></si>
<si><r><rPr><b/></rPr><t>Çalık </t></r><r><t xml:space="preserve">Ltd. </t></r><r><rPr><i/></rPr><t>Şti.</t></r><rPh sb="0" eb="1"><t>FURIGANA</t></rPh></si>
<si><t>ilk_x000D__x000A_ikinci _x005F_x0041_</t></si>
<si><t></t></si>
</sst>)";
    // cellXfs: 0 General, 1 built-in 14 (date), 2 custom date, 3 built-in 22 (date and time),
    // 4 money, 5 a number format with a quoted d, 6 elapsed time. cellStyleXfs must not count.
    const QByteArray styles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="4"><numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/><numFmt numFmtId="165" formatCode="#,##0.00\ &quot;₺&quot;"/>
<numFmt numFmtId="166" formatCode="0.0 &quot;days&quot;"/><numFmt numFmtId="167" formatCode="[h]:mm"/></numFmts>
<cellStyleXfs count="2"><xf numFmtId="14"/><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="7"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="22"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/></cellXfs>
</styleSheet>)";
    // Stored as sheet1.xml, the name a reader would try if it ignored the relationships. Its text
    // turning up in the result would show that the wrong part was opened.
    const QByteArray decoy = R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>yanlış sayfa</t></is></c></row></sheetData></worksheet>)";
    // Cells without a reference take the column after the one before them, so in row 3 the four
    // after A3 are B to E, and H3 then leaves F and G empty. Row 4 has only an empty string, a
    // styled blank and a formula without a cached result, so it counts as empty. The dimension
    // claims nine rows, but row 9 holds only a style.
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<dimension ref="A1:H9"/>
<sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Tutar</t></is></c><c r="D1" t="inlineStr"><is><r><t>Zengin </t></r><r><t>satır içi</t></r></is></c></row>
<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" s="4"><v>1234.5</v></c><c r="C2" s="1"><v>46378</v></c><c r="D2" s="2"><v>45000</v></c><c r="E2" s="3"><v>45000.75</v></c><c r="F2" t="b"><v>1</v></c><c r="G2" t="b"><v>0</v></c></row>
<row r="3"><c r="A3" t="s"><v>2</v></c><c s="5"><v>2.5</v></c><c><v>-1.25E-3</v></c><c t="str"><f>A1&amp;"x"</f><v>ŞİRKET ADIx</v></c><c t="e"><v>#DIV/0!</v></c><c r="H3" s="6"><v>1.5</v></c></row>
<row r="4"><c r="A4" t="s"><v>3</v></c><c r="B4" s="1"/><c r="C4"><f>1+1</f></c></row>
<row r="7"><c r="B7" t="d"><v>2026-12-22</v></c><c r="C7" t="d"><v>2026-12-22T10:30:00</v></c></row>
<row r="8"><c r="A8" t="inlineStr"><v>v içinde satır içi</v></c><c r="B8" t="inlineStr"><is><t></t></is></c></row>
<row r="9"><c r="A9" s="4"/></row>
</sheetData></worksheet>)";
    makeZip(file("elle.xlsx"), {{"[Content_Types].xml", contentTypes},
                                {"_rels/.rels", rootRels},
                                {"xl/workbook.xml", workbook},
                                {"xl/_rels/workbook.xml.rels", workbookRels},
                                {"xl/strings.xml", strings},
                                {"xl/styles.xml", styles},
                                {"xl/worksheets/sheet1.xml", decoy},
                                {"xl/worksheets/sheet2.xml", sheet}});

    const office::Sheet s = office::readFirstSheet(file("elle.xlsx"));
    EXPECT_EQ(s.name, QStringLiteral("Veriler"));
    const QDate day = QDate(2026, 12, 22);
    // Written as describe() prints them. The fraction of 45000.75 is 18:00, and 1.5 under the
    // elapsed-time style is noon on 1 January 1900. 2.5 stays a number because the d in its format
    // stands inside quotes. Rows 5 and 6 are absent from the XML and have to appear as empty rows
    // so that row 7 keeps its place.
    const QList<QList<QString>> want = {
        {"text:ŞİRKET ADI", "empty", "text:Tutar", "text:Zengin satır içi"},
        {"text:Çalık Ltd. Şti.", "number:1234.5", "date:" + QDateTime(day, QTime(0, 0)).toString(Qt::ISODateWithMs),
         "date:2023-03-15T00:00:00.000", "date:2023-03-15T18:00:00.000+t", "bool:1", "bool:0"},
        {"text:ilk\r\nikinci _x0041_", "number:2.5", "number:-0.00125", "text:ŞİRKET ADIx", "text:#DIV/0!", "empty",
         "empty", "date:1900-01-01T12:00:00.000+t"},
        {},
        {},
        {},
        {"empty", "date:2026-12-22T00:00:00.000", "date:2026-12-22T10:30:00.000+t"},
        {"text:v içinde satır içi"},
    };
    ASSERT_EQ(s.rowCount(), want.size()) << "rows after the last value are not part of the used range";
    for (int r = 0; r < want.size(); ++r) {
        // The size is checked on its own because at() answers with an empty cell past the end of a
        // row, so the cell comparison alone would not notice trailing empties.
        EXPECT_EQ(s.rows[r].size(), want[r].size()) << "row " << r + 1;
        for (int c = 0; c < want[r].size(); ++c)
            EXPECT_EQ(describe(s.at(r, c)), want[r][c]) << office::columnName(c).toStdString() << r + 1;
    }
}

// Checks the conversion functions without a workbook: serial numbers to dates and back, cell text
// in the user's locale, and column letters to indexes.
TEST(XlsxValues, SerialDatesAndCellTextAsTheImportSeesThem)
{
    struct Serial
    {
        double serial;
        QDateTime when;
    };
    // Serials 59 and 61 are neighbouring days because 60 stands for 29 February 1900, which did
    // not exist. In the last entry 0.999999 of a day is 86399.9136 seconds, which rounds to
    // 23:59:59.914.
    const QList<Serial> serials = {
        {1, QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {59, QDateTime(QDate(1900, 2, 28), QTime(0, 0))},
        {61, QDateTime(QDate(1900, 3, 1), QTime(0, 0))},
        {36526, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {46378.5, QDateTime(QDate(2026, 12, 22), QTime(12, 0))},
        {45000.999999, QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 914))},
    };
    for (const Serial &s : serials) {
        EXPECT_EQ(office::fromSerial(s.serial), s.when) << s.serial;
        // A QDateTime keeps whole milliseconds, so the way back cannot be exact. 1e-8 of a day is
        // 0.864 ms, which covers rounding by up to half a millisecond.
        EXPECT_NEAR(office::toSerial(s.when), s.serial, 1e-8) << s.serial;
    }
    // The second argument selects the 1904 date system, in which serial 0 is 1 January 1904.
    EXPECT_EQ(office::fromSerial(0, true), QDateTime(QDate(1904, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(office::fromSerial(-1).isValid());
    EXPECT_FALSE(office::fromSerial(1e12).isValid());

    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    EXPECT_EQ(Cell::number(1234.5).toText(tr), QStringLiteral("1234,5"));
    EXPECT_EQ(Cell::number(12).toText(tr), QStringLiteral("12"));
    EXPECT_EQ(Cell::date(QDate(2026, 12, 22)).toText(tr), QStringLiteral("22.12.2026"));
    EXPECT_EQ(Cell().toText(tr), QString());
    // The letters count in base 26 from A = 1: 24 * 676 + 6 * 26 + 4 = 16384, less one for a
    // zero-based index. This is the last column Excel has. A name with a digit in it, such as
    // "A1", is a cell and not a column, hence -1.
    EXPECT_EQ(office::columnIndex("XFD"), 16383);
    EXPECT_EQ(office::columnName(16383), QStringLiteral("XFD"));
    EXPECT_EQ(office::columnIndex("A1"), -1);
}

// Damaged and foreign files end in office::Error, whatever is wrong with them.
TEST_F(Xlsx, DamagedAndForeignFilesGiveAClearError)
{
    const QByteArray sheetOk = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)";
    const QByteArray wb = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    // Builds the smallest set of entries the reader accepts, so a case can replace a single part
    // and keep the other two sound.
    auto book = [&](const QByteArray &workbook, const QByteArray &relations, const QByteArray &sheet) {
        return QList<QPair<QString, QByteArray>>{{"xl/workbook.xml", workbook},
                                                 {"xl/_rels/workbook.xml.rels", relations},
                                                 {"xl/worksheets/sheet1.xml", sheet}};
    };
    // The control: the undamaged set must read. Otherwise the cases below could fail for a reason
    // that has nothing to do with their own damage.
    makeZip(file("good.xlsx"), book(wb, rels, sheetOk));
    ASSERT_EQ(office::readFirstSheet(file("good.xlsx")).at(0, 0).numberValue(), 1.0);

    struct Case
    {
        const char *name;
        QList<QPair<QString, QByteArray>> zipEntries; // empty: raw bytes below
        QByteArray raw;
        // Tying each case to its own wording shows that the intended check fired, and not just
        // some error on the way there.
        const char *expect;                           // a fragment of the message
    };
    // "XFE" is one column past the last, and row 2000000 is beyond Excel's 1048576. "1,5" is
    // refused because numbers inside the XML use a point. In the entity case each level repeats
    // the one below ten times, from 10 characters in a to 100000 in e, and the cell asks for e ten
    // times, a million characters from a few hundred bytes.
    const QList<Case> cases = {
        {"empty file", {}, QByteArray(), "Excel"},
        {"text file", {}, "Ad;Soyad\r\nAli;Veli\r\n", "zip"},
        {"old xls", {}, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'), ".xls"},
        {"zip without workbook", {{"readme.txt", "merhaba"}}, {}, "çalışma kitabı"},
        {"workbook without sheets", book(QByteArray(wb).replace("<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>", ""), rels, sheetOk), {}, "sayfa yok"},
        {"sheet part missing", {{"xl/workbook.xml", wb}, {"xl/_rels/workbook.xml.rels", rels}}, {}, "sheet1.xml"},
        {"bad workbook xml", book("<workbook><sheets><sheet", rels, sheetOk), {}, "workbook.xml"},
        {"bad sheet xml", book(wb, rels, "<worksheet><sheetData><row><c r=\"A1\"><v>1</v></row>"), {}, "sheet1.xml"},
        {"sheet is not a worksheet", book(wb, rels, "<html><body>1</body></html>"), {}, "çalışma sayfası değil"},
        {"number that is not one", book(wb, rels, "<worksheet><sheetData><row><c r=\"A1\"><v>1,5</v></c></row></sheetData></worksheet>"), {}, "geçersiz sayı"},
        {"shared string out of range", book(wb, rels, "<worksheet><sheetData><row><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>"), {}, "ortak metin"},
        {"cell beyond the sheet", book(wb, rels, "<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>"), {}, "sınırlarının"},
        {"garbage reference", book(wb, rels, "<worksheet><sheetData><row><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>"), {}, "hücre adresi"},
        {"row beyond the sheet", book(wb, rels, "<worksheet><sheetData><row r=\"2000000\"><c><v>1</v></c></row></sheetData></worksheet>"), {}, "satır"},
        {"entity bomb", book(wb, rels, "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</t></is></c></row></sheetData></worksheet>"), {}, "sheet1.xml"},
    };
    for (const Case &c : cases) {
        const QString path = file(QStringLiteral("case.xlsx"));
        // An empty entry list marks a case that is not a zip at all. Its raw bytes, possibly none,
        // are then written as they are.
        if (c.zipEntries.isEmpty())
            writeAll(path, c.raw);
        else
            makeZip(path, c.zipEntries);
        try {
            office::readFirstSheet(path);
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const office::Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expect))) << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(office::readFirstSheet(file("yok.xlsx")), office::Error);
    EXPECT_THROW(office::readFirstSheet(dir.path()), office::Error);
}

// Truncated and garbled copies of a real workbook: each read either succeeds or raises office::Error.
TEST_F(Xlsx, TruncatedAndGarbledWorkbooksNeverCrash)
{
    {
        office::XlsxWriter w(file("kaynak.xlsx"));
        w.writeHeaderRow(0, {"Ürün Kodu", "Stok Adı", "Fiyat", "Tarih"});
        for (int r = 1; r < 40; ++r) {
            w.writeText(r, 0, QStringLiteral("SK%1").arg(r));
            w.writeText(r, 1, QStringLiteral("ŞEKER %1 kğ").arg(r));
            w.writeNumber(r, 2, r * 1.25, "#,##0.00");
            w.writeDate(r, 3, QDate(2026, 1, 1).addDays(r));
        }
        w.close();
    }
    const QByteArray original = readAll(file("kaynak.xlsx"));
    ASSERT_GT(original.size(), 1000);
    const QString path = file("bozuk.xlsx");
    int errors = 0, reads = 0;
    // Only office::Error is caught. Any other exception leaves the lambda and fails the test,
    // which is the point of it. Each attempt adds to exactly one of the two counters.
    auto attempt = [&](const QByteArray &bytes) {
        writeAll(path, bytes);
        try {
            office::readFirstSheet(path);
            ++reads;
        } catch (const office::Error &e) {
            EXPECT_FALSE(e.message().isEmpty());
            ++errors;
        }
    };
    // Cuts the file every 37 bytes, from an empty file up to just short of the whole, so the cuts
    // fall within local headers, compressed data and the directory at the end of the zip.
    for (qsizetype len = 0; len < original.size(); len += 37)
        attempt(original.left(len));
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    QRandomGenerator rng(20261222);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = original;
        // One to eight bytes are overwritten. The same position may be drawn twice, and the new
        // byte may equal the old one, so a round can leave the file intact. That is why successful
        // reads are allowed.
        const int flips = 1 + int(rng.bounded(8));
        for (int i = 0; i < flips; ++i)
            bytes[qsizetype(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
        attempt(bytes);
    }
    EXPECT_GT(errors, 0);
    // The 300 garbled rounds and at least 28 cuts of a file of more than 1000 bytes must all be
    // counted, so a loop that ended early would show here.
    EXPECT_GT(reads + errors, 300);
}

} // namespace

namespace {

// A sheet and its shared strings many times larger than one read of the unpacked stream come row by row, each
// row whole, as readFirstSheet has them; the progress reaches 1.
TEST_F(Xlsx, TheSheetReaderStreamsALargeSheetRowByRow)
{
    // Not a multiple of 100, so the last row is written and the sheet has n + 1 rows with the
    // header.
    const int n = 3001;
    {
        office::XlsxWriter w(file("büyük.xlsx"));
        w.writeHeaderRow(0, {"Kod", "Ad", "Fiyat"});
        for (int r = 1; r <= n; ++r) {
            if (r % 100 == 0)
                continue; // a row left empty keeps its number out of the stream
            w.writeText(r, 0, QStringLiteral("KOD-%1").arg(r));
            w.writeText(r, 1, QStringLiteral("ÜRÜN %1 ŞEKERLİ ÇİĞ KÖFTE").arg(r));
            w.writeNumber(r, 2, r * 0.25);
        }
        w.close();
    }
    const office::Sheet whole = office::readFirstSheet(file("büyük.xlsx"));
    ASSERT_EQ(whole.rowCount(), n + 1);
    office::SheetReader reader(file("büyük.xlsx"));
    int number = 0, rows = 0, previous = 0;
    QList<Cell> cells;
    double lastProgress = 0;
    // nextRow() reports the row's number counted from 1, while Sheet::rows counts from 0, hence
    // number - 1 below. Rows without cells are not delivered, so the numbers rise but may jump,
    // for example from 100 to 102.
    while (reader.nextRow(number, cells)) {
        ++rows;
        ASSERT_GT(number, previous);
        previous = number;
        EXPECT_GE(reader.progress(), lastProgress);
        lastProgress = reader.progress();
        // An ASSERT, so the cell loop runs only when both ways of reading agree on the width of
        // the row.
        ASSERT_EQ(cells.size(), whole.rows[number - 1].size()) << number;
        for (int c = 0; c < cells.size(); ++c)
            EXPECT_EQ(describe(cells[c]), describe(whole.at(number - 1, c))) << number;
    }
    // The header and 3001 rows less the 30 left empty make 2972. number would not show this, as it
    // also counts the gaps.
    EXPECT_EQ(rows, 1 + n - n / 100);
    EXPECT_EQ(whole.at(n, 1).textValue(), QStringLiteral("ÜRÜN %1 ŞEKERLİ ÇİĞ KÖFTE").arg(n));
    EXPECT_DOUBLE_EQ(reader.progress(), 1.0);
}

// Damage found part-way gives the rows before it, then the error.
TEST_F(Xlsx, TheSheetReaderGivesTheRowsBeforeTheDamage)
{
    const QByteArray wb = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    // The third row holds "x" where a number belongs. The XML itself is well formed, so the error
    // can come only from converting the value, after two good rows.
    const QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                             "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\"><v>x</v></c></row></sheetData></worksheet>";
    makeZip(file("yarım.xlsx"), {{"xl/workbook.xml", wb}, {"xl/_rels/workbook.xml.rels", rels},
                                 {"xl/worksheets/sheet1.xml", sheet}});
    // Opening must succeed, since the damage lies in a row that has not been asked for yet.
    office::SheetReader reader(file("yarım.xlsx"));
    int number = 0;
    QList<Cell> cells;
    ASSERT_TRUE(reader.nextRow(number, cells));
    ASSERT_TRUE(reader.nextRow(number, cells));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(cells.value(0).numberValue(), 2.0);
    try {
        reader.nextRow(number, cells);
        ADD_FAILURE() << "the damaged row was read";
    } catch (const office::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("geçersiz sayı"))) << e.what();
    }
}

} // namespace

namespace {

const QByteArray boundsWorkbook = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// Names shared strings and styles as well, although not each zip built with it contains those two
// parts.
const QByteArray boundsRels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";
const QByteArray sheetOpen = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
const QByteArray sheetClose = "</sheetData></worksheet>";
// Objects at namespace scope in one source file are initialised in the order they are defined, so
// sheetOpen and sheetClose must stay above this line. Its only cell points to entry 0 of the
// shared strings, the "a" in plainStrings.
const QByteArray plainSheet = sheetOpen + R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)" + sheetClose;
const QByteArray plainStrings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>a</t></si></sst>)";

// The peak resident memory of this process since the last reset, in bytes (Linux keeps it per process).
qint64 peakSinceReset()
{
    // Reads the VmHWM line, for example "VmHWM:    12345 kB". The kernel gives the figure in units
    // of 1024 bytes, hence the multiplication. Returns -1 where /proc is absent or the line is not
    // found.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Writing 5 to clear_refs makes Linux lower the recorded peak to what is resident now. Without it
// an earlier test's peak would hide any growth measured afterwards.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace

// A few hundred kilobytes of zip that unpack to a sheet of blanks, or to one huge text, are refused naming the
// part while the memory stays flat: the parser would hold the whole token, twice its size as UTF-16.
TEST_F(Xlsx, AWorkbookThatUnpacksToAHugeTokenIsRefusedWithFlatMemory)
{
    // 150 MiB of one repeated byte compresses to a tiny zip, yet would show plainly in the peak if
    // it were unpacked whole.
    const qsizetype size = qsizetype(150) * 1024 * 1024;
    struct Case
    {
        const char *name;
        QByteArray sheet;
    };
    // Each case puts the bulk into a different kind of token. The attribute and the comment are
    // filled with ">", which is legal inside both, so a reader that took it for the end of a tag
    // would not notice how long the token grows.
    const QList<Case> cases = {
        {"blanks between tags", sheetOpen + QByteArray(size, ' ') + sheetClose},
        {"one long text", sheetOpen + R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + QByteArray(size, 'x') +
                              "</t></is></c></row>" + sheetClose},
        {"one long attribute", sheetOpen + R"(<row r="1" x=")" + QByteArray(size, '>') + R"("/>)" + sheetClose},
        {"one long comment", sheetOpen + "<!--" + QByteArray(size, '>') + "-->" + sheetClose},
    };
    for (const Case &c : cases) {
        makeZip(file("bomba.xlsx"), {{"xl/workbook.xml", boundsWorkbook},
                                     {"xl/_rels/workbook.xml.rels", boundsRels},
                                     {"xl/worksheets/sheet1.xml", c.sheet}});
        ASSERT_LT(QFileInfo(file("bomba.xlsx")).size(), 2 * 1024 * 1024) << c.name;
        // The reset comes after the zip is built, because building it raises the peak as well. The
        // case sheets are resident already and are part of the starting value, so only what the
        // read adds is measured.
        ASSERT_TRUE(resetPeak());
        const qint64 before = peakSinceReset();
        // Stays empty if the read succeeds, and the check on the message then fails, so no
        // separate failure is needed for a workbook that was accepted.
        QString message;
        try {
            office::readFirstSheet(file("bomba.xlsx"));
        } catch (const office::Error &e) {
            message = e.message();
        }
        const qint64 grown = peakSinceReset() - before;
        EXPECT_TRUE(message.contains(QStringLiteral("xl/worksheets/sheet1.xml")) &&
                    message.contains(QStringLiteral("sınırı aşıyor")))
            << c.name << ": " << message.toStdString();
        // The allowance is well below the 150 MiB of the token, so holding even one unconverted
        // copy of it would exceed the limit.
        EXPECT_LT(grown, qint64(64) * 1024 * 1024) << c.name;
    }
}

// Every bound names its part; a workbook just within them reads.
TEST_F(Xlsx, WhatOnePartOneCellOrOneRowMayHoldIsBounded)
{
    auto inlineCell = [](const QString &ref, qsizetype chars) {
        return QByteArray("<c r=\"") + ref.toLatin1() + "\" t=\"inlineStr\"><is><t>" + QByteArray(chars, 'a') +
               "</t></is></c>";
    };
    // Forty cells of 30000 characters. Each is below the limit for one cell, but together they
    // make 1.2 million, so only a bound on the row as a whole can refuse them.
    QByteArray wideRow = sheetOpen + "<row r=\"1\">";
    for (int c = 0; c < 40; ++c)
        wideRow += inlineCell(office::columnName(c) + "1", 30000);
    wideRow += "</row>" + sheetClose;
    // Forty runs of 1000 characters join into one string of 40000, more than a cell's 32767,
    // though no single run comes near that. The length has to be counted over the joined string.
    QByteArray manyRuns = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si>)";
    for (int i = 0; i < 40; ++i)
        manyRuns += "<r><t>" + QByteArray(1000, 'b') + "</t></r>";
    manyRuns += "</si></sst>";
    QByteArray bigStyles = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    // Four bytes repeated 17 * 256 * 1024 times make 17 MiB. No token is long, so only a bound on
    // the size of the part can stop it.
    bigStyles += QByteArray("<x/>").repeated(17 * 256 * 1024) + "</styleSheet>"; // small tokens, a big part
    struct Case
    {
        const char *name;
        QByteArray sheet, strings, styles;
        const char *part; // nullptr: reads
    };
    // The first two cases differ by one character, 32767 against 32768, and fix the limit from
    // both sides. The last has a single harmless entity that is never used, so it is the
    // declaration itself that is refused, not its expansion.
    const QList<Case> cases = {
        {"a cell of Excel's longest text", sheetOpen + "<row r=\"1\">" + inlineCell("A1", 32767) + "</row>" + sheetClose,
         plainStrings, {}, nullptr},
        {"a cell longer than that", sheetOpen + "<row r=\"1\">" + inlineCell("A1", 32768) + "</row>" + sheetClose,
         plainStrings, {}, "xl/worksheets/sheet1.xml, hücre A1"},
        {"a shared string of many runs", plainSheet, manyRuns, {}, "xl/sharedStrings.xml"},
        {"a row whose cells hold too much together", wideRow, plainStrings, {}, "xl/worksheets/sheet1.xml, satır 1"},
        {"a styles part past its size", plainSheet, plainStrings, bigStyles, "xl/styles.xml"},
        {"a document type declaration", "<!DOCTYPE w [<!ENTITY a \"aaaa\">]>" + plainSheet, plainStrings, {},
         "xl/worksheets/sheet1.xml"},
    };
    for (const Case &c : cases) {
        QList<QPair<QString, QByteArray>> entries = {{"xl/workbook.xml", boundsWorkbook},
                                                     {"xl/_rels/workbook.xml.rels", boundsRels},
                                                     {"xl/worksheets/sheet1.xml", c.sheet},
                                                     {"xl/sharedStrings.xml", c.strings}};
        // The styles part is added only where a case supplies one, so the other cases also show
        // that a workbook without it gets as far as its own check.
        if (!c.styles.isEmpty())
            entries.append({"xl/styles.xml", c.styles});
        makeZip(file("sınır.xlsx"), entries);
        try {
            const office::Sheet s = office::readFirstSheet(file("sınır.xlsx"));
            // Streamed only when a case that names a part was read without an error. For the one
            // case meant to succeed, the full length must have survived too.
            EXPECT_EQ(c.part, nullptr) << c.name << " was read";
            if (!c.part) {
                EXPECT_EQ(s.at(0, 0).textValue().size(), 32767) << c.name;
            }
        } catch (const office::Error &e) {
            // c.part is null for the case that should read, and the checks below need a real
            // string, so an unexpected error has to stop the test here.
            ASSERT_NE(c.part, nullptr) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.part))) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("sınırı aşıyor"))) << c.name << ": " << e.what();
        }
    }
}

// A time of day and a percentage come as the sheet shows them, not as the number behind them.
TEST_F(Xlsx, TimesOfDayAndPercentagesReadAsTheSheetShowsThem)
{
    // The s attribute of a cell is an index into cellXfs: 1 is h:mm, 2 elapsed [h]:mm, 3 the
    // built-in 0%, 4 is 0.0%, 5 a quoted percent sign, and 6 the built-in h:mm:ss. Index 0 has no
    // special format.
    const QByteArray styles = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="4"><numFmt numFmtId="164" formatCode="h:mm"/><numFmt numFmtId="165" formatCode="[h]:mm"/>
<numFmt numFmtId="166" formatCode="0.0%"/><numFmt numFmtId="167" formatCode="&quot;%&quot;0"/></numFmts>
<cellXfs count="7"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="9"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="21"/></cellXfs></styleSheet>)";
    struct Case
    {
        int style;
        const char *value;
        const char *text; // in Turkish
    };
    // 0.5208333333333334 of a day is 12.5 hours, shown as 12:30:00. The serial 1.5 is one day and
    // a half, so dropping the date would lose a day. Turkish puts the percent sign before the
    // number and the minus sign before both, so -0.07 reads "-%7".
    const QList<Case> cases = {
        {1, "0.5208333333333334", "12:30:00"},     // h:mm
        {6, "0.75", "18:00:00"},                   // built-in h:mm:ss
        {2, "1.5", "01.01.1900 12:00:00"},         // elapsed hours past a day keep their date
        {3, "0.15", "%15"},                        // built-in 0%
        {4, "0.125", "%12,5"},                     // 0.0%
        {3, "-0.07", "-%7"},
        {5, "0.15", "0,15"},                       // a quoted % is a literal, not a percentage
        {0, "0.15", "0,15"},
    };
    QByteArray sheet = sheetOpen;
    // Case i goes to row i + 1 in column A. Both the row number and the cell reference use %1, and
    // the first arg() call fills the two together.
    for (int i = 0; i < cases.size(); ++i)
        sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" s=\"%2\"><v>%3</v></c></row>")
                     .arg(i + 1).arg(cases[i].style).arg(QLatin1String(cases[i].value)).toUtf8();
    sheet += sheetClose;
    makeZip(file("saat.xlsx"), {{"xl/workbook.xml", boundsWorkbook}, {"xl/_rels/workbook.xml.rels", boundsRels},
                                {"xl/worksheets/sheet1.xml", sheet}, {"xl/sharedStrings.xml", plainStrings},
                                {"xl/styles.xml", styles}});
    const office::Sheet s = office::readFirstSheet(file("saat.xlsx"));
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(s.at(i, 0).toText(tr), QString::fromUtf8(cases[i].text)) << "row " << i + 1;
    // Row 3 is the 0.15 with the built-in 0% style. The format affects only the text, so
    // arithmetic on the value needs no division by 100, and the place of the percent sign follows
    // the locale passed to toText().
    EXPECT_EQ(s.at(3, 0).toVariant().toDouble(), 0.15) << "the value stays the number";
    EXPECT_EQ(s.at(3, 0).toText(QLocale::c()), QStringLiteral("15%"));
}
