#pragma once
// The own company's record (one row of TBLSIRADRESBIL) printed at the head of documents, with its logo kept
// as JPEG bytes in AMPLEM.

#include <QByteArray>
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

inline const QString QrySirAdresBilSql = QStringLiteral("SELECT * FROM TBLSIRADRESBIL");

// The picture box's open dialog: the chosen file, empty when cancelled. Tests put their own chooser here.
extern std::function<QString(QWidget *)> SirAdresResimSec;

// Picture bytes as the logo is stored: JPEG bytes stay as they are, any other picture Qt reads is turned into
// JPEG. Empty for a file that is no picture.
QByteArray logoJpeg(const QByteArray &fileBytes);

class TfrmSirAdresBil : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSirAdresBil(QWidget *parent = nullptr);
    ~TfrmSirAdresBil() override;

    QLineEdit *Edit1 = nullptr;
    ui::TextEdit *txtSirketAdi = nullptr;
    ui::TextEdit *txtAdres = nullptr;
    ui::TextEdit *txtWebAdres = nullptr;
    ui::TextEdit *txtEmail = nullptr;
    ui::TextEdit *txtTelefon = nullptr;
    ui::TextEdit *txtFax = nullptr;
    ui::TextEdit *txtCep1 = nullptr;
    ui::TextEdit *txtCep2 = nullptr;
    ui::TextEdit *txtVergiDaire = nullptr;
    ui::TextEdit *txtVergiNo = nullptr;
    QLabel *imgResim = nullptr;
    QPushButton *btnResimEkle = nullptr;
    QPushButton *btnResimSil = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *BtnKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    // The picture on screen (JPEG bytes), empty when there is none.
    QByteArray resim() const { return m_resim; }
    // Loads a picture file into the box; false (box unchanged) for a file that is no picture.
    bool resimYukle(const QString &path);

    void FormShow();
    void btnResimEkleClick();
    void btnResimSilClick();
    void btnKaydetClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void resimGoster();
    QByteArray m_resim;
    bool m_gosterildi = false;
};

extern TfrmSirAdresBil *frmSirAdresBil;

// The menu item: a new window on every click.
void SirAdresBilAc();

} // namespace core
