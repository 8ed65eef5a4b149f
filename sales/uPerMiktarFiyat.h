#pragma once

// The retail keypad "DÜZENLE": the quantity, price or line discount of the focused line, or the slip discount,
// typed on digit buttons with one decimal comma whatever the locale.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace sales {

class TfrmPerakende;

// The typed text as a number: a decimal comma, never the locale; a text that is no number counts as 0; two
// decimals, ties away from zero.
double tusTakimiDegeri(const QString &metin);

class TfrmPerMiktarFiyat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPerMiktarFiyat(QWidget *owner = nullptr);

    QLineEdit *txtHesap;
    QLineEdit *Edit1; // "MİKTAR DÜZENLE", "FİYAT DÜZENLE", "İSKONTO DÜZENLE" or "FİŞ İNDİRİMİ"
    QPushButton *btnRakam[10]; // btnSifir, btnBir .. btnDokuz
    QPushButton *btnVirgul, *btnTemizle, *btnTamam;
    QPointer<TfrmPerakende> VeriAlPerakende;

    void rakam(int r);
    void btnVirgulClick();
    void btnTemizleClick();
    void btnTamamClick();
};

} // namespace sales
