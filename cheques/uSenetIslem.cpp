#include "cheques/uSenetIslem.h"

namespace cheques {

TfrmSenetIslem *frmSenetIslem = nullptr;

TfrmSenetIslem::TfrmSenetIslem(QWidget *owner) : CekSenetIslemFormu(Belge::Senet, owner)
{
    frmSenetIslem = this;
}

TfrmSenetIslem::~TfrmSenetIslem()
{
    if (frmSenetIslem == this)
        frmSenetIslem = nullptr;
}

} // namespace cheques
