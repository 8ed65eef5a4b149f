#pragma once
// The about box and the contact box. What they show (product name, the vendor's contact texts and the
// pictures) is a setting of the installation: "Hakkinda.ini" beside the program.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace core {

struct HakkindaBilgisi
{
    QString programAdi;
    QString versiyonYili;
    QString telefon, telefon2, web, email, adres, duyuru;
    QString logo, telefonResmi, emailResmi, webResmi; // picture files, absolute paths; empty when none
};
// Reads ProgramKlasoru + "Hakkinda.ini"; a missing file gives the product's name and empty contact texts.
HakkindaBilgisi hakkindaBilgisiOku();

class TfrmHakkinda : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHakkinda(QWidget *parent = nullptr);
    ~TfrmHakkinda() override;
    QLabel *imgLogo = nullptr;
    QLabel *lblProgramAdi = nullptr;
    QLabel *lblVersiyon = nullptr;
    QLabel *lblTelefon = nullptr;
    QLabel *lblWeb = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *lblAdres = nullptr;
    QPushButton *btnTamam = nullptr;
};

class TfrmUyari : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget *parent = nullptr);
    ~TfrmUyari() override;
    QLabel *imgLogo = nullptr;
    QLabel *lblDuyuru = nullptr;
    QLabel *lblTelefon1 = nullptr;
    QLabel *lblTelefon2 = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *lblWeb = nullptr;
    QPushButton *btnTamam = nullptr;
};

extern TfrmHakkinda *frmHakkinda;
extern TfrmUyari *frmUyari;

// The two menu items: modal, freed when closed.
void HakkindaAc();
void UyariAc();

} // namespace core
