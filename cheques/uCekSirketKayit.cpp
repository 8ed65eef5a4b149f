/*
 * Opens the shared entry form for own cheques; the global is cleared only by the form it names.
 */
#include "cheques/uCekSirketKayit.h"

namespace cheques {

TfrmCekSirketKayit *frmCekSirketKayit = nullptr;

TfrmCekSirketKayit::TfrmCekSirketKayit(QWidget *owner) : CekKayitFormu(owner, KayitTuru::SirketCek)
{
    frmCekSirketKayit = this;
}

TfrmCekSirketKayit::~TfrmCekSirketKayit()
{
    if (frmCekSirketKayit == this)
        frmCekSirketKayit = nullptr;
}

} // namespace cheques
