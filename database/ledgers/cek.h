#pragma once

// Cheques and promissory notes (TBLCEKKAYIT, TBLSENETKAYIT) and their slips: the codes of kind, origin, location
// and state with the texts the lists show, the pair every instrument starts with, the portfolio operations with
// the pairs each is offered for and the pair it leaves, which operations a pair enables, the slip kinds, and the
// shared finders. Kept once for the entry forms, slips, operations and lists of Velmora and for Brenvik's
// carry-over; the money effects are kinds of the ledgers' own tables (cari.h, kasa.h, banka.h).

#include "database/ledgers/kinds.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace ledgers::cek {

// Cheque or note: the two tables are twins apart from a few column names.
enum class Belge { Cek, Senet };

// TIPI: received from a customer ("M") or the company's own ("K").
enum class Tip { Musteri, Sirket };
QString tipKodu(Tip tip);
std::optional<Tip> tipi(const QString &kod); // trimmed; nullopt for anything else

// Location codes (CEKINYERI, SENETYERI).
namespace Yer {
inline const QString Portfoy = QStringLiteral("P");
inline const QString Cari = QStringLiteral("C");
inline const QString Banka = QStringLiteral("B");
inline const QString Kasa = QStringLiteral("K");
} // namespace Yer

// State codes (CEKINDURUMU, SENEDINDRM). Parcali and KasaParcali are notes' only.
namespace Durum {
inline const QString Bekliyor = QStringLiteral("B");
inline const QString Tahsil = QStringLiteral("T");
inline const QString Karsiliksiz = QStringLiteral("K");
inline const QString Parcali = QStringLiteral("P");
inline const QString KasaOdendi = QStringLiteral("KO");
inline const QString HesapOdendi = QStringLiteral("HO");
inline const QString KasaParcali = QStringLiteral("KP");
} // namespace Durum

// ASILCIRO: the account it came from is its drawer ("A"), or it came by endorsement ("C").
namespace AsilCiro {
inline const QString Asil = QStringLiteral("A");
inline const QString Ciro = QStringLiteral("C");
} // namespace AsilCiro

// DEVIR of an instrument carried over from last year's database.
inline const QString Devir = QStringLiteral("Devir");
// ASILBORCLU of an own instrument.
inline const QString KendiCekimiz = QStringLiteral("KENDİ ÇEKİMİZ");
inline const QString KendiSenedimiz = QStringLiteral("KENDİ SENEDİMİZ");

// The columns and link texts that differ between the two tables.
struct Tablo
{
    QString tablo;        // TBLCEKKAYIT, TBLSENETKAYIT
    QString kodKolonu;    // CEKKOD, SENETKOD
    QString noKolonu;     // CEKNO, SENETNO
    QString yerKolonu;    // CEKINYERI, SENETYERI
    QString durumKolonu;  // CEKINDURUMU, SENEDINDRM
    QString bordroTablosu; // TBLCEKBORDRO, TBLSENETBORDRO
    QString bulSorgusu;   // QryCekBul, QrySenetBul
    // MODULADI of the postings linked to the instrument's ID.
    QString girisModulu;  // "Cek Giris" / "Senet Giris": a received one's entry posting, its collection rows
    QString sirketModulu; // "Sirket Ceki" / "Sirket Senedi": an own one's entry posting, its payment rows
    QString cikisModulu;  // "Cek Cikis" / "Senet Cikis": the posting of an endorsement
};
const Tablo &tablo(Belge belge);

// A location with a state.
struct Cift
{
    QString yer;
    QString durum;
    bool operator==(const Cift &o) const { return yer == o.yer && durum == o.durum; }
    bool operator!=(const Cift &o) const { return !(*this == o); }
};
// Trimmed codes, as stored rows give them.
Cift cift(const QString &yer, const QString &durum);

// Where an instrument starts: P/B received, C/B own. Entry forms and slips write it on every save.
Cift baslangic(Tip tip);

// Which list's CASE texts: the customer lists, the company lists, or all instruments of the kind.
enum class Kapsam { Musteri, Sirket, Tumu };

// The texts of the codes a list of that scope shows (other codes show nothing there).
QVector<KodMetin> yerMetinleri(Kapsam kapsam = Kapsam::Tumu);
QVector<KodMetin> durumMetinleri(Belge belge, Kapsam kapsam = Kapsam::Tumu);
QVector<KodMetin> asilCiroMetinleri(Kapsam kapsam = Kapsam::Tumu);
// The text of one code (every code of the kind); empty for an unknown code.
QString yerMetni(const QString &kod);
QString durumMetni(Belge belge, const QString &kod);
QString asilCiroMetni(const QString &kod);
// Back from a shown text ("Portföy" -> "P"); empty for a text no code shows.
QString yerKodu(const QString &metin);
QString durumKodu(Belge belge, const QString &metin);

