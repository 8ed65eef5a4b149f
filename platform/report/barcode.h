#pragma once
// Barcodes drawn from zint's vector output, so they stay sharp in PDF and print.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace report {

// Symbology names of the template format: EAN13, EAN8, UPCA, CODE128, CODE39, ITF14, QR, DATAMATRIX.
bool isKnownSymbology(const QString &name);
QStringList symbologyNames();
// Draws the symbol into `rect` (device pixels); false with `error` when zint refuses the data
// (a wrong EAN-13 check digit, letters Code 128 cannot carry...).
bool drawBarcode(QPainter &p, const QRectF &rect, const QString &symbology, const QString &data,
                 bool showText, const QColor &color, QString *error = nullptr);

} // namespace report
