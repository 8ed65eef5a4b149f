/*
 * Lays the grid's shown rows out on pages, for a printer handed in, a preview dialog or a PDF
 * file. printPreview() and printToPdf() each set up an A4 landscape printer and go through
 * print(), which calls tumunuIste() on the view before paintGrid() counts its rows. The layout
 * runs on one vertical position that the header and the rows move down, and that goes back to zero
 * on a new page.
 */
#include "platform/ui/grid/datagrid.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ui {

namespace {

// Paints the shown rows of a view on the printer's pages: title, column captions on every page, the rows, and
// the footer summaries after the last row. Column widths keep their proportions across the page width.
void paintGrid(const GridView &view, QPrinter *printer, const QString &title)
{
    QPainter p;
    if (!p.begin(printer))
        return;
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const double W = page.width(), H = page.height();
    // Indexes of the printed columns in display order. Hidden ones, buttons and columns without a
    // caption take no place on the paper.
    std::vector<int> cols;
    double total = 0;
    for (int c : view.columnOrder())
        if (view.column(c).visible && !view.column(c).caption.isEmpty() && view.column(c).kind != ColumnKind::Button) {
            cols.push_back(c);
            total += std::max(view.column(c).width, 20);
        }
    if (cols.empty() || total <= 0) {
        p.end();
        return;
    }
    // Widths of 100, 10 and 80 count as 100, 20 and 80; on a page 1000 wide the scale is 5 and the
    // columns take 500, 100 and 400. The floor of 20 must be the same wherever a width is used, or
    // the columns no longer fill the page exactly.
    const double scale = W / total;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    p.setFont(font);
    // Measured through the painter after its font is set, so the height is in the printer's own
    // pixels.
    const double rowH = p.fontMetrics().height() * 1.5;
    QFont bold = font;
    bold.setBold(true);
    QFont big = font;
    big.setPointSizeF(12);
    big.setBold(true);

    auto colX = [&](size_t i) {
        double x = 0;
        for (size_t k = 0; k < i; ++k)
            x += std::max(view.column(cols[k]).width, 20) * scale;
        return x;
    };
    int pageNo = 1;
    auto drawHeader = [&](double &y) {
        // The title stands on the first page only; later pages begin with the captions.
        if (pageNo == 1 && !title.isEmpty()) {
            p.setFont(big);
            p.drawText(QRectF(0, y, W, rowH * 1.5), Qt::AlignLeft | Qt::AlignVCenter, title);
            y += rowH * 1.7;
        }
        p.setFont(bold);
        for (size_t i = 0; i < cols.size(); ++i) {
            const QRectF r(colX(i), y, std::max(view.column(cols[i]).width, 20) * scale, rowH);
            p.fillRect(r, QColor(225, 225, 225));
            p.drawRect(r);
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine, view.column(cols[i]).caption);
        }
        y += rowH;
        p.setFont(font);
    };
    auto drawFooterLine = [&](double y) {
        p.setFont(font);
        p.drawText(QRectF(0, H - rowH, W, rowH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Sayfa %1").arg(pageNo));
        (void)y;
    };
    double y = 0;
    drawHeader(y);
    const int n = view.rowCount();
    for (int r = 0; r < n; ++r) {
        // Two row heights stay free below a row: one for the summaries, which follow the last row
        // without a page check of their own, and one for the page number at the bottom.
        if (y + rowH > H - rowH * 2) {
            drawFooterLine(y);
            printer->newPage();
            ++pageNo;
            y = 0;
            drawHeader(y);
        }
        for (size_t i = 0; i < cols.size(); ++i) {
            const GridColumn &col = view.column(cols[i]);
            const QRectF cell(colX(i), y, std::max(col.width, 20) * scale, rowH);
            p.setPen(QColor(200, 200, 200));
            p.drawRect(cell);
            p.setPen(Qt::black);
            QString text = view.displayText(r, cols[i]);
            // The view gives no text for a check column, so the tick comes from the raw value.
            if (col.kind == ColumnKind::Check)
                text = view.value(r, cols[i]) == col.checkedValue ? QStringLiteral("✓") : QString();
            p.drawText(cell.adjusted(3, 0, -3, 0), int(view.alignmentOf(cols[i]) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(text, Qt::ElideRight, int(cell.width() - 6)));
        }
        y += rowH;
    }
    if (!view.summaries().empty()) {
        p.setFont(bold);
        for (int s = 0; s < int(view.summaries().size()); ++s) {
            const int c = view.columnIndex(view.summaries()[s].column);
            // A summary of a column that is not printed, or that the view does not know (-1), is
            // left out.
            const auto it = std::find(cols.begin(), cols.end(), c);
            if (it == cols.end())
                continue;
            const size_t i = size_t(it - cols.begin());
            const QRectF cell(colX(i), y, std::max(view.column(c).width, 20) * scale, rowH);
            p.drawText(cell.adjusted(3, 0, -3, 0), int(view.alignmentOf(c) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                       view.summaryText(s));
        }
    }
    drawFooterLine(y);
    p.end();
}

} // namespace

void DataGrid::print(QPrinter *printer, const QString &title) const
{
    view_->tumunuIste();
    paintGrid(*view_, printer, title);
}

void DataGrid::printPreview(const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dlg(&printer, this);
    dlg.setWindowTitle(title.isEmpty() ? QStringLiteral("Baskı Önizleme") : title);
    // The dialog asks for its pages again when the page setup changes, so print() may run several
    // times.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this, title](QPrinter *pr) { print(pr, title); });
    dlg.exec();
}

bool DataGrid::printToPdf(const QString &path, const QString &title) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    print(&printer, title);
    return QFileInfo::exists(path);
}

} // namespace ui
