#pragma once

// "Stok Açılış Fişleri": every line of every opening slip, newest slip first, and the place where opening
// slips are made, edited and deleted through the stock slip form.

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace stock {

class TfrmStokFisi;

class TfrmStokAcilisFisList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStokAcilisFisList(QWidget *owner = nullptr);
    ~TfrmStokAcilisFisList() override;

    ui::DataGrid *grStokAcilisFisleri;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barExcel, *barKapat;
    QLineEdit *EditSil;
    // The slips opened by "Yeni": they belong to the list and go with it.
    QVector<QPointer<TfrmStokFisi>> FormStokFisi;

    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_rows; }

    TfrmStokFisi *barYeniClick();
    TfrmStokFisi *barDuzenleClick();
    TfrmStokFisi *barSilClick();
    Q_INVOKABLE void barYenileClick();
    void barKayitBulClick();
    void barExcelClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
    bool m_gosterildi = false;
    bool m_yerlesimKaydedildi = false;
};

extern TfrmStokAcilisFisList *frmStokAcilisFisList;

// Creates the list as a child of the main window or brings it to the front.
TfrmStokAcilisFisList *stokAcilisFisListAc();

} // namespace stock
