#pragma once
// Users and their rights (TBLKULLKAYIT), kept by the administrator "Admin" alone. Passwords are stored as
// salted hashes by the same functions the login checks them with; the form never reads a stored password.

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;

namespace ui {
class CheckGroup;
class ComboBox;
class DataGrid;
class PasswordEdit;
class RowSetData;
class TextEdit;
class TDosMove;
} // namespace ui

namespace core {

// The user list: every column but the two password columns, which this form has no business reading.
inline const QString QryKullaniciListSql = QStringLiteral(
    "select ID, KULLANICIADI, TURU, EKLE, DUZENLE, SIL, OKUMA from TBLKULLKAYIT order by KULLANICIADI");

class TfrmKullanicilar : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmKullanicilar(QWidget *parent = nullptr);
    ~TfrmKullanicilar() override;

    ui::DataGrid *cxGrid1DBTableView1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    ui::ComboBox *txtKullaniciTuru = nullptr;
    ui::TextEdit *txtKullaniciAdi = nullptr;
    ui::PasswordEdit *txtSifre = nullptr;
    ui::PasswordEdit *txtSifreTekrar = nullptr;
    ui::CheckGroup *cgYetkilendirme = nullptr;
    QCheckBox *chkAnaMenu = nullptr;
    ui::TDosMove *DosMove1 = nullptr;
    QAction *barYeni = nullptr;
    QAction *barKaydet = nullptr;
    QAction *barSil = nullptr;
    QAction *barAnaMenuDzn = nullptr;
    QAction *barKapat = nullptr;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void barAnaMenuDznClick();
    void gridYenile();
    // The grid's row as the user clicks it.
    void kullaniciSec(int viewRow);

private:
    void alanlariAc(bool acik);
    QVariant satirDegeri(int viewRow, const QString &alan) const;
    std::shared_ptr<ui::RowSetData> m_rows;
    bool m_yenileniyor = false;
};

extern TfrmKullanicilar *frmKullanicilar;

// The menu item: for "Admin" a new window on every click, for anyone else a refusal.
void KullanicilarAc();

} // namespace core
