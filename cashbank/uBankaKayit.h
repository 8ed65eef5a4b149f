#pragma once

// The banks and branches cheques are drawn on (TBLBANKAKAYIT): all of them in a grid, added, changed and
// deleted. The cheque forms open it modally to add a bank.

#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace cashbank {

class TfrmBankaKayit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBankaKayit(QWidget *owner = nullptr);
    ~TfrmBankaKayit() override;

    ui::TextEdit *txtBankaKodu, *txtBankaAdi, *txtSubeAdi, *txtSubeKodu, *txtTelefon, *txtMusSorumlu,
        *txtMusSorumluTelefon;
    QLineEdit *EditBankaKayitID;
    ui::DataGrid *cxGrid1DBTableView1;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // Re-reads QryBankalar into the grid.
    void bankalariOku();
    // The grid's row (a click on it): its values into the fields, "Sil" enabled.
    void satiriYukle(int viewRow);
    void barYeniClick();
    void barKaydetClick();
    void barSilClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_bankalar;
};

extern TfrmBankaKayit *frmBankaKayit;

} // namespace cashbank
