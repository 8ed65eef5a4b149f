#pragma once

// The rates of the four VAT groups (TBLSTOKKDV): a chosen row's rate is edited; no row is added or deleted.
// Non-modal, owned by the main window (frmKdvOranlari).

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
class TextEdit;
} // namespace ui

namespace stock {

class TfrmKdvOranlari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKdvOranlari(QWidget *owner = nullptr);
    ~TfrmKdvOranlari() override;

    ui::TextEdit *txtKdvGrubu = nullptr; // read-only
    ui::TextEdit *txtKdvOrani = nullptr;
    QLineEdit *Edit1 = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barKaydet = nullptr, *barKapat = nullptr;

    void barKaydetClick();
    void gridYenile();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void satirAl(int viewRow);
    std::shared_ptr<ui::RowSetData> m_rows;
};

extern TfrmKdvOranlari *frmKdvOranlari;

// A typed rate ("18", "18,5", "0.5") as a number; nothing for other text.
std::optional<double> kdvOraniOku(const QString &text);

} // namespace stock
