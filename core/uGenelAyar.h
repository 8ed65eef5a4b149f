#pragma once
// General settings of the installation in "GenelAyar.ini" beside the program: the default currency and VAT
// group, whether a new goods invoice opens as closed, and the expiry-date option of stock movements.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ui {
class ComboBox;
class TDosMove;
} // namespace ui

namespace core {

// The file's path in the program folder.
QString genelAyarDosyasi();
// Reads the four values the form writes from the file into the session (nothing when the file is missing).
void GenelAyarOku();

class TfrmGenelAyar : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGenelAyar(QWidget *parent = nullptr);
    ~TfrmGenelAyar() override;

    ui::ComboBox *txtParaAdi = nullptr;
    ui::ComboBox *txtKdvGrup = nullptr;
    QCheckBox *chkFaturakapliGelsin = nullptr;
    QCheckBox *chkSonKulUyar = nullptr; // hidden
    QCheckBox *chkStokUyar = nullptr;   // hidden
    QPushButton *btnVarsayilan = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *BtnKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void btnKaydetClick();
    void btnVarsayilanClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    bool kullaniciTuruReddet();
};

extern TfrmGenelAyar *frmGenelAyar;

// The menu item: a new window on every click.
void GenelAyarAc();

} // namespace core
