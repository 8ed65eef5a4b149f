/*
 * Converts report templates between XML and objects in memory: page settings, bands, and the
 * objects inside each band. Every level exposes its properties as name and text pairs through
 * attributes() and takes them back one at a time through setAttribute(), so the reader and writer
 * need no knowledge of single properties. Two name tables translate band types and object kinds in
 * both directions. The helpers at the top fix the text form of numbers, flags, colours, alignments
 * and format cases, and each writing helper must stay in step with its reading partner.
 */
#include "platform/report/template.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

// The single source for band type names, searched in both directions. A type without an entry gets
// an empty name when written, and readTemplate rejects a band whose type name is not listed, so a
// new BandType needs a row here.
const QVector<QPair<BandType, QString>> &bandNames()
{
    static const QVector<QPair<BandType, QString>> names = {
        {BandType::ReportTitle, QStringLiteral("reportTitle")},
        {BandType::PageHeader, QStringLiteral("pageHeader")},
        {BandType::ColumnHeader, QStringLiteral("columnHeader")},
        {BandType::DataHeader, QStringLiteral("dataHeader")},
        {BandType::MasterData, QStringLiteral("masterData")},
        {BandType::DetailData, QStringLiteral("detailData")},
        {BandType::DataFooter, QStringLiteral("dataFooter")},
        {BandType::GroupHeader, QStringLiteral("groupHeader")},
        {BandType::GroupFooter, QStringLiteral("groupFooter")},
        {BandType::Child, QStringLiteral("child")},
        {BandType::ReportSummary, QStringLiteral("reportSummary")},
        {BandType::PageFooter, QStringLiteral("pageFooter")},
    };
    return names;
}

// These names double as the XML element names of objects. A kind missing here could not be read
// back, because readTemplate skips elements it finds no kind for.
const QVector<QPair<ObjectKind, QString>> &kindNames()
{
    static const QVector<QPair<ObjectKind, QString>> names = {
        {ObjectKind::Text, QStringLiteral("text")},
        {ObjectKind::Line, QStringLiteral("line")},
        {ObjectKind::Rect, QStringLiteral("rect")},
        {ObjectKind::Picture, QStringLiteral("picture")},
        {ObjectKind::Barcode, QStringLiteral("barcode")},
    };
    return names;
}

QString num(double v)
{
    // Ten significant digits drop binary noise, so 0.1 + 0.2 is written as "0.3". QString::number
    // uses a point whatever the locale, which keeps files portable between machines.
    return QString::number(v, 'g', 10);
}
QString boolText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
bool toBool(const QString &v)
{
    const QString s = v.trimmed().toLower();
    // Anything but these three words, the empty string included, means false.
    return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("yes");
}
bool toNum(const QString &v, double *out)
{
    bool ok = false;
    QString s = v.trimmed();
    s.replace(u',', u'.');
    const double d = s.toDouble(&ok);
    if (ok && d > -100000 && d < 100000)
        *out = d;
    return ok;
}
QString colorText(const QColor &c)
{
    // An invalid colour stands for no colour and becomes the empty string, which toColor turns
    // back into an invalid colour. The form written is #rrggbb, without alpha.
    return c.isValid() ? c.name(QColor::HexRgb) : QString();
}
QColor toColor(const QString &v)
{
    if (v.trimmed().isEmpty())
        return {};
    QColor c = QColor::fromString(v.trimmed());
    return c;
}

QString hAlignText(Qt::Alignment a)
{
    // Left is the fallback, so a value with no horizontal flag set is also written as "left".
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignJustify) return QStringLiteral("justify");
    return QStringLiteral("left");
}
QString vAlignText(Qt::Alignment a)
{
    if (a & Qt::AlignVCenter) return QStringLiteral("center");
    if (a & Qt::AlignBottom) return QStringLiteral("bottom");
    return QStringLiteral("top");
}

QString casesText(const QVector<FormatCase> &cases)
{
    QStringList parts;
    for (const FormatCase &c : cases)
        parts << c.value + u'=' + c.mask;
    return parts.join(u'|');
}
QVector<FormatCase> toCases(const QString &v)
{
    QVector<FormatCase> out;
    for (const QString &part : v.split(u'|', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign only, so a mask may contain further ones. A part without
        // any is dropped.
        const int eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        // The value is trimmed but the mask is not, because spaces in a mask are literal output.
        out.push_back({part.left(eq).trimmed(), part.mid(eq + 1)});
    }
    return out;
}

} // namespace

