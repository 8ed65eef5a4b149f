#pragma once
// The list of all notes of the open database, a single-instance child of the main window.

#include "core/listeformu.h"

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace core {

class TfrmNotTanim;

class TfrmNotListesi : public ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmNotListesi(QWidget *parent = nullptr);
    ~TfrmNotListesi() override;

    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    QAction *barYeni = nullptr;
    QAction *barDuzenle = nullptr;
    QAction *barSil = nullptr;
    QAction *barYenile = nullptr;
    QAction *barKayitBul = nullptr;
    QAction *barExcel = nullptr;
    QAction *barKapat = nullptr;

    void barYenileClick() override;
    // Shows or hides the find panel, leaving the focus where it is.
    void barKayitBulClick() override;
    void barYeniClick();
    void barDuzenleClick() override;
    // Through the main window's save dialog; nothing without the main window.
    void barExcelClick() override;

    // The note form about to be shown modally by "Yeni", "Düzenle" and "Sil" (filled, buttons set). Tests
    // answer it here in place of the user; empty shows it for real.
    static std::function<void(TfrmNotTanim &)> NotFormuGosterimi;

protected:
    void ilkGosterim() override;

private:
    void notFormunuGoster(TfrmNotTanim &form);
    std::shared_ptr<ui::RowSetData> m_rows;
};

extern TfrmNotListesi *frmNotListesi;

// The menu item: created on first use, brought to the front afterwards.
void NotListesiAc();

} // namespace core
