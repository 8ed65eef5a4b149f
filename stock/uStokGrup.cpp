/*
 * Builds the TfrmStokTanim editor from stokGrupTanimi(); frmStokGrup holds the newest instance
 * until that instance is destroyed.
 */
#include "stock/uStokGrup.h"

namespace stock {

TfrmStokGrup *frmStokGrup = nullptr;

TfrmStokGrup::TfrmStokGrup(QWidget *owner) : TfrmStokTanim(stokGrupTanimi(), owner)
{
    setObjectName(QStringLiteral("frmStokGrup"));
    frmStokGrup = this;
}

TfrmStokGrup::~TfrmStokGrup()
{
    if (frmStokGrup == this)
        frmStokGrup = nullptr;
}

} // namespace stock