QString bandTypeName(BandType t)
{
    for (const auto &p : bandNames())
        if (p.first == t)
            return p.second;
    return {};
}

// Ignores case, and leaves *out untouched when the name is unknown, so callers must check the
// result before using it.
bool bandTypeFromName(const QString &name, BandType *out)
{
    for (const auto &p : bandNames())
        if (p.second.compare(name, Qt::CaseInsensitive) == 0) {
            *out = p.first;
            return true;
        }
    return false;
}

QString objectKindName(ObjectKind k)
{
    for (const auto &p : kindNames())
        if (p.first == k)
            return p.second;
    return {};
}

// Same contract as bandTypeFromName: case is ignored and *out is written only on success.
bool objectKindFromName(const QString &name, ObjectKind *out)
{
    for (const auto &p : kindNames())
        if (p.second.compare(name, Qt::CaseInsensitive) == 0) {
            *out = p.first;
            return true;
        }
    return false;
}

// Lists the common position and visibility first, then only the properties that matter to this
// kind, so a line carries no font settings into the file. A property added here also needs a
// branch in setAttribute, or it is written but never read back.
Attributes ReportObject::attributes() const
{
    Attributes a;
    a << qMakePair(QStringLiteral("name"), name) << qMakePair(QStringLiteral("left"), num(left))
      << qMakePair(QStringLiteral("top"), num(top)) << qMakePair(QStringLiteral("width"), num(width))
      << qMakePair(QStringLiteral("height"), num(height)) << qMakePair(QStringLiteral("visible"), boolText(visible));
    switch (kind) {
    case ObjectKind::Text:
        a << qMakePair(QStringLiteral("text"), text) << qMakePair(QStringLiteral("font"), fontFamily)
          << qMakePair(QStringLiteral("size"), num(fontSize)) << qMakePair(QStringLiteral("bold"), boolText(bold))
          << qMakePair(QStringLiteral("italic"), boolText(italic))
          << qMakePair(QStringLiteral("underline"), boolText(underline))
          << qMakePair(QStringLiteral("align"), hAlignText(hAlign))
          << qMakePair(QStringLiteral("valign"), vAlignText(vAlign))
          << qMakePair(QStringLiteral("frame"), frame) << qMakePair(QStringLiteral("frameWidth"), num(frameWidth))
          << qMakePair(QStringLiteral("color"), colorText(color))
          << qMakePair(QStringLiteral("frameColor"), colorText(frameColor))
          << qMakePair(QStringLiteral("fill"), colorText(fill))
          << qMakePair(QStringLiteral("wordWrap"), boolText(wordWrap))
          << qMakePair(QStringLiteral("autoHeight"), boolText(autoHeight))
          << qMakePair(QStringLiteral("hideZeros"), boolText(hideZeros))
          << qMakePair(QStringLiteral("mask"), mask) << qMakePair(QStringLiteral("dateMask"), dateMask)
          << qMakePair(QStringLiteral("formatField"), formatField)
          << qMakePair(QStringLiteral("formatCases"), casesText(formatCases));
        break;
    case ObjectKind::Line:
        a << qMakePair(QStringLiteral("frameWidth"), num(frameWidth))
          << qMakePair(QStringLiteral("color"), colorText(color));
        break;
    case ObjectKind::Rect:
        a << qMakePair(QStringLiteral("frameWidth"), num(frameWidth))
          << qMakePair(QStringLiteral("frameColor"), colorText(frameColor))
          << qMakePair(QStringLiteral("fill"), colorText(fill));
        break;
    case ObjectKind::Picture:
        a << qMakePair(QStringLiteral("field"), field) << qMakePair(QStringLiteral("file"), file)
          << qMakePair(QStringLiteral("keepAspect"), boolText(keepAspect))
          << qMakePair(QStringLiteral("center"), boolText(center));
        break;
    case ObjectKind::Barcode:
        a << qMakePair(QStringLiteral("symbology"), symbology) << qMakePair(QStringLiteral("text"), text)
          << qMakePair(QStringLiteral("showText"), boolText(showText))
          << qMakePair(QStringLiteral("color"), colorText(color));
        break;
    }
    return a;
}

