/*
 * Lays a report template out over its bound datasets into pages of positioned items and sends
 * those pages to PDF, a printer or plain text. Report owns the template, the data and the prepared
 * pages; prepare() lends them to a Layouter, which compiles the bracketed texts, walks the bands
 * row by row and hands the finished pages back. The outputs work from those pages and call
 * prepare() first when the prepared flag is off. Positions stay in millimetres from the paper's
 * corner until painting scales them to the device. Templates and pictures named by a file are
 * looked up through resolveReportFile, which keeps them inside the report folder.
 */
#include "platform/report/engine.h"

#include "platform/report/barcode.h"
#include "platform/report/numberformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <optional>

namespace report {

using decimal::Decimal;

// The Liberation families have the same glyph widths as the three fonts they replace, so line
// breaks and column widths stay as designed on a machine without those fonts. An empty family
// counts as Arial; other names pass through trimmed.
QString fontFamily(const QString &templateFamily)
{
    const QString f = templateFamily.trimmed();
    if (f.isEmpty() || f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return f;
}

namespace {

// Matches the resolution exportPdf writes at. One millimetre is about 28 pixels here, so rounding
// in the font metrics stays small.
constexpr double kMeasureDpi = 720.0;
constexpr double kTextPad = 0.5; // mm inside a text object's frame, left and right
const QChar kTotalPagesMark(0xE000); // private-use character, replaced once the page count is known

double mmToPx(double mm, double dpi)
{
    return mm * dpi / 25.4;
}

// Used both for measuring and for painting, so a height found during layout fits the text drawn
// later. A size of zero or less falls back to 9.75 points, because Qt refuses a point size that is
// not positive. Hinting is off so that glyph widths scale evenly between the measuring resolution
// and the output's.
QFont objectFont(const ReportObject &o)
{
    QFont f(fontFamily(o.fontFamily));
    f.setPointSizeF(o.fontSize > 0 ? o.fontSize : 9.75);
    f.setBold(o.bold);
    f.setItalic(o.italic);
    f.setUnderline(o.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A one-pixel image that serves only to give QFontMetricsF a fixed resolution, so layout does not
// depend on the screen or printer. Built on first use and kept.
const QImage &measureDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // QImage takes dots per metre: 720 / 0.0254 is 28346.46, rounded to 28346.
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

// Shared by measureTextHeight and paintPage. If the two used different flags, a text could wrap
// into more lines on paper than its measured frame has room for.
int textFlags(const ReportObject &o)
{
    int f = int(o.hAlign) | int(o.vAlign);
    if (o.wordWrap)
        f |= Qt::TextWordWrap;
    return f;
}

// Height in mm the text needs inside the object's width.
double measureTextHeight(const ReportObject &o, const QString &text)
{
    // The text is laid into a box as wide as the object less its padding on both sides, the same
    // padding paintPage applies, and practically unlimited in height. An object 50 mm wide leaves
    // 49 mm, about 1389 pixels. Empty text is measured as a space so that it still takes the
    // height of one line, and 0.4 mm of slack is added to the result.
    const QFontMetricsF fm(objectFont(o), &measureDevice());
    const double w = mmToPx(std::max(0.1, o.width - 2 * kTextPad), kMeasureDpi);
    const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e7), textFlags(o), text.isEmpty() ? QStringLiteral(" ") : text);
    return r.height() * 25.4 / kMeasureDpi + 0.4;
}

// Splits a reference at its first dot: Orders."Total" gives Orders and Total, and a.b.c gives a
// and b.c. Quotes around the field are optional. The dataset is written before the field has been
// checked, so the outputs may be used only when this returns true.
bool parseFieldRef(const QString &ref, QString *ds, QString *field)
{
    const QString s = ref.trimmed();
    const int dot = s.indexOf(u'.');
    // Covers both a text with no dot (-1) and one that starts with a dot (0), which would leave
    // the dataset name empty.
    if (dot <= 0)
        return false;
    *ds = s.left(dot).trimmed();
    QString f = s.mid(dot + 1).trimmed();
    if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
        f = f.mid(1, f.size() - 2);
    // A quote left over after the outer pair is removed means the reference is malformed, such as
    // a field opened with a quote but not closed.
    if (f.isEmpty() || f.contains(u'"'))
        return false;
    *field = f;
    return true;
}

bool isNumericVariant(const QVariant &v)
{
    return isNumberVariant(v);
}

// A key value as text that compares equal across number types (7, 7.0, NUMERIC 7.00);
// empty for NULL, which matches nothing.
QString keyText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isNumberVariant(v)) {
        // A number that cannot be converted falls through to its plain text below.
        if (const std::optional<Decimal> d = numberOf(v)) {
            QString t = d->toString();
            // Zeros are cut only behind a decimal point, so 7.00 becomes 7 while 100 stays 100. A
            // negative zero such as -0.00 ends up as -0 and is turned into 0, so both zeros share
            // one key.
            if (t.contains(u'.')) {
                while (t.endsWith(u'0'))
                    t.chop(1);
                if (t.endsWith(u'.'))
                    t.chop(1);
            }
            return t == QLatin1String("-0") ? QStringLiteral("0") : t;
        }
    }
    return v.toString();
}

enum class SegKind { Literal, Field, Page, TotalPages, Date, Time, Line, Agg };
enum class AggKind { Sum, Count, Avg, Min, Max };

// One piece of a compiled text. The kind decides which of the other members hold something; agg is
// an index into the Layouter's aggregate list and stays -1 for the other kinds.
struct Segment
{
    SegKind kind = SegKind::Literal;
    QString text;    // literal
    QString ds;      // field: dataset (lower case)
    QString field;
    int agg = -1;
};

// The running state of one SUM, COUNT, AVG, MIN or MAX in a text. An average is derived from sum
// and count when printed, so no separate total is kept. min and max are optional, so that the
// first value sets them and a column of negative values does not report zero as its maximum.
struct Aggregate
{
    AggKind kind = AggKind::Sum;
    QString ds; // lower case
    QString field;
    Decimal sum;
    qint64 count = 0;
    std::optional<Decimal> min, max;
    // Clears the totals only; what is aggregated and from which dataset stays, so the same entry
    // serves the next group or page.
    void reset()
    {
        sum = Decimal();
        count = 0;
        min.reset();
        max.reset();
    }
};

} // namespace

// Lays the template out into pages in one pass over the rows (page totals resolved at the end).
class Layouter
{
public:
    // Works on the report's live template, not on a copy, so texts and visibility changed by the
    // master-row callback take effect in the bands placed after it.
    Layouter(Report &r) : rep(r), t(r.m_template) {}
    void run();

private:
    Report &rep;
    Template &t;
    QVector<PreparedPage> pages;
    double y = 0;          // from the top margin
    double contentTop = 0; // y after the page's headers
    double bottom = 0;     // limit for bands on this page
    int pageNo = 0;
    bool endless = false;
    // Read once for the whole run, so DATE and TIME print the same moment on the first page and
    // the last.
    QDateTime now = QDateTime::currentDateTime();

