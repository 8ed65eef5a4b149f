#pragma once

// The three small modal editors of the card's lookup names: account types (TfrmCariTipi), groups
// (TfrmCariGrup) and working states (TfrmCariCalDrm). One class does the work; the three differ only by
// the list they edit (accounts/carikart.h).

#include "accounts/carikart.h"
#include "core/uAdTanim.h"

namespace accounts {

// txtAd is txtCariTipi / txtCariGrup / txtCalismaDurumu.
class TfrmCariTanim : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    TfrmCariTanim(const CariTanimi &tanim, QWidget *owner);
    ~TfrmCariTanim() override;

    const CariTanimi &tanim() const { return m_tanim; }

protected:
    void silmeSonrasi(core::SaveOutcome o) override;

private:
    const CariTanimi &m_tanim;
};

class TfrmCariTipi : public TfrmCariTanim
{
    Q_OBJECT
public:
    explicit TfrmCariTipi(QWidget *owner = nullptr);
    ~TfrmCariTipi() override;
};

class TfrmCariGrup : public TfrmCariTanim
{
    Q_OBJECT
public:
    explicit TfrmCariGrup(QWidget *owner = nullptr);
    ~TfrmCariGrup() override;
};

class TfrmCariCalDrm : public TfrmCariTanim
{
    Q_OBJECT
public:
    explicit TfrmCariCalDrm(QWidget *owner = nullptr);
    ~TfrmCariCalDrm() override;
};

extern TfrmCariTipi *frmCariTipi;
extern TfrmCariGrup *frmCariGrup;
extern TfrmCariCalDrm *frmCariCalDrm;

} // namespace accounts
