#pragma once

// "ŞİRKET PARÇALI SENET ÖDEME LİSTESİ": the parts paid of an own note (cheques/sntparcaliste.h).

#include "cheques/sntparcaliste.h"

namespace cheques {

class TfrmSntSirParOdmList : public SntParcaListesi
{
    Q_OBJECT
public:
    explicit TfrmSntSirParOdmList(QWidget *owner);
    ~TfrmSntSirParOdmList() override;
};

extern TfrmSntSirParOdmList *frmSntSirParOdmList;

} // namespace cheques
