#pragma once

// Transfer between bank accounts: an "HVC" row (BORC) on the source account and an "HVG" row (ALACAK) on the
// target, one currency, sharing the bank ledger's transfer number (counted apart from the cash boxes').

#include "cashbank/virmanformu.h"

namespace cashbank {

class TfrmHesapVirman : public TfrmVirman
{
    Q_OBJECT
public:
    explicit TfrmHesapVirman(QWidget *owner = nullptr);
    ~TfrmHesapVirman() override;

    ui::LookupCombo *txtHesapBilgisiCikis;
    ui::LookupCombo *txtHesapBilgisiGiris;
    QLineEdit *EditBnkHesapIDCikis;
    QLineEdit *EditBnkHesapIDGiris;
    QLineEdit *EditHesapHarIDCikis;
    QLineEdit *EditHesapHarIDGiris;
};

extern TfrmHesapVirman *frmHesapVirman;

// A new transfer, owned by `owner` (the main window when null), shown.
inline TfrmHesapVirman *hesapVirmanAc(QWidget *owner = nullptr) { return yeniVirmanAc<TfrmHesapVirman>(owner); }

} // namespace cashbank
