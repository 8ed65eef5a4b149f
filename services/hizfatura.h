#pragma once

// The service invoice (a service sale "HSF" or purchase "HAF", with or without an account, open or closed, with
// or without VAT withholding): its line table dxMemHizFaturaHar with the calculated amounts, the totals the form
// shows, the checks of a save, and the writes of a save and a delete with the invoice's postings, as plain
// functions the form and the tests call. The data module's queries over stored service invoices are here too.

#include "platform/decimal/decimal.h"
#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "sales/belgehareket.h"
#include "platform/ui/grid/griddata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace services {

namespace Sorgu {
inline const QString QryHizFaturaList2 = QStringLiteral("QryHizFaturaList2");
inline const QString QryHizFaturaHar2 = QStringLiteral("QryHizFaturaHar2");
inline const QString QryHizFatKdv = QStringLiteral("QryHizFatKdv");
inline const QString QryHizFaturaNoBul = QStringLiteral("QryHizFaturaNoBul");
inline const QString QryHizFaturaTnm = QStringLiteral("QryHizFaturaTnm");
inline const QString QryHizFatTnmKullanim = QStringLiteral("QryHizFatTnmKullanim");
} // namespace Sorgu

namespace Sql {
// One invoice (:HFID) with every column but DNMID, the display texts of ISLEMTIPI, VADEDRM and GCKOD, the
// account's CARIKOD and UNVANSIRKET, the cash box's KASAKOD, KASAADI and the bank account's BANKAADI, HESAPADI,
// HESAPNO, IBANNO, KESORAN; SAVEDATE and EDITDATE are the stamp the form remembers.
extern const QString QryHizFaturaList2;
extern const QString QryHizFaturaHar2;  // the invoice's lines (:HFID), in line order
extern const QString QryHizFatKdv;      // per VAT rate of the invoice's lines (:HFID): KDV, KDVMATRAH, KDVTUTAR
extern const QString QryHizFaturaNoBul; // the service invoices whose FATURANO is :FTRNO
extern const QString QryHizFaturaTnm;   // every service definition, in ID order
extern const QString QryHizFatTnmKullanim; // KAYSAY: the invoice lines that use the definition :TNID
} // namespace Sql
void hizFaturaSorgulariniKaydet();

// The report dataset of the VAT breakdown: one row per rate present on the invoice.
inline const QString DsHizFatKdv = QStringLiteral("dbHizFatKdv");

// The line table dxMemHizFaturaHar: the stored fields of TBLHIZFATURAHAR and the four amounts calculated on read.
std::vector<ui::MemTable::Field> hizFaturaSatirAlanlari();

// A line's amounts, unrounded: BRUTTUTAR = MIKTAR x FIYAT; ISKTUTAR = BRUT x ISKONTO / 100;
// KDVTUTAR = (BRUT - ISK) x KDV / 100; NETTUTAR = BRUT - ISK + KDV. An empty value counts as 0.
struct HizSatirTutari
{
    decimal::Decimal brut, iskonto, kdv, net;
};
HizSatirTutari hizSatirTutari(decimal::Decimal miktar, decimal::Decimal fiyat, decimal::Decimal iskonto,
                              decimal::Decimal kdv);
HizSatirTutari hizSatirTutari(const ui::MemTable &satirlar, int satir);

struct Tevkifat
{
    bool var = false; // chkTevkifat
    decimal::Decimal pay = decimal::Decimal::fromInteger(9);   // txtPay
    decimal::Decimal payda = decimal::Decimal::fromInteger(10); // txtPayda
};

