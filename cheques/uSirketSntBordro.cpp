/*
 * Runs the shared slip form as the SirketSenet kind; destroying an older instance leaves the
 * global pointer alone.
 */
#include "cheques/uSirketSntBordro.h"

namespace cheques {

TfrmSirketSntBordro *frmSirketSntBordro = nullptr;

TfrmSirketSntBordro::TfrmSirketSntBordro(QWidget *owner) : BordroFormu(owner, BordroTuru::SirketSenet)
{
    frmSirketSntBordro = this;
}

TfrmSirketSntBordro::~TfrmSirketSntBordro()
{
    if (frmSirketSntBordro == this)
        frmSirketSntBordro = nullptr;
}

} // namespace cheques
