#pragma once

// The note operation dialog: the cheque dialog's twin (uCekIslem.h) with the guarantors in place of the bank.

#include "cheques/uCekIslem.h"

namespace cheques {

class TfrmSenetIslem : public CekSenetIslemFormu
{
    Q_OBJECT
public:
    explicit TfrmSenetIslem(QWidget *owner);
    ~TfrmSenetIslem() override;
};

extern TfrmSenetIslem *frmSenetIslem;

} // namespace cheques
