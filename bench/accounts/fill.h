#pragma once
// Seeded cards and movements for the account benchmarks, and what both sides of a comparison run.
#include <QString>
#include <QStringList>

#include <utility>

namespace bench {

constexpr int kKartSayisi = 5000;
constexpr int kHareketSayisi = 500000;
constexpr quint32 kTohum = 20261222;

// Fills a copy of the template: `kartlar` cards (every tenth passive, every twentieth without movements),
// `hareketler` ledger rows spread over the others in three currencies, amounts in cents. Like a shop's
// ledger, most rows are postings of documents: "Kasa", "Banka Hesap", "Fatura" and "VİRMAN" rows whose
// MODULID counts per module (so one MODULID value stands in several modules); the rest are manual notes.
// Then the index list a new database gets (database::indexStatements()), unless `indeksler` is false.
void doldur(const QString &dosya, int kartlar, int hareketler, quint32 tohum, bool indeksler = true);

// The account list's query in its plain joined form: cards joined with their movements, grouped by every card
// column, floating sums.
QString listeSorgusu();
// The account list's own query, as the window runs it.
QString listeninSorgusu();

// For the statement: `hareketler` ledger rows in all, `hesapHareket` of them in "TL" on the first card (the
// rest spread as doldur spreads them). Returns the first card's ID.
qint64 ekstreDoldur(const QString &dosya, int hareketler, int hesapHareket, quint32 tohum);
// The statement of that account in "TL" as an isql-fb script, its inputs written in.
QString ekstreSorgusu(qint64 cariId);
// The cash box and the bank account that doldur makes (their movements are the ledger's "Kasa" and "Banka
// Hesap" postings), and their statements in "TL" as isql-fb scripts, the inputs written in.
std::pair<qint64, qint64> kutular(const QString &dosya);
QString kasaEkstreSorgusu(qint64 kasaId);
QString hesapEkstreSorgusu(qint64 hesapId);
// The engine's floor of a statement ("cari", "kasa" or "hesap"): a count of the same rows, for isql-fb.
QString ekstreTabani(const QString &defter, qint64 id);
// Both forms over one file, row by row: the list's own query against the join with exact sums (the two must
// agree exactly), and how many balances the floating join shows a cent off (its truncation of a sum just
// below a whole cent).
struct Karsilastirma
{
    int satir = 0;
    int farkli = 0;       // rows where the list differs from the exact join
    int kayanKurus = 0;   // rows whose balance the floating join shows a cent off the exact one
};
Karsilastirma karsilastir(const QString &dosya);

} // namespace bench
