#pragma once

// Transfer from a cash box into a bank account: a "VKH" cash row (BORC, "C") and a "VKH" bank row (ALACAK,
// "G"), each holding the other's ID in MODULID with "VİRKASADANHESABA".

#include "cashbank/virmanformu.h"

namespace cashbank {

class TfrmKasadanHesaba : public TfrmKasaBankaVirman
{
    Q_OBJECT
public:
    explicit TfrmKasadanHesaba(QWidget *owner = nullptr);
    ~TfrmKasadanHesaba() override;

    ui::LookupCombo *txtKasaBilgisiCikis;
    ui::LookupCombo *txtHesapBilgisiGiris;
    QLineEdit *EditKasaIDCikis;
    QLineEdit *EditBnkHesapIDGiris;
    QLineEdit *EditKasaHarIDCikis;
    QLineEdit *EditHesapHarIDGiris;
};

extern TfrmKasadanHesaba *frmKasadanHesaba;

// A new transfer, owned by `owner` (the main window when null), shown.
inline TfrmKasadanHesaba *kasadanHesabaAc(QWidget *owner = nullptr) { return yeniVirmanAc<TfrmKasadanHesaba>(owner); }

} // namespace cashbank
