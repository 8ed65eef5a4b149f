/*
 * Shows one page of a prepared report at a time, drawn into an image inside a scroll area. Page,
 * zoom and search changes all update the shared state (page index, zoom factor, found item) and
 * then call render, which repaints the image and brings the page box and navigation buttons into
 * line. Printing and exporting bypass that image and go to the report itself, showing its last
 * error when they fail. Report::showPreview at the end opens the window and blocks until it
 * closes.
 */
#include "platform/report/preview.h"

#include "platform/report/engine.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include "platform/ui/turkish.h"
#include "platform/ui/barkeys.h"
#include "platform/ui/message.h"
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

// Keeps a reference to the report, which must therefore outlive the window. Preparation comes
// before the toolbar because the page box takes its range from the page count.
PreviewWindow::PreviewWindow(Report &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("Önizleme"));
    resize(900, 800);
    if (!m_report.isPrepared())
        m_report.prepare();

    auto *bar = new QToolBar(this);
    ui::showKeysInToolTips(bar);
    actPrint = bar->addAction(QStringLiteral("Yazdır"), this, &PreviewWindow::printReport);
    actPdf = bar->addAction(QStringLiteral("PDF"), this, &PreviewWindow::exportPdf);
    actText = bar->addAction(QStringLiteral("Metin"), this, &PreviewWindow::exportText);
    bar->addSeparator();
    actZoomOut = bar->addAction(QStringLiteral("Küçült"), this, [this] { setZoom(m_zoom / 1.25); });
    actZoomIn = bar->addAction(QStringLiteral("Büyüt"), this, [this] { setZoom(m_zoom * 1.25); });
    actZoomWidth = bar->addAction(QStringLiteral("Sayfa Genişliği"), this, [this] {
        if (m_report.pageCount() == 0)
            return;
        const double mm = m_report.pages()[m_page].size.width();
        // Solves for the zoom at which the page fills the viewport less 20 pixels. An A4 page is
        // 210 / 25.4 * 96 = 793.7 pixels wide at zoom 1, so a viewport of 880 pixels gives 860 /
        // 793.7, about 1.08.
        setZoom((m_scroll->viewport()->width() - 20) / (mm / 25.4 * 96.0));
    });
    bar->addSeparator();
    actFirst = bar->addAction(QStringLiteral("İlk"), this, [this] { setPage(0); });
    actPrev = bar->addAction(QStringLiteral("Önceki"), this, [this] { setPage(m_page - 1); });
    pageBox = new QSpinBox(bar);
    pageBox->setRange(1, std::max(1, m_report.pageCount()));
    bar->addWidget(pageBox);
    pageLabel = new QLabel(bar);
    bar->addWidget(pageLabel);
    // The box counts from 1, setPage from 0.
    connect(pageBox, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    actNext = bar->addAction(QStringLiteral("Sonraki"), this, [this] { setPage(m_page + 1); });
    actLast = bar->addAction(QStringLiteral("Son"), this, [this] { setPage(m_report.pageCount() - 1); });
    bar->addSeparator();
    findEdit = new QLineEdit(bar);
    findEdit->setPlaceholderText(QStringLiteral("Bul..."));
    findEdit->setMaximumWidth(180);
    bar->addWidget(findEdit);
    connect(findEdit, &QLineEdit::returnPressed, this, [this] {
        if (!find(findEdit->text()) && !findEdit->text().isEmpty())
            ui::showMessage(QStringLiteral("Metin bulunamadı."), QStringLiteral("Bul"), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, this);
    });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_canvas->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_canvas);
    // The canvas keeps the pixel size render gives it, so a page larger than the viewport scrolls
    // instead of being squeezed.
    m_scroll->setWidgetResizable(false);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(m_scroll);
    // Has to come last: render uses the page box, label, canvas, scroll area and navigation
    // actions created above.
    render();
}

void PreviewWindow::setPage(int index)
{
    const int n = m_report.pageCount();
    if (n == 0)
        return;
    // Clamping lets the buttons pass m_page - 1 or m_page + 1 without checking the ends.
    index = std::clamp(index, 0, n - 1);
    // Asking for the page already shown costs no repaint and keeps the search highlight.
    if (index == m_page && !m_image.isNull())
        return;
    m_page = index;
    // The found item is an index into one page's items and means nothing on another page. m_found
    // stays, so repeating the search starts at the first item of the new page.
    m_foundItem = -1;
    render();
}

void PreviewWindow::setZoom(double z)
{
    // Repeated steps of 1.25 stop at 0.2 and 6.0, which also bounds the size of the page image.
    m_zoom = std::clamp(z, 0.2, 6.0);
    render();
}

