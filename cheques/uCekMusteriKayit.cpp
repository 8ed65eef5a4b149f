/*
 * Opens the shared entry form for received cheques; destroying an older form leaves the global on
 * a newer one.
 */
#include "cheques/uCekMusteriKayit.h"

namespace cheques {

TfrmCekMusteriKayit *frmCekMusteriKayit = nullptr;

TfrmCekMusteriKayit::TfrmCekMusteriKayit(QWidget *owner) : CekKayitFormu(owner, KayitTuru::MusteriCek)
{
    frmCekMusteriKayit = this;
}

TfrmCekMusteriKayit::~TfrmCekMusteriKayit()
{
    if (frmCekMusteriKayit == this)
        frmCekMusteriKayit = nullptr;
}

} // namespace cheques
