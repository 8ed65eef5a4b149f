#pragma once

// The single entry of a received cheque (cheques/uCekKayitFormu.h is the form of all four kinds).

#include "cheques/uCekKayitFormu.h"

namespace cheques {

class TfrmCekMusteriKayit : public CekKayitFormu
{
    Q_OBJECT
public:
    explicit TfrmCekMusteriKayit(QWidget *owner = nullptr);
    ~TfrmCekMusteriKayit() override;
};

// The last one opened.
extern TfrmCekMusteriKayit *frmCekMusteriKayit;

} // namespace cheques
