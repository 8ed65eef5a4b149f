#pragma once
// The record lock editor: the one row of TBLKESINLESTIR. Only "Admin" saves it; the saved lock applies to the
// next save or delete of every screen at once.

#include <QDialog>

class QAction;
class QLineEdit;

namespace ui {
class ComboBox;
class DateEdit;
} // namespace ui

namespace core {

inline const QString QryKesinlestirmeSql = QStringLiteral("Select Kesin.* From TBLKESINLESTIR Kesin");

class TfrmKesinlestirme : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKesinlestirme(QWidget *parent = nullptr);
    ~TfrmKesinlestirme() override;

    ui::DateEdit *txtBaslamaTarih = nullptr;
    ui::DateEdit *txtBitisTarih = nullptr;
    ui::ComboBox *txtDurum = nullptr;
    QLineEdit *Edit1 = nullptr;
    QAction *barKaydet = nullptr;
    QAction *barKapat = nullptr;

    void FormShow();
    void barKaydetClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void oturumaOku();
};

extern TfrmKesinlestirme *frmKesinlestirme;

// The menu item: modal, freed when it closes.
void KesinlestirmeAc();

} // namespace core
