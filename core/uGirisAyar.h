#pragma once
// The new-database dialog of the login: a copy of the empty template under a name the user gives, in DATALAR,
// with the program's indexes and its first period, then the login's database list refilled.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DateEdit;
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

class TfrmGiris;

class TfrmGirisAyar : public QDialog {
    Q_OBJECT
public:
    // login: the login form whose database list is refilled (may be null).
    explicit TfrmGirisAyar(TfrmGiris *login, QWidget *parent = nullptr);
    ~TfrmGirisAyar() override;

    ui::TextEdit *txtDatabaseAdi;
    QLineEdit *txtDatabaseUzanti;
    QLineEdit *txtDatabaseYol;
    QLabel *lblIpucu;
    ui::DateEdit *txtBasTarih;
    ui::DateEdit *txtBitTarih;
    QPushButton *btnAyarKaydet;
    QPushButton *btnVeriTabani;
    ui::TDosMove *DosMove1;

    void btnAyarKaydetClick();
    void btnVeriTabaniClick();
    void txtBasTarihChanged();

    // The file the last successful press created.
    QString olusturulanDosya() const { return m_created; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    TfrmGiris *m_login;
    bool m_shown = false;
    QString m_created;
};

extern TfrmGirisAyar *frmGirisAyar;

} // namespace core
