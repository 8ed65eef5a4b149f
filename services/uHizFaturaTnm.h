#pragma once

// The service definitions window (TBLHIZFATTNM): every definition in a grid, added, changed and deleted; a double
// click hands the definition to the service invoice that opened the window (tanimSecildi) and closes it.

#include "services/hizfaturatanim.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace services {

class TfrmHizFaturaTnm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHizFaturaTnm(QWidget *owner = nullptr);
    ~TfrmHizFaturaTnm() override;

    ui::TextEdit *txtUrunKod, *txtUrunAciklama;
    QComboBox *txtBirim;
    QPushButton *btnStokBirimEkle;
    QLineEdit *Edit1;
    ui::DataGrid *cxGrid1;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;
    // The service invoice window that opened this one, or none.
    QPointer<QWidget> VeriAlHizFatura;

    // QryHizFaturaTnm into the grid.
    void tanimlariOku();
    // The stock units into the unit list (each time the cursor enters it).
    void birimleriOku();
    // A click on the grid's row: its values into the boxes, "Sil" enabled.
    void satiriYukle(int viewRow);
    // A double click: the row to the opener as a new line, then the window closes.
    void satiriFaturayaEkle(int viewRow);
    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void btnStokBirimEkleClick();

signals:
    void tanimSecildi(const services::HizFaturaTanimi &tanim);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    HizFaturaTanimi kutulardan() const;
    HizFaturaTanimi satirdan(int viewRow) const;
    // The chosen unit: refused with a message when longer than the column.
    void birimSecildi();
    std::shared_ptr<ui::RowSetData> m_tanimlar;
};

extern TfrmHizFaturaTnm *frmHizFaturaTnm;

} // namespace services