bool PreviewWindow::find(const QString &text)
{
    const QString needle = ui::turkishLower(text.trimmed());
    if (needle.isEmpty())
        return false;
    const int n = m_report.pageCount();
    // continue after the current hit, page by page
    for (int step = 0; step <= n; ++step) {
        // The loop runs one step more than there are pages, so the starting page is visited again
        // at the end, this time from its first item. With three pages and page 1 current the order
        // is 1, 2, 0, 1, which also finds hits lying before the current one.
        const int page = (m_page + step) % std::max(1, n);
        const auto &items = m_report.pages()[page].items;
        // Only a repeat of the same text continues behind the last hit; a new text starts at the
        // top of the current page.
        const int from = (step == 0 && m_found == needle) ? m_foundItem + 1 : 0;
        for (int i = from; i < items.size(); ++i) {
            if (ui::turkishLower(items[i].text).contains(needle)) {
                m_found = needle;
                // Set directly, because setPage would clear the found item that render is about to
                // highlight.
                m_page = page;
                m_foundItem = i;
                render();
                return true;
            }
        }
    }
    return false;
}

void PreviewWindow::render()
{
    const int n = m_report.pageCount();
    // Without the block, setValue would emit valueChanged and lead through setPage back into
    // render.
    pageBox->blockSignals(true);
    pageBox->setRange(1, std::max(1, n));
    pageBox->setValue(m_page + 1);
    pageBox->blockSignals(false);
    pageLabel->setText(QStringLiteral(" / %1 ").arg(n));
    if (n == 0)
        return;
    const PreparedPage &pg = m_report.pages()[m_page];
    const double dpi = 96.0 * m_zoom;
    // Converts millimetres to pixels, rounding to nearest: A4 at zoom 1 becomes 794 by 1123.
    const QSize size(int(pg.size.width() / 25.4 * dpi + 0.5), int(pg.size.height() / 25.4 * dpi + 0.5));
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // Dots per metre, 3780 at 96 dpi. The image carries the zoomed resolution, so fonts set in
    // points scale with the page.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_report.paintPage(p, m_page, dpi);
    if (m_foundItem >= 0 && m_foundItem < pg.items.size()) {
        const QRectF r = pg.items[m_foundItem].rect;
        const QRectF px(r.left() / 25.4 * dpi, r.top() / 25.4 * dpi, r.width() / 25.4 * dpi, r.height() / 25.4 * dpi);
        // The fill is translucent, so the found text stays readable beneath it.
        p.fillRect(px, QColor(255, 220, 0, 90));
        p.setPen(QPen(QColor(230, 120, 0), 2));
        p.drawRect(px);
    }
    // The painter must let go of the image before it is shared with m_image and turned into a
    // pixmap.
    p.end();
    m_image = img;
    m_canvas->setPixmap(QPixmap::fromImage(img));
    m_canvas->resize(img.size());
    // Scrolling waits until the canvas has its new size, as the scroll range depends on it.
    if (m_foundItem >= 0 && m_foundItem < pg.items.size()) {
        const QRectF r = pg.items[m_foundItem].rect;
        m_scroll->ensureVisible(int(r.center().x() / 25.4 * dpi), int(r.center().y() / 25.4 * dpi));
    }
    actPrev->setEnabled(m_page > 0);
    actFirst->setEnabled(m_page > 0);
    actNext->setEnabled(m_page < n - 1);
    actLast->setEnabled(m_page < n - 1);
}

void PreviewWindow::printReport()
{
    // Printer name and copy count are set before the dialog is created, so it opens with the
    // report's own choices and the user can still change them.
    QPrinter printer(QPrinter::HighResolution);
    if (!m_report.printerName().isEmpty())
        printer.setPrinterName(m_report.printerName());
    printer.setCopyCount(m_report.copies());
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (!m_report.print(printer))
        ui::showMessage(m_report.lastError(), QStringLiteral("Yazdır"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
}

QString PreviewWindow::suggestedPath(const QString &suffix) const
{
    const QString folder = m_report.exportFolder();
    const QString name = m_report.exportName();
    if (name.isEmpty())
        return folder;
    const QString file = name + QLatin1Char('.') + suffix;
    return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

void PreviewWindow::exportPdf()
{
    // The folder may not be there yet (nothing was sent from this computer): the dialog would fall back to
    // the working folder.
    if (!m_report.exportFolder().isEmpty())
        QDir().mkpath(m_report.exportFolder());
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF Olarak Kaydet"),
                                                      suggestedPath(QStringLiteral("pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!m_report.exportPdf(path))
        ui::showMessage(m_report.lastError(), QStringLiteral("PDF"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
}

void PreviewWindow::exportText()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Metin Olarak Kaydet"),
                                                      suggestedPath(QStringLiteral("txt")),
                                                      QStringLiteral("Metin (*.txt)"));
    if (path.isEmpty())
        return;
    if (!m_report.exportText(path))
        ui::showMessage(m_report.lastError(), QStringLiteral("Metin"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
}

int Report::showPreview(QWidget *parent)
{
    if (!m_prepared)
        prepare();
    // The window lives on the stack and exec returns only when it closes, so its reference to this
    // report stays valid throughout.
    PreviewWindow w(*this, parent);
    return w.exec();
}

} // namespace report
