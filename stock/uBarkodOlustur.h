#pragma once

// In-house barcodes for a stock card that has none of its own: a prefix chosen once ("BarKodMetin.ini"
// beside the program) followed by a running six-digit counter, handed to the open stock card, which tests it
// for uniqueness when it saves.

#include <QDialog>

class QPushButton;

namespace ui {
class TextEdit;
}

namespace stock {

class TfrmBarkodOlustur : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBarkodOlustur(QWidget *owner = nullptr);
    ~TfrmBarkodOlustur() override;

    ui::TextEdit *txtBarkodBasSay, *txtBarKod;
    QPushButton *btnKaydet, *btnBarkodOls, *btnBarkodAl;

    void btnKaydetClick();
    void btnBarkodOlsClick();
    void btnBarkodAlClick();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void onEkUyarisi();
    bool m_gosterildi = false;
};

extern TfrmBarkodOlustur *frmBarkodOlustur;

} // namespace stock