// Accepts the properties of every kind, whatever this object's own kind is. Names are
// case-sensitive. False means an unknown name or a refused number, and the property then keeps its
// previous value. Width, height and frame width may not be negative and font size must be above
// zero, while left and top may be negative. Text and masks are stored untrimmed because their
// spaces are printed.
bool ReportObject::setAttribute(const QString &n, const QString &v)
{
    double d = 0;
    if (n == QLatin1String("name")) name = v.trimmed();
    else if (n == QLatin1String("left")) { if (!toNum(v, &d)) return false; left = d; }
    else if (n == QLatin1String("top")) { if (!toNum(v, &d)) return false; top = d; }
    else if (n == QLatin1String("width")) { if (!toNum(v, &d) || d < 0) return false; width = d; }
    else if (n == QLatin1String("height")) { if (!toNum(v, &d) || d < 0) return false; height = d; }
    else if (n == QLatin1String("visible")) visible = toBool(v);
    else if (n == QLatin1String("text")) text = v;
    else if (n == QLatin1String("font")) fontFamily = v.trimmed();
    else if (n == QLatin1String("size")) { if (!toNum(v, &d) || d <= 0) return false; fontSize = d; }
    else if (n == QLatin1String("bold")) bold = toBool(v);
    else if (n == QLatin1String("italic")) italic = toBool(v);
    else if (n == QLatin1String("underline")) underline = toBool(v);
    else if (n == QLatin1String("align")) {
        // An unknown word falls back to left and still counts as success, unlike a bad number.
        const QString s = v.trimmed().toLower();
        hAlign = s == QLatin1String("center") ? Qt::AlignHCenter
               : s == QLatin1String("right") ? Qt::AlignRight
               : s == QLatin1String("justify") ? Qt::AlignJustify : Qt::AlignLeft;
    } else if (n == QLatin1String("valign")) {
        // Vertical alignment falls back to top in the same way.
        const QString s = v.trimmed().toLower();
        vAlign = s == QLatin1String("center") ? Qt::AlignVCenter
               : s == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignTop;
    } else if (n == QLatin1String("frame")) frame = v.trimmed().toLower();
    else if (n == QLatin1String("frameWidth")) { if (!toNum(v, &d) || d < 0) return false; frameWidth = d; }
    else if (n == QLatin1String("color")) color = toColor(v);
    else if (n == QLatin1String("frameColor")) frameColor = toColor(v);
    else if (n == QLatin1String("fill")) fill = toColor(v);
    else if (n == QLatin1String("wordWrap")) wordWrap = toBool(v);
    else if (n == QLatin1String("autoHeight")) autoHeight = toBool(v);
    else if (n == QLatin1String("hideZeros")) hideZeros = toBool(v);
    else if (n == QLatin1String("mask")) mask = v;
    else if (n == QLatin1String("dateMask")) dateMask = v;
    else if (n == QLatin1String("formatField")) formatField = v.trimmed();
    else if (n == QLatin1String("formatCases")) formatCases = toCases(v);
    else if (n == QLatin1String("field")) field = v.trimmed();
    else if (n == QLatin1String("file")) file = v.trimmed();
    else if (n == QLatin1String("keepAspect")) keepAspect = toBool(v);
    else if (n == QLatin1String("center")) center = toBool(v);
    else if (n == QLatin1String("symbology")) symbology = v.trimmed().toUpper();
    else if (n == QLatin1String("showText")) showText = toBool(v);
    else return false;
    return true;
}

