/*
 * Supplies the credit variant of the bulk note screen by passing false for debit to
 * TopluDekontFormu.
 */
#include "accounts/uCariTopluAlacak.h"

#include "core/uAnaForm.h"

namespace accounts {

TfrmCariTopluAlacak *frmCariTopluAlacak = nullptr;

TfrmCariTopluAlacak::TfrmCariTopluAlacak(QWidget *owner) : TopluDekontFormu(false, owner)
{
    setObjectName(QStringLiteral("frmCariTopluAlacak"));
    setWindowTitle(QStringLiteral("TOPLU ALACAK"));
    // topluFormAc reads this pointer right after construction, so it must be set here.
    frmCariTopluAlacak = this;
}

TfrmCariTopluAlacak::~TfrmCariTopluAlacak()
{
    if (frmCariTopluAlacak == this)
        frmCariTopluAlacak = nullptr;
}

TfrmCariTopluAlacak *cariTopluAlacakAc() { return topluFormAc(frmCariTopluAlacak, core::frmAnaForm); }

} // namespace accounts