// The four total boxes (three decimals, ties away from zero) and what the header stores. S0..S3 are the sums of
// the lines' gross, discount, VAT and net.
struct HizFaturaToplami
{
    decimal::Decimal brut;    // txtBrutTutar: R3(S0)
    decimal::Decimal iskonto; // txtIskontoTutar: R3(S1)
    decimal::Decimal kdv;     // txtKdvTutar: R3(S2), under withholding the VAT left after it
    decimal::Decimal net;     // txtNetTutar: R3(S3), under withholding brut - iskonto + kdv
    // Stored on the header and posted: the payable total and the VAT before withholding, two decimals.
    decimal::Decimal fatTutar, kdvTutar;
    bool satirVar = false;
};
// With no line every amount is 0. Under withholding with a denominator of 0 or less nothing is withheld here;
// the save refuses it (TevkifatPaydaMesaji).
HizFaturaToplami hizFaturaToplami(const ui::MemTable &satirlar, const Tevkifat &tevkifat);

// Rounding: three and two decimals, ties away from zero.
decimal::Decimal r3(decimal::Decimal d);
decimal::Decimal r2(decimal::Decimal d);

// The price without VAT of a price entered with VAT included: p = FIYAT to six decimals, p / ((KDV + 100) / 100)
// to six decimals, ties away from zero both times.
decimal::Decimal kdvAyir(decimal::Decimal fiyat, decimal::Decimal kdv);
// Applies kdvAyir to one line's FIYAT (satir >= 0) or to every line (satir < 0).
void kdvAyir(ui::MemTable &satirlar, int satir);

enum class OdemeSekli {
    Yok,   // no payment kind chosen, or an open invoice
    Nakit, // a cash box ("HizFaturaTh" in TBLKASAHAR)
    Kart   // a bank account ("HizFaturaTh" in TBLBNKHESAPHAR)
};

inline const QString IslemSatis = QStringLiteral("HSF");
inline const QString IslemAlis = QStringLiteral("HAF");
inline const QString FaturaTuruAcik = QStringLiteral("Açık");
inline const QString FaturaTuruKapali = QStringLiteral("Kapalı");
inline const QString TevkifatliMetni = QStringLiteral("Tevkifatlı");
inline const QString CarisizMetni = QStringLiteral("Carisiz");
using sales::NotYeri;

// What a save takes from the form.
struct HizFatura
{
    qint64 id = 0;          // EditHizFaturaID; 0: new, gets the id on the first save
    QString islemTipi;      // EditIslemTipi: "HSF" or "HAF"
    QString gcKod;          // EditHizFatHarGC: "G" or "C", the header's and every line's
    qint64 cariId = 0;      // EditCariID; 0 (empty or "0"): no account
    bool carisiz = false;   // EditCarisiz = "Carisiz"
    QString fatKod;         // txtFaturaKodu; a new invoice gets the next code of the series
    QString faturaNo;       // txtFaturaNo: FATURANO and EVRAKNO of the postings
    QDate tarih;
    QTime saat;             // null or 00:00: no time
    QDate vade, fiiliTeslim;
    QString irsaliyeNo;
    QDate irsTarih;
    QTime irsSaat;
    QString firmaAdi, firmaAdres, il, ilce, vergiDaire, vergiNo;
    bool kapali = false;    // txtHizFaturaTuru: "Kapalı" / "Açık"
    OdemeSekli odeme = OdemeSekli::Yok; // rgHizOdemeSekli; only a closed invoice pays
    qint64 kasaId = 0, hesapId = 0;     // EditKasaID, EditBnkHesapID; 0: none
    decimal::Decimal kesOran;           // EditKesOran
    Tevkifat tevkifat;
    QString doviz = QStringLiteral("TL"); // txtParaAdi as "TL", "DOLAR", "EURO": the balance-limit warning only
    QString ilgiliNot;      // "Fiş Notu" counts as no note
    QString aciklama1;
};

