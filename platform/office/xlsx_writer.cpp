/*
 * Builds an Excel workbook in memory through libxlsxwriter and puts it on disk in one step when it
 * is closed. The calls run open, then optional addSheet, then cell writes, then close; a write
 * with no sheet yet creates one. Cell writes go through sheet(), which yields the current sheet,
 * and library return codes go through check(), which turns them into an Error with a Turkish
 * message and the cell position. The workbook pointer marks the writer as open, and the sheet and
 * format pointers belong to that workbook, so they are dropped together with it. Destroying an
 * open writer throws the workbook away without touching the target.
 */
#include "platform/office/xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>

namespace office {

namespace {

QString cannotCreate(const QString &path, const QString &reason)
{
    // Both values go into one arg() call, so a path that itself contains "%2" is not filled in
    // with the reason.
    return QStringLiteral("Excel dosyası oluşturulamadı: %1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

QString libraryReason(int code)
{
    switch (code) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("Dosya yazılamadı (klasör yok, yazma izni yok ya da disk dolu).");
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QStringLiteral("Sayfa adı 31 karakterden uzun olamaz.");
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("Sayfa adında [ ] : * ? / \\ karakterleri olamaz.");
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("Sayfa adı kesme işaretiyle başlayamaz ya da bitemez.");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("Bu sayfa adı zaten kullanılıyor.");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Hücre metni 32.767 karakterden uzun olamaz.");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("Satır ya da sütun Excel sınırlarının dışında.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Bellek yetersiz.");
    default:
        return QStringLiteral("Excel kitaplığı hatası: %1").arg(QString::fromUtf8(lxw_strerror(lxw_error(code))));
    }
}

// Excel reads "_xHHHH_" in a text as an escaped character; a text that holds such a sequence itself
// must have its "_" escaped, which libxlsxwriter does not do.
QString protectEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression re(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    QString out = text;
    out.replace(re, QStringLiteral("_x005F_"));
    return out;
}

// libxlsxwriter prints numbers with snprintf("%.16G") while it assembles the file, and QApplication has
// set the C library's locale from the environment: under a Turkish locale that prints "1234,5", which
// no program reads. The C locale is put in force for this thread while the file is written.
class CNumericLocale
{
public:
    // If newlocale fails, m_c stays null and the thread keeps its current locale; the destructor
    // then has nothing to undo.
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
    {
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocale()
    {
        // The previous locale must be back in force before the C one is freed, because freeing a
        // locale still in use is undefined.
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    // A copy would free the same locale object a second time.
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c;
    locale_t m_previous = locale_t(nullptr);
};

} // namespace

XlsxWriter::XlsxWriter() = default;

// If open() throws here the destructor does not run, but nothing leaks: each throw in open()
// happens while m_book is null.
XlsxWriter::XlsxWriter(const QString &path)
{
    open(path);
}

XlsxWriter::~XlsxWriter()
{
    discard();
}

// Does nothing when no workbook is held, which is the case before open() and after close(),
// successful or not. Freeing the workbook also frees its sheets and formats, so the pointers to
// them must be cleared at the same time.
void XlsxWriter::discard()
{
    if (!m_book)
        return;
    lxw_workbook_free(m_book); // nothing was written yet: the temporary file does not exist
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    QFile::remove(m_tempPath);
}

// The checks run before any member changes, so a refused path leaves the writer closed and ready
// for another open().
void XlsxWriter::open(const QString &path)
{
    if (m_book)
        throw Error(cannotCreate(path, QStringLiteral("Önceki dosya kapatılmadı.")));
    const QFileInfo info(path);
    if (path.trimmed().isEmpty())
        throw Error(cannotCreate(path, QStringLiteral("Dosya adı boş.")));
    if (info.isDir())
        throw Error(cannotCreate(path, QStringLiteral("Bu adla bir klasör var.")));
    const QFileInfo dir(info.absolutePath());
    if (!dir.isDir())
        throw Error(cannotCreate(path, QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(dir.filePath()))));
    // On POSIX a rename needs write permission on the folder only, so a read-only workbook would
    // be replaced at close without the test on the file itself.
    if (!dir.isWritable() || (info.exists() && !info.isWritable()))
        throw Error(cannotCreate(path, QStringLiteral("Yazma izni yok.")));

    // Written beside the target and renamed over it at close, so that a failed export leaves an
    // existing workbook of that name untouched.
    m_path = info.absoluteFilePath();
    // The random part is padded to eight hex digits, so a value of 0xbeef for rapor.xlsx gives
    // ".rapor.xlsx.0000beef.tmp". Staying in the target's folder also keeps the final rename
    // within one directory.
    m_tempPath = QStringLiteral("%1/.%2.%3.tmp")
                     .arg(info.absolutePath(), info.fileName())
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray native = QFile::encodeName(m_tempPath);
    m_book = workbook_new(native.constData());
    if (!m_book)
        throw Error(cannotCreate(path, libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    m_sheetCount = 0;
    m_sheet = nullptr;
}

// The new sheet becomes the target of all later writes, and there is no way back to an earlier
// one. A rejected name leaves the previous sheet current.
void XlsxWriter::addSheet(const QString &name)
{
    if (!m_book)
        throw Error(QStringLiteral("Excel dosyası açık değil."));
    // Named sheets count too: an unnamed sheet added after one named sheet is called "Sayfa2".
    const QString sheetName = name.isEmpty() ? QStringLiteral("Sayfa%1").arg(m_sheetCount + 1) : name;
    const QByteArray utf8 = sheetName.toUtf8();
    // workbook_add_worksheet reports failure only as null, so the name is validated first to learn
    // the exact reason. A null after that is reported as lack of memory.
    const lxw_error valid = workbook_validate_sheet_name(m_book, utf8.constData());
    if (valid != LXW_NO_ERROR)
        throw Error(cannotCreate(m_path, QStringLiteral("\"%1\": %2").arg(sheetName, libraryReason(valid))));
    m_sheet = workbook_add_worksheet(m_book, utf8.constData());
    if (!m_sheet)
        throw Error(cannotCreate(m_path, libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    ++m_sheetCount;
}

lxw_worksheet *XlsxWriter::sheet()
{
    if (!m_book)
        throw Error(QStringLiteral("Excel dosyası açık değil."));
    if (!m_sheet)
        addSheet();
    return m_sheet;
}

// Returns one shared format per combination of number format and boldness, or null when the cell
// needs none. It uses m_book unchecked, so callers must call sheet() first, which throws if no
// workbook is open.
lxw_format *XlsxWriter::format(const QString &numberFormat, bool bold)
{
    if (numberFormat.isEmpty() && !bold)
        return nullptr;
    // The prefix keeps the bold and plain variants of one number format apart: "b|0.00" and
    // "n|0.00".
    const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("n|")) + numberFormat;
    if (lxw_format *f = m_formats.value(key))
        return f;
    lxw_format *f = workbook_add_format(m_book);
    if (!f)
        throw Error(cannotCreate(m_path, libraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    if (bold)
        format_set_bold(f);
    if (!numberFormat.isEmpty())
        format_set_num_format(f, numberFormat.toUtf8().constData());
    m_formats.insert(key, f);
    return f;
}

// Returns only for LXW_NO_ERROR. Rows are zero-based here and one-based in the message, so row 4
// is shown as 5; with a negative index the position is left out.
void XlsxWriter::check(int code, const char *what, int row, int column)
{
    if (code == LXW_NO_ERROR)
        return;
    QString where;
    if (row >= 0 && column >= 0)
        where = QStringLiteral(" (%1%2)").arg(columnName(column)).arg(row + 1);
    throw Error(cannotCreate(m_path, QString::fromUtf8(what) + where + QStringLiteral(": ") + libraryReason(code)));
}

void XlsxWriter::writeText(int row, int column, const QString &text, bool bold)
{
    lxw_worksheet *ws = sheet();
    lxw_format *f = format(QString(), bold);
    // The library's row and column types are unsigned, so a negative index has to be caught before
    // the cast loses its sign. check() always throws for this code, so the write below is not
    // reached.
    if (row < 0 || column < 0)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Metin", row, column);
    // An empty text in bold still stores a blank cell carrying the format, while a plain one
    // stores nothing.
    if (text.isEmpty()) {
        check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(column), f), "Boş hücre", row, column);
        return;
    }
    const QByteArray utf8 = protectEscapes(text).toUtf8();
    check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), utf8.constData(), f), "Metin", row, column);
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString &numberFormat)
{
    lxw_worksheet *ws = sheet();
    if (row < 0 || column < 0)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Sayı", row, column);
    // A worksheet number cell cannot hold NaN or infinity. The date writers therefore test for a
    // NaN serial themselves before they call this method.
    if (!std::isfinite(value))
        throw Error(cannotCreate(m_path, QStringLiteral("Geçersiz sayı (%1%2).").arg(columnName(column)).arg(row + 1)));
    check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, format(numberFormat, false)),
          "Sayı", row, column);
}

void XlsxWriter::writeDate(int row, int column, const QDate &date, const QString &fmt)
{
    if (!date.isValid()) {
        writeEmpty(row, column);
        return;
    }
    const double serial = toSerial(QDateTime(date, QTime(0, 0)));
    if (std::isnan(serial)) // before 1900: Excel has no such date, keep it readable as text
        writeText(row, column, date.toString(QStringLiteral("dd.MM.yyyy")));
    else
        writeNumber(row, column, serial, fmt.isEmpty() ? QStringLiteral("dd.mm.yyyy") : fmt);
}

void XlsxWriter::writeDateTime(int row, int column, const QDateTime &dateTime, const QString &fmt)
{
    if (!dateTime.isValid()) {
        writeEmpty(row, column);
        return;
    }
    // Rebuilding the value from its date and time drops any time zone or UTC offset, so 14:30 UTC
    // is written as 14:30 and not shifted to local time.
    const QDateTime local(dateTime.date(), dateTime.time());
    const double serial = toSerial(local);
    if (std::isnan(serial))
        writeText(row, column, local.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    else
        writeNumber(row, column, serial, fmt.isEmpty() ? QStringLiteral("dd.mm.yyyy hh:mm:ss") : fmt);
}

void XlsxWriter::writeBool(int row, int column, bool value)
{
    lxw_worksheet *ws = sheet();
    if (row < 0 || column < 0)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Mantıksal değer", row, column);
    check(worksheet_write_boolean(ws, lxw_row_t(row), lxw_col_t(column), value ? 1 : 0, nullptr),
          "Mantıksal değer", row, column);
}

// Since nothing is stored, a value written earlier to the same cell stays there.
void XlsxWriter::writeEmpty(int row, int column)
{
    lxw_worksheet *ws = sheet();
    if (row < 0 || column < 0)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, "Boş hücre", row, column);
    // A blank without a format is not stored at all, which is what an empty cell is.
    check(worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(column), nullptr), "Boş hücre", row, column);
}