    // The source text is kept beside its segments so that resolve() can tell when the object's
    // text has been replaced and must be compiled again.
    struct Compiled
    {
        QString source;
        QVector<Segment> segments;
    };
    QHash<const ReportObject *, Compiled> compiled;
    QVector<Aggregate> aggs;
    // Keys are lower case, like those of the report's dataset map; accumulate() is called with the
    // same spelling.
    QHash<QString, QVector<int>> aggsByDs;             // dataset -> aggregates fed by its rows
    QHash<const Band *, QVector<int>> aggsByScope;     // reset when this band starts
    QVector<int> pageAggs;                             // reset on each page
    // Set by runData as it walks the rows and read by fieldValue. A dataset without an entry is
    // read at row 0, which lets a one-row dataset feed any band without being iterated.
    QHash<QString, int> currentRow;                    // dataset -> row
    QHash<QString, int> lineNo;                        // dataset -> line number within its band run
    // Caches keyed by a dataset's address; every dataset they name is kept alive for the run, so that a dataset
    // the master-row callback binds in place of another never gets the address (and the cached fields) of one
    // already freed.
    QHash<QPair<const DataSet *, QString>, int> fieldCache;
    // Detail rows by master key: for a dataset and its key field, the key's text leads to the
    // matching row numbers in dataset order.
    QHash<QPair<const DataSet *, QString>, QHash<QString, QVector<int>>> keyIndex;
    QVector<DataSetPtr> keptAlive;
    // Looks a field's position up once per dataset and name. A missing field is remembered too, as
    // the negative index the dataset returned, so callers must test for it.
    int cachedFieldIndex(const DataSetPtr &d, const QString &field)
    {
        const auto key = qMakePair(static_cast<const DataSet *>(d.get()), field);
        auto it = fieldCache.find(key);
        if (it == fieldCache.end()) {
            if (keptAlive.isEmpty() || keptAlive.constLast() != d)
                keptAlive.push_back(d);
            it = fieldCache.insert(key, d->fieldIndex(field));
        }
        return *it;
    }
    // Keyed by the picture's bytes, so a logo repeated in many rows is decoded once. Bytes that do
    // not decode are stored as a null image and not tried again.
    QHash<QByteArray, QImage> blobImages;
    QHash<QString, QImage> fileImages;
    // The band whose objects are being resolved. LINE# takes its dataset from it and a recompiled
    // text takes its scope from it, so it must be set before resolve() is called.
    const Band *currentBand = nullptr;

    QVector<BandPtr> ofType(BandType ty) const
    {
        QVector<BandPtr> out;
        for (const BandPtr &b : t.bands)
            if (b->type == ty)
                out << b;
        return out;
    }
    // Finds the bands attached to a parent by name, in template order. That order matters for
    // group headers: the first one is the outermost group.
    QVector<BandPtr> related(BandType ty, const QString &parent) const
    {
        QVector<BandPtr> out;
        for (const BandPtr &b : t.bands)
            if (b->type == ty && b->parent.compare(parent, Qt::CaseInsensitive) == 0)
                out << b;
        return out;
    }

    const Band *scopeOf(const Band *b) const;
    void compileAll();
    QVector<Segment> compile(const QString &text, const Band *band);
    QVariant fieldValue(const QString &ds, const QString &field);
    QString formatValue(const QVariant &v, const ReportObject &o);
    QString maskFor(const ReportObject &o);
    QString resolve(const ReportObject &o);
    QImage pictureFor(const ReportObject &o);

    void newPage();
    void finishPage();
    void placeBand(const BandPtr &b, double xOffset = 0, bool advance = true, double *usedHeight = nullptr);
    void placeChildren(const Band &b);
    void runData(const BandPtr &d);
    void accumulate(const QString &ds, int row);
    // Must run after the band's old totals have been printed and before its new rows are
    // accumulated. A band without aggregates is simply not found in the map.
    void resetScope(const Band *b)
    {
        for (int i : aggsByScope.value(b))
            aggs[i].reset();
    }
    DataSetPtr data(const QString &name) const { return rep.m_data.value(name.toLower()); }
};

// Tells which band's start sets an aggregate in this band back to zero. A group footer answers to
// its group header and a data footer to its data band; a page footer answers to the page. Null
// means the total runs on through the whole report, which is also the result when the parent is
// not found.
const Band *Layouter::scopeOf(const Band *b) const
{
    // A child band takes the scope of the band it hangs on, so the chain is followed upwards. The
    // limit of 50 steps ends the search if child bands name each other as parent.
    for (int guard = 0; b && guard < 50; ++guard) {
        switch (b->type) {
        case BandType::GroupFooter: {
            BandPtr h = t.findBand(b->parent);
            return h ? h.get() : nullptr;
        }
        case BandType::DataFooter: {
            BandPtr d = t.findBand(b->parent);
            return d ? d.get() : nullptr;
        }
        case BandType::PageFooter:
            return b; // page scope, marked by the footer itself
        case BandType::Child: {
            BandPtr p = t.findBand(b->parent);
            b = p ? p.get() : nullptr;
            continue;
        }
        default:
            return nullptr; // the whole report
        }
    }
    return nullptr;
}

