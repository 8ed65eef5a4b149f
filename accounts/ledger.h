#pragma once

// The current-account ledger TBLCARIHAR: its table of kinds (database/ledgers/cari.h, named here), the
// currencies of the sub-ledgers, the balance rule, and the shared named queries over the account tables.

#include "platform/decimal/decimal.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/doviz.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace core {
class TfrmDmDac;
}

namespace accounts {

// The table of kinds lives below the subsystems (database/ledgers/cari.h); the account screens name it here.
using ledgers::cari::Taraf;
using ledgers::cari::HareketTuru;
using ledgers::cari::hareketTurleri;
using ledgers::cari::hareketTuru;
using ledgers::cari::gcKodu;
using ledgers::cari::gcKoduMetni;
using ledgers::cari::TurCevirisi;
using ledgers::cari::islemTipiMetni;
using ledgers::cari::islemTipiCaseSql;
namespace ModulAdi = ledgers::cari::ModulAdi;
using ledgers::cari::VadeDevam;
using ledgers::cari::VadeTamam;

// Currencies (database/ledgers/doviz.h): the screens show "TL", "$", "€" (items 0, 1, 2); rows store "TL",
// "DOLAR", "EURO".
using ledgers::dovizKodu;
using ledgers::dovizSimgesi;
using ledgers::dovizIndex;
using ledgers::dovizSimgeleri;
// The preset of a currency box from VarsayilanParaAdi: empty or "TL" 0, "DOLAR" 1, "EURO" 2; any other
// value gives -1 (the form keeps its own default).
int varsayilanDovizIndex();
// The statement's currency text from the same setting: "TL", "$", "€"; empty for another value.
QString varsayilanDovizSimgesi();

// Balance rule: sum of BORC minus sum of ALACAK; positive owes ("Borç"), negative is owed ("Alacak").
QString bakiyeDurumu(decimal::Decimal bakiye);
// A double column as money (NULL or empty = 0).
decimal::Decimal para(double v);

// The balance of one account in one currency through QryCariBakiyeTek; 0 when it has no row there.
decimal::Decimal cariBakiye(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz);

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
// Every sum over a floating-point amount column takes each row as a four-decimal value (the decimal::Decimal
// precision), so that the sum is exact and a truncation to cents cuts off only real fractions of a cent:
// "SUM(CAST(<kolon> AS NUMERIC(18,4)))".
QString toplamSql(const QString &kolon);
// The account list: one row per account and currency (empty currency for an account without movements),
// read from the totals the ledger's trigger keeps per account and currency (TBLCARIBAKIYE), the cards joined
// after; `siralama` is its ORDER BY clause (the currency column is "Har.DOVIZ").
inline const QString CariListeSiraKod = QStringLiteral("ORDER BY Cari.ID, Har.DOVIZ");
inline const QString CariListeSiraYazdir = QStringLiteral("ORDER BY Har.DOVIZ, Cari.UNVANSIRKET, Cari.ID");
QString cariListe(const QString &siralama = CariListeSiraKod);
// The same rows for the given number of cards only (parameters :CID0, :CID1 ...), in the list's own order:
// what a save that wrote those cards re-reads.
QString cariListeKartlari(int kartSayisi);
// The list's rows over the movements dated :TARIH1 to :TARIH2 only (both days included): an account without
// movements in the range is left out; ordered by title.
QString cariListeAralikta();
// The list as one join of cards and movements grouped by every card column: with floating sums as the
// list's first text had it (what the benchmark gives isql-fb), or with the exact sums; the form the list's
// rows are checked against.
QString cariListeBirlesik(const QString &siralama = QStringLiteral("ORDER BY Cari.ID"), bool kesinToplam = false);
} // namespace Sql

// Registers the queries above with the data module's catalogue (done once, on first use of this file).
void sorgulariKaydet();

} // namespace accounts
