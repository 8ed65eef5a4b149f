/*
 * Holds the cell values a sheet is read into or written from, and the arithmetic of column letters
 * and Excel day numbers. Each factory sets a type tag with its one value field and flags, and the
 * text, variant and comparison methods switch on that tag. Invalid dates and times become empty
 * cells at the factory, so a Date cell holds a valid date. The column and serial functions keep no
 * state; the serial pair shares the base dates below.
 */
#include "platform/office/xlsx.h"

#include <cmath>

namespace office {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

Cell Cell::text(const QString &s)
{
    Cell c;
    c.m_type = Type::Text;
    c.m_text = s;
    return c;
}

Cell Cell::number(double v)
{
    Cell c;
    c.m_type = Type::Number;
    c.m_number = v;
    return c;
}

Cell Cell::boolean(bool v)
{
    Cell c;
    c.m_type = Type::Bool;
    c.m_bool = v;
    return c;
}

Cell Cell::date(const QDate &d)
{
    if (!d.isValid())
        return Cell();
    Cell c;
    c.m_type = Type::Date;
    c.m_date = QDateTime(d, QTime(0, 0));
    c.m_hasTime = false;
    return c;
}

Cell Cell::dateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return Cell();
    Cell c;
    c.m_type = Type::Date;
    // Rebuilt from date and clock reading alone: a UTC value of 10:00 stays 10:00 and its zone is
    // dropped.
    c.m_date = QDateTime(dt.date(), dt.time());
    c.m_hasTime = true;
    return c;
}

Cell Cell::percent(double v)
{
    Cell c = number(v);
    c.m_percent = true;
    return c;
}

Cell Cell::timeOfDay(const QTime &t)
{
    if (!t.isValid())
        return Cell();
    // The date is only a carrier, day 0 of toSerial, so 06:00 converts to 0.25.
    Cell c = dateTime(QDateTime(QDate(1899, 12, 30), t));
    c.m_timeOfDay = true;
    return c;
}

QString Cell::toText(const QLocale &locale) const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::Text:
        return m_text;
    case Type::Number: {
        QLocale l = locale;
        l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
        if (m_percent) {
            // Times 100 through the decimal text, so that 0.15 gives 15 and not 15.000000000000002.
            const double hundredfold = (QString::number(m_number, 'g', 15) + QStringLiteral("e2")).toDouble();
            const QString n = l.toString(hundredfold, 'f', QLocale::FloatingPointShortest);
            if (l.language() != QLocale::Turkish)
                return n + l.percent();
            return n.startsWith(l.negativeSign()) ? l.negativeSign() + l.percent() + n.mid(l.negativeSign().size())
                                                  : l.percent() + n; // "%15", "-%7"
        }
        return l.toString(m_number, 'f', QLocale::FloatingPointShortest);
    }
    case Type::Bool:
        return m_bool ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
    case Type::Date:
        if (m_timeOfDay)
            return m_date.time().toString(QStringLiteral("HH:mm:ss"));
        if (m_hasTime)
            return m_date.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        return m_date.date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return QString();
}

QVariant Cell::toVariant() const
{
    switch (m_type) {
    case Type::Empty:
        return QVariant();
    case Type::Text:
        return m_text;
    case Type::Number:
        return m_number;
    case Type::Bool:
        return m_bool;
    case Type::Date:
        if (m_hasTime)
            return m_date;
        return m_date.date();
    }
    return QVariant();
}

bool Cell::operator==(const Cell &o) const
{
    if (m_type != o.m_type)
        return false;
    switch (m_type) {
    case Type::Empty:
        return true;
    case Type::Text:
        return m_text == o.m_text;
    case Type::Number:
        return m_number == o.m_number;
    case Type::Bool:
        return m_bool == o.m_bool;
    case Type::Date:
        return m_hasTime == o.m_hasTime && m_date == o.m_date;
    }
    return false;
}

Cell Sheet::at(int row, int column) const
{
    // The row is tested first because the column test already indexes rows[row].
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return Cell();
    return rows[row][column];
}

int columnIndex(const QString &letters)
{
    // Three letters end at "ZZZ", index 18277; the cap also keeps the sum below from overflowing.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int index = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return -1;
        // Letters count 1 to 26 with no zero digit: "AB" gives 1, then 1 * 26 + 2 = 28, returned
        // as 27.
        index = index * 26 + (c - u'A' + 1);
    }
    return index - 1;
}

QString columnName(int index)
{
    QString name;
    // The inverse of columnIndex: 27 starts as n = 28, gives "B", then n = 1 gives "A". An index
    // of -1 gives an empty name.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

namespace {
constexpr qint64 msPerDay = 86400000;
const QDate base1900(1899, 12, 30);
const QDate base1904(1904, 1, 1);
const QDate excelFirst(1900, 1, 1);
const QDate excelLeapFix(1900, 3, 1);
} // namespace

double toSerial(const QDateTime &dt)
{
    const QDate d = dt.date();
    if (!dt.isValid() || (d < excelFirst && d != base1900) || d.year() > 9999)
        return std::nan("");
    qint64 days = base1900.daysTo(d); // day 0 holds times without a date
    // 1900-01-01 lies two days after the base but is day 1; from 1900-03-01, day 61, the plain
    // count is right.
    if (d >= excelFirst && d < excelLeapFix)
        --days; // Excel counts a 29 February 1900 that never was
    return double(days) + double(dt.time().msecsSinceStartOfDay()) / double(msPerDay);
}

QDateTime fromSerial(double serial, bool date1904)
{
    // Tested before the multiplication, so that llround gets a finite value that fits 64 bits.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466.0)
        return QDateTime();
    // Rounded to milliseconds before the split, so a fraction just short of midnight carries into
    // the next day instead of giving a time of 24:00.
    const qint64 total = std::llround(serial * double(msPerDay));
    const qint64 days = total / msPerDay;
    const int ms = int(total % msPerDay);
    QDate d;
    // Below day 60 one day is added back: serial 59 is 1900-02-28 and serial 61 is 1900-03-01. The
    // 1904 system has no such gap.
    if (date1904)
        d = base1904.addDays(days);
    else if (days == 0)
        d = base1900;
    else if (days < 60)
        d = base1900.addDays(days + 1);
    else if (days == 60)
        d = QDate(1900, 2, 28); // the phantom 29 February 1900
    else
        d = base1900.addDays(days);
    if (!d.isValid() || d.year() > 9999)
        return QDateTime();
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms));
}

} // namespace office
