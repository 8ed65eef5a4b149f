#pragma once

// The goods invoice (sales "SF", sales return "SIF", purchase "AF", purchase return "AIF", with or without an
// account): its line table dxMemFaturaHar with the calculated amounts, the totals the form shows, the checks of
// a save, and the writes of a save and a delete with the document's postings, as plain functions the form and
// the tests call. The data module's queries over stored invoices are here too.

#include "platform/decimal/decimal.h"
#include "core/uDmDac.h"
#include "sales/belgehareket.h"
#include "platform/ui/grid/griddata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace core {
class SaveWriter;
struct CardRef;
} // namespace core

namespace sales {

namespace Sorgu {
inline const QString QryFaturaHar2Bul = QStringLiteral("QryFaturaHar2Bul");
inline const QString QryFaturaNoBul = QStringLiteral("QryFaturaNoBul");
inline const QString QryCarisizFatList = QStringLiteral("QryCarisizFatList");
} // namespace Sorgu

namespace Sql {
extern const QString QryFaturaHar2Bul;  // one line (:FHID) with its card, the columns of QryFaturaHar2
extern const QString QryFaturaNoBul;    // the goods invoices whose FATURANO is :FTRNO
extern const QString QryCarisizFatList; // the sales documents, newest first, for the earlier-firm picker
} // namespace Sql
// Registers the three above and the stock slip's QryFaturaList2 / QryFaturaHar2 the form loads with.
void faturaSorgulariniKaydet();

// The line table dxMemFaturaHar: its fields, the five amounts calculated on read.
std::vector<ui::MemTable::Field> faturaSatirAlanlari();

// The form's totals. S0..S4 are the sums of the lines' gross, first and second discount, VAT and net.
struct FaturaToplami
{
    decimal::Decimal brut;    // txtBrutTutar
    decimal::Decimal iskonto; // txtIskontoTutar: R3(S1) + R3(S2)
    decimal::Decimal kdv;     // txtKdvTutar: the VAT, or under withholding the VAT collected
    decimal::Decimal net;     // txtNetTutar: what the document posts
    // Stored on the header: the sums of the lines' net and VAT at two decimals, ties away from zero.
    decimal::Decimal fatTutar, kdvTutar;
};
struct Tevkifat
{
    bool var = false; // chkTevkifat
    decimal::Decimal pay = decimal::Decimal::fromInteger(9);
    decimal::Decimal payda = decimal::Decimal::fromInteger(10);
};
// nullopt while the table has no line (the boxes keep what they show). Under withholding with a denominator
// of 0 nothing is withheld here; the save refuses it (TevkifatPaydaMesaji).
std::optional<FaturaToplami> faturaToplami(const ui::MemTable &satirlar, const Tevkifat &tevkifat,
                                           decimal::Decimal indirim);

// Header rounding rules: R3, R2 ties away from zero.
decimal::Decimal r3(decimal::Decimal d);
decimal::Decimal r2(decimal::Decimal d);

enum class OdemeSekli {
    Yok,   // an open document: no payment row
    Nakit, // a cash box ("FaturaTh" in TBLKASAHAR)
    Kart   // a bank account through a card terminal ("FaturaTh" in TBLBNKHESAPHAR)
};

// What a save takes from the form.
struct Fatura
{
    qint64 id = 0;          // EditFaturaID; 0: new, gets the id on the first save
    QString islemTipi;      // EditIslemTipi: "SF", "SIF", "AF", "AIF"
    QString gcKod;          // EditFatHarGC: the direction of the header and every line
    qint64 cariId = 0;      // EditCariID; 0: no account (CARIID NULL)
    bool carisiz = false;   // EditCarisiz = "Carisiz"
    QString fatKod;         // txtFaturaKodu; an empty code gets the next one of the series
    QString faturaNo;       // txtFaturaNo: FATURANO and EVRAKNO of the postings
    QDate tarih;
    QTime saat;             // null or 00:00: no time
    QDate vade, fiiliTeslim;
    QString irsaliyeNo;
    QDate irsTarih;
    QTime irsSaat;
    QString firmaAdi, firmaAdres, il, ilce, vergiDaire, vergiNo;
    bool kapali = false;    // txtFaturaTuru: "Kapalı" / "Açık"
    QString doviz = QStringLiteral("TL");
    OdemeSekli odeme = OdemeSekli::Yok; // only a closed document pays
    qint64 kasaId = 0, hesapId = 0;     // EditKasaID, EditBnkHesapID
    decimal::Decimal kesOran;           // EditKesOran
    Tevkifat tevkifat;
    decimal::Decimal brutTutar, indirim, netTutar; // txtBrutTutar, txtFaturaIndirimi, txtNetTutar
    // The cash collection panel gbFaturaTahOdm (a new sales document with an account).
    bool tahsilatPaneli = false;
    decimal::Decimal nakitTahsilat; // txtFatNakitTah
    qint64 nakitKasaId = 0;         // txtFatNakitKasa
    qint64 nakitKasaHarId = 0;      // EditNakitKasaID: the cash row the first save wrote
    QString ilgiliNot;              // "Fiş Notu" counts as no note
    QString aciklama1;
};

inline const QString FaturaTuruAcik = QStringLiteral("Açık");
inline const QString FaturaTuruKapali = QStringLiteral("Kapalı");
inline const QString NakitTahsilatAdi = QStringLiteral("Fiş Nakit Tahsilat");
inline constexpr int FaturaKodUzunlugu = 20;

// A refused save: the message box and the box to focus.
struct FaturaRed
{
    enum class Odak { Yok, Tarih, FirmaAdi, Indirim, NakitTahsilat, NakitKasa, Payda, FaturaKodu, Satirlar, FaturaNo };
    QString mesaj;
    QString baslik;
    Odak odak = Odak::Yok;
};
inline const QString TevkifatPaydaMesaji = QStringLiteral("Tevkifat oranının paydası 0 olamaz.");
inline const QString StoksuzSatirMesaji =
    QStringLiteral("Stok seçilmemiş bir satırda tutar var. Satırın stokunu seçin ya da satırı silin.");
inline const QString TahsilatKasasizMesaji = QStringLiteral("Nakit Tahsilat için Bir KASA seçilmelidir.");
inline const QString KodUzunMesaji = QStringLiteral("Fiş kodu en fazla 20 karakter olabilir.");
inline const QString FaturaNoKayitliMesaji = QStringLiteral("FİŞ NO KAYITLIDIR. FARKLI BİR FİŞ NO YAZILMALIDIR.");

// The save's checks before anything is read or written, in order; the first refusal, or nullopt.
// The period comes from the session.
std::optional<FaturaRed> faturaKontrol(const Fatura &f, const ui::MemTable &satirlar);
// Whether another goods invoice has the receipt number (a new document only; an empty number is never checked).
bool faturaNoKayitli(core::TfrmDmDac &dm, const QString &faturaNo);
// The same as the save's check inside its transaction (lockedChecks): a new document whose receipt number another
// goods invoice has is refused with FaturaNoKayitliMesaji; a stored one may take any number. Two stations saving
// the same number at the same instant both pass (nothing in the database keeps it unique).
std::optional<FaturaRed> faturaNoKontrol(core::TfrmDmDac &dm, const Fatura &f);
// The balance-limit warning of a document with an account (accounts::bakiyeLimitiUyarisi: the kinds that warn); nullopt when none is due.
std::optional<QString> bakiyeLimitiUyarisi(core::TfrmDmDac &dm, const Fatura &f);
// The account's balance in the document's currency (0 without an account), for txtEskiBakiye.
decimal::Decimal eskiBakiye(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz);

// The cards a save locks and names: the account, the cash boxes, the bank account and each item once.
QList<core::CardRef> faturaKartlari(const Fatura &f, const ui::MemTable &satirlar);

// Inserts or updates the header, rewrites the lines that carry an item and brings the postings in line; a
// new document gets its id and code into `f` (and the cash collection's row into nakitKasaHarId).
void faturaYaz(core::SaveWriter &w, Fatura &f, const ui::MemTable &satirlar);
// Deletes the postings, the lines and the header.
void faturaSil(core::SaveWriter &w, qint64 id);

// The stored document as the save reads it back (its kind, direction, payment and ids as stored); nullopt
// when it is gone. The form shows the display columns of QryFaturaList2 beside it.
std::optional<Fatura> faturaYukle(core::TfrmDmDac &dm, qint64 id);
// Fills the line table with the stored lines (QryFaturaHar2), in line order; the calculated fields are left.
void satirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har);

} // namespace sales
