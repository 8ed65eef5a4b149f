/*
 * Holds the fixed table of the five cash entry kinds with their captions and sizes, and works out
 * the side and letter a row is written with. The accounting facts come from the ledger's table of
 * kinds, looked up by code.
 */
#include "cashbank/kasaislem.h"

#include <array>

namespace cashbank {

// Each code in the table below has to exist in the ledger's table, as the result is dereferenced
// directly.
const KasaTur::HareketTuru &KasaIslemTuru::tur() const { return *KasaTur::hareketTuru(kod); }
bool KasaIslemTuru::acilis() const { return tur().taraf == KasaTur::Taraf::Secimli; }
bool KasaIslemTuru::cari() const { return !tur().cariModulAdi.isEmpty(); }

const KasaIslemTuru *kasaIslemTuru(const QString &kod)
{
    // Values follow the field order of KasaIslemTuru. The array is static, so returned pointers
    // stay valid.
    static const std::array<KasaIslemTuru, 5> turler = {{
        {QStringLiteral("KA"), QStringLiteral("KASA AÇILIŞ KARTI"), QStringLiteral("Kasa Açılış Tutarı"),
         QStringLiteral("Kasa Açılış"), 350, QStringLiteral("KASA AÇILIŞ KARTI"), 350, false},
        {QStringLiteral("KG"), QStringLiteral("KASA GİRİŞ FİŞİ"), QStringLiteral("Kasa Giriş Tutarı"),
         QStringLiteral("Giriş"), 410, QStringLiteral("KASA GİRİŞ FİŞİ"), 440, true},
        {QStringLiteral("KC"), QStringLiteral("KASA ÇIKIŞ FİŞİ"), QStringLiteral("Kasa Çıkış Tutarı"),
         QStringLiteral("Çıkış"), 410, QStringLiteral("KASA ÇIKIŞ FİŞİ"), 440, false},
        {QStringLiteral("KT"), QStringLiteral("KASA TAHSİLAT FİŞİ"), QStringLiteral("Kasa Tahsilat Tutarı"),
         QStringLiteral("Tahsilat"), 410, QStringLiteral("TAHSİLAT FİŞİ"), 440, true},
        {QStringLiteral("KO"), QStringLiteral("KASA ÖDEME FİŞİ"), QStringLiteral("Kasa Ödeme Tutarı"),
         QStringLiteral("Ödeme"), 410, QStringLiteral("ÖDEME FİŞİ"), 440, false},
    }};
    // " KG " is found, "kg" is not.
    const QString k = kod.trimmed();
    for (const KasaIslemTuru &t : turler)
        if (t.kod == k)
            return &t;
    return nullptr;
}

KasaSatir kasaSatir(const QString &kod, bool toplamCikis)
{
    KasaSatir s;
    const KasaTur::HareketTuru *t = KasaTur::hareketTuru(kod);
    // The flag matters only for KA or an unknown code: KA with true gives Borc, KG ignores it.
    s.taraf = !t || t->taraf == KasaTur::Taraf::Secimli ? (toplamCikis ? KasaTur::Taraf::Borc : KasaTur::Taraf::Alacak)
                                                         : t->taraf;
    s.gcKod = KasaTur::gcKodu(s.taraf);
    return s;
}

} // namespace cashbank