// The portfolio operations. Each radio operation is carried out (item 0) or reversed (item 1); the two account
// operations have no radio, the return from the account being the endorsement's reversal.
enum class Islem {
    CariyeCik,     // endorse a received one to an account
    CaridenIadeAl, // take it back from the account
    BankayaVer,    // give a received one to the bank for collection
    KasayaTahsil,  // collect a received one into a cash box
    HesabaTahsil,  // collect a received one into a bank account
    CarideTahsil,  // collected at the account it was endorsed to
    KasadanOde,    // pay an own one from a cash box
    HesaptanOde,   // pay an own one from a bank account
};

// What the target box chooses.
enum class Hedef { Yok, Cari, Kasa, Banka };

// The texts of an operation for one kind of document.
struct IslemAdlari
{
    QString ad;        // EditIslemAdi and the dialog's caption ("ÇEKİ KASAYA TAHSİL ET")
    QString dugme;     // the list's menu item ("Kasa Tahsil")
    QString etiket;    // the target box's label ("Kasa &Seç"); empty: the target group is hidden
    QString secenek0;  // radio item 0 (carry out); empty without a radio
    QString secenek1;  // radio item 1 (reverse)
};

struct IslemTanimi
{
    Islem islem = Islem::CariyeCik;
    Tip tip = Tip::Musteri;       // the instruments it is for
    Hedef hedef = Hedef::Yok;
    bool secimli = true;          // has the radio
    bool geriAlma = false;        // is itself a reversal (the return from the account)
    QVector<Cift> sunulur;        // the pairs the lists offer it in (both radio items alike)
    Cift sonra;                   // the pair after carrying it out
    std::optional<Cift> geriSonra; // after the reversal (item 1); none without a radio
    IslemAdlari cek, senet;
    // The instrument's column the target is written into (VERCARIID, VERBANKAID, TAHKASAID); empty: none.
    QString hedefKolonu;
    // The target preset when the dialog opens: the stored value of hedefKolonu first, then the default cash box
    // or bank account.
    bool kayitliHedef = false;
    bool varsayilanHedef = false;
    bool hedefSaltOkunur = false; // the return from the account: the stored account, fixed
    const IslemAdlari &adlar(Belge belge) const { return belge == Belge::Cek ? cek : senet; }
};

// Every operation, in the lists' menu order.
const QVector<IslemTanimi> &islemler();
const IslemTanimi &islem(Islem islem);
// By its name in EditIslemAdi (trimmed); nullptr for a name that is no operation of the kind.
const IslemTanimi *islemAdiyla(Belge belge, const QString &ad);

// Whether the lists offer the operation for an instrument of that kind in that pair.
bool sunulur(Islem islem, Tip tip, const Cift &c);
// The operations a pair enables, in menu order. A pair no operation is offered for (bounced, a row without
// location, a note settled in parts) enables none.
QVector<Islem> etkinIslemler(Tip tip, const Cift &c);

// Slip kinds (BORDROTIPI) with their account posting.
struct BordroTuru
{
    QString kod;      // "MCB", "SCB", "MSB", "SSB"
    QString metin;    // "Müşteri Çek Bordro" ...
    Belge belge = Belge::Cek;
    Tip tip = Tip::Musteri;
    QString modulAdi; // MODULADI of the slip's posting ("MusCekBordro" ...)
    QString islemAdi; // ISLEMADI of that posting ("Müşteri Çek Bordro" ...)
};
const QVector<BordroTuru> &bordroTurleri();
const BordroTuru *bordroTuru(const QString &kod); // nullptr for an unknown code
QString bordroTuruCaseSql(const QString &kolon);

// The carry-over to a new year takes every instrument whose state is not collected or paid ("T", "KO", "HO").
bool devredilir(const QString &durum);

// The shared finders (named queries of the data module, registered by cheques::cekSorgulariniKaydet).
namespace Sorgu {
inline const QString QryCekBul = QStringLiteral("QryCekBul");                   // :IDC
inline const QString QrySenetBul = QStringLiteral("QrySenetBul");               // :IDC
inline const QString QryBordroCekleri = QStringLiteral("QryBordroCekleri");     // :BID (text)
inline const QString QryBordroSenetleri = QStringLiteral("QryBordroSenetleri"); // :BID (text)
inline const QString QryCekBordroBul = QStringLiteral("QryCekBordroBul");       // :BID
inline const QString QrySntBordroBul = QStringLiteral("QrySntBordroBul");       // :BID
} // namespace Sorgu

// Their SQL. Every one carries SAVEDATE and EDITDATE (the stamp of a loaded record).
QString sorguSql(const QString &ad); // empty for a name that is none of them
QStringList sorguAdlari();

} // namespace ledgers::cek