// Cuts a text into literals and bracketed expressions, so that resolve() need not parse it again
// for each row. Page [PAGE#] becomes the literal "Page " and a page number segment. Aggregates met
// on the way are registered with the dataset that feeds them and the band that resets them.
QVector<Segment> Layouter::compile(const QString &text, const Band *band)
{
    QVector<Segment> segs;
    QString lit;
    auto flush = [&] {
        if (!lit.isEmpty()) {
            segs.push_back({SegKind::Literal, lit, {}, {}, -1});
            lit.clear();
        }
    };
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'[') {
            lit += c;
            ++i;
            continue;
        }
        // find the matching ']' outside quotes
        int j = i + 1;
        // A closing bracket inside a quoted field name belongs to the name and does not end the
        // expression.
        bool inQuote = false;
        while (j < text.size() && (inQuote || text[j] != u']')) {
            if (text[j] == u'"')
                inQuote = !inQuote;
            ++j;
        }
        // No closing bracket: the rest of the text, bracket included, is printed as it stands.
        if (j >= text.size()) {
            lit += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, j - i - 1).trimmed();
        // Keywords and function names are compared in upper case, but the field name is taken from
        // the unchanged text, so its spelling reaches the dataset as written.
        const QString up = inner.toUpper();
        Segment s;
        bool ok = true;
        QString ds, field;
        if (up == QLatin1String("PAGE#")) s.kind = SegKind::Page;
        else if (up == QLatin1String("TOTALPAGES#")) s.kind = SegKind::TotalPages;
        else if (up == QLatin1String("DATE")) s.kind = SegKind::Date;
        else if (up == QLatin1String("TIME")) s.kind = SegKind::Time;
        else if (up == QLatin1String("LINE#")) s.kind = SegKind::Line;
        else if (up.endsWith(u')') && (up.startsWith(QLatin1String("SUM(")) || up.startsWith(QLatin1String("COUNT(")) ||
                                       up.startsWith(QLatin1String("AVG(")) || up.startsWith(QLatin1String("MIN(")) ||
                                       up.startsWith(QLatin1String("MAX(")))) {
            const int open = inner.indexOf(u'(');
            const QString fn = up.left(open);
            // The part between the parentheses: SUM(A.B) is 8 long with the parenthesis at 3, so 3
            // characters from position 4 give A.B.
            const QString arg = inner.mid(open + 1, inner.size() - open - 2).trimmed();
            Aggregate a;
            a.kind = fn == QLatin1String("SUM") ? AggKind::Sum : fn == QLatin1String("COUNT") ? AggKind::Count
                   : fn == QLatin1String("AVG") ? AggKind::Avg : fn == QLatin1String("MIN") ? AggKind::Min : AggKind::Max;
            // COUNT may name a dataset alone, as it counts rows and needs no field. The other
            // functions need a dataset and a field.
            if (a.kind == AggKind::Count && !arg.contains(u'.')) {
                a.ds = arg.toLower();
                ok = !a.ds.isEmpty();
            } else if (parseFieldRef(arg, &ds, &field)) {
                a.ds = ds.toLower();
                a.field = field;
            } else {
                ok = false;
            }
            if (ok) {
                s.kind = SegKind::Agg;
                // Segments refer to an aggregate by index, not by pointer, because the list may
                // move in memory as more are added.
                s.agg = int(aggs.size());
                aggs.push_back(a);
                aggsByDs[a.ds].push_back(s.agg);
                const Band *scope = scopeOf(band);
                if (scope && scope->type == BandType::PageFooter)
                    pageAggs.push_back(s.agg);
                else if (scope)
                    aggsByScope[scope].push_back(s.agg);
            }
        } else if (parseFieldRef(inner, &ds, &field)) {
            s.kind = SegKind::Field;
            s.ds = ds.toLower();
            s.field = field;
        } else {
            ok = false;
        }
        if (!ok) {
            lit += text.mid(i, j - i + 1); // not ours: printed as written
        } else {
            // The literal collected so far has to go in first, or the text before the expression
            // would print after it.
            flush();
            segs.push_back(s);
        }
        i = j + 1;
    }
    flush();
    return segs;
}

// Runs before any row is read, since accumulate() feeds only aggregates already registered; one
// found later would miss the rows before it.
void Layouter::compileAll()
{
    for (const BandPtr &b : t.bands)
        for (const ObjectPtr &o : b->objects)
            if (o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode)
                compiled.insert(o.get(), Compiled{o->text, compile(o->text, b.get())});
}

// Expects the dataset name in lower case. An unknown dataset or field yields an invalid value,
// which formatValue prints as nothing.
QVariant Layouter::fieldValue(const QString &ds, const QString &field)
{
    const DataSetPtr d = rep.m_data.value(ds);
    if (!d)
        return {};
    const int f = cachedFieldIndex(d, field);
    if (f < 0)
        return {};
    return d->value(currentRow.value(ds, 0), f);
}

// Picks the number mask by the value of another field, for instance a currency code. The value
// goes through keyText, so a stored 2.00 matches the case written as 2. Without a match, the
// object's own mask applies.
QString Layouter::maskFor(const ReportObject &o)
{
    if (!o.formatField.isEmpty() && !o.formatCases.isEmpty()) {
        QString ds, field;
        if (parseFieldRef(o.formatField, &ds, &field)) {
            const QString v = keyText(fieldValue(ds.toLower(), field)).trimmed();
            for (const FormatCase &c : o.formatCases)
                if (c.value.compare(v, Qt::CaseInsensitive) == 0)
                    return c.mask;
            // Searched only after all exact cases have failed, so the fallback may stand anywhere
            // in the list.
            for (const FormatCase &c : o.formatCases)
                if (c.value == QLatin1String("*"))
                    return c.mask;
        }
    }
    return o.mask;
}

QString Layouter::formatValue(const QVariant &v, const ReportObject &o)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(QDateTime(v.toDate(), QTime(0, 0)), o.dateMask.isEmpty() ? QStringLiteral("dd.mm.yyyy") : o.dateMask);
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime(), o.dateMask.isEmpty() ? QStringLiteral("dd.mm.yyyy hh:nn") : o.dateMask);
    // The formatter takes a date with its time, so a bare time borrows an arbitrary day; it shows
    // only if the mask asks for date parts.
    case QMetaType::QTime:
        return formatDateTime(QDateTime(QDate(2000, 1, 1), v.toTime()), o.dateMask.isEmpty() ? QStringLiteral("hh:nn") : o.dateMask);
    // Binary data has no printable form here; pictureFor reads it instead.
    case QMetaType::QByteArray:
        return {};
    default:
        break;
    }
    if (isNumericVariant(v)) {
        const std::optional<Decimal> d = numberOf(v);
        if (!d)
            return v.toString();
        // Tested on the value itself, before the mask rounds it: 0.004 is not zero and still
        // prints, even where the mask then shows 0.00.
        if (o.hideZeros && d->isZero())
            return {};
        return formatNumber(*d, maskFor(o));
    }
    return v.toString();
}

QString Layouter::resolve(const ReportObject &o)
{
    // Texts are compiled only for text and barcode objects; for others the raw text is returned.
    auto it = compiled.find(&o);
    if (it == compiled.end())
        return o.text;
    if (it->source != o.text) {
        // the master-row callback set a new text during preparation
        it->source = o.text;
        it->segments = compile(o.text, currentBand);
    }
    QString out;
    for (const Segment &s : it->segments) {
        switch (s.kind) {
        case SegKind::Literal: out += s.text; break;
        case SegKind::Field: out += formatValue(fieldValue(s.ds, s.field), o); break;
        case SegKind::Page: out += QString::number(pageNo); break;
        // The number of pages is not known until the last one is finished, so a mark goes in here
        // and run() replaces it.
        case SegKind::TotalPages: out += kTotalPagesMark; break;
        case SegKind::Date: out += formatDateTime(now, o.dateMask.isEmpty() ? QStringLiteral("dd.mm.yyyy") : o.dateMask); break;
        case SegKind::Time: out += formatDateTime(now, QStringLiteral("hh:nn:ss")); break;
        // Counted per dataset under the band's own dataset name, so it prints 0 as long as no row
        // of that dataset has been run.
        case SegKind::Line: {
            QString ds = currentBand ? currentBand->dataset.toLower() : QString();
            out += QString::number(lineNo.value(ds, 0));
            break;
        }
        case SegKind::Agg: {
            const Aggregate &a = aggs[s.agg];
            Decimal v;
            switch (a.kind) {
            case AggKind::Sum: v = a.sum; break;
            case AggKind::Count: v = Decimal{a.count, 0}; break;
            case AggKind::Avg: v = average(a.sum, a.count); break;
            case AggKind::Min: v = a.min.value_or(Decimal()); break;
            case AggKind::Max: v = a.max.value_or(Decimal()); break;
            }
            // Leaves out only this segment; literals and other fields in the same text still
            // print.
            if (o.hideZeros && v.isZero())
                break;
            // a count is a number of rows, never shown with the money mask of its neighbours
            out += formatNumber(v, a.kind == AggKind::Count ? QStringLiteral(",0") : maskFor(o));
            break;
        }
        }
    }
    return out;
}

