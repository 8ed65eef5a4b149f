#pragma once
// The tool's login: one user name and password (transfer/girisayar.h). Letters are folded to plain lower-case
// Latin while typing; blanks are dropped.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class TextEdit;
}

namespace transfer {

class TfrmGiris : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGiris(const QString &programDir, QWidget *parent = nullptr);
    ~TfrmGiris() override;

    QLabel *Label1;
    ui::TextEdit *Edit1; // user name
    QLabel *Label2;
    ui::TextEdit *Edit2; // password
    QPushButton *BitBtn1; // "Giriş"
    QPushButton *BitBtn2; // "Çıkış"

    void BitBtn1Click();
    void BitBtn2Click();
    // True once "Çıkış" was pressed: the program ends without its main window.
    bool cikisIstendi() const { return m_cikis; }

    // The login check runs whenever the dialog is about to close with OK.
    void done(int result) override;
    // Escape and the window's close do not leave the login; only its two buttons do.
    void reject() override;

private:
    QString m_programDir;
    bool m_cikis = false;
};

} // namespace transfer
