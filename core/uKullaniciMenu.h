#pragma once
// The per-user menu editor: which main-menu commands one user (never "Admin") sees, as the user's rows of
// TBLMENUKULLANICI. The main window reads them at the next login.

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class MemTable;
} // namespace ui

namespace core {

inline const QString QryKullaniciMenuSql = QStringLiteral(
    "Select KullMenu.* From TBLMENUKULLANICI KullMenu Where KullMenu.KULLANICIID=:KID Order By KullMenu.ID");

class TfrmKullaniciMenu : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKullaniciMenu(QWidget *parent = nullptr);
    ~TfrmKullaniciMenu() override;

    QLabel *lblKullaniciAdi = nullptr;
    QLineEdit *EditKullaniciID = nullptr;
    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *BtnKapat = nullptr;

    // The rows on screen (ID, KULLANICIID, KOMUTADI, AKTIVE), each change posted at once.
    ui::MemTable &satirlar() const { return *m_rows; }
    void QryKullaniciMenuAc(int kullaniciId);
    void btnKaydetClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    std::shared_ptr<ui::MemTable> m_rows;
};

extern TfrmKullaniciMenu *frmKullaniciMenu;

// "Ana Menü" of the user form: modal for that user, freed afterwards.
void KullaniciMenuAc(QWidget *owner, const QString &kullaniciAdi, int kullaniciId);

} // namespace core