// The field's bytes come first and the fixed file second. The file therefore also stands in for a
// row whose picture is empty or cannot be decoded.
QImage Layouter::pictureFor(const ReportObject &o)
{
    if (!o.field.isEmpty()) {
        QString ds, field;
        if (parseFieldRef(o.field, &ds, &field)) {
            const QVariant v = fieldValue(ds.toLower(), field);
            const QByteArray bytes = v.toByteArray();
            if (!bytes.isEmpty()) {
                auto it = blobImages.find(bytes);
                if (it == blobImages.end())
                    it = blobImages.insert(bytes, QImage::fromData(bytes));
                if (!it->isNull())
                    return *it;
            }
        }
    }
    if (!o.file.isEmpty()) {
        auto it = fileImages.find(o.file);
        // A file that is not found is cached as a null image as well, so the folder is searched
        // once per name and not once per row.
        if (it == fileImages.end()) {
            const QString path = rep.resolveReportFile(o.file);
            it = fileImages.insert(o.file, path.isEmpty() ? QImage() : QImage(path));
        }
        return *it;
    }
    return {};
}

// Opens a page and places its headers. The page number is raised and the page totals are cleared
// before any band is placed, so the headers already show the new page's values. When a page ends,
// finishPage() must come first, since the old page's footer still needs the old totals.
void Layouter::newPage()
{
    PreparedPage p;
    p.size = QSizeF(t.page.pageWidth(), t.page.pageHeight());
    pages.push_back(p);
    ++pageNo;
    y = 0;
    for (int i : pageAggs)
        aggs[i].reset();
    double footer = 0;
    for (const BandPtr &f : ofType(BandType::PageFooter))
        if (f->visible)
            footer += f->height;
    // The footers' height is kept free from the start. With a page 297 mm high, margins of 10 mm
    // each and footers of 15 mm, bands may reach down to 262 mm. An endless page has practically
    // no limit.
    bottom = endless ? 1e9 : t.page.pageHeight() - t.page.marginTop - t.page.marginBottom - footer;
    bottom = std::max(bottom, 1.0);
    if (pageNo == 1)
        for (const BandPtr &b : ofType(BandType::ReportTitle))
            placeBand(b);
    for (const BandPtr &b : ofType(BandType::PageHeader))
        placeBand(b);
    for (const BandPtr &b : ofType(BandType::ColumnHeader))
        placeBand(b);
    // Marks where the page's own content begins. placeBand moves a band to a new page only when
    // something already stands below this line, so a band taller than the page is printed where it
    // is instead of opening empty pages without end.
    contentTop = y;
}

// Places the footers and closes the page's height. On a sheet they stand at the bottom, in the
// room newPage() kept free; on an endless page they follow the last band.
void Layouter::finishPage()
{
    const double saveBottom = bottom;
    bottom = 1e9; // footers never break
    if (!endless) {
        double footer = 0;
        for (const BandPtr &f : ofType(BandType::PageFooter))
            if (f->visible)
                footer += f->height;
        y = t.page.pageHeight() - t.page.marginTop - t.page.marginBottom - footer;
    }
    for (const BandPtr &b : ofType(BandType::PageFooter))
        placeBand(b);
    bottom = saveBottom;
    // An endless page is cut to its content: margins of 5 mm each around 80 mm of bands give a
    // page 90 mm high.
    if (endless)
        pages.last().size.setHeight(t.page.marginTop + y + t.page.marginBottom);
}

// Places one band at y and starts a new page first if it does not fit. With advance off, as for
// bands printed in columns, y stays where it is and child bands are not placed; the caller then
// moves on by the height reported in usedHeight. A hidden band returns without writing usedHeight,
// so the caller must initialise it.
void Layouter::placeBand(const BandPtr &b, double xOffset, bool advance, double *usedHeight)
{
    if (!b->visible)
        return;
    // A band already at the top of the content does not break again, which would leave a blank
    // page. The small tolerance absorbs rounding in the summed heights.
    if (b->startNewPage && y > contentTop + 0.01) {
        finishPage();
        newPage();
    }
    currentBand = b.get();
    // Resolves the objects and finds the band's real height without touching the page, so it can
    // be repeated after a page break. The band grows with its content: one of 5 mm, with a text at
    // 1 mm that needs 9 mm, becomes 10 mm high.
    auto build = [&](QVector<PreparedItem> &items, double &h) {
        items.clear();
        h = b->height;
        for (const ObjectPtr &o : b->objects) {
            if (!o->visible)
                continue;
            PreparedItem it;
            it.object = o;
            double oh = o->height;
            if (o->kind == ObjectKind::Text) {
                it.text = resolve(*o);
                if (o->autoHeight)
                    oh = std::max(o->height, measureTextHeight(*o, it.text));
            } else if (o->kind == ObjectKind::Barcode) {
                it.text = resolve(*o);
            } else if (o->kind == ObjectKind::Picture) {
                it.image = pictureFor(*o);
            }
            it.rect = QRectF(o->left, o->top, o->width, oh);
            h = std::max(h, o->top + oh);
            items.push_back(std::move(it));
        }
    };
    QVector<PreparedItem> items;
    double h = 0;
    build(items, h);
    if (y + h > bottom + 0.001 && y > contentTop + 0.01) {
        finishPage();
        newPage();
        // Finishing the old page and starting the new one placed footers and headers, which
        // changed the current band. It must point here again before the texts are resolved a
        // second time.
        currentBand = b.get();
        build(items, h); // page numbers and page sums of the new page
    }
    const double ox = t.page.marginLeft + xOffset;
    const double oy = t.page.marginTop + y;
    // Taken only after the possible break, because newPage() adds to the list and the last page
    // may then be another one.
    PreparedPage &page = pages.last();
    for (PreparedItem &it : items) {
        it.rect.translate(ox, oy);
        page.items.push_back(std::move(it));
    }
    if (usedHeight)
        *usedHeight = h;
    if (advance) {
        y += h;
        placeChildren(*b);
    }
}

// Child bands follow their parent directly. They go through placeBand, so a child can have
// children of its own and can move to the next page without its parent.
void Layouter::placeChildren(const Band &b)
{
    for (const BandPtr &c : related(BandType::Child, b.name))
        placeBand(c);
}

