/*
 * Converts between a document's line table, with its loosely typed cells, and the database values
 * of a save. Reading goes through bosHucre first, so that an empty cell can be told from a typed
 * 0; amounts then become decimals at the money scale. baslikYaz writes the header and gives back
 * its ID, and satirlariDoldur goes the other way, from stored rows to the table.
 */
#include "stock/belgeyazim.h"

#include "core/session.h"

#include <QStringList>

namespace stock {

using decimal::Decimal;

db::Value para(Decimal c)
{
    // The raw integer is kept and only its scale is set, without rounding, so `c` must already
    // have the money scale's number of decimals.
    return Decimal{c.raw(), Decimal::MoneyScale};
}

db::Value paraDegeri(double d)
{
    return para(Decimal::fromDouble(d, decimal::Rounding::HalfEven));
}

bool bosHucre(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

Decimal dortHaneOku(const QVariant &v)
{
    if (bosHucre(v))
        return {};
    return Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven);
}

QString hucreMetni(const ui::MemTable &t, int satir, const char *alan)
{
    return t.value(satir, QString::fromLatin1(alan)).toString().trimmed();
}

db::Value hucreSayisi(const ui::MemTable &t, int satir, const char *alan)
{
    const QVariant v = t.value(satir, QString::fromLatin1(alan));
    if (bosHucre(v))
        return {};
    return v.toDouble();
}

db::Value hucreDortHane(const ui::MemTable &t, int satir, const char *alan, bool bosNull)
{
    const QVariant v = t.value(satir, QString::fromLatin1(alan));
    if (bosHucre(v))
        return bosNull ? db::Value() : para(Decimal());
    return para(dortHaneOku(v));
}

qint64 baslikYaz(core::SaveWriter &w, const QString &tablo, qint64 id, const QString &kolonlar, core::Params p)
{
    const core::Session &s = core::session();
    // The names go into the SQL as they stand and double as parameter names, so `p` needs a value
    // for each: "A,B" gives VALUES (:A,:B,...) on insert and A=:A,B=:B on update.
    const QStringList k = kolonlar.split(QLatin1Char(','));
    if (id == 0) {
        QStringList degerler;
        for (const QString &c : k)
            degerler << QLatin1Char(':') + c;
        p.emplace_back(QStringLiteral("SAVEUSER"), s.KullaniciAdi);
        p.emplace_back(QStringLiteral("SAVEDATE"), core::auditTime());
        return w.insertLarge(tablo,
                             QStringLiteral("INSERT INTO %1 (%2,SAVEUSER,SAVEDATE) VALUES (%3,:SAVEUSER,:SAVEDATE) "
                                            "RETURNING ID")
                                 .arg(tablo, kolonlar, degerler.join(QLatin1Char(','))),
                             p);
    }
    QStringList atamalar;
    for (const QString &c : k)
        atamalar << c + QStringLiteral("=:") + c;
    p.emplace_back(QStringLiteral("EDITUSER"), s.KullaniciAdi);
    p.emplace_back(QStringLiteral("EDITDATE"), core::auditTime());
    p.emplace_back(QStringLiteral("BASLIKID"), id);
    w.updateRecord(tablo,
                   QStringLiteral("UPDATE %1 SET %2,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE WHERE ID=:BASLIKID")
                       .arg(tablo, atamalar.join(QLatin1Char(','))),
                   p);
    return id;
}

void satirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har, const QHash<QString, QString> &kolonAdlari)
{
    satirlar.clear();
    for (int r = 0; r < har.rowCount(); ++r) {
        const int satir = satirlar.appendRow();
        for (int f = 0; f < satirlar.fieldCount(); ++f) {
            const ui::MemTable::Field &alan = satirlar.field(f);
            const int c = har.indexOf(kolonAdlari.value(alan.name, alan.name));
            // Calculated fields are skipped even when the row set has a column of that name; a
            // field with no stored column keeps what appendRow gave it.
            if (alan.calc || c < 0)
                continue;
            const db::Value v = har.value(r, c);
            if (!v.isNull())
                satirlar.setValue(satir, f, v.toVariant());
        }
    }
}

} // namespace stock
