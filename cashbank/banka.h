#pragma once

// The bank accounts (TBLBNKHESAPKAYIT), their ledger TBLBNKHESAPHAR (its kinds: database/ledgers/banka.h) and the
// bank branches of cheques (TBLBANKAKAYIT): the named queries over them, the shared bank-account lookup rows,
// the seven kinds of the bank entry with what each shows and writes, and the balance rule.

#include "database/src/runningstatement.h"
#include "platform/decimal/decimal.h"
#include "database/ledgers/banka.h"

#include <QString>

namespace core {
class TfrmDmDac;
}

namespace ui {
class LookupModel;
}

namespace cashbank {

namespace Sorgu {
inline const QString QryHesapLookup = QStringLiteral("QryHesapLookup");
inline const QString QryHesapListe = QStringLiteral("QryHesapListe");
inline const QString QryHesapListeKart = QStringLiteral("QryHesapListeKart");
inline const QString QryHesapListeBul = QStringLiteral("QryHesapListeBul");
inline const QString QryHesapEkstre = QStringLiteral("QryHesapEkstre");
inline const QString QryHesapEkstreSonra = QStringLiteral("QryHesapEkstreSonra");
inline const QString QryHesapEkstreSatir = QStringLiteral("QryHesapEkstreSatir");
inline const QString QryHesapBAB = QStringLiteral("QryHesapBAB");
inline const QString QryHesapHarBul = QStringLiteral("QryHesapHarBul");
inline const QString QryHesapHarModBul = QStringLiteral("QryHesapHarModBul");
inline const QString QryBankalar = QStringLiteral("QryBankalar");
} // namespace Sorgu

namespace Sql {
extern const QString QryHesapLookup;
// One row per account and currency it has movements in (an account without any: one row, empty currency).
extern const QString QryHesapListe;
// The same for the account :HID.
extern const QString QryHesapListeKart;
// :HID
extern const QString QryHesapListeBul;
// :HID, :DV. KALAN: the balance before the row in the order TARIH, ID; KALANDRM: after it.
extern const QString QryHesapEkstre;
// The rows after (:SONTARIH, :SONID), balances carried on from :DEVIR (TAM_BAKIYE of the row there).
extern const QString QryHesapEkstreSonra;
// The row :SATIRID of the same statement, its balances as for that row alone (TAM_BAKIYE: its amount).
extern const QString QryHesapEkstreSatir;
// Its parts (the block is built from them).
database::RunningStatement hesapEkstre();
// :HID; one row per currency of the account; beside the shown sums their exact TAM_GIRIS, TAM_CIKIS and the
// rows' ADET.
extern const QString QryHesapBAB;
// :HHID, with the account's name and IBAN and the current account's code and title.
extern const QString QryHesapHarBul;
// :MID, :MAD: the rows a document posted under its link.
extern const QString QryHesapHarModBul;
extern const QString QryBankalar;
} // namespace Sql

void bankaSorgulariniKaydet();

// The rows of QryHesapLookup shared by every bank-account box; reopened after each card save and delete.
ui::LookupModel *hesapLookupModel();
void hesapLookupYenile();
// After a card save or delete: the lookup rows and the default account (VarsayilanHesapID).
void hesapKartiYazildi();

// Balance rule of a bank account in one currency: sum ALACAK - sum BORC; "Artı" above 0, "Eksi" below.
QString bakiyeDurumu(decimal::Decimal bakiye);

// The seven kinds of the bank entry: caption, amount label, toolbar title, size, name list.
struct HesapIslemTuru
{
    QString kod;
    QString baslik;
    QString tutarEtiketi;
    QString fisAdi;
    int yukseklik = 410;
    int genislik = 560;
    bool gelirAdlari = false; // income names; false: expense names ("HA" has none)
    const ledgers::banka::HareketTuru &tur() const;
    // The opening balance: its side is chosen, it has no name, document number or note.
    bool acilis() const;
    // GEH, GIH, KKT, KKO: an account and its posting (the bank table's account posting name).
    bool cari() const;
};
// nullptr for any other code.
const HesapIslemTuru *hesapIslemTuru(const QString &kod);

// A bank entry's row: the side it fills and its direction, for HA by the option chosen.
struct HesapSatiri
{
    ledgers::banka::Taraf taraf = ledgers::banka::Taraf::Alacak;
    QString gcKod;
};
HesapSatiri hesapSatiri(const QString &kod, bool toplamGiris);

} // namespace cashbank
