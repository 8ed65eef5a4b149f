#pragma once

// The customer note slip "MÜŞTERİ SENET BORDROSU": notes received from the account in one act.

#include "cheques/uBordroFormu.h"

namespace cheques {

class TfrmMusteriSntBordro : public BordroFormu
{
    Q_OBJECT
public:
    explicit TfrmMusteriSntBordro(QWidget *owner = nullptr);
    ~TfrmMusteriSntBordro() override;
};

// The form of this kind created last; cleared when a form of the kind is destroyed.
extern TfrmMusteriSntBordro *frmMusteriSntBordro;

} // namespace cheques
