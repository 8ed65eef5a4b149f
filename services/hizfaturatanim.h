#pragma once

// The service definitions (TBLHIZFATTNM): their checks, save, delete and in-use count as plain functions, and the
// invoice line a definition becomes.

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/griddata.h"

#include <QString>

#include <optional>

namespace services {

struct HizFaturaTanimi
{
    qint64 id = 0; // Edit1; 0: a new definition
    QString kod;   // KOD
    QString stokCinsi; // STOKCINSI: the description, copied into the line's CINS
    QString birim; // BIRIM
};

inline constexpr int TanimKodUzunlugu = 20; // KOD
inline constexpr int TanimAciklamaUzunlugu = 50;
inline const QString TanimEksikMesaji =
    QStringLiteral("YENİ Butonuna Basarak ÜRÜN KODU VE URUN AÇIKLAMA Bilgisini Yazıniz.");
inline const QString TanimKullanimdaMesaji = QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");

// A definition's refusal before anything is written (code or description blank, a unit too long); nullopt when
// it may be saved.
std::optional<QString> tanimKontrol(const HizFaturaTanimi &t);
// Inserts or updates the definition (trimmed); a new one gets its id into `t`.
void tanimYaz(core::SaveWriter &w, HizFaturaTanimi &t);
void tanimSil(core::SaveWriter &w, qint64 id);
// The invoice lines that use the definition.
qint64 tanimKullanimi(core::TfrmDmDac &dm, qint64 id);

// Appends the line a definition gives an invoice: FATID 0, TNMID, KOD, CINS, BIRIM, quantity 1, VAT 18, no price;
// the new row.
int tanimSatiriEkle(ui::MemTable &satirlar, const HizFaturaTanimi &t);

} // namespace services
