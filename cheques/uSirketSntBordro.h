#pragma once

// The own note slip "ŞİRKET SENET BORDROSU": the company's notes given to the account in one act.

#include "cheques/uBordroFormu.h"

namespace cheques {

class TfrmSirketSntBordro : public BordroFormu
{
    Q_OBJECT
public:
    explicit TfrmSirketSntBordro(QWidget *owner = nullptr);
    ~TfrmSirketSntBordro() override;
};

// The form of this kind created last; cleared when a form of the kind is destroyed.
extern TfrmSirketSntBordro *frmSirketSntBordro;

} // namespace cheques
