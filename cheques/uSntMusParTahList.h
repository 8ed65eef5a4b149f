#pragma once

// "MÜŞTERİ PARÇALI SENET TAHSİLAT LİSTESİ": the parts collected of a received note (cheques/sntparcaliste.h).

#include "cheques/sntparcaliste.h"

namespace cheques {

class TfrmSntMusParTahList : public SntParcaListesi
{
    Q_OBJECT
public:
    explicit TfrmSntMusParTahList(QWidget *owner);
    ~TfrmSntMusParTahList() override;
};

extern TfrmSntMusParTahList *frmSntMusParTahList;

} // namespace cheques
