#pragma once

// Transfer from a bank account into a cash box: a "VHK" bank row (BORC, "C") and a "VHK" cash row (ALACAK,
// "G"), each holding the other's ID in MODULID with "VİRHESAPTANKASAYA".

#include "cashbank/virmanformu.h"

namespace cashbank {

class TfrmHesaptanKasaya : public TfrmKasaBankaVirman
{
    Q_OBJECT
public:
    explicit TfrmHesaptanKasaya(QWidget *owner = nullptr);
    ~TfrmHesaptanKasaya() override;

    ui::LookupCombo *txtHesapBilgisiCikis;
    ui::LookupCombo *txtKasaBilgisiGiris;
    QLineEdit *EditBnkHesapIDCikis;
    QLineEdit *EditKasaIDGiris;
    QLineEdit *EditHesapHarIDCikis;
    QLineEdit *EditKasaHarIDGiris;
};

extern TfrmHesaptanKasaya *frmHesaptanKasaya;

// A new transfer, owned by `owner` (the main window when null), shown.
inline TfrmHesaptanKasaya *hesaptanKasayaAc(QWidget *owner = nullptr) { return yeniVirmanAc<TfrmHesaptanKasaya>(owner); }

} // namespace cashbank
