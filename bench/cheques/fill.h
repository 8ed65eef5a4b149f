#pragma once
// Test data of the cheque list benchmark: accounts, cash boxes, bank accounts and cheques of both kinds in
// every pair they occur in, with their entry postings.

#include <QString>

namespace bench {

inline constexpr int kCekSayisi = 20000;
inline constexpr int kCekCariSayisi = 2000;
inline constexpr quint32 kCekTohum = 37;

// Fills a template copy; three in four cheques are received ones.
void cekDoldur(const QString &dosya, int cekler, int cariler, quint32 tohum);

} // namespace bench
