#pragma once

// The bank account card: name, account number, IBAN, SWIFT code, card commission and whether it is the
// default account; created, changed and deleted.

#include <QDialog>

class QAction;
class QLineEdit;

namespace ui {
class AmountEdit;
class ComboBox;
class TDosMove;
class TextEdit;
} // namespace ui

namespace cashbank {

class TfrmBnkHesapKayit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapKayit(QWidget *owner = nullptr);
    ~TfrmBnkHesapKayit() override;

    ui::TextEdit *txtHesapKod, *txtBankaAdi, *txtHesapNo, *txtIbanNo, *txtSwiftKodu;
    ui::AmountEdit *txtKesintiOran;
    ui::ComboBox *txtKayitDurumu; // "Varsayılan", "Diğer", or nothing chosen
    QLineEdit *EditBnkHesapKayitID;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // The card of a stored account (QryHesapListeBul), buttons for editing or deleting; false when it is gone
    // or the read right refuses it.
    bool kartiAc(qint64 hesapId, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

extern TfrmBnkHesapKayit *frmBnkHesapKayit;

} // namespace cashbank
