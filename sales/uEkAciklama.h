#pragma once

// "Ek Açıklama": a short note of the retail slip.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace ui {
class MemoEdit;
}

namespace sales {

class TfrmPerakende;

class TfrmEkAciklama : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEkAciklama(QWidget *owner = nullptr);

    ui::MemoEdit *txtEkAciklama; // at most 50 characters
    QPushButton *btnTarihAraligi; // "Tamam"
    QPointer<TfrmPerakende> VeriAlEkAciklama;

    void btnTamamClick();
};

} // namespace sales
