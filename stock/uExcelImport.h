#pragma once

// "EXCELDEN CARİ VE STOK KAYITLARINI ÇAĞIRMA": accounts and stock cards read from a workbook into a preview,
// checked and adjusted there, then saved in one transaction (stock/excelimport.h); the template workbooks of
// the expected columns are written to the desktop.

#include "platform/ui/grid/gridview.h"
#include "stock/excelimport.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTabWidget;
class QToolBar;

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class LookupCombo;
class MemTable;
class RadioGroup;
} // namespace ui

namespace stock {

class TfrmExcelImport : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmExcelImport(QWidget *owner = nullptr);
    ~TfrmExcelImport() override;

    QToolBar *Komutlar;
    QAction *barSablonOlustur, *barExceldenYukle, *barKaydet, *barKapat;
    QTabWidget *PageControl; // 0 "CARİ KAYIT", 1 "STOK KAYIT"
    ui::DataGrid *cxGrid1;   // accounts
    ui::DataGrid *cxGrid2;   // stock
    ui::RadioGroup *rgKayitKontrol;
    ui::LookupCombo *txtStokKDV;
    ui::AmountEdit *txtSatisKdvOran;
    ui::ComboBox *txtParaAdi;

    ui::MemTable &dxMemCari() { return *m_cari; }
    ui::MemTable &dxMemStok() { return *m_stok; }

    // The workbook to read; the file dialog unless replaced (tests). Empty: cancelled.
    std::function<QString(QWidget *)> dosyaSec;

    void barSablonOlusturClick();
    void barExceldenYukleClick();
    void barKaydetClick();
    void barKapatClick();
    void txtStokKDVPropertiesEditValueChanged();

    // A row of a preview as the save writes it.
    CariSatiri cariSatiri(int row) const;
    StokSatiri stokSatiri(int row) const;
    StokAktarimAyari stokAyari() const;
    // What the last save wrote and left out.
    const AktarimSonucu &sonAktarim() const { return m_sonuc; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool stokSekmesi() const;
    std::shared_ptr<ui::MemTable> m_cari, m_stok;
    std::vector<ui::GridColumn> m_cariKolonlari, m_stokKolonlari; // as the template has them: without the reasons
    AktarimSonucu m_sonuc;
    bool m_gosterildi = false;
};

// The newest import window (several may be open).
extern TfrmExcelImport *frmExcelImport;

// A new window on every call, owned by the main window, at the top left of the screen, as wide as the screen
// and 40 pixels less high; shown without waiting.
TfrmExcelImport *excelImportAc();

// Registers the menu command "Excel Kayit Çağırma".
void excelImportKomutuKaydet();

} // namespace stock
