/*
 * Opens the shared part list on Parca::Odeme; the global follows the newest instance and is null
 * after its destruction.
 */
#include "cheques/uSntSirParOdmList.h"

namespace cheques {

TfrmSntSirParOdmList *frmSntSirParOdmList = nullptr;

TfrmSntSirParOdmList::TfrmSntSirParOdmList(QWidget *owner) : SntParcaListesi(owner, Parca::Odeme)
{
    frmSntSirParOdmList = this;
}

TfrmSntSirParOdmList::~TfrmSntSirParOdmList()
{
    if (frmSntSirParOdmList == this)
        frmSntSirParOdmList = nullptr;
}

} // namespace cheques
