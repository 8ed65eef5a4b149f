/*
 * Runs the shared slip form as the SirketCek kind; the global tracks the newest instance until
 * that one dies.
 */
#include "cheques/uSirketCekBordro.h"

namespace cheques {

TfrmSirketCekBordro *frmSirketCekBordro = nullptr;

TfrmSirketCekBordro::TfrmSirketCekBordro(QWidget *owner) : BordroFormu(owner, BordroTuru::SirketCek)
{
    frmSirketCekBordro = this;
}

TfrmSirketCekBordro::~TfrmSirketCekBordro()
{
    if (frmSirketCekBordro == this)
        frmSirketCekBordro = nullptr;
}

} // namespace cheques
