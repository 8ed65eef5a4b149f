#pragma once
// The preview window of a prepared report: zoom, page navigation, find, print and export.
#include <QDialog>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QAction;

namespace report {

class Report;

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(Report &report, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void setPage(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double z);
    // Finds the next page (after the current one, wrapping) whose text holds `text`; false when none.
    bool find(const QString &text);
    QImage renderedPage() const { return m_image; }
    // The path a save dialog starts with: the report's suggested folder and name with `suffix` ("pdf"),
    // the folder alone without a name, empty without either.
    QString suggestedPath(const QString &suffix) const;

    QAction *actPrint = nullptr;
    QAction *actPdf = nullptr;
    QAction *actText = nullptr;
    QAction *actFirst = nullptr, *actPrev = nullptr, *actNext = nullptr, *actLast = nullptr;
    QAction *actZoomIn = nullptr, *actZoomOut = nullptr, *actZoomWidth = nullptr;
    QLineEdit *findEdit = nullptr;
    QSpinBox *pageBox = nullptr;
    QLabel *pageLabel = nullptr;

private:
    void render();
    void printReport();
    void exportPdf();
    void exportText();

    Report &m_report;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_canvas = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_found;
    int m_foundItem = -1;
    QImage m_image;
};

} // namespace report
