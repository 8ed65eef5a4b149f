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
    QString kolon;       // BIRIMADI / GRUPADI
    QString sorgu;       // QryStokBirim / QryStokGrup
    QString izgaraBasligi;
    core::AdTanimSql sql;
    QString kullanimSql; // cards carrying the name, as KAYSAY with :SB
};
const StokTanimi &stokBirimTanimi();
const StokTanimi &stokGrupTanimi();

class TfrmStokTanim : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    TfrmStokTanim(const StokTanimi &tanim, QWidget *owner);
    ~TfrmStokTanim() override;

    // The delete right, then the stored row's name carried by a card (before the question and under the lock).
    void barSilClick() override;
    void gridYenile() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    const StokTanimi &m_tanim;
    bool m_gosterildi = false;
};

} // namespace stock
