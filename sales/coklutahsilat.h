#pragma once

// Split payment of one retail slip: its amounts over several cash boxes, bank accounts and current accounts
// (the dialog's three tables vtFisKasaHrkt, vtFisHesapHrkt, vtFisCariHrkt), the sums the dialog shows, the checks
// of an added row and of the save, and the save of a new slip with one posting per row as one save of the
// protocol. A stored slip's rows are read back for showing.

#include "sales/perakendeislem.h"

#include <QString>

#include <optional>
#include <vector>

namespace sales {

// One row of a table: the box, bank account or account and the amount typed (four decimals).
struct TahsilatSatiri
{
    qint64 id = 0;
    decimal::Decimal tutar;
};

enum class TahsilatTablosu { Kasa, Hesap, Cari };

struct CokluTahsilat
{
    decimal::Decimal fisTutari; // "Fiş Tutarı": the screen's txtNetTutar
    std::vector<TahsilatSatiri> kasa, hesap, cari;
    // The row focused in each grid; the header names its box, bank account or account. -1: the last row.
    int kasaSecili = -1, hesapSecili = -1, cariSecili = -1;
    // What the three pickers show at the time of saving, for FIRMAADI.
    QString kasaAdi, bankaHesap, unvan;

    std::vector<TahsilatSatiri> &tablo(TahsilatTablosu t);
    const std::vector<TahsilatSatiri> &tablo(TahsilatTablosu t) const;
};

// A table's amount total, exact.
decimal::Decimal tabloToplami(const std::vector<TahsilatSatiri> &satirlar);
// "Tahsilat": each table's total at two decimals (ties to even), added.
decimal::Decimal tahsilatToplami(const CokluTahsilat &t);
// "Kalan": Fiş Tutarı at cents less Tahsilat. The net can carry sub-cent digits of a slip discount while the
// amounts paid are in cents; what is left is compared at cent precision.
decimal::Decimal kalanTutar(const CokluTahsilat &t);

inline const QString KalanMesaji = QStringLiteral("Kalan sıfırdan büyük yada küçük olamaz ");
inline const QString TutarMesaji = QStringLiteral("Tutar sıfırdan büyük olmalıdır.");
inline const QString KayitliFisMesaji =
    QStringLiteral("Kaydedilmiş bir fişin ödemesi Çoklu Tahsilat ile değiştirilemez. Çoklu Tahsilat yeni bir fiş "
                   "için kullanılır.");

// The refusal of "Ekle": no box, bank account or account chosen (focus to the picker), or an amount of 0 or
// below (focus to the amount box).
struct TahsilatRed
{
    enum class Odak { Secici, Tutar };
    QString mesaj;
    Odak odak = Odak::Secici;
};
std::optional<TahsilatRed> satirKontrol(TahsilatTablosu tablo, qint64 id, decimal::Decimal tutar);

// The save's own check after the date and period: "Kalan" not 0 at cents; nullopt when it may go on.
std::optional<PerakendeRed> cokluKontrol(const CokluTahsilat &t);

// The cards a split save locks and names: every box, bank account and account of the rows and each item, once.
QList<core::CardRef> cokluKartlari(const CokluTahsilat &t, const ui::MemTable &satirlar);

// The writes of a new slip: header and lines as the slip's own save writes them with the focused rows' targets and
// the three pickers' texts as FIRMAADI, then one posting per row, cash rows, bank rows and account rows in that
// order and each table's order, under consecutive codes; each bank row at its own bank account's commission rate,
// read here (under the save's locks). A new slip gets its id and code into `f`.
void cokluYaz(core::SaveWriter &w, PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &satirlar);

// The save through core::saveRecord. A stored slip is refused with KayitliFisMesaji before anything is read or
// written. Anything but Done leaves `f` with the id and code it had.
core::SaveOutcome cokluKaydet(PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &satirlar,
                              const PerakendeEkrani &ekran = {});

// The stored rows of slip `id` (QryKasaHarModBul, QryHesapHarModBul with "PerakendeTh", QryCariHarModBul with
// "Perakende"), amounts as stored: bank rows after commission.
void cokluSatirlariOku(core::TfrmDmDac &dm, qint64 id, CokluTahsilat &t);

} // namespace sales
