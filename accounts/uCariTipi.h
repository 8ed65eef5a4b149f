#pragma once

// The three small modal editors of the card's lookup names: account types (TfrmCariTipi), groups
// (TfrmCariGrup) and working states (TfrmCariCalDrm). One class does the work; the three differ only by
// the list they edit (accounts/carikart.h).

#include "accounts/carikart.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace accounts {

class TfrmCariTanim : public QDialog
{
    Q_OBJECT
public:
    TfrmCariTanim(const CariTanimi &tanim, QWidget *owner);
    ~TfrmCariTanim() override;

    const CariTanimi &tanim() const { return m_tanim; }

    QLabel *lblAd = nullptr;
    ui::TextEdit *txtAd = nullptr; // txtCariTipi / txtCariGrup / txtCalismaDurumu
    QLineEdit *Edit1 = nullptr;
    QLineEdit *EditSelection = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barYeni = nullptr;
    QAction *barKaydet = nullptr;
    QAction *barSil = nullptr;
    QAction *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    // Re-reads the list's query into the grid.
    void gridYenile();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void satirAl(int viewRow);
    void sonrakiHazirlik();
    const CariTanimi &m_tanim;
    std::shared_ptr<ui::RowSetData> m_rows;
    bool m_gosterildi = false;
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
