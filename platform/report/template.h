#pragma once
// The template model: page settings, bands and objects, read from and written to our XML format
// (docs/report-templates.md). A template is data only: nothing in it runs, opens or fetches anything.
#include <QColor>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>

namespace report {

enum class BandType {
    ReportTitle, PageHeader, ColumnHeader, DataHeader, MasterData, DetailData, DataFooter,
    GroupHeader, GroupFooter, Child, ReportSummary, PageFooter
};
QString bandTypeName(BandType t);
bool bandTypeFromName(const QString &name, BandType *out);

enum class ObjectKind { Text, Line, Rect, Picture, Barcode };
QString objectKindName(ObjectKind k);
bool objectKindFromName(const QString &name, ObjectKind *out);

using Attributes = QVector<QPair<QString, QString>>;

struct FormatCase
{
    QString value; // "*" matches every other value
    QString mask;
};

// One object on a band; positions and sizes in millimetres from the band's top left corner.
struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double left = 0, top = 0, width = 30, height = 5;
    bool visible = true;

    // text: literal text with fields [ds."FIELD"], [Page#], [TotalPages#], [Date], [Time], [Line#],
    // [SUM(ds."FIELD")], [COUNT(ds)], [AVG(...)], [MIN(...)], [MAX(...)]
    QString text;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 9.75; // points; 13 px at 96 dpi
    bool bold = false, italic = false, underline = false;
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignTop;
    QString frame;           // any of "l", "t", "r", "b"
    double frameWidth = 0.2; // millimetres; also the width of lines
    QColor color = Qt::black; // text, line and bar colour
    QColor frameColor = Qt::black;
    QColor fill;              // invalid: transparent
    bool wordWrap = true;
    bool autoHeight = false;
    bool hideZeros = false;
    QString mask;      // number mask, e.g. ",0.00 ;-,0.00 "
    QString dateMask;  // e.g. "dd.mm.yyyy"
    QString formatField;          // ds."FIELD" whose value picks the mask of the row
    QVector<FormatCase> formatCases;

    // picture
    QString field; // ds."FIELD" holding the picture bytes
    QString file;  // a file inside the report folder
    bool keepAspect = true;
    bool center = true;

    // barcode
    QString symbology = QStringLiteral("EAN13"); // EAN13, EAN8, UPCA, CODE128, CODE39, ITF14, QR, DATAMATRIX
    bool showText = true;

    Attributes attributes() const;
    bool setAttribute(const QString &name, const QString &value);
};
using ObjectPtr = std::shared_ptr<ReportObject>;

struct Band
{
    BandType type = BandType::MasterData;
    QString name;
    double height = 6;
    bool visible = true;
    QString dataset;   // master and detail data bands
    QString parent;    // detail: its master band; group header, data header/footer: the data band;
                       // group footer: its group header; child: the band it follows
    QString masterKey; // detail: field of the master row ...
    QString detailKey; // ... equal to this field of the detail rows
    QString condition; // group header: ds."FIELD" whose change starts a new group
    bool startNewPage = false;
    bool printIfEmpty = false; // detail: print header/footer without rows
    int columns = 1;           // data bands: labels across the page
    double columnWidth = 0;    // 0: the printable width shared by the columns
    double columnGap = 0;
    QVector<ObjectPtr> objects;

    Attributes attributes() const;
    bool setAttribute(const QString &name, const QString &value);
    ObjectPtr findObject(const QString &name) const;
};
using BandPtr = std::shared_ptr<Band>;

struct PageSettings
{
    QString paper = QStringLiteral("A4"); // A4, A5, Roll80, Custom
    bool landscape = false;
    double width = 210, height = 297;     // of the paper held upright (Custom)
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    bool endless() const { return paper.compare(QLatin1String("Roll80"), Qt::CaseInsensitive) == 0 || height <= 0; }
    double pageWidth() const;
    double pageHeight() const; // 0 for an endless roll
    Attributes attributes() const;
    bool setAttribute(const QString &name, const QString &value);
};

struct Template
{
    QString title;
    PageSettings page;
    QVector<BandPtr> bands;

    BandPtr findBand(const QString &name) const;
    ObjectPtr findObject(const QString &name) const;
    bool isEmpty() const { return bands.isEmpty(); }
    QString uniqueName(const QString &base) const;

    // A4 portrait, 10 mm margins, nothing on it.
    static Template newDesign();
};

// Reading fails (nullopt-like: false with an error text) on anything that is not our format;
// unknown attributes are ignored, so newer files still open.
bool readTemplate(const QByteArray &xml, Template *out, QString *error);
QByteArray writeTemplate(const Template &t);

} // namespace report
