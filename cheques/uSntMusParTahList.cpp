/*
 * Opens the shared part list on Parca::Tahsilat and publishes the newest instance, withdrawn only
 * by its own destruction.
 */
#include "cheques/uSntMusParTahList.h"

namespace cheques {

TfrmSntMusParTahList *frmSntMusParTahList = nullptr;

TfrmSntMusParTahList::TfrmSntMusParTahList(QWidget *owner) : SntParcaListesi(owner, Parca::Tahsilat)
{
    frmSntMusParTahList = this;
}

TfrmSntMusParTahList::~TfrmSntMusParTahList()
{
    if (frmSntMusParTahList == this)
        frmSntMusParTahList = nullptr;
}

} // namespace cheques
