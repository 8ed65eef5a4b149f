#pragma once

// "Stok Açılış Fişleri": every line of every opening slip, newest slip first, and the place where opening
// slips are made, edited and deleted through the stock slip form.

#include "core/listeformu.h"

#include <QPointer>
#include <QVector>

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace stock {

class TfrmStokFisi;

class TfrmStokAcilisFisList : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmStokAcilisFisList(QWidget *owner = nullptr);
    ~TfrmStokAcilisFisList() override;

    ui::DataGrid *grStokAcilisFisleri;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barExcel, *barKapat;
    // The slips opened by "Yeni": they belong to the list and go with it.
    QVector<QPointer<TfrmStokFisi>> FormStokFisi;

    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_rows; }

    TfrmStokFisi *barYeniClick();
    // The focused row's slip, for editing or (through Sil) for deleting; it becomes frmStokFisi.
    void barDuzenleClick() override;
    Q_INVOKABLE void barYenileClick() override;

protected:
    void ilkGosterim() override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
};

extern TfrmStokAcilisFisList *frmStokAcilisFisList;

// Creates the list as a child of the main window or brings it to the front.
TfrmStokAcilisFisList *stokAcilisFisListAc();

} // namespace stock
