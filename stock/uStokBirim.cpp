/*
 * Builds the shared definition editor from stokBirimTanimi() and keeps frmStokBirim pointing at
 * the open instance.
 */
#include "stock/uStokBirim.h"

namespace stock {

TfrmStokBirim *frmStokBirim = nullptr;

TfrmStokBirim::TfrmStokBirim(QWidget *owner) : TfrmStokTanim(stokBirimTanimi(), owner)
{
    setObjectName(QStringLiteral("frmStokBirim"));
    frmStokBirim = this;
}

TfrmStokBirim::~TfrmStokBirim()
{
    if (frmStokBirim == this)
        frmStokBirim = nullptr;
}

} // namespace stock
