/*
 * Opens the shared slip form for received notes; destroying an older form leaves the global on a
 * newer one.
 */
#include "cheques/uMusteriSntBordro.h"

namespace cheques {

TfrmMusteriSntBordro *frmMusteriSntBordro = nullptr;

TfrmMusteriSntBordro::TfrmMusteriSntBordro(QWidget *owner) : BordroFormu(owner, BordroTuru::MusteriSenet)
{
    frmMusteriSntBordro = this;
}

TfrmMusteriSntBordro::~TfrmMusteriSntBordro()
{
    if (frmMusteriSntBordro == this)
        frmMusteriSntBordro = nullptr;
}

} // namespace cheques
