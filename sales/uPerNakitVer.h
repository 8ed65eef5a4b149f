#pragma once

// "NAKİT VERİLEN PARA": the banknotes handed over are added up and the change shown.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace ui {
class AmountEdit;
}

namespace sales {

class TfrmPerakende;

class TfrmPerNakitVer : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPerNakitVer(QWidget *owner = nullptr);

    ui::AmountEdit *txtNetTutar, *txtVerilenPara, *txtParaUstu;
    QPushButton *btnBes, *btnOn, *btnYirmi, *btnElli, *btnYuz, *btnIkiyuz, *btnTemizle, *btnTamam;
    QPointer<TfrmPerakende> VeriAlPerakende;

    void banknot(int deger);
    void btnTamamClick();
};

} // namespace sales
