#pragma once
// Excel workbooks (.xlsx): writing through libxlsxwriter, reading the first sheet through libzip and
// QXmlStreamReader. No Excel is needed on the computer.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace office {

// Every failure of this layer. what() is UTF-8; message() is the same text, ready for a message box.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One cell value as read from (or written to) a sheet.
class Cell
{
public:
    enum class Type { Empty, Text, Number, Bool, Date };

    Cell() = default;
    static Cell text(const QString &s);
    static Cell number(double v);
    static Cell boolean(bool v);
    static Cell date(const QDate &d);
    static Cell dateTime(const QDateTime &dt);
    // A number the sheet shows as a percentage (0.15 shown "%15"), a time of day without a date.
    static Cell percent(double v);
    static Cell timeOfDay(const QTime &t);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    QString textValue() const { return m_text; }      // Text only
    double numberValue() const { return m_number; }   // Number only
    bool boolValue() const { return m_bool; }         // Bool only
    QDateTime dateValue() const { return m_date; }    // Date only (local time, no zone)
    bool hasTime() const { return m_hasTime; }         // Date only: the format showed a time
    bool isPercent() const { return m_percent; }       // Number only: the format showed a percentage
    bool isTimeOfDay() const { return m_timeOfDay; }   // Date only: a time without a date (day 0 of the sheet)

    // The cell as a user sees it: numbers in the locale's format without grouping and with as many
    // decimals as needed (percentages times 100 with the locale's percent sign, "%15" in Turkish), dates
    // "dd.MM.yyyy" (with " HH:mm:ss" when the cell has a time), a time of day "HH:mm:ss", booleans
    // "DOĞRU"/"YANLIŞ", empty cells "".
    QString toText(const QLocale &locale = QLocale()) const;
    QVariant toVariant() const;

    bool operator==(const Cell &other) const;

private:
    Type m_type = Type::Empty;
    QString m_text;
    double m_number = 0;
    bool m_bool = false;
    QDateTime m_date;
    bool m_hasTime = false;
    bool m_percent = false;
    bool m_timeOfDay = false;
};

// The first sheet of a workbook: rows[0] is sheet row 1, cells[0] is column A. Empty cells before a value
// are Cell() so that column positions hold; a row ends at its last cell holding a value, and the sheet at
// its last row holding one (so rowCount() is the used range's last row).
struct Sheet
{
    QString name;
    QList<QList<Cell>> rows;

    int rowCount() const { return int(rows.size()); }
    Cell at(int row, int column) const; // 0-based; Cell() outside the data
};

// Reads the first sheet (the first tab) of an .xlsx file. A missing, damaged or foreign file raises Error.
Sheet readFirstSheet(const QString &path);

// The first sheet read row by row while it is unpacked: only the current row is held, so memory does not grow
// with the rows of the sheet (shared strings and styles are read whole when it opens). Rows come in sheet
// order; a damaged part found on the way raises Error from nextRow(), after the rows before it.
class SheetReader
{
public:
    explicit SheetReader(const QString &path); // the workbook opened; Error as readFirstSheet
    ~SheetReader();
    SheetReader(const SheetReader &) = delete;
    SheetReader &operator=(const SheetReader &) = delete;

    QString sheetName() const;
    // The next row holding a value: its 1-based sheet row number and its cells as in Sheet::rows. False at the end.
    bool nextRow(int &rowNumber, QList<Cell> &cells);
    // How much of the sheet has been read, 0 to 1 (by its unpacked size).
    double progress() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// "A" -> 0, "AB" -> 27; -1 when not a column name. Exposed for the export and the tests.
int columnIndex(const QString &letters);
QString columnName(int index);

// Serial day numbers of Excel's 1900 date system (day 1 = 1900-01-01, with Excel's phantom 1900-02-29).
double toSerial(const QDateTime &dt);
QDateTime fromSerial(double serial, bool date1904 = false);

// Writes one workbook. Cells are addressed 0-based (row 0 = sheet row 1). Nothing reaches the disk
// before close(); an existing file of that name is replaced then. The destructor of an unclosed writer
// discards the workbook.
class XlsxWriter
{
public:
    XlsxWriter();
    explicit XlsxWriter(const QString &path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    void open(const QString &path);
    // Adds a sheet and makes it the one written to. An empty name gives "Sayfa1", "Sayfa2"...
    void addSheet(const QString &name = QString());

    void writeText(int row, int column, const QString &text, bool bold = false);
    // numberFormat is Excel's own, e.g. "#,##0.00", "0.0 %"; empty = General.
    void writeNumber(int row, int column, double value, const QString &numberFormat = QString());
    void writeDate(int row, int column, const QDate &date, const QString &format = QStringLiteral("dd.mm.yyyy"));
    void writeDateTime(int row, int column, const QDateTime &dateTime,
                       const QString &format = QStringLiteral("dd.mm.yyyy hh:mm:ss"));
    void writeBool(int row, int column, bool value);
    void writeEmpty(int row, int column);
    // A typed value: Number takes numberFormat, Date takes it as the date format when given.
    void write(int row, int column, const Cell &cell, const QString &numberFormat = QString());
    // Bold captions from column 0 on.
    void writeHeaderRow(int row, const QStringList &captions);
    // Width in characters, as Excel counts them.
    void setColumnWidth(int column, double width);

    void close();
    bool isOpen() const { return m_book != nullptr; }

private:
    lxw_worksheet *sheet();
    lxw_format *format(const QString &numberFormat, bool bold);
    void check(int errorCode, const char *what, int row = -1, int column = -1);
    void discard();

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QString m_path;
    QString m_tempPath;
    int m_sheetCount = 0;
    QHash<QString, lxw_format *> m_formats;
};

} // namespace office
