#pragma once

// The single entry of a received note (cheques/uCekKayitFormu.h is the form of all four kinds).

#include "cheques/uCekKayitFormu.h"

namespace cheques {

class TfrmSntMusteriKaydi : public CekKayitFormu
{
    Q_OBJECT
public:
    explicit TfrmSntMusteriKaydi(QWidget *owner = nullptr);
    ~TfrmSntMusteriKaydi() override;
};

// The last one opened.
extern TfrmSntMusteriKaydi *frmSntMusteriKaydi;

} // namespace cheques
