#pragma once

// The stock unit names editor (TBLSTOKBIRIM); opened modally by the stock card and freed when closed.

#include "stock/uStokTanim.h"

namespace stock {

class TfrmStokBirim : public TfrmStokTanim
{
    Q_OBJECT
public:
    explicit TfrmStokBirim(QWidget *owner = nullptr);
    ~TfrmStokBirim() override;
};

extern TfrmStokBirim *frmStokBirim;

} // namespace stock
