/*
 * Sets up the shared entry form for KayitTuru::MusteriSenet and keeps the newest instance
 * reachable until it is destroyed.
 */
#include "cheques/uSntMusteriKaydi.h"

namespace cheques {

TfrmSntMusteriKaydi *frmSntMusteriKaydi = nullptr;

TfrmSntMusteriKaydi::TfrmSntMusteriKaydi(QWidget *owner) : CekKayitFormu(owner, KayitTuru::MusteriSenet)
{
    frmSntMusteriKaydi = this;
}

TfrmSntMusteriKaydi::~TfrmSntMusteriKaydi()
{
    if (frmSntMusteriKaydi == this)
        frmSntMusteriKaydi = nullptr;
}

} // namespace cheques
