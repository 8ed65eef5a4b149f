#pragma once

// The due-days dialog: today plus a typed number of days, written into the date box of the form that
// opened it.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace ui {
class IntegerEdit;
}

namespace accounts {

class TfrmCariIslem;

class TfrmVadeGunSay : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVadeGunSay(QWidget *owner = nullptr);
    ~TfrmVadeGunSay() override;

    ui::IntegerEdit *txtGunSayisi = nullptr;
    QPushButton *btnTamam = nullptr;
    QPushButton *btnIptal = nullptr;
    QLineEdit *FormID = nullptr;
    QLineEdit *EditTarihID = nullptr; // "1" due date, "2" actual delivery date (invoice forms)

    // Back-pointers: the opener sets its own. Each target has a date box txtVadeTarihi (and the invoice
    // forms txtFiiliTesTarih) that the dialog writes.
    QPointer<TfrmCariIslem> VeriAlCariIslem;
    QPointer<QWidget> VeriAlCekMusKayit;
    QPointer<QWidget> VeriAlCekSirKayit;
    QPointer<QWidget> VeriAlSntMusKayit;
    QPointer<QWidget> VeriAlSntSirKayit;
    QPointer<QWidget> VeriAlFatura;
    QPointer<QWidget> VeriAlHizFatura;

    // Whether the day box is empty: the target date is then emptied.
    bool gunSayisiBos() const;

    void btnTamamClick();

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TfrmVadeGunSay *frmVadeGunSay;

} // namespace accounts