Attributes Band::attributes() const
{
    Attributes a;
    a << qMakePair(QStringLiteral("name"), name) << qMakePair(QStringLiteral("height"), num(height))
      << qMakePair(QStringLiteral("visible"), boolText(visible));
    // Which links are written depends on the band type. Data bands name their dataset and column
    // layout, and dependent bands name the parent they belong to. The remaining types have only
    // the common properties.
    switch (type) {
    case BandType::MasterData:
    case BandType::DetailData:
        a << qMakePair(QStringLiteral("dataset"), dataset);
        // Only a detail band is tied to a master, so the parent and the key pair are left out for
        // master data.
        if (type == BandType::DetailData)
            a << qMakePair(QStringLiteral("parent"), parent) << qMakePair(QStringLiteral("masterKey"), masterKey)
              << qMakePair(QStringLiteral("detailKey"), detailKey)
              << qMakePair(QStringLiteral("printIfEmpty"), boolText(printIfEmpty));
        a << qMakePair(QStringLiteral("columns"), QString::number(columns))
          << qMakePair(QStringLiteral("columnWidth"), num(columnWidth))
          << qMakePair(QStringLiteral("columnGap"), num(columnGap));
        break;
    case BandType::GroupHeader:
        a << qMakePair(QStringLiteral("parent"), parent) << qMakePair(QStringLiteral("condition"), condition);
        break;
    case BandType::GroupFooter:
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::Child:
        a << qMakePair(QStringLiteral("parent"), parent);
        break;
    default:
        break;
    }
    a << qMakePair(QStringLiteral("startNewPage"), boolText(startNewPage));
    return a;
}

// Takes every band property regardless of type, and returns false without changing anything for an
// unknown name or a refused number. The column count must be 1 to 50; text that is no integer
// reads as 0 through toInt and fails the same test. The band type is not handled here:
// readTemplate sets it.
bool Band::setAttribute(const QString &n, const QString &v)
{
    double d = 0;
    if (n == QLatin1String("name")) name = v.trimmed();
    else if (n == QLatin1String("height")) { if (!toNum(v, &d) || d < 0) return false; height = d; }
    else if (n == QLatin1String("visible")) visible = toBool(v);
    else if (n == QLatin1String("dataset")) dataset = v.trimmed();
    else if (n == QLatin1String("parent")) parent = v.trimmed();
    else if (n == QLatin1String("masterKey")) masterKey = v.trimmed();
    else if (n == QLatin1String("detailKey")) detailKey = v.trimmed();
    else if (n == QLatin1String("condition")) condition = v.trimmed();
    else if (n == QLatin1String("startNewPage")) startNewPage = toBool(v);
    else if (n == QLatin1String("printIfEmpty")) printIfEmpty = toBool(v);
    else if (n == QLatin1String("columns")) { const int c = v.trimmed().toInt(); if (c < 1 || c > 50) return false; columns = c; }
    else if (n == QLatin1String("columnWidth")) { if (!toNum(v, &d) || d < 0) return false; columnWidth = d; }
    else if (n == QLatin1String("columnGap")) { if (!toNum(v, &d) || d < 0) return false; columnGap = d; }
    else return false;
    return true;
}

