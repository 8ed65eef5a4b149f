#pragma once

// The warehouses editor (TBLSTOKDEPO): name, location and state over the list. One warehouse is the default
// ("Varsayılan"): saving another as the default turns the former into "Diğer"; the session's
// VarsayilanDepoAdi follows every save and delete. Non-modal, single instance (frmStokDepo).

#include "core/saveprotocol.h"

#include <QDialog>
#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class ComboBox;
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace stock {

class TfrmStokDepo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStokDepo(QWidget *owner = nullptr);
    ~TfrmStokDepo() override;

    ui::TextEdit *txtDepoAdi = nullptr;
    ui::TextEdit *txtDepoYeri = nullptr;
    ui::ComboBox *txtKayitDurumu = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *EditSelection = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barYeni = nullptr, *barKaydet = nullptr, *barSil = nullptr, *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    // Re-reads the list into the grid.
    void gridYenile();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void satirAl(int viewRow);
    void sonrakiHazirlik();
    std::shared_ptr<ui::RowSetData> m_rows;
    bool m_gosterildi = false;
};

extern TfrmStokDepo *frmStokDepo;
// Creates the editor owned by the main window while none is open, else brings it to the front.
TfrmStokDepo *stokDepoAc();

// The name of the warehouse marked "Varsayılan" into the session (empty when none); returned too.
QString varsayilanDepoYenile(core::TfrmDmDac &dm);

} // namespace stock
