#pragma once

// The single entry of a own note (cheques/uCekKayitFormu.h is the form of all four kinds).

#include "cheques/uCekKayitFormu.h"

namespace cheques {

class TfrmSntSirketKayit : public CekKayitFormu
{
    Q_OBJECT
public:
    explicit TfrmSntSirketKayit(QWidget *owner = nullptr);
    ~TfrmSntSirketKayit() override;
};

// The last one opened.
extern TfrmSntSirketKayit *frmSntSirketKayit;

} // namespace cheques
