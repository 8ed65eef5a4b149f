#pragma once

// The units and stock groups editors: one name box over the list, on the shared name-list base; they
// differ by their table, texts and the in-use count of a name on the cards.

#include "core/uAdTanim.h"

namespace stock {

struct StokTanimi
{
    QString baslik;      // caption
    QString etiket;      // label of the name box
    QString metinKutusu; // txtStokBirim / txtStokGrup
    QString izgaraBasligi;
    core::AdTanimSql sql; // with the cards carrying a name, as KAYSAY with :SB
};
const StokTanimi &stokBirimTanimi();
const StokTanimi &stokGrupTanimi();

class TfrmStokTanim : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    TfrmStokTanim(const StokTanimi &tanim, QWidget *owner);
    ~TfrmStokTanim() override;
};

} // namespace stock