// Feeds one row into the aggregates of its dataset, whichever band they are printed in. The name
// must be in lower case.
void Layouter::accumulate(const QString &ds, int row)
{
    const auto it = aggsByDs.constFind(ds);
    if (it == aggsByDs.constEnd())
        return;
    const DataSetPtr d = rep.m_data.value(ds);
    for (int i : *it) {
        Aggregate &a = aggs[i];
        // COUNT takes the row as such, even if a field was named and holds nothing there.
        if (a.kind == AggKind::Count) {
            ++a.count;
            continue;
        }
        const int f = cachedFieldIndex(d, a.field);
        // A missing field or a value that gives no number is passed over and not counted, so it
        // does not pull the average down: 10, no number and 20 average to 15.
        const std::optional<Decimal> v = f < 0 ? std::nullopt : numberOf(d->value(row, f));
        if (!v)
            continue;
        a.sum = Decimal::sumNearest(a.sum, *v);
        ++a.count;
        if (!a.min || *v < *a.min)
            a.min = *v;
        if (!a.max || *v > *a.max)
            a.max = *v;
    }
}

// Prints a data band for its rows, with its headers, groups, details and footers, and calls itself
// for the detail bands under each row. A detail run depends on the master's current row being set
// by the caller. The aggregates of the data footer start at zero with every run, so a detail
// footer totals the rows of one master row.
void Layouter::runData(const BandPtr &d)
{
    const QString dsName = d->dataset.toLower();
    const DataSetPtr ds = data(dsName);
    QVector<int> rows;
    if (ds) {
        // Only a detail band with both keys is filtered; with either one missing it prints all its
        // rows under each master row.
        if (d->type == BandType::DetailData && !d->masterKey.isEmpty() && !d->detailKey.isEmpty()) {
            const BandPtr master = t.findBand(d->parent);
            const QString masterDs = master ? master->dataset.toLower() : QString();
            const QString key = keyText(fieldValue(masterDs, d->masterKey));
            const auto idxKey = qMakePair(static_cast<const DataSet *>(ds.get()), d->detailKey);
            auto idx = keyIndex.find(idxKey);
            // The index is built on first use, so each further master row costs one lookup instead
            // of a pass over the whole detail dataset. Rows with an empty key are left out.
            if (idx == keyIndex.end()) {
                keptAlive.push_back(ds);
                QHash<QString, QVector<int>> map;
                const int f = ds->fieldIndex(d->detailKey);
                if (f >= 0)
                    for (int r = 0; r < ds->rowCount(); ++r)
                        if (const QString k = keyText(ds->value(r, f)); !k.isEmpty())
                            map[k].push_back(r);
                idx = keyIndex.insert(idxKey, map);
            }
            // A master row without a key gets no detail rows.
            if (!key.isEmpty())
                rows = idx->value(key);
        } else {
            const int n = ds->rowCount();
            rows.reserve(n);
            for (int r = 0; r < n; ++r)
                rows.push_back(r);
        }
    }
    // With printIfEmpty set, the headers and footers of the band still print although there are no
    // rows.
    if (rows.isEmpty() && !d->printIfEmpty)
        return;
    const int saveRow = currentRow.value(dsName, 0);
    resetScope(d.get());
    for (const BandPtr &h : related(BandType::DataHeader, d->name))
        placeBand(h);

    const QVector<BandPtr> groups = related(BandType::GroupHeader, d->name);
    QVector<QString> groupValues(groups.size());
    const bool isMaster = d->type == BandType::MasterData;
    const int columns = std::max(1, d->columns);
    const double printable = t.page.pageWidth() - t.page.marginLeft - t.page.marginRight;
    // Without a fixed width the columns share what the gaps leave: 190 mm in 3 columns with gaps
    // of 5 mm gives 60 mm each, starting at 0, 65 and 130 mm.
    const double colWidth = d->columnWidth > 0 ? d->columnWidth
                                               : (printable - d->columnGap * (columns - 1)) / columns;
    int col = 0;
    double rowHeight = 0;
    // Columns are placed without moving y, so a row of columns left half full must be closed
    // before a full-width band follows, or that band would print over it.
    auto endColumnRow = [&] {
        if (col > 0) {
            y += rowHeight;
            col = 0;
            rowHeight = 0;
        }
    };
    // The text that decides whether a group changes. A condition that is not a field reference
    // always gives an empty text, so such a group starts once and lasts for all rows.
    auto groupValue = [&](const BandPtr &g) {
        QString gds, gf;
        if (!parseFieldRef(g->condition, &gds, &gf))
            return QString();
        const QVariant v = fieldValue(gds.toLower(), gf);
        // NULL is a group of its own, apart from an empty text
        return v.isNull() || !v.isValid() ? QStringLiteral("\x01null") : keyText(v);
    };
    // Footers close from the innermost group outwards, down to the outermost one that changed,
    // mirroring the order in which the headers opened.
    auto placeFooters = [&](int from) {
        for (int g = int(groups.size()) - 1; g >= from; --g)
            for (const BandPtr &f : related(BandType::GroupFooter, groups[g]->name))
                placeBand(f);
    };

    int prevRow = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        currentRow[dsName] = r;
        lineNo[dsName] = i + 1;
        // Called once the current row is set but before group values and texts are read, so what
        // the callback changes already shows in this row's group headers and band.
        if (isMaster && rep.m_callback)
            rep.m_callback(rep, MasterRowEvent{d->name, d->dataset, r});
        // Becomes the outermost group whose value differs, or stays at the number of groups when
        // none does. With city outside customer, a new customer gives 1 and reopens only that
        // group; a new city gives 0 and reopens both, even if the customer is the same.
        int changed = int(groups.size());
        for (int g = 0; g < groups.size(); ++g) {
            const QString v = groupValue(groups[g]);
            if (i == 0 || v != groupValues[g]) {
                changed = std::min(changed, g);
            }
            groupValues[g] = v;
        }
        if (i == 0)
            changed = 0;
        if (changed < groups.size()) {
            endColumnRow();
            if (i > 0) {
                // A footer belongs to the group that just ended, so its fields must be read from
                // the previous row. The new row has not been accumulated yet, so the totals are
                // right as well.
                currentRow[dsName] = prevRow;
                placeFooters(changed);
                currentRow[dsName] = r;
            }
            for (int g = changed; g < groups.size(); ++g) {
                // The old totals were printed by the footers above; from here on they collect the
                // new group's rows.
                resetScope(groups[g].get());
                placeBand(groups[g]);
            }
        }
        if (columns > 1) {
            double used = 0;
            // Tested at the first column only, so the break comes before anything of this row of
            // columns has been placed.
            if (col == 0 && y + d->height > bottom + 0.001 && y > contentTop + 0.01) {
                finishPage();
                newPage();
            }
            placeBand(d, col * (colWidth + d->columnGap), false, &used);
            // The tallest band in the row of columns decides how far y moves afterwards.
            rowHeight = std::max(rowHeight, used);
            if (++col >= columns)
                endColumnRow();
        } else {
            placeBand(d);
        }
        // Added only after the band is placed. If this row moved to a new page, the old page's
        // footer was printed without it and the row counts towards the page it stands on. A
        // running sum inside the data band itself therefore covers the rows before it.
        accumulate(dsName, r);
        for (const BandPtr &det : related(BandType::DetailData, d->name))
            if (det->visible)
                runData(det);
        prevRow = r;
    }
    endColumnRow();
    // The last groups' footers and the data footer read their fields from the last row printed.
    if (prevRow >= 0)
        currentRow[dsName] = prevRow;
    if (!groups.isEmpty() && prevRow >= 0)
        placeFooters(0);
    for (const BandPtr &f : related(BandType::DataFooter, d->name))
        placeBand(f);
    // Puts a detail dataset back on the row it had before this run. A master dataset stays on its
    // last row, where the report summary can still read it.
    if (d->type == BandType::DetailData)
        currentRow[dsName] = saveRow;
}

