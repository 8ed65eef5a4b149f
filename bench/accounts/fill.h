#pragma once
// Seeded cards and movements for the account-list benchmark.
#include <QString>

namespace bench {

constexpr int kKartSayisi = 5000;
constexpr int kHareketSayisi = 500000;
constexpr quint32 kTohum = 20261222;

// Fills a copy of the template: `kartlar` cards, `hareketler` ledger rows spread over them in three currencies,
// and the index a new database gets on TBLCARIHAR.CARIID.
void doldur(const QString &dosya, int kartlar, int hareketler, quint32 tohum);
// The account list's query as the list runs it.
QString listeSorgusu();

// For the statement: `hareketler` ledger rows in all, `hesapHareket` of them in "TL" on the first card (the
// rest spread as doldur spreads them). Returns the first card's ID.
qint64 ekstreDoldur(const QString &dosya, int hareketler, int hesapHareket, quint32 tohum);
// The statement query of that account in "TL", its parameters written in, for isql-fb.
QString ekstreSorgusu(qint64 cariId);

} // namespace bench