// Returns the first object whose name matches, ignoring case, or null when there is none.
ObjectPtr Band::findObject(const QString &n) const
{
    for (const ObjectPtr &o : objects)
        if (o->name.compare(n, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// Width in millimetres after orientation. A known paper overrides the stored width and height, so
// A4 gives 210 upright and 297 in landscape, while Roll80 is 80 either way. The stored values
// count only for other papers.
double PageSettings::pageWidth() const
{
    double w = width, h = height;
    if (paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) { w = 210; h = 297; }
    else if (paper.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0) { w = 148; h = 210; }
    else if (paper.compare(QLatin1String("Roll80"), Qt::CaseInsensitive) == 0) return 80;
    // Without a height there is nothing to swap with, so such a page keeps its width even in
    // landscape.
    return landscape && h > 0 ? h : w;
}

// Repeats the paper sizes of pageWidth, and the two must agree or a page would get mismatched
// sides. A result of 0 means the page has no fixed height, as with Roll80.
double PageSettings::pageHeight() const
{
    double w = width, h = height;
    if (paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) { w = 210; h = 297; }
    else if (paper.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0) { w = 148; h = 210; }
    else if (paper.compare(QLatin1String("Roll80"), Qt::CaseInsensitive) == 0) return 0;
    // Tested before the orientation, since a landscape page would otherwise report its width as
    // its height.
    if (h <= 0)
        return 0;
    return landscape ? w : h;
}

// The stored width and height are written even for a known paper, so they survive a switch to A4
// and back to Custom.
Attributes PageSettings::attributes() const
{
    Attributes a;
    a << qMakePair(QStringLiteral("paper"), paper)
      << qMakePair(QStringLiteral("orientation"), landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
      << qMakePair(QStringLiteral("width"), num(width)) << qMakePair(QStringLiteral("height"), num(height))
      << qMakePair(QStringLiteral("marginLeft"), num(marginLeft)) << qMakePair(QStringLiteral("marginTop"), num(marginTop))
      << qMakePair(QStringLiteral("marginRight"), num(marginRight))
      << qMakePair(QStringLiteral("marginBottom"), num(marginBottom));
    return a;
}

bool PageSettings::setAttribute(const QString &n, const QString &v)
{
    double d = 0;
    if (n == QLatin1String("paper")) {
        const QString p = v.trimmed();
        for (const char *known : {"A4", "A5", "Roll80", "Custom"})
            if (p.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
                // Stores the spelling of the list, so "a4" is kept as "A4". An unknown paper is
                // refused and the current one stays.
                paper = QLatin1String(known);
                return true;
            }
        return false;
    }
    // Any word other than "landscape" means portrait and counts as success.
    if (n == QLatin1String("orientation")) { landscape = v.trimmed().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0; return true; }
    // The remaining properties are all lengths, so the number is checked once before the name is
    // looked at.
    if (!toNum(v, &d) || d < 0)
        return false;
    if (n == QLatin1String("width")) width = d;
    else if (n == QLatin1String("height")) height = d;
    else if (n == QLatin1String("marginLeft")) marginLeft = d;
    else if (n == QLatin1String("marginTop")) marginTop = d;
    else if (n == QLatin1String("marginRight")) marginRight = d;
    else if (n == QLatin1String("marginBottom")) marginBottom = d;
    else return false;
    return true;
}

BandPtr Template::findBand(const QString &n) const
{
    for (const BandPtr &b : bands)
        if (b->name.compare(n, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// Searches the bands in order, so with a duplicate name the object in the earliest band wins.
ObjectPtr Template::findObject(const QString &n) const
{
    for (const BandPtr &b : bands)
        if (ObjectPtr o = b->findObject(n))
            return o;
    return nullptr;
}

// Bands and objects share one set of names, compared without case. Counting starts at 1 and takes
// the first free number: with Text1 and Text3 present, the base "Text" gives "Text2".
QString Template::uniqueName(const QString &base) const
{
    for (int i = 1;; ++i) {
        const QString n = base + QString::number(i);
        if (!findBand(n) && !findObject(n))
            return n;
    }
}

Template Template::newDesign()
{
    return Template();
}

// Builds into a local template and moves it to *out only at the very end, so a failed read leaves
// the caller's template as it was. error may be null; otherwise it receives a message on failure.
bool readTemplate(const QByteArray &xml, Template *out, QString *error)
{
    Template t;
    QXmlStreamReader r(xml);
    // Entities declared in the file are never expanded into text: a template cannot pull in a file.
    r.setEntityResolver(nullptr);
    bool sawRoot = false;
    BandPtr band;
    ObjectPtr obj;
    while (!r.atEnd()) {
        r.readNext();
        // Refusing the DTD outright also rules out entity declarations made inside the file.
        if (r.tokenType() == QXmlStreamReader::DTD) {
            if (error)
                *error = QStringLiteral("Şablonda DTD bulunamaz.");
            return false;
        }
        // The reader reports this token for an entity it cannot resolve. Going on would silently
        // lose that piece of text.
        if (r.tokenType() == QXmlStreamReader::EntityReference) {
            if (error)
                *error = QStringLiteral("Şablonda tanımsız varlık: %1").arg(r.name().toString());
            return false;
        }
        if (r.isStartElement()) {
            const QString el = r.name().toString();
            // The first element must be the report root. Only its title is used; the version
            // attribute is not checked.
            if (!sawRoot) {
                if (el != QLatin1String("report")) {
                    if (error)
                        *error = QStringLiteral("Rapor şablonu değil.");
                    return false;
                }
                sawRoot = true;
                t.title = r.attributes().value(QLatin1String("title")).toString();
                continue;
            }
            if (el == QLatin1String("page")) {
                // The results of setAttribute are ignored here and for bands and objects, so an
                // unknown or invalid attribute leaves the default in place instead of failing the
                // whole file.
                for (const QXmlStreamAttribute &a : r.attributes())
                    t.page.setAttribute(a.name().toString(), a.value().toString());
            } else if (el == QLatin1String("band")) {
                band = std::make_shared<Band>();
                BandType bt;
                // An unknown band type does end the read, in contrast to unknown attributes and
                // unknown objects.
                if (!bandTypeFromName(r.attributes().value(QLatin1String("type")).toString(), &bt)) {
                    if (error)
                        *error = QStringLiteral("Bilinmeyen bant türü: %1").arg(r.attributes().value(QLatin1String("type")).toString());
                    return false;
                }
                band->type = bt;
                // The type has been handled above, and Band::setAttribute does not know it.
                for (const QXmlStreamAttribute &a : r.attributes())
                    if (a.name() != QLatin1String("type"))
                        band->setAttribute(a.name().toString(), a.value().toString());
                // Added as soon as it opens. The template and the local pointer share the same
                // band, so objects read later still reach it.
                t.bands.push_back(band);
            } else if (band) {
                ObjectKind k;
                if (!objectKindFromName(el, &k)) {
                    // Skips the element with everything inside it, so that nested elements are not
                    // taken for objects of this band.
                    r.skipCurrentElement();
                    continue;
                }
                obj = std::make_shared<ReportObject>();
                obj->kind = k;
                // A barcode keeps its text in an attribute, but a text object keeps it as element
                // content, which is read below.
                for (const QXmlStreamAttribute &a : r.attributes())
                    if (a.name() != QLatin1String("text") || k == ObjectKind::Barcode)
                        obj->setAttribute(a.name().toString(), a.value().toString());
                if (k == ObjectKind::Text) {
                    // Reads up to and including the closing tag. Text inside child elements is
                    // merged in instead of raising an error.
                    obj->text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    // Leaves the loop so that the common error report below applies; the half-read
                    // object is never added to the band.
                    if (r.hasError())
                        break;
                }
                band->objects.push_back(obj);
                obj.reset();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("band")) {
            // Elements that follow outside a band must not be attached to the one just closed.
            band.reset();
        }
    }
    // A parse error also makes atEnd true, so malformed XML ends the loop normally and is noticed
    // only here.
    if (r.hasError()) {
        if (error)
            *error = QStringLiteral("Şablon okunamadı (satır %1): %2").arg(r.lineNumber()).arg(r.errorString());
        return false;
    }
    if (!sawRoot) {
        if (error)
            *error = QStringLiteral("Rapor şablonu değil.");
        return false;
    }
    *out = std::move(t);
    return true;
}

// The counterpart of readTemplate: what is written here has to be understood there, including the
// place where text is stored.
QByteArray writeTemplate(const Template &t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The added line breaks and indents are harmless, as the reader looks at character data only
    // inside text objects.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!t.title.isEmpty())
        w.writeAttribute(QStringLiteral("title"), t.title);
    w.writeStartElement(QStringLiteral("page"));
    for (const auto &a : t.page.attributes())
        w.writeAttribute(a.first, a.second);
    w.writeEndElement();
    for (const BandPtr &b : t.bands) {
        w.writeStartElement(QStringLiteral("band"));
        // Written separately because Band::attributes leaves the type out, and the reader needs it
        // to accept the band.
        w.writeAttribute(QStringLiteral("type"), bandTypeName(b->type));
        // Empty values are omitted to keep the file short. An unset colour, for example, leaves no
        // attribute at all.
        for (const auto &a : b->attributes())
            if (!a.second.isEmpty())
                w.writeAttribute(a.first, a.second);
        for (const ObjectPtr &o : b->objects) {
            w.writeStartElement(objectKindName(o->kind));
            for (const auto &a : o->attributes()) {
                // The text of a text object follows as element content, so it must not appear as
                // an attribute as well.
                if (a.first == QLatin1String("text") && o->kind == ObjectKind::Text)
                    continue;
                if (!a.second.isEmpty())
                    w.writeAttribute(a.first, a.second);
            }
            // writeCharacters escapes markup such as "<" and "&", so text of this kind reads back
            // unchanged.
            if (o->kind == ObjectKind::Text)
                w.writeCharacters(o->text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace report
