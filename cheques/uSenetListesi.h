#pragma once

// The note list: the cheque list's window over the notes (cheques/uCekListesi.h).

#include "cheques/uCekListesi.h"

namespace cheques {

class TfrmSenetListesi : public CekSenetListesi
{
    Q_OBJECT
public:
    explicit TfrmSenetListesi(QWidget *owner = nullptr);
    ~TfrmSenetListesi() override;

protected:
    // On the received, own and slip tabs a wheel step moves the focus one row instead of scrolling.
    bool eventFilter(QObject *o, QEvent *e) override;
};

extern TfrmSenetListesi *frmSenetListesi;

// The menu's "Senet Listesi": creates the list or brings it to the front.
TfrmSenetListesi *senetListesiAc();

} // namespace cheques
