/*
 * Lets zint encode the data and lay it out as vector shapes, then paints those shapes scaled into
 * the caller's rectangle. The symbology name gives the zint number, and short EAN data is padded
 * before encoding. Encoding must come before the vector step. The painter is touched only after
 * both have succeeded, so a refused barcode leaves it as it was.
 */
#include "platform/report/barcode.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <zint.h>

#include <algorithm>

namespace report {

namespace {
// 0 stands for an unknown name. EAN13 and EAN8 share one number, so drawBarcode() has to look at
// the name again to tell them apart.
int symbologyId(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("EAN13") || n == QLatin1String("EAN8")) return BARCODE_EANX;
    if (n == QLatin1String("UPCA")) return BARCODE_UPCA;
    if (n == QLatin1String("CODE128")) return BARCODE_CODE128;
    if (n == QLatin1String("CODE39")) return BARCODE_CODE39;
    if (n == QLatin1String("ITF14")) return BARCODE_ITF14;
    if (n == QLatin1String("QR")) return BARCODE_QRCODE;
    if (n == QLatin1String("DATAMATRIX")) return BARCODE_DATAMATRIX;
    return 0;
}

// Frees the zint symbol on every way out of drawBarcode(). The vector shapes belong to the symbol,
// so it must outlive the painting.
struct Symbol
{
    zint_symbol *s = ZBarcode_Create();
    ~Symbol() { ZBarcode_Delete(s); }
};
} // namespace

bool isKnownSymbology(const QString &name)
{
    return symbologyId(name) != 0;
}

QStringList symbologyNames()
{
    // Must hold the same names as symbologyId(), or a listed name could be refused.
    return {QStringLiteral("EAN13"), QStringLiteral("EAN8"), QStringLiteral("UPCA"), QStringLiteral("CODE128"),
            QStringLiteral("CODE39"), QStringLiteral("ITF14"), QStringLiteral("QR"), QStringLiteral("DATAMATRIX")};
}

bool drawBarcode(QPainter &p, const QRectF &rect, const QString &symbology, const QString &dataIn,
                 bool showText, const QColor &color, QString *error)
{
    const int id = symbologyId(symbology);
    const QString data = dataIn.trimmed();
    if (id == 0 || data.isEmpty() || rect.width() <= 0 || rect.height() <= 0) {
        if (error)
            *error = id == 0 ? QStringLiteral("Bilinmeyen barkod türü") : QStringLiteral("Barkod verisi boş");
        return false;
    }
    const QString n = symbology.trimmed().toUpper();
    QString payload = data;
    // Only pure digits are padded, to the length without check digit, which zint then adds:
    // "12345" becomes "000000012345" for EAN13. With 12 or 13 digits the data goes through
    // unchanged.
    const bool digits = std::all_of(data.begin(), data.end(), [](QChar c) { return c.isDigit(); });
    // zint reads the length to choose between EAN-8 and EAN-13: keep the symbology the template asks for
    if (n == QLatin1String("EAN13") && digits && data.size() < 12)
        payload = data.rightJustified(12, u'0');
    if (n == QLatin1String("EAN8")) {
        // Longer data would make zint draw an EAN-13 instead. Up to 6 digits are filled to 7, so
        // "123" becomes "0000123", and 8 digits already include the check digit.
        if (data.size() > 8) {
            if (error)
                *error = QStringLiteral("EAN-8 en çok 8 hane olur");
            return false;
        }
        if (digits && data.size() < 7)
            payload = data.rightJustified(7, u'0');
    }
    Symbol sym;
    sym.s->symbology = id;
    sym.s->show_hrt = showText ? 1 : 0;
    sym.s->input_mode = UNICODE_MODE;
    const QByteArray utf8 = payload.toUtf8();
    const int rc = ZBarcode_Encode(sym.s, reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size());
    // Lower non-zero codes are warnings, and the symbol is still drawn.
    if (rc >= ZINT_ERROR) {
        if (error)
            *error = QString::fromLatin1(sym.s->errtxt);
        return false;
    }
    if (ZBarcode_Buffer_Vector(sym.s, 0) >= ZINT_ERROR || !sym.s->vector) {
        if (error)
            *error = QString::fromLatin1(sym.s->errtxt);
        return false;
    }
    const zint_vector *v = sym.s->vector;
    if (v->width <= 0 || v->height <= 0)
        return false;
    double sx = rect.width() / v->width;
    double sy = rect.height() / v->height;
    const bool square = id == BARCODE_QRCODE || id == BARCODE_DATAMATRIX;
    double ox = rect.left(), oy = rect.top();
    // Linear codes may stretch differently in each direction, but matrix codes need square
    // modules. A 50 by 50 symbol in a 200 by 100 rectangle gets scales 4 and 2, uses 2 for both,
    // and is centred with 50 free on each side.
    if (square) {
        const double s = std::min(sx, sy);
        sx = sy = s;
        ox += (rect.width() - v->width * s) / 2;
        oy += (rect.height() - v->height * s) / 2;
    }
    p.save();
    // Smoothing would turn bar edges grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor fg = color.isValid() ? color : QColor(Qt::black);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        const QColor c = r->colour == 8 ? QColor(Qt::white) : fg;
        p.fillRect(QRectF(ox + r->x * sx, oy + r->y * sy, r->width * sx, r->height * sy), c);
    }
    for (const zint_vector_circle *c = v->circles; c; c = c->next) {
        p.setPen(Qt::NoPen);
        p.setBrush(c->colour ? QColor(Qt::white) : fg);
        const double d = c->diameter * sx;
        p.drawEllipse(QPointF(ox + c->x * sx, oy + c->y * sy), d / 2, d / 2);
    }
    // The circle loop switches the pen off, and text needs one.
    p.setPen(fg);
    for (const zint_vector_string *s = v->strings; s; s = s->next) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // A tiny symbol could round to 0, which is no valid pixel size.
        f.setPixelSize(std::max(1, int(s->fsize * std::min(sx, sy) * 0.9)));
        p.setFont(f);
        const QString txt = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        const double x = ox + s->x * sx, y = oy + s->y * sy;
        // The box grows to the measured text, so a font wider than zint expected is not squeezed;
        // x is its centre, left or right edge according to halign.
        const double w = std::max<double>(s->width * sx, p.fontMetrics().horizontalAdvance(txt));
        QRectF tr(x - w / 2, y - f.pixelSize(), w, f.pixelSize() * 1.2);
        int flags = Qt::AlignHCenter;
        if (s->halign == 1) { tr.moveLeft(x); flags = Qt::AlignLeft; }
        else if (s->halign == 2) { tr.moveRight(x); flags = Qt::AlignRight; }
        p.drawText(tr, flags | Qt::AlignBottom, txt);
    }
    p.restore();
    return true;
}

} // namespace report
