#pragma once
// The login form: the user picks the database (a terminal names the server and the database), then a user of
// that database, types the password and enters the program. Entering the user box connects by the one
// connection rule, seeds an empty database and loads the users; a matching password fills the session and the
// main window's status bar.

#include "core/sessionfill.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ComboBox;
class LookupCombo;
class PasswordEdit;
class StatusBar;
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

class TfrmAnaForm;

// How the program ends from the login, the change of database and the backup: the data module's connection
// is closed and the event loop is told to end (also when it has not started yet, as at the login). Tests put
// a recorder in its place.
extern std::function<void()> ProgramSonu;
void ProgramiSonlandir();

// Hooks the login, the backup on exit and the change of database into the main window's seams. Call it once
// before the main window is created.
void GirisFormlariniBagla();
// The login step of the main window: the login form shown modally.
void GirisFormunuAc(TfrmAnaForm &anaForm);

// Reopens the data module's look-ups that the screens registered (QryCariLookup, QryKasaLookup,
// QryHesapLookup, QryStokLookup, QryStokDepo) and reads the default cash box, bank account and depot into the
// session. The login and the change of database run it on the database just opened.
void lookuplariYenidenAc();

class TfrmGiris : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGiris(QWidget *parent = nullptr);
    ~TfrmGiris() override;

    // Controls (the login's names).
    QGroupBox *gbVeriTabaniSecimi;
    QLabel *lblVeriTabaniSecimi;
    ui::ComboBox *txtDataBaseler;
    QGroupBox *gbServerIpAdres;
    ui::TextEdit *txtServerIP;
    ui::TextEdit *txtServerVeriTabani;
    ui::LookupCombo *txtKullaniciAdi;
    ui::PasswordEdit *txtSifre;
    QLabel *lblSifreKontrol;
    QPushButton *btnGiris;
    QPushButton *btnCikis;
    ui::StatusBar *dxStatusBar1;
    QLineEdit *EditKullaniciID;
    ui::TDosMove *DosMove1;

    // The database list of DATALAR, refilled by the new-database dialog too.
    void veriTabanlariniDoldur();

    // Handlers, public so that the dialogs opened from here and tests can run them as the events do.
    void txtDataBaselerEnter();
    void txtDataBaselerPropertiesEditValueChanged();
    void txtDataBaselerExit();
    void txtServerVeriTabaniExit();
    void txtServerIPExit();
    void txtKullaniciAdiEnter();
    void txtKullaniciAdiPropertiesEditValueChanged();
    // False when what the login reads could not be read (the message is shown; the form stays open).
    bool btnGirisClick();
    void btnCikisClick();

    // True once the form closed with the session filled.
    bool girisYapildi() const { return m_girisYapildi; }
    // True when the user chose to end the program (Çıkış, or No after a wrong password).
    bool programSonuIstendi() const { return m_programSonu; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    // The close checks; true when the form may close.
    bool FormClose();
    bool baglan();
    void lookuplariAc();
    bool oturumuDoldur();
    void sonlandir();

    bool m_gosterildi = false;
    bool m_girisYapildi = false;
    bool m_programSonu = false;
    bool m_cikisTiklandi = false;
    bool m_odakAlindi = false;
    UserRow m_secilen; // the chosen user's row, its stored password held here between the choice and the check
};

// The login form while it exists.
extern TfrmGiris *frmGiris;

} // namespace core
