#pragma once

// The customer cheque slip "MÜŞTERİ ÇEK BORDROSU": cheques received from the account in one act.

#include "cheques/uBordroFormu.h"

namespace cheques {

class TfrmMusteriCekBordro : public BordroFormu
{
    Q_OBJECT
public:
    explicit TfrmMusteriCekBordro(QWidget *owner = nullptr);
    ~TfrmMusteriCekBordro() override;
};

// The form of this kind created last; cleared when a form of the kind is destroyed.
extern TfrmMusteriCekBordro *frmMusteriCekBordro;

} // namespace cheques
