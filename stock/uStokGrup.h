#pragma once

// The stock group names editor (TBLSTOKGRUP); opened modally by the stock card and freed when closed.

#include "stock/uStokTanim.h"

namespace stock {

class TfrmStokGrup : public TfrmStokTanim
{
    Q_OBJECT
public:
    explicit TfrmStokGrup(QWidget *owner = nullptr);
    ~TfrmStokGrup() override;
};

extern TfrmStokGrup *frmStokGrup;

} // namespace stock
