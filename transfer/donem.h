#pragma once
// The active period of a company database (TBLCKZPVSFDNM) and its extension by whole years.

#include "platform/db/connection.h"

#include <QDate>
#include <optional>

namespace transfer {

struct AktifDonem {
    bool bulundu = false;
    qint32 id = 0; // 0 and null dates when the database has no active period
    QDate baslama;
    QDate bitis;
};

// "select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID": the first row.
AktifDonem aktifDonemOku(db::Connection &connection);

// A period may be extended while it spans fewer days than this.
inline constexpr int kDonemSiniri = 1831;

// The end date twelve calendar months later (29 February becomes 28 February); nothing when the period
// already spans kDonemSiniri days or more, or a date is missing.
std::optional<QDate> donemArtir(const QDate &baslama, const QDate &bitis);

// Writes the dates into the period row of that id ("1.Dönem", "Aktif"), committed. Returns the rows changed:
// 0 when the database has no such row. Throws db::Error; nothing is written then.
int donemYaz(db::Connection &connection, qint32 id, const QDate &baslama, const QDate &bitis);

} // namespace transfer
