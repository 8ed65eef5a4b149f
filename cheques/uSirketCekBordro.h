#pragma once

// The own cheque slip "ŞİRKET ÇEK BORDRO": the company's cheques given to the account in one act.

#include "cheques/uBordroFormu.h"

namespace cheques {

class TfrmSirketCekBordro : public BordroFormu
{
    Q_OBJECT
public:
    explicit TfrmSirketCekBordro(QWidget *owner = nullptr);
    ~TfrmSirketCekBordro() override;
};

// The form of this kind created last; cleared when a form of the kind is destroyed.
extern TfrmSirketCekBordro *frmSirketCekBordro;

} // namespace cheques
