#pragma once

// The five kinds of the cash movement entry (KA, KG, KC, KT, KO): how the form shows each, and the side and
// direction letter a row of the kind is written with (the writes: cashbank/defterislem.h).

#include "cashbank/kasa.h"

#include <QString>

namespace cashbank {

struct KasaIslemTuru
{
    QString kod;
    QString baslik;        // caption of a new movement
    QString tutarEtiketi;  // amount label of a new movement
    QString fisAdi;        // toolbar title
    int yukseklik = 410;   // size of a new movement (width 560)
    QString duzenleBaslik; // caption when a statement opens a stored one
    int duzenleYukseklik = 440;
    bool gelir = false;    // the income names (KG, KT); the expense names for KC, KO; none for KA
    const KasaTur::HareketTuru &tur() const;
    // The opening balance: its side is chosen, it has no name, document number or note.
    bool acilis() const;
    // KT, KO: an account and its posting (the cash table's account posting name).
    bool cari() const;
};
// nullptr for anything but the five kinds.
const KasaIslemTuru *kasaIslemTuru(const QString &kod);

// The side and direction letter of a cash row: KA by the radio ("Toplam Çıkış" = BORC), the others by the kind.
struct KasaSatir
{
    KasaTur::Taraf taraf = KasaTur::Taraf::Alacak;
    QString gcKod;
};
KasaSatir kasaSatir(const QString &kod, bool toplamCikis);

} // namespace cashbank
