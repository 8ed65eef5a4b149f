#pragma once

// The retail day-end totals: the sales of the retail slips (sales "PS" and returns "PI") per day, warehouse,
// item, currency and line price with the purchase cost of the net quantity and the profit (QryPerSatis), the
// total slip discount of the range, the figures of the window's toolbar, and the four queries of the day-end
// print of one day. Every sum is taken over four-decimal values, so the cent figures cut off only real
// fractions of a cent. Reads only.

#include "core/uDmDac.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

namespace sales {

namespace GunSonuSorgu {
// The list over a range (:Tarih1, :Tarih2, both days included) and over every date.
inline const QString QryPerSatis = QStringLiteral("QryPerSatis");
inline const QString QryPerSatisTum = QStringLiteral("QryPerSatisTum");
// The total slip discount of a range and of every date: one row, TOPLAMINDIRIM.
inline const QString QryGunSonuIndirimAralik = QStringLiteral("QryGunSonuIndirimAralik");
inline const QString QryGunSonuIndirimTum = QStringLiteral("QryGunSonuIndirimTum");
// The print's four queries of one day (:TRH).
inline const QString QryPerFisGunSonu = QStringLiteral("QryPerFisGunSonu");
inline const QString QryGunSonuIndirim = QStringLiteral("QryGunSonuIndirim");
inline const QString QryGunSonKasa = QStringLiteral("QryGunSonKasa");
inline const QString QryGunSonPos = QStringLiteral("QryGunSonPos");
} // namespace GunSonuSorgu

namespace GunSonuSql {
// The lines of the range are summed per day, warehouse, item, currency and price first; the card and the
// price row in force of the line's currency (the oldest, when several are) are joined to those rows after,
// so an item with a price row per currency is counted once and a DOLAR sale gets its DOLAR cost.
QString perSatis(bool aralik);
QString indirim(bool aralik);
QString perFisGunSonu();
QString gunSonuIndirim();
QString gunSonKasa();
QString gunSonPos();
} // namespace GunSonuSql

void gunSonuSorgulariniKaydet();

// The window's range: both dates, or none (every date). One date alone is no range.
struct GunSonuAraligi
{
    QDate bas, bit;
    bool tumu() const { return !bas.isValid() && !bit.isValid(); }
    bool eksik() const { return bas.isValid() != bit.isValid(); }
};

// QryPerSatis over the range (every date when it has none).
db::RowSet perSatisOku(core::TfrmDmDac &dm, const GunSonuAraligi &aralik);
// The slip discounts of every retail slip (sales and returns alike) in the range; 0 without any.
decimal::Decimal toplamIndirimOku(core::TfrmDmDac &dm, const GunSonuAraligi &aralik);

// The toolbar: "Satış Tutarı" is the sales amount less the returned amount, "Net Kalan" that less the discount.
struct GunSonuRakamlari
{
    decimal::Decimal satisTutari, indirim, netKalan;
};
GunSonuRakamlari gunSonuRakamlari(const decimal::Decimal &satis, const decimal::Decimal &iade,
                                  const decimal::Decimal &indirim);
// The same from the rows of QryPerSatis (their SATISTUTAR and SATISIADETUTAR summed).
GunSonuRakamlari gunSonuRakamlari(const db::RowSet &satirlar, const decimal::Decimal &indirim);
// An amount as the toolbar and the print's "NetKalan" show it (",0.00;-,0.00").
QString gunSonuTutarMetni(const decimal::Decimal &tutar);

// The rows of the day-end print of one day.
struct GunSonuRaporu
{
    db::RowSet sirket, satislar, indirim, kasa, pos;
};
GunSonuRaporu gunSonuRaporuOku(core::TfrmDmDac &dm, const QDate &gun);

} // namespace sales
