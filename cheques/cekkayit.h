#pragma once

// The single entry of a cheque or note: the four kinds (customer's and own cheque, customer's and own note) as
// one table of what differs between them, the instrument as a save writes it, and the writes of a save and a
// delete with the entry posting in the account ledger, apart from the entry forms.

#include "core/saveprotocol.h"
#include "database/ledgers/cek.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace cheques {

enum class KayitTuru { MusteriCek, SirketCek, MusteriSenet, SirketSenet };

// What one kind of single entry is: its form, table, columns, posting and texts.
struct KayitFarki
{
    KayitTuru tur;
    QString formAdi;   // frmCekMusteriKayit ...
    QString baslik;    // the form's caption
    QString tablo;     // TBLCEKKAYIT / TBLSENETKAYIT
    QString kodKolon;  // CEKKOD / SENETKOD
    QString noKolon;   // CEKNO / SENETNO
    QString yerKolon;  // CEKINYERI / SENETYERI
    QString durumKolon; // CEKINDURUMU / SENEDINDRM
    bool senet = false;
    bool musteri = false; // received from the account: TIPI "M", ALCARI...; own: TIPI "K", VERCARI...
    QString tipi;         // "M" / "K"
    QString ilkYer;       // the starting location: "P" / "C"
    QString ilkDurum;     // "B"
    QString cariKolon() const { return musteri ? QStringLiteral("ALCARIID") : QStringLiteral("VERCARIID"); }
    QString tarihKolon() const { return musteri ? QStringLiteral("ALCARITARIH") : QStringLiteral("VERCARITARIH"); }
    QString saatKolon() const { return musteri ? QStringLiteral("ALCARISAAT") : QStringLiteral("VERCARISAAT"); }
    QString kendiBorclu;  // own: "KENDİ ÇEKİMİZ" / "KENDİ SENEDİMİZ"; customer's: empty (the box)
    // The entry posting.
    QString islemTipi;    // "CG", "CC", "SG", "SC"
    QString modulAdi;     // "Cek Giris", "Sirket Ceki", "Senet Giris", "Sirket Senedi"
    QString islemAdi;     // "Çek Girişi", "Çek Çıkış", "Senet Giriş", "Şirket Senet Çıkış"
    QString ikinciAyrac;  // between number and description in the posting's text: ", " (customer's note: " ")
    // Texts of the form.
    QString noEtiketi, tutarEtiketi; // "Çek No" / "Senet No", "Çek Tutarı" / "Senet Tutarı"
    QString zorunluMesaj;
    QString silmeSorusu;
    QString devirSilmeRet;
    // Object names of the controls that differ.
    QString kodKutusu, noKutusu, tutarKutusu, idKutusu, asilCiroKutusu, bankaDugmesi;
    QStringList asilCiroSecenekleri; // "Asıl Çek", "Ciro Çek" / "Asıl Senet", "Ciro Senet"
    QString asilCiroBasligi;         // "Çek Durumu" / "Senedin Durumu"
    // Due-day dialog back-pointer field of accounts::TfrmVadeGunSay.
    const char *vadeGeriIsaret = nullptr;
    // The list window that shows the kind.
    QString listeFormu; // "frmCekListesi" / "frmSenetListesi"
    // Carried-over instruments: only the description changes (own note: nothing).
    bool devirDuzenlenir = true;
    // Own note: a user of type "Kullanıcı" may not delete.
    bool kullaniciSilemez = false;
};

const KayitFarki &kayitFarki(KayitTuru tur);

inline const QString &DevirMetni = ledgers::cek::Devir;

// One instrument as the entry form shows and writes it.
struct CekKaydi
{
    qint64 id = 0; // 0: a new one
    QString kod;   // CEKKOD / SENETKOD: the stored code; a new one gets the next here
    QString no;
    qint64 cariId = 0;
    QDate tarih;   // ALCARITARIH / VERCARITARIH and the posting's TARIH
    QTime saat;    // null or 00:00: none
    QDate vade;
    QString vadeMetni; // the due date as its box shows it (the posting's text)
    decimal::Decimal tutar;
    QString doviz = QStringLiteral("TL");
    QString aciklama;
    QString asilCiro = QStringLiteral("A"); // customer's: "A" or "C"; own: "A"
    QString asilBorclu;
    QString bankaAdi, ibanNo; // cheques
    QString kefil1, kefil2;   // notes
    QString devir;            // "Devir" for a carried-over instrument
    // As stored: the location and state, the slip, the stamp.
    QString yer, durum, bordroId;
    core::RecordStamp damga;
    // Holds its starting pair and is no line of a slip: the lists open it for editing or deleting.
    bool ilkHalinde(const KayitFarki &f) const
    {
        return yer == f.ilkYer && durum == f.ilkDurum && bordroId.isEmpty();
    }
};

// The posting's ACIKLAMA: due date as shown, ", ", number, the kind's second separator, description.
QString kayitAciklamasi(const KayitFarki &f, const CekKaydi &k);

// Inside the save's transaction: a new instrument takes the next code of its series and its posting the next
// account ledger code; `k` gets its ID and code. A stored one is rewritten by its ID with the starting pair
// again, and its posting (found by the link) updated when there is one; a carried-over one (`devir`) gets its
// description only. The row gone throws core::RecordNotFound.
void kayitYaz(core::SaveWriter &w, const KayitFarki &f, CekKaydi &k);
// Removes the posting by its link and the instrument.
void kayitSil(core::SaveWriter &w, const KayitFarki &f, qint64 id);
// The stored instrument (every column of the row); nullopt when it is gone.
std::optional<CekKaydi> kayitOku(core::TfrmDmDac &dm, const KayitFarki &f, qint64 id);
// The stored location, state and slip of the instrument, read in the save's transaction; nullopt when gone.
struct KayitYeri
{
    QString yer, durum, bordroId, devir;
};
std::optional<KayitYeri> kayitYeri(core::TfrmDmDac &dm, const KayitFarki &f, qint64 id);

// Refusal of an edit or delete of an instrument that left its starting pair (another station moved it since
// the form opened it).
inline const QString KayitTasindiMesaji = QStringLiteral(
    "Kayıt, siz açtıktan sonra başka bir kullanıcı tarafından işlem gördü (yeri veya durumu değişti). Kaydı kapatıp "
    "listeyi yenileyin.");

} // namespace cheques