// A refused save: the message box and the box to focus.
struct HizFaturaRed
{
    enum class Odak { Yok, Tarih, FirmaAdi, Iskonto, Payda, FaturaNo, Birim };
    QString mesaj;
    QString baslik;
    Odak odak = Odak::Yok;
};
inline const QString TevkifatPaydaMesaji = QStringLiteral("Tevkifat oranının paydası 0'dan büyük olmalıdır.");
inline const QString IskontoBuyukMesaji = QStringLiteral("DİKKAT FİŞ İNDİRİMİ, FİŞ TUTARINDAN BÜYÜK OLAMAZ.");
inline const QString KasaYokMesaji = QStringLiteral("Fiş Tahsilat İşlemi için Bir KASA Tanımı Yapılmalıdır.");
inline const QString HesapYokMesaji =
    QStringLiteral("Fiş Tahsilat İşlemi için Bir BANKA HESAP Tanımı Yapılmalıdır.");
inline const QString CariYokMesaji = QStringLiteral("Fiş için bir cari seçmelisiniz.");
inline const QString FaturaNoKayitliMesaji = QStringLiteral("FİŞ NO KAYITLIDIR. FARKLI BİR FİŞ NO YAZILMALIDIR.");
inline constexpr int BirimUzunlugu = 10; // BIRIM of definitions and lines
inline const QString BirimUzunMesaji =
    QStringLiteral("Birim adı en fazla 10 karakter olabilir. Daha kısa adlı bir birim seçin.");

// The withholding denominator: 0 or less is refused (nothing can be divided by it).
std::optional<HizFaturaRed> tevkifatKontrol(const Tevkifat &t);
// A unit name too long for BIRIM: the refusal, or nullopt.
std::optional<QString> birimKontrol(const QString &birim);

// The save's checks before anything is read or written, in order; the first refusal, or nullopt. The period
// comes from the session.
std::optional<HizFaturaRed> hizFaturaKontrol(const HizFatura &f, const ui::MemTable &satirlar);
// Inside the transaction (lockedChecks): a new invoice whose document number another service invoice has.
std::optional<HizFaturaRed> hizFaturaNoKontrol(core::TfrmDmDac &dm, const HizFatura &f);
// The balance-limit warning of a sale with an account; nullopt when none is due. Never stops the save.
std::optional<QString> hizBakiyeLimitiUyarisi(core::TfrmDmDac &dm, const HizFatura &f,
                                              decimal::Decimal netTutar);

// The cards a save locks and names: the account, the cash box or bank account a closed invoice pays with, and each
// service definition a line was taken from (so that a definition's delete and a save naming it never cross).
QList<core::CardRef> hizFaturaKartlari(const HizFatura &f, const ui::MemTable &satirlar);

// Inserts or updates the header, rewrites the lines and brings the postings in line (every posting carries the
// stored total FATTUTAR); a new invoice gets its id and code into `f`.
void hizFaturaYaz(core::SaveWriter &w, HizFatura &f, const ui::MemTable &satirlar);
// Deletes the postings, the lines and the header.
void hizFaturaSil(core::SaveWriter &w, qint64 id);

// A stored invoice as the form opens it: what the save takes, the stamp to remember and the stored total.
struct HizFaturaKaydi
{
    HizFatura fatura;
    core::RecordStamp damga;
    decimal::Decimal fatNetTutar; // FATNETTUTAR
    QString cariUnvan;            // UNVANSIRKET of the account; empty without one
};
// nullopt when the invoice is gone. An account deleted meanwhile leaves an invoice without account (cariId 0,
// carisiz), so that a save is not refused by the card lock.
std::optional<HizFaturaKaydi> hizFaturaYukle(core::TfrmDmDac &dm, qint64 id);
// Fills the line table with the stored lines (QryHizFaturaHar2 rows), in line order.
void hizSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har);

// The payment a closed invoice starts with when the payment kind is chosen: the stored invoice's own cash box or
// bank account (with that account's commission), else the defaults of the session.
struct OdemeOnayari
{
    qint64 kasaId = 0, hesapId = 0;
    decimal::Decimal kesOran;
};
OdemeOnayari odemeOnayari(core::TfrmDmDac &dm, qint64 faturaId, OdemeSekli odeme);

} // namespace services
