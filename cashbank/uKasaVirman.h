#pragma once

// Transfer between cash boxes: a "KVC" row (BORC) on the source box and a "KVG" row (ALACAK) on the target,
// one currency, sharing the cash ledger's transfer number.

#include "cashbank/virmanformu.h"

namespace cashbank {

class TfrmKasaVirman : public TfrmVirman
{
    Q_OBJECT
public:
    explicit TfrmKasaVirman(QWidget *owner = nullptr);
    ~TfrmKasaVirman() override;

    ui::LookupCombo *txtKasaBilgisiCikis;
    ui::LookupCombo *txtKasaBilgisiGiris;
    QLineEdit *EditKasaIDCikis;
    QLineEdit *EditKasaIDGiris;
    QLineEdit *EditKasaHarIDCikis;
    QLineEdit *EditKasaHarIDGiris;
};

extern TfrmKasaVirman *frmKasaVirman;

// A new transfer, owned by `owner` (the main window when null), shown.
inline TfrmKasaVirman *kasaVirmanAc(QWidget *owner = nullptr) { return yeniVirmanAc<TfrmKasaVirman>(owner); }

} // namespace cashbank
