#pragma once
// The report engine: load a template, bind datasets by name, prepare pages, then preview, print,
// export PDF or plain text for dot-matrix printers.
#include "platform/report/dataset.h"
#include "platform/report/template.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// The family the engine lays out and draws a template's font family with. Templates name "Arial", "Times New
// Roman" and "Courier New" (and an empty family means "Arial"); they map to the metric-compatible Liberation
// families (Debian's fonts-liberation2), so that a text measures and a page breaks alike on every machine,
// whatever other fonts it has. Any other family is asked for as it stands.
QString fontFamily(const QString &templateFamily);

// One placed object of a prepared page; rectangle in millimetres from the page's top left corner.
struct PreparedItem
{
    ObjectPtr object;
    QRectF rect;
    QString text;  // resolved text, or barcode data
    QImage image;  // pictures
};

struct PreparedPage
{
    QSizeF size; // millimetres
    QVector<PreparedItem> items;
};

struct MasterRowEvent
{
    QString band;    // the master data band
    QString dataset; // its dataset
    int row = 0;     // the row about to print
};

class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The one folder templates and their pictures come from; by default "RAPORLAR" beside the program.
    void setReportFolder(const QString &folder);
    QString reportFolder() const;

    // Empties the layout and the prepared pages; bound datasets and the callback stay.
    void clear();
    // Loads a template by its file name, found in the report folder without regard to case.
    // A missing file leaves the report empty and is no error; false then, with lastError() empty.
    // A file that is not a template, or a link in the folder that leads out of it, leaves the report empty
    // too, with the reason in lastError().
    bool load(const QString &fileName);
    bool loadFromData(const QByteArray &xml);
    // Writes the layout to a file in the report folder (the loaded one when the name is empty).
    bool save(const QString &fileName = QString());
    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_error; }
    bool isEmpty() const { return m_template.isEmpty(); }

    Template &layout() { return m_template; }
    const Template &layout() const { return m_template; }
    void setLayout(const Template &t);

    void bindDataSet(const QString &name, DataSetPtr data);
    DataSetPtr dataSet(const QString &name) const;
    QStringList dataSetNames() const;
    void unbindDataSets()
    {
        m_data.clear();
        m_dataNames.clear();
    }

    // Named objects and bands; each call is false and changes nothing when the name is absent.
    bool hasObject(const QString &name) const;
    bool setText(const QString &objectName, const QString &text);
    QString text(const QString &objectName) const;
    bool setObjectVisible(const QString &name, bool visible);
    bool hasBand(const QString &name) const;
    bool setBandVisible(const QString &name, bool visible);
    bool bandVisible(const QString &name) const;

    // Runs before each row of every master data band is laid out; it may show or hide bands
    // and bind other rows to a detail dataset.
    using MasterRowCallback = std::function<void(Report &, const MasterRowEvent &)>;
    void setMasterRowCallback(MasterRowCallback cb) { m_callback = std::move(cb); }

    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    int copies() const { return m_copies; }
    void setPrinterName(const QString &name) { m_printerName = name; }
    QString printerName() const { return m_printerName; }
    // Where the preview's save dialogs start: a folder and a file name without its extension (each empty
    // for the dialog's own choice). The caller sets them for each print and clears them after.
    void setExportSuggestion(const QString &folder, const QString &baseName)
    {
        m_exportFolder = folder;
        m_exportName = baseName;
    }
    QString exportFolder() const { return m_exportFolder; }
    QString exportName() const { return m_exportName; }

    bool prepare();
    bool isPrepared() const { return m_prepared; }
    int pageCount() const { return int(m_pages.size()); }
    const QVector<PreparedPage> &pages() const { return m_pages; }

    // Output; each prepares first when not prepared yet.
    bool exportPdf(const QString &path);
    // Characters on a grid (10 per inch, 6 lines per inch), pages divided by form feeds.
    QString exportText();
    bool exportText(const QString &path, const QByteArray &encoding = "UTF-8");
    bool print(QPrinter &printer);
    // The default printer when printerName() is empty; copies() copies.
    bool print();
    // Modal preview window with zoom, page navigation, find, print and export.
    int showPreview(QWidget *parent = nullptr);

    // Draws one prepared page on a device of `dpi` dots per inch at `origin` (device pixels).
    void paintPage(QPainter &p, int pageIndex, double dpi, QPointF origin = QPointF()) const;

    // Resolves a picture file name inside the report folder; empty for anything that would leave it
    // (absolute paths, "..", links pointing outside). A link found there that leads out of the folder is
    // named in *outsideLink (the link's path), so that the refusal can say why.
    QString resolveReportFile(const QString &name, QString *outsideLink = nullptr) const;

private:
    friend class Layouter;
    QString m_folder;
    QString m_filePath;
    QString m_error;
    Template m_template;
    QHash<QString, DataSetPtr> m_data; // by lower-case name
    QHash<QString, QString> m_dataNames; // lower-case name -> the name as bound
    MasterRowCallback m_callback;
    QVector<PreparedPage> m_pages;
    bool m_prepared = false;
    int m_copies = 1;
    QString m_printerName;
    QString m_exportFolder, m_exportName;
};

} // namespace report
