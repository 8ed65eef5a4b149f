#pragma once

// The named queries of the cheque and note lists: per table the received instruments, the own ones, the slip
// headers and all instruments, with the display texts of origin, location, state and slip kind.

#include <QString>

namespace cheques {

namespace Sorgu {
inline const QString QryCekMusteriList = QStringLiteral("QryCekMusteriList");
inline const QString QryCekSirketList = QStringLiteral("QryCekSirketList");
inline const QString QryCekBordroList = QStringLiteral("QryCekBordroList");
inline const QString QryCekListeTum = QStringLiteral("QryCekListeTum");
inline const QString QrySenetMusList = QStringLiteral("QrySenetMusList");
inline const QString QrySntSirketList = QStringLiteral("QrySntSirketList");
inline const QString QrySntBordroList = QStringLiteral("QrySntBordroList");
inline const QString QrySenetListeTum = QStringLiteral("QrySenetListeTum");
} // namespace Sorgu

// Which rows of one table a list query reads.
enum class ListeTuru { Musteri, Sirket, Bordro, Tum };

// The SQL of the list of `senet` (notes, else cheques) of that kind; `tekKayit` restricts it to the instrument
// :IDC (the refresh of one row after an operation; not for slips).
QString listeSql(bool senet, ListeTuru tur, bool tekKayit = false);
// The named query's name.
const QString &listeSorgusu(bool senet, ListeTuru tur);

// Registers the eight queries (and their one-row forms) with the data module's catalogue.
void listeSorgulariniKaydet();

} // namespace cheques