// The texts are compiled before the first page opens, because opening it already prints the title
// and the headers. Several master bands run one after another in template order, and the summary
// follows the last of them.
void Layouter::run()
{
    endless = t.page.endless();
    compileAll();
    newPage();
    for (const BandPtr &m : ofType(BandType::MasterData))
        runData(m);
    for (const BandPtr &s : ofType(BandType::ReportSummary))
        placeBand(s);
    finishPage();
    // Only now is the page count known. A text's height was measured with the one-character mark,
    // and its frame is not measured again.
    const QString total = QString::number(pages.size());
    for (PreparedPage &p : pages)
        for (PreparedItem &it : p.items)
            if (it.text.contains(kTotalPagesMark))
                it.text.replace(kTotalPagesMark, total);
    rep.m_pages = std::move(pages);
}

// ---------------------------------------------------------------------------------------------

Report::Report()
{
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/RAPORLAR");
}

Report::~Report() = default;

void Report::setReportFolder(const QString &folder)
{
    m_folder = folder;
}

QString Report::reportFolder() const
{
    return m_folder;
}

// Forgets the template, its file and the pages, but keeps the bound datasets, the report folder
// and the printer settings, so another template can be loaded over the same data.
void Report::clear()
{
    m_template = Template();
    m_pages.clear();
    m_prepared = false;
    m_filePath.clear();
    m_error.clear();
}

// The remembered file path stays, so a save() without a name writes the new layout to the file
// loaded before.
void Report::setLayout(const Template &t)
{
    m_template = t;
    m_pages.clear();
    m_prepared = false;
}

// Turns a name from a template or a caller into the real path of an existing file in the report
// folder, or returns an empty text. If the path exists but leads out of the folder through a link,
// outsideLink receives the path as found, so the caller can tell this from a missing file.
QString Report::resolveReportFile(const QString &nameIn, QString *outsideLink) const
{
    const QString name = nameIn.trimmed();
    // Refuses absolute paths, and the drive and network forms of Windows, which would not count as
    // absolute on other systems.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(u'\\') || name.contains(u':'))
        return {};
    // Templates may write folders with backslashes; with one separator, both the check for parent
    // steps and the walk below see the same parts.
    QString unified = name;
    unified.replace(u'\\', u'/');
    for (const QString &part : unified.split(u'/'))
        if (part == QLatin1String(".."))
            return {};
    const QDir folder(m_folder);
    const QString folderCanon = QFileInfo(m_folder).canonicalFilePath();
    if (folderCanon.isEmpty())
        return {};
    // each step is matched without regard to case, as on the system the templates come from
    QString current = folderCanon;
    for (const QString &part : unified.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        const QDir dir(current);
        QString found;
        // An exact match is preferred, so where two names differ only in case, the one written in
        // the template wins.
        if (QFileInfo::exists(dir.filePath(part))) {
            found = dir.filePath(part);
        } else {
            for (const QString &e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    found = dir.filePath(e);
                    break;
                }
        }
        if (found.isEmpty())
            return {};
        current = found;
    }
    const QString canon = QFileInfo(current).canonicalFilePath();
    // Both paths have their links resolved, so the comparison is about where the file really lies.
    // The added slash keeps a neighbour apart: /a/REP2/x does not start with /a/REP/.
    if (canon.isEmpty() || !canon.startsWith(folderCanon + u'/')) {
        // a link that points out of the report folder
        if (outsideLink && !canon.isEmpty())
            *outsideLink = current;
        return {};
    }
    return canon;
}

// The old report is cleared first, so a failed load leaves an empty one. A missing file returns
// false with no error text, while the other failures set one; callers can tell the two apart by
// that.
bool Report::load(const QString &fileName)
{
    clear();
    QString outside;
    const QString path = resolveReportFile(fileName, &outside);
    if (!outside.isEmpty()) {
        m_error = QStringLiteral("Rapor şablonu açılmadı: %1 RAPORLAR klasörünün dışını gösteren bir bağlantı (%2). "
                                 "Şablonlar yalnızca RAPORLAR klasöründen okunur.")
                      .arg(outside, QFileInfo(outside).canonicalFilePath());
        return false;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false; // missing: an empty report, as the printing commands expect
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Rapor dosyası açılamadı: %1").arg(path);
        return false;
    }
    // Checked before reading, so an oversized file is not brought into memory. The limit is 32
    // MiB.
    if (f.size() > 32 * 1024 * 1024) {
        m_error = QStringLiteral("Rapor dosyası çok büyük: %1").arg(path);
        return false;
    }
    if (!loadFromData(f.readAll()))
        return false;
    // Remembered only after the template was parsed, so a later save() without a name cannot
    // overwrite a file that failed to load.
    m_filePath = path;
    return true;
}

bool Report::loadFromData(const QByteArray &xml)
{
    m_pages.clear();
    m_prepared = false;
    Template t;
    QString err;
    if (!readTemplate(xml, &t, &err)) {
        m_template = Template();
        m_error = err;
        return false;
    }
    m_template = std::move(t);
    m_error.clear();
    return true;
}

namespace {
// Whether writing `path` stays inside the report folder: an existing file (or link) must resolve inside it,
// a dangling link is refused, and a new file must lie in the folder or below it, as loading requires.
bool writesInside(const QString &folder, const QString &path)
{
    const QString folderCanon = QFileInfo(folder).canonicalFilePath();
    if (folderCanon.isEmpty())
        return false;
    const QFileInfo fi(path);
    // The link test is needed besides exists(), which is false for a link whose target is gone.
    // Such a link has no canonical path and is refused here instead of being taken for a new file.
    if (fi.isSymLink() || fi.exists()) {
        const QString canon = fi.canonicalFilePath();
        return !canon.isEmpty() && canon.startsWith(folderCanon + u'/');
    }
    // A new file has no canonical path yet, so its directory is resolved in its place.
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return dir == folderCanon || dir.startsWith(folderCanon + u'/');
}
} // namespace

