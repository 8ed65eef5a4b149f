#pragma once

// The current-account ledger TBLCARIHAR's table of kinds: each movement kind with its side, direction letter,
// display texts and posting-link module names, kept once for every writer, statement, report and dispatcher of
// Velmora and Brenvik. The queries over the ledger and its balance rule stay with the accounts subsystem.

#include "database/ledgers/kinds.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace ledgers::cari {

// Which amount column a kind writes.
enum class Taraf {
    Borc,   // BORC: the account owes more
    Alacak, // ALACAK: the account owes less
    Secimli // CA: either, as the user chooses
};

struct HareketTuru
{
    QString kod;             // ISLEMTIPI
    QString metin;           // display text of the statement query; empty when it shows none
    Taraf taraf = Taraf::Borc;
    QString gcKod;           // "G" or "C"; empty for CA, where it follows the chosen side
    QStringList modulAdlari; // MODULADI values; empty for manual rows (no posting link)
    QString modulId;         // what MODULID holds; empty for manual rows
    QString islemAdi;        // fixed ISLEMADI written with the kind; empty when chosen or none
    QString yazan;           // the writer(s)
    bool yaziciVar = true;   // false: a display text only, no screen writes the kind
    // The movement entry forms warn when a row of the kind (a debit note, a cash payment, an outgoing transfer)
    // takes the account above its balance limit.
    bool limitUyarir = false;
};

// Every kind, writers first in the ledger's order, then the display-only codes.
const QVector<HareketTuru> &hareketTurleri();
// nullptr for an unknown code.
const HareketTuru *hareketTuru(const QString &kod);

// The direction letter of a row of that kind on that side: "C" with BORC, "G" with ALACAK, except the
// account postings of goods and service invoices, which the table gives.
QString gcKodu(const HareketTuru &tur, Taraf taraf);
// "Giriş" / "Çıkış" as the queries translate GCKOD.
QString gcKoduMetni(const QString &gcKod);

// The queries translate ISLEMTIPI differently; these are the translations the ledger keeps.
enum class TurCevirisi {
    Ekstre,     // QryCariEkstre (and QryCariAyrRapor, QryislemTipiTop)
    HarBul,     // QryCariHarBul, QryCariVirmanBul
    Hareket,    // QryCariHareket, QryCariHareket2
    BorcAlacak, // QryBorc, QryAlacak
};
// The text a query shows for a code; empty when it translates it to nothing.
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri);
// The CASE expression that gives the translation in SQL, for the column named (e.g. "ch.ISLEMTIPI").
QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri);

// Posting-link module names of the ledger.
namespace ModulAdi {
inline const QString Virman = QStringLiteral("VİRMAN");
inline const QString Kasa = QStringLiteral("Kasa");
inline const QString BankaHesap = QStringLiteral("Banka Hesap");
inline const QString Fatura = QStringLiteral("Fatura");
inline const QString FaturaTh = QStringLiteral("FaturaTh");
inline const QString Perakende = QStringLiteral("Perakende");
inline const QString HizFatura = QStringLiteral("HizFatura");
inline const QString HizFaturaTh = QStringLiteral("HizFaturaTh");
inline const QString CekGiris = QStringLiteral("Cek Giris");
inline const QString SirketCeki = QStringLiteral("Sirket Ceki");
inline const QString CekCikis = QStringLiteral("Cek Cikis");
inline const QString SenetGiris = QStringLiteral("Senet Giris");
inline const QString SirketSenedi = QStringLiteral("Sirket Senedi");
inline const QString SenetCikis = QStringLiteral("Senet Cikis");
inline const QString SenetGirisPar = QStringLiteral("Senet Giris Par");
inline const QString SirketSenediPar = QStringLiteral("Sirket Senedi Par");
inline const QString MusCekBordro = QStringLiteral("MusCekBordro");
inline const QString SirCekBordro = QStringLiteral("SirCekBordro");
inline const QString MusSntBordro = QStringLiteral("MusSntBordro");
inline const QString SirSntBordro = QStringLiteral("SirSntBordro");
} // namespace ModulAdi

// Due states.
inline const QString VadeDevam = QStringLiteral("D");
inline const QString VadeTamam = QStringLiteral("T");

} // namespace ledgers::cari
