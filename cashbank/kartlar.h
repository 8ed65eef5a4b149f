#pragma once

// The cash box card TBLKASAKAYIT, the bank account card TBLBNKHESAPKAYIT and the bank card TBLBANKAKAYIT:
// the values a card form writes and the writes themselves, as plain functions the forms run through
// core::saveRecord / deleteRecord and the tests call without a window.

#include "platform/decimal/decimal.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace core {
class SaveWriter;
class TfrmDmDac;
enum class SaveOutcome;
} // namespace core

namespace cashbank {

// The refusals of a card delete while the card has movements.
inline const QString KasaHareketliMesaji = QStringLiteral("Hareketi olan KASA KAYDI silinemez");
inline const QString HesapHareketliMesaji = QStringLiteral("Hareketi olan HESAP KAYDI silinemez");

struct KasaKarti
{
    qint64 id = 0;    // 0: a new card
    QString kasaKodu; // drawn from the series for a new card
    QString kasaAdi, aciklama;
    QString kayitDurum; // "Varsayılan", "Diğer" or empty
};

// Writes the card; a new one gets its KASAKOD and its id here. A default box makes every other box "Diğer".
void kasaKartiYaz(core::SaveWriter &w, KasaKarti &k);
// Deletes the card; one with movements (also written meanwhile by another station) is refused with
// KasaHareketliMesaji (core::SaveConflict).
void kasaKartiSil(core::SaveWriter &w, qint64 kasaId);
qint64 kasaHareketSayisi(core::TfrmDmDac &dm, qint64 kasaId);

struct BnkHesapKarti
{
    qint64 id = 0;
    QString hesapKodu; // drawn anew on every save, an edit as well
    QString bankaAdi, ibanNo, hesapNo, swiftKodu;
    decimal::Decimal kesOran; // card commission, percent
    QString kayitDurum;
};

// Writes the card with a fresh HSPKOD; a new one gets its id here. A default account makes every other "Diğer".
void bnkHesapKartiYaz(core::SaveWriter &w, BnkHesapKarti &k);
// Deletes the card; one with movements is refused with HesapHareketliMesaji (core::SaveConflict).
void bnkHesapKartiSil(core::SaveWriter &w, qint64 hesapId);
qint64 bnkHesapHareketSayisi(core::TfrmDmDac &dm, qint64 hesapId);

struct BankaKarti
{
    qint64 id = 0;
    QString bankaKodu; // drawn from the series for a new card
    QString bankaAdi, subeAdi, subeKodu, telefon, musSorumlu, sorumluCepTel;
};

void bankaKartiYaz(core::SaveWriter &w, BankaKarti &k);
void bankaKartiSil(core::SaveWriter &w, qint64 bankaId);

// The delete of a cash box or bank account card from its form. While the user may delete, a card with
// movements is refused with `hareketliMesaji` under `baslik` before anything is asked (a database error is shown
// instead); then the protocol's delete asks `soru` and runs `sil`, which counts again under the lock. Refused
// when stopped before the protocol.
struct HareketliKartSilme
{
    QWidget *form = nullptr;
    QLineEdit *idEdit = nullptr;
    QString tablo, baslik, soru, hareketliMesaji;
    qint64 (*hareketSayisi)(core::TfrmDmDac &, qint64) = nullptr;
    void (*sil)(core::SaveWriter &, qint64) = nullptr;
};
core::SaveOutcome hareketliKartiSil(const HareketliKartSilme &k);

} // namespace cashbank
