#pragma once
// The list of all notes of the open database, a single-instance child of the main window.

#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace core {

class TfrmNotTanim;

class TfrmNotListesi : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmNotListesi(QWidget *parent = nullptr);
    ~TfrmNotListesi() override;

    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    QLineEdit *EditSil = nullptr;
    QAction *barYeni = nullptr;
    QAction *barDuzenle = nullptr;
    QAction *barSil = nullptr;
    QAction *barYenile = nullptr;
    QAction *barKayitBul = nullptr;
    QAction *barExcel = nullptr;
    QAction *barKapat = nullptr;

    void barYenileClick();
    void barKayitBulClick();
    void barYeniClick();
    void barDuzenleClick();
    void barSilClick();
    void barExcelClick();

    // The note form about to be shown modally by "Yeni", "Düzenle" and "Sil" (filled, buttons set). Tests
    // answer it here in place of the user; empty shows it for real.
    static std::function<void(TfrmNotTanim &)> NotFormuGosterimi;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void notFormunuGoster(TfrmNotTanim &form);
    std::shared_ptr<ui::RowSetData> m_rows;
    bool m_gosterildi = false;
    bool m_kapandi = false;
};

extern TfrmNotListesi *frmNotListesi;

// The menu item: created on first use, brought to the front afterwards.
void NotListesiAc();

} // namespace core
