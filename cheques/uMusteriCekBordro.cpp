/*
 * Opens the shared slip form for received cheques; destroying an older form leaves the global on a
 * newer one.
 */
#include "cheques/uMusteriCekBordro.h"

namespace cheques {

TfrmMusteriCekBordro *frmMusteriCekBordro = nullptr;

TfrmMusteriCekBordro::TfrmMusteriCekBordro(QWidget *owner) : BordroFormu(owner, BordroTuru::MusteriCek)
{
    frmMusteriCekBordro = this;
}

TfrmMusteriCekBordro::~TfrmMusteriCekBordro()
{
    if (frmMusteriCekBordro == this)
        frmMusteriCekBordro = nullptr;
}

} // namespace cheques