// numberFormat applies to numbers and dates only. When it is empty, numbers get no format and
// dates get the default of their writer.
void XlsxWriter::write(int row, int column, const Cell &cell, const QString &numberFormat)
{
    switch (cell.type()) {
    case Cell::Type::Empty:
        writeEmpty(row, column);
        break;
    case Cell::Type::Text:
        writeText(row, column, cell.textValue());
        break;
    case Cell::Type::Number:
        writeNumber(row, column, cell.numberValue(), numberFormat);
        break;
    case Cell::Type::Bool:
        writeBool(row, column, cell.boolValue());
        break;
    case Cell::Type::Date:
        if (cell.hasTime())
            writeDateTime(row, column, cell.dateValue(), numberFormat);
        else
            writeDate(row, column, cell.dateValue().date(), numberFormat);
        break;
    }
}

void XlsxWriter::writeHeaderRow(int row, const QStringList &captions)
{
    for (int c = 0; c < captions.size(); ++c)
        writeText(row, c, captions[c], true);
}

void XlsxWriter::setColumnWidth(int column, double width)
{
    lxw_worksheet *ws = sheet();
    // The column is raised to at least 0 for the message because check() omits the position for
    // negative indexes; row 0 stands in, as a width has no row.
    if (column < 0 || !std::isfinite(width) || width < 0)
        check(LXW_ERROR_PARAMETER_VALIDATION, "Sütun genişliği", 0, qMax(column, 0));
    // Excel's widest column is 255, so a width of 300 is written as 255.
    check(worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), qMin(width, 255.0), nullptr),
          "Sütun genişliği", 0, column);
}

// Whatever the outcome of the save, the writer ends up closed and can be opened again. The target
// is replaced only by the final rename.
void XlsxWriter::close()
{
    if (!m_book)
        throw Error(QStringLiteral("Excel dosyası açık değil."));
    sheet(); // a workbook needs at least one sheet
    lxw_workbook *book = m_book;
    // workbook_close frees the workbook even when it fails, so the members are cleared beforehand;
    // otherwise the destructor would free it again.
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    lxw_error rc;
    {
        // The inner block limits the C locale to the save itself, and the thread has its own
        // locale back before any error text is built.
        const CNumericLocale cNumbers;
        rc = workbook_close(book);
    }
    if (rc != LXW_NO_ERROR) {
        QFile::remove(m_tempPath);
        throw Error(cannotCreate(m_path, libraryReason(rc)));
    }
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_tempPath);
        throw Error(cannotCreate(m_path, QStringLiteral("Dosya yerine konamadı (başka bir program açmış olabilir).")));
    }
}

} // namespace office
