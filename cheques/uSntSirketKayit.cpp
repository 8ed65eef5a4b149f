/*
 * Sets up the shared entry form for KayitTuru::SirketSenet; closing an older instance does not
 * clear a newer one's pointer.
 */
#include "cheques/uSntSirketKayit.h"

namespace cheques {

TfrmSntSirketKayit *frmSntSirketKayit = nullptr;

TfrmSntSirketKayit::TfrmSntSirketKayit(QWidget *owner) : CekKayitFormu(owner, KayitTuru::SirketSenet)
{
    frmSntSirketKayit = this;
}

TfrmSntSirketKayit::~TfrmSntSirketKayit()
{
    if (frmSntSirketKayit == this)
        frmSntSirketKayit = nullptr;
}

} // namespace cheques
