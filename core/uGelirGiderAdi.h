#pragma once

// The two twin editors of income and expense names: TfrmGelirIslemAdi and TfrmGiderIslemAdi.

#include "core/gelirgider.h"
#include "core/uAdTanim.h"

namespace core {

// txtAd is txtGelirAdi / txtGiderAdi.
class TfrmIslemAdi : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    TfrmIslemAdi(const IslemAdiTanimi &tanim, QWidget *owner);
    ~TfrmIslemAdi() override;
};

class TfrmGelirIslemAdi : public TfrmIslemAdi
{
    Q_OBJECT
public:
    explicit TfrmGelirIslemAdi(QWidget *owner = nullptr);
    ~TfrmGelirIslemAdi() override;
};

class TfrmGiderIslemAdi : public TfrmIslemAdi
{
    Q_OBJECT
public:
    explicit TfrmGiderIslemAdi(QWidget *owner = nullptr);
    ~TfrmGiderIslemAdi() override;
};

extern TfrmGelirIslemAdi *frmGelirIslemAdi;
extern TfrmGiderIslemAdi *frmGiderIslemAdi;

} // namespace core
