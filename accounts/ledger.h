#pragma once

// The current-account ledger TBLCARIHAR: the movement kinds with their side, direction letter, display
// texts and posting-link module names, kept here once for every writer, statement and dispatcher; the
// currencies of the sub-ledgers; the balance rule; and the shared named queries over the account tables.

#include "core/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace core {
class TfrmDmDac;
}

namespace accounts {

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

// Currencies: the screens show "TL", "$", "€" (items 0, 1, 2); rows store "TL", "DOLAR", "EURO".
QString dovizKodu(int index);      // empty for anything but 0..2
QString dovizSimgesi(int index);   // "TL", "$", "€"
int dovizIndex(const QString &dovizVeyaSimge); // -1 when unknown
QStringList dovizSimgeleri();
// The preset of a currency box from VarsayilanParaAdi: empty or "TL" 0, "DOLAR" 1, "EURO" 2; any other
// value gives -1 (the form keeps its own default).
int varsayilanDovizIndex();
// The statement's currency text from the same setting: "TL", "$", "€"; empty for another value.
QString varsayilanDovizSimgesi();

// Balance rule: sum of BORC minus sum of ALACAK; positive owes ("Borç"), negative is owed ("Alacak").
QString bakiyeDurumu(core::Currency bakiye);
// A double column as money (NULL or empty = 0).
core::Currency para(double v);

// The balance of one account in one currency through QryCariBakiyeTek; 0 when it has no row there.
core::Currency cariBakiye(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz);

// Named queries of the data module over the account tables, with their SQL.
namespace Sorgu {
inline const QString QryCariLookup = QStringLiteral("QryCariLookup");
inline const QString QryCariKayitBul = QStringLiteral("QryCariKayitBul");
inline const QString QryCariTipi = QStringLiteral("QryCariTipi");
inline const QString QryCariGrupAdi = QStringLiteral("QryCariGrupAdi");
inline const QString QryCariCalDrm = QStringLiteral("QryCariCalDrm");
inline const QString QryCariBakiyeTek = QStringLiteral("QryCariBakiyeTek");
inline const QString QryCariHarBul = QStringLiteral("QryCariHarBul");
inline const QString QryCariHarModBul = QStringLiteral("QryCariHarModBul");
inline const QString QryCariVirmanBul = QStringLiteral("QryCariVirmanBul");
inline const QString QryCariListe = QStringLiteral("QryCariListe");
// QryCariListe's rows of one card (:CID0), read after a save that wrote it.
inline const QString QryCariListeKart = QStringLiteral("QryCariListeKart");
inline const QString QryCariBakiyeTop = QStringLiteral("QryCariBakiyeTop");
inline const QString QrySirAdresBil = QStringLiteral("QrySirAdresBil");
} // namespace Sorgu

namespace Sql {
extern const QString QryCariLookup;
extern const QString QryCariKayitBul;
extern const QString QryCariTipi;
extern const QString QryCariGrupAdi;
extern const QString QryCariCalDrm;
extern const QString QryCariBakiyeTek;
extern const QString QryCariHarBul;
extern const QString QryCariHarModBul;
extern const QString QryCariVirmanBul;
extern const QString QryCariBakiyeTop;
extern const QString QrySirAdresBil;
// The movement count of a card before its deletion (QryKayKont's own text).
extern const QString CariHareketSayisi;
// Every sum over a floating-point amount column takes each row as a four-decimal value (the Currency
// precision), so that the sum is exact and a truncation to cents cuts off only real fractions of a cent:
// "SUM(CAST(<kolon> AS NUMERIC(18,4)))".
QString toplamSql(const QString &kolon);
// The account list: one row per account and currency (empty currency for an account without movements),
// the ledger summed per account and currency first and the cards joined after; `siralama` is its ORDER BY
// clause (the currency column is "Har.DOVIZ").
inline const QString CariListeSiraKod = QStringLiteral("ORDER BY Cari.ID, Har.DOVIZ");
inline const QString CariListeSiraYazdir = QStringLiteral("ORDER BY Har.DOVIZ, Cari.UNVANSIRKET, Cari.ID");
QString cariListe(const QString &siralama = CariListeSiraKod);
// The same rows for the given number of cards only (parameters :CID0, :CID1 ...), in the list's own order:
// what a save that wrote those cards re-reads.
QString cariListeKartlari(int kartSayisi);
// The list as one join of cards and movements grouped by every card column: with floating sums as the
// list's first text had it (what the benchmark gives isql-fb), or with the exact sums; the form the list's
// rows are checked against.
QString cariListeBirlesik(const QString &siralama = QStringLiteral("ORDER BY Cari.ID"), bool kesinToplam = false);
} // namespace Sql

// Registers the queries above with the data module's catalogue (done once, on first use of this file).
void sorgulariKaydet();

} // namespace accounts
