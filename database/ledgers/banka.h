#pragma once

// The bank-account ledger TBLBNKHESAPHAR's table of kinds: each kind with its side, posting-link module name,
// whether it names a current account and whether its row records a card commission, and the texts the
// movement queries show for it. Every writer of the ledger (the bank screens, the goods, retail and service
// documents, the cheque operations, Brenvik's carry-over) takes its side and its deduction from here.

#include "database/ledgers/kinds.h"

#include <QString>
#include <QVector>

namespace ledgers::banka {

// Which amount column a kind writes: ALACAK is money into the bank account, BORC money out of it.
enum class Taraf {
    Borc,
    Alacak,
    Secimli // HA: either, as the user chooses
};

struct HareketTuru
{
    QString kod;             // ISLEMTIPI
    Taraf taraf = Taraf::Alacak;
    QString modulAdi;        // MODULADI of rows written on behalf of another record; empty for own rows
    bool cariVar = false;    // CARIID is set (and, for the bank entry's kinds, an account posting is written)
    bool kartKesintisi = false; // an incoming card receipt: the row records the commission (KESORAN, KESTUTAR)
    QString yazan;
    // The MODULADI of the account posting the bank entry writes for a row of the kind ("Banka Hesap" for GEH,
    // GIH, KKT, KKO); empty when the row's account posting, if any, belongs to another record.
    QString cariModulAdi = {};
};

const QVector<HareketTuru> &hareketTurleri();
// nullptr for a code no writer writes.
const HareketTuru *hareketTuru(const QString &kod);

// "C" with BORC, "G" with ALACAK.
QString gcKodu(Taraf taraf);

// The amounts of one row of a kind: A is what the document pays or takes, R the bank account's commission
// rate in percent. Incoming card receipts ("FT", "HFT", "PS") take A less the commission into ALACAK and
// record R and A x R / 100; every other kind, outgoing payments included, moves A in full and records no
// deduction.
struct BankaTutari
{
    double tutar = 0;     // the BORC or ALACAK written
    bool kesintili = false;
    double kesOran = 0;   // KESORAN, when kesintili
    double kesTutar = 0;  // KESTUTAR, when kesintili
};
BankaTutari bankaTutari(const HareketTuru &tur, double a, double r);

// The queries translate ISLEMTIPI in two ways.
enum class TurCevirisi {
    Ekstre, // QryHesapEkstre: invoice payments as "Fatura Tahsilat", "Fatura Ödeme", "HizFat. ..."
    HarBul, // QryHesapHarBul, the movement lists: "FHG", "FHC", "HFHC", "HFHG" in their place
};
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri);
QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri);
// The code behind a statement text ("Gelen Havale" -> "GEH"); empty for a text no kind shows.
QString ekstreTurKodu(const QString &metin);

// The HarBul translation (the daily movement reports use it).
const QVector<KodMetin> &turMetinleri();
QString islemTipiCaseSql(const QString &kolon);

namespace ModulAdi {
inline const QString Virman = QStringLiteral("VİRMAN");
inline const QString KasadanHesaba = QStringLiteral("VİRKASADANHESABA");
inline const QString HesaptanKasaya = QStringLiteral("VİRHESAPTANKASAYA");
inline const QString FaturaTh = QStringLiteral("FaturaTh");
inline const QString PerakendeTh = QStringLiteral("PerakendeTh");
inline const QString HizFaturaTh = QStringLiteral("HizFaturaTh");
inline const QString CekGiris = QStringLiteral("Cek Giris");
inline const QString SirketCeki = QStringLiteral("Sirket Ceki");
inline const QString SenetGiris = QStringLiteral("Senet Giris");
inline const QString SirketSenedi = QStringLiteral("Sirket Senedi");
// The account posting of a bank entry carries this in TBLCARIHAR.
inline const QString BankaHesap = QStringLiteral("Banka Hesap");
} // namespace ModulAdi

} // namespace ledgers::banka