// Without a name the template goes back to the file it was loaded from or last saved to. A given
// name must be a plain file name; loading accepts subfolders, but saving under a new name does
// not.
bool Report::save(const QString &fileName)
{
    QString path = m_filePath;
    if (!fileName.isEmpty()) {
        QString name = fileName.trimmed();
        if (QDir::isAbsolutePath(name) || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String("..")) {
            m_error = QStringLiteral("Şablon yalnızca rapor klasörüne kaydedilir.");
            return false;
        }
        // A file whose name differs only in case is overwritten, so a second one is not created
        // that loading could confuse with the first.
        const QString existing = resolveReportFile(name);
        path = existing.isEmpty() ? QDir(m_folder).filePath(name) : existing;
    }
    if (path.isEmpty()) {
        m_error = QStringLiteral("Şablonun dosya adı yok.");
        return false;
    }
    // The folder must exist before the check below, which cannot resolve the path of a missing
    // folder and would refuse the save.
    QDir().mkpath(m_folder);
    // A link in the folder that points out of it is refused, as loading refuses it (the file loaded may also
    // have been swapped for such a link since).
    if (!writesInside(m_folder, path)) {
        m_error = QStringLiteral("Şablon yalnızca rapor klasörüne kaydedilir.");
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the old template untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(writeTemplate(m_template)) < 0 || !f.commit()) {
        m_error = QStringLiteral("Şablon kaydedilemedi: %1").arg(path);
        return false;
    }
    m_filePath = QFileInfo(path).canonicalFilePath();
    m_error.clear();
    return true;
}

// Names are matched without regard to case; the caller's spelling is kept aside for
// dataSetNames(). A null pointer removes the binding. Either way the pages must be laid out again.
void Report::bindDataSet(const QString &name, DataSetPtr data)
{
    m_prepared = false;
    if (data) {
        m_data.insert(name.toLower(), std::move(data));
        m_dataNames.insert(name.toLower(), name);
    } else {
        m_data.remove(name.toLower());
        m_dataNames.remove(name.toLower());
    }
}

DataSetPtr Report::dataSet(const QString &name) const
{
    return m_data.value(name.toLower());
}

QStringList Report::dataSetNames() const
{
    QStringList names;
    // keep the caller's spelling where the template uses the name
    for (auto it = m_data.cbegin(); it != m_data.cend(); ++it)
        names << m_dataNames.value(it.key(), it.key());
    names.sort();
    return names;
}

bool Report::hasObject(const QString &name) const
{
    return m_template.findObject(name) != nullptr;
}

// Changes the template object itself. Called from the master-row callback, it takes effect in the
// bands placed next, because resolve() compares the text with the one it compiled.
bool Report::setText(const QString &objectName, const QString &text)
{
    ObjectPtr o = m_template.findObject(objectName);
    if (!o)
        return false;
    o->text = text;
    m_prepared = false;
    return true;
}

QString Report::text(const QString &objectName) const
{
    ObjectPtr o = m_template.findObject(objectName);
    return o ? o->text : QString();
}

bool Report::setObjectVisible(const QString &name, bool visible)
{
    ObjectPtr o = m_template.findObject(name);
    if (!o)
        return false;
    o->visible = visible;
    m_prepared = false;
    return true;
}

bool Report::hasBand(const QString &name) const
{
    return m_template.findBand(name) != nullptr;
}

bool Report::setBandVisible(const QString &name, bool visible)
{
    BandPtr b = m_template.findBand(name);
    if (!b)
        return false;
    b->visible = visible;
    return true;
}

bool Report::bandVisible(const QString &name) const
{
    BandPtr b = m_template.findBand(name);
    return b && b->visible;
}

// Leaves at least one page whatever the template holds, which the outputs rely on when they take
// the first page's size.
bool Report::prepare()
{
    m_pages.clear();
    if (m_template.isEmpty()) {
        // an empty report still has its one blank page
        PreparedPage p;
        p.size = QSizeF(m_template.page.pageWidth(), std::max(1.0, m_template.page.pageHeight()));
        m_pages.push_back(p);
        m_prepared = true;
        return true;
    }
    Layouter l(*this);
    l.run();
    // Set after the run, because the callback may have cleared it by changing texts or data while
    // the pages were being built.
    m_prepared = true;
    return true;
}

// Draws one prepared page with its corner at origin, scaled from millimetres to the given
// resolution. Text, picture and frame come from the prepared item, while colours, fonts and
// borders are read from the template object at this moment. An index out of range paints nothing.
void Report::paintPage(QPainter &p, int pageIndex, double dpi, QPointF origin) const
{
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return;
    const PreparedPage &page = m_pages[pageIndex];
    auto px = [&](const QRectF &r) {
        return QRectF(origin.x() + mmToPx(r.left(), dpi), origin.y() + mmToPx(r.top(), dpi), mmToPx(r.width(), dpi),
                      mmToPx(r.height(), dpi));
    };
    p.save();
    for (const PreparedItem &it : page.items) {
        const ReportObject &o = *it.object;
        const QRectF r = px(it.rect);
        // At least one device pixel, so a hairline does not vanish at low resolution.
        const double penW = std::max(1.0, mmToPx(o.frameWidth, dpi));
        switch (o.kind) {
        case ObjectKind::Text: {
            // The fill goes first and the frame last, so neither hides the text or gets hidden by
            // the fill.
            if (o.fill.isValid())
                p.fillRect(r, o.fill);
            if (!it.text.isEmpty()) {
                p.setFont(objectFont(o));
                p.setPen(o.color.isValid() ? o.color : QColor(Qt::black));
                const double pad = mmToPx(kTextPad, dpi);
                p.drawText(r.adjusted(pad, 0, -pad, 0), textFlags(o), it.text);
            }
            if (!o.frame.isEmpty()) {
                p.setPen(QPen(o.frameColor.isValid() ? o.frameColor : QColor(Qt::black), penW));
                if (o.frame.contains(u'l')) p.drawLine(r.topLeft(), r.bottomLeft());
                if (o.frame.contains(u'r')) p.drawLine(r.topRight(), r.bottomRight());
                if (o.frame.contains(u't')) p.drawLine(r.topLeft(), r.topRight());
                if (o.frame.contains(u'b')) p.drawLine(r.bottomLeft(), r.bottomRight());
            }
            break;
        }
        case ObjectKind::Line:
            p.setPen(QPen(o.color.isValid() ? o.color : QColor(Qt::black), penW));
            // The line runs across its rectangle from the top left corner to the bottom right, so
            // a height of zero gives a horizontal line and a width of zero a vertical one.
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Rect:
            p.setPen(QPen(o.frameColor.isValid() ? o.frameColor : QColor(Qt::black), penW));
            p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            break;
        case ObjectKind::Picture:
            if (!it.image.isNull()) {
                QRectF target = r;
                if (o.keepAspect) {
                    // The largest size of the same proportions that fits: a picture of 200 by 100
                    // in a frame of 40 by 40 becomes 40 by 20, at the top, or with 10 left above
                    // and below when centred.
                    QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.topLeft(), s);
                    if (o.center)
                        target.moveCenter(r.center());
                }
                p.drawImage(target, it.image);
            }
            break;
        case ObjectKind::Barcode: {
            QString err;
            if (!drawBarcode(p, r, o.symbology, it.text, o.showText, o.color, &err) && !it.text.isEmpty()) {
                // a code that cannot be encoded prints as text, visibly wrong instead of silently missing
                p.setPen(Qt::red);
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPointSizeF(7);
                p.setFont(f);
                p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, it.text);
            }
            break;
        }
        }
    }
    p.restore();
}

