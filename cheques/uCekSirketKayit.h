#pragma once

// The single entry of a own cheque (cheques/uCekKayitFormu.h is the form of all four kinds).

#include "cheques/uCekKayitFormu.h"

namespace cheques {

class TfrmCekSirketKayit : public CekKayitFormu
{
    Q_OBJECT
public:
    explicit TfrmCekSirketKayit(QWidget *owner = nullptr);
    ~TfrmCekSirketKayit() override;
};

// The last one opened.
extern TfrmCekSirketKayit *frmCekSirketKayit;

} // namespace cheques
