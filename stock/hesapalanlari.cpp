/*
 * Adds calculated columns to stock result sets that have already been read: quantity left, value
 * of the stock left, and profit. The first functions hold the formulas for one row; the CalcFields
 * functions name the source columns and run those formulas over all rows through appendCalculated.
 * Each of them appends the values first and declares the columns afterwards, and the two must
 * follow the same order.
 */
#include "stock/hesapalanlari.h"

#include "core/uDmDac.h"

#include <QStringList>
#include <QVector>

namespace stock {

double QryStokGCTopKalan(const db::Value &topGiris, const db::Value &topCikis)
{
    // Subtracted as decimals and turned into a double only at the end, so the subtraction itself
    // adds no binary rounding error.
    return (core::paraOku(topGiris) - core::paraOku(topCikis)).toDouble();
}

decimal::Decimal QryStokKarZararGnlKalanMalTutar(const db::Value &kalan, const db::Value &ortAlisFiyat)
{
    return decimal::Decimal::mul(core::paraOku(kalan), core::paraOku(ortAlisFiyat), decimal::Rounding::HalfEven);
}

decimal::Decimal QryStokKarZararGnlKarZarar(const db::Value &netSatis, const db::Value &ortSatisFiyat,
                                         const db::Value &ortAlisFiyat)
{
    const decimal::Decimal n = core::paraOku(netSatis);
    // Sales value less cost of the same quantity: 10 sold at an average of 12 and bought at 9 give
    // 120 - 90 = 30.
    return decimal::Decimal::mulSub(n, core::paraOku(ortSatisFiyat), n, core::paraOku(ortAlisFiyat),
                                  decimal::Rounding::HalfEven);
}

decimal::Decimal QryStokKarZararAyOrtalamaKar(const db::Value &netSatis, const db::Value &ortSatisFiyatAy,
                                           const db::Value &ortAlisFiyatAy, const db::Value &ortAlisFiyatGnl)
{
    const decimal::Decimal n = core::paraOku(netSatis);
    const decimal::Decimal alisAy = core::paraOku(ortAlisFiyatAy);
    // A month without a purchase average uses the general one; with a cost of 0 the whole sales
    // value would show as profit. For 5 sold at 20, month 0 and general 14, the result is 100 - 70
    // = 30.
    const decimal::Decimal alis = alisAy.isZero() ? core::paraOku(ortAlisFiyatGnl) : alisAy;
    return decimal::Decimal::mulSub(n, core::paraOku(ortSatisFiyatAy), n, alis, decimal::Rounding::HalfEven);
}

namespace {

db::Value asDecimal(decimal::Decimal c)
{
    // Keeps the raw number and sets its scale to the one the new columns declare; nothing is
    // rescaled.
    return decimal::Decimal{c.raw(), decimal::Decimal::MoneyScale};
}

void addColumn(db::RowSet &rows, const QString &name, db::Value::Type type, int scale)
{
    db::Column c;
    c.name = name;
    c.valueType = type;
    c.scale = scale;
    rows.m_columns.append(c);
}

template <typename F> void appendCalculated(db::RowSet &rows, const QStringList &sources, F &&calc)
{
    QVector<int> idx;
    // The order of `sources` is the order of `in`, so the indexes used in each lambda depend on
    // it.
    for (const QString &s : sources)
        idx.append(db::columnIndex(rows.m_columns, s, true));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<db::Value> row = rows.row(r);
        row.resize(rows.columnCount()); // the calculated values go after the columns named so far
        QVector<db::Value> in;
        in.reserve(idx.size());
        for (int i : idx)
            in.append(row.at(i));
        calc(in, row);
        rows.setRow(r, row);
    }
}

} // namespace

void QryStokGCTopCalcFields(db::RowSet &rows)
{
    appendCalculated(rows, {QStringLiteral("TOPGIRIS"), QStringLiteral("TOPCIKIS")},
                     [](const QVector<db::Value> &in, QVector<db::Value> &row) {
                         row.append(QryStokGCTopKalan(in[0], in[1]));
                     });
    // Declared after the values: an earlier declaration would make resize leave a cell for it, and
    // the value would land one place too far right.
    addColumn(rows, QStringLiteral("Kalan"), db::Value::Type::Double, 0);
}

void QryStokKarZararGnlCalcFields(db::RowSet &rows)
{
    appendCalculated(rows,
                     {QStringLiteral("KALAN"), QStringLiteral("ORTALISFIYAT"), QStringLiteral("NETSATIS"),
                      QStringLiteral("ORTSATISFIYAT")},
                     [](const QVector<db::Value> &in, QVector<db::Value> &row) {
                         // The average purchase price, in[1], serves both formulas.
                         row.append(asDecimal(QryStokKarZararGnlKalanMalTutar(in[0], in[1])));
                         row.append(asDecimal(QryStokKarZararGnlKarZarar(in[2], in[3], in[1])));
                     });
    addColumn(rows, QStringLiteral("KalanMalTutar"), db::Value::Type::Decimal, decimal::Decimal::MoneyScale);
    addColumn(rows, QStringLiteral("KarZarar"), db::Value::Type::Decimal, decimal::Decimal::MoneyScale);
}

void QryStokKarZararAyCalcFields(db::RowSet &rows)
{
    appendCalculated(rows,
                     {QStringLiteral("NETSATIS"), QStringLiteral("ORTSATISFIYATAY"),
                      QStringLiteral("ORTALISFIYATAY"), QStringLiteral("ORTALISFIYATGNL")},
                     [](const QVector<db::Value> &in, QVector<db::Value> &row) {
                         row.append(asDecimal(QryStokKarZararAyOrtalamaKar(in[0], in[1], in[2], in[3])));
                     });
    addColumn(rows, QStringLiteral("OrtalamaKar"), db::Value::Type::Decimal, decimal::Decimal::MoneyScale);
}

} // namespace stock