bool Report::exportPdf(const QString &path)
{
    if (!m_prepared && !prepare())
        return false;
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setTitle(m_template.title.isEmpty() ? QFileInfo(m_filePath).completeBaseName() : m_template.title);
    const int dpi = 720;
    writer.setResolution(dpi);
    // Each page brings its own size, since endless pages differ in height. The margins are zero
    // because the items' positions already include the template's margins.
    auto layoutFor = [](const PreparedPage &pg) {
        return QPageLayout(QPageSize(pg.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    // Must be set before painting begins, as begin() opens the first page with the layout in
    // force. For the same reason the loop sets each further layout before calling newPage().
    writer.setPageLayout(layoutFor(m_pages.first()));
    QPainter p;
    if (!p.begin(&writer)) {
        m_error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
        return false;
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(m_pages[i]));
            writer.newPage();
        }
        paintPage(p, i, dpi);
    }
    return p.end();
}

// Puts the text objects on a character grid; lines, pictures and barcodes are left out. Pages are
// separated by a form feed, as line printers expect.
QString Report::exportText()
{
    if (!m_prepared)
        prepare();
    // Ten characters and six lines to the inch: an object 25.4 mm from the left and 12.7 mm from
    // the top starts at column 10 of row 3, both counted from zero.
    constexpr double colMm = 25.4 / 10, rowMm = 25.4 / 6;
    QStringList pagesText;
    for (const PreparedPage &page : m_pages) {
        QVector<QString> lines;
        // Writes a piece of text over the grid, adding rows and padding the row with blanks as
        // needed. Where two objects overlap, the later one replaces the characters of the earlier.
        auto put = [&](int row, int col, const QString &s) {
            if (row < 0 || col < 0)
                return;
            while (lines.size() <= row)
                lines.push_back(QString());
            QString &l = lines[row];
            if (l.size() < col + s.size())
                l = l.leftJustified(col + s.size(), u' ');
            l.replace(col, s.size(), s);
        };
        for (const PreparedItem &it : page.items) {
            if (it.object->kind != ObjectKind::Text || it.text.isEmpty())
                continue;
            const int col = int(it.rect.left() / colMm + 0.5);
            const int width = std::max(1, int(it.rect.width() / colMm + 0.5));
            int row = int(it.rect.top() / rowMm + 0.5);
            const ReportObject &o = *it.object;
            for (QString line : it.text.split(u'\n')) {
                line = line.trimmed();
                // wrap long text over several lines when the object wraps, else cut it
                QStringList chunks;
                if (o.wordWrap && line.size() > width) {
                    while (line.size() > width) {
                        // The search starts at the width itself, so a word ending exactly at the
                        // edge still fits. With a width of 10, "hello world again" becomes hello,
                        // world and again. Without a blank to break at, the word is cut at the
                        // width, which also makes sure the loop moves on.
                        int cut = line.lastIndexOf(u' ', width);
                        if (cut <= 0)
                            cut = width;
                        chunks << line.left(cut).trimmed();
                        line = line.mid(cut).trimmed();
                    }
                    chunks << line;
                } else {
                    chunks << line.left(width);
                }
                for (const QString &c : chunks) {
                    // Right and centre alignment are made with columns: a text of 5 characters in
                    // a field of 10 at column 20 starts at 25 when aligned right.
                    int start = col;
                    if (o.hAlign & Qt::AlignRight)
                        start = col + width - int(c.size());
                    else if (o.hAlign & Qt::AlignHCenter)
                        start = col + (width - int(c.size())) / 2;
                    put(row++, std::max(col, start), c);
                }
            }
        }
        for (QString &l : lines) {
            while (l.endsWith(u' '))
                l.chop(1);
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pagesText << QStringList(lines.begin(), lines.end()).join(QStringLiteral("\r\n"));
    }
    return pagesText.join(QStringLiteral("\r\n\f"));
}

bool Report::exportText(const QString &path, const QByteArray &encoding)
{
    const QString text = exportText();
    QStringEncoder enc(encoding.constData());
    // An encoding name Qt does not know is reported before the target file is opened, so an
    // existing file stays as it was.
    if (!enc.isValid()) {
        m_error = QStringLiteral("Bilinmeyen karakter kodlaması: %1").arg(QString::fromLatin1(encoding));
        return false;
    }
    const QByteArray bytes = enc(text);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commit()) {
        m_error = QStringLiteral("Dosya yazılamadı: %1").arg(path);
        return false;
    }
    return true;
}

bool Report::print(QPrinter &printer)
{
    if (!m_prepared && !prepare())
        return false;
    // Puts the painter's origin at the corner of the paper instead of the printable area; the
    // items already include the margins and would otherwise be shifted twice.
    printer.setFullPage(true);
    auto layoutFor = [](const PreparedPage &pg) {
        return QPageLayout(QPageSize(pg.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    printer.setPageLayout(layoutFor(m_pages.first()));
    QPainter p;
    if (!p.begin(&printer)) {
        m_error = QStringLiteral("Yazıcıya yazdırılamadı: %1").arg(printer.printerName());
        return false;
    }
    // The printer's own resolution is used as it is, since the pages are in millimetres and do not
    // have to be laid out again for another device.
    const double dpi = printer.resolution();
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutFor(m_pages[i]));
            printer.newPage();
        }
        paintPage(p, i, dpi);
    }
    return p.end();
}

// Prints on the named printer, or on the system's default when none is named, and reports an error
// when there is neither. The copy count is passed to the printer, so the pages are painted once
// here.
bool Report::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    else {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (def.isNull()) {
            m_error = QStringLiteral("Varsayılan yazıcı yok.");
            return false;
        }
        printer.setPrinterName(def.printerName());
    }
    if (!printer.isValid()) {
        m_error = QStringLiteral("Yazıcı bulunamadı: %1").arg(m_printerName);
        return false;
    }
    printer.setCopyCount(m_copies);
    return print(printer);
}

} // namespace report
