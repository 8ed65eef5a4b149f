#pragma once
// The main window: tabbed child windows, the navigation bar, the menu bar and the quick toolbar of the
// command catalogue, the status bar, and the shared components other forms use (the save dialog of the
// Excel exports, the report components). Also the program's start-up rule of one running copy.

#include "platform/ui/shell.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <type_traits>

class QFileDialog;
class QMenu;

namespace os {
class SingleInstance;
}
namespace report {
class Report;
}
namespace wa {
class Inject;
}

namespace core {

class TfrmAnaForm;

// The name of the single-instance guard, and the application title a second start looks for.
inline const QString TekKopyaAdi = QStringLiteral("Velmora");
inline const QString UygulamaBasligi = QStringLiteral("Velmora Uygulaması");
inline const QString AnaFormBasligi = QStringLiteral("TEVRAN YAZILIM - Velmora");
inline const QString IkinciKopyaMesaji =
    QStringLiteral("Program zaten çalışıyor!\nLütfen görev çubuğundaki simgeye tıklayarak mevcut uygulamayı açın.");
// The product's web address (an installation setting): the status bar's link and the web commands.
QString UrunWebAdresi();
// WhatsApp Web's address: "WhatsApp.ini" [WhatsApp] Adres beside the program, "https://web.whatsapp.com/" when
// it is missing or not a web address.
QString WhatsAppAdresi(const QString &programKlasoru);

// Start-up's single-instance step. True when this is the first running copy. Otherwise shows the
// message, asks the first copy to bring its window to the front, and returns false: the program ends.
bool TekKopyaKontrol(os::SingleInstance &instance);

// The commands the user's menu rows mark "Göster", read in FDTransUPDATE, which is ended afterwards. Empty
// without an open database; throws db::Error when the rows cannot be read.
QSet<QString> kullaniciMenusunuOku(int kullaniciId);

// The login step of the main window's creation. It is the seam of the login form: the login replaces it
// with its own modal form that connects, fills the session, the status bar and the data module. Until
// then the program starts with the empty session and without a database.
void GirisFormunuGoster(TfrmAnaForm &anaForm);
extern std::function<void(TfrmAnaForm &)> GirisFormu; // GirisFormunuGoster unless replaced

// The reminders step of the main window's creation, run when "Hatirlatma.ini" switches the reminders on:
// the seam of the reminders window, which creates itself hidden here and is shown after the login. Empty
// until the reminders window is hooked in.
extern std::function<void(TfrmAnaForm &)> HatirlatmaPenceresi;

// The closing step on a server or single computer: the backup form's seam. When set, the close is
// cancelled and the backup form runs modally; it ends the program or returns to it. Empty until the
// backup form exists: the program then ends as on a terminal computer.
extern std::function<void(TfrmAnaForm &)> KapanisYedekFormu;

class TfrmAnaForm : public ui::ShellWindow
{
    Q_OBJECT
public:
    // programKlasoru: the program's folder; empty = the folder of the running executable.
    explicit TfrmAnaForm(const QString &programKlasoru = QString(), QWidget *parent = nullptr);
    ~TfrmAnaForm() override;

    ui::NavBar *navAnaMenu() const { return navBar(); }
    ui::StatusBar *sbAnaForm() const { return statusPanels(); }
    QToolBar *bmUstToolBar() const { return quickToolBar(); }
    QFileDialog *SaveDialog1 = nullptr;
    // WhatsApp Web for every sender; its browser starts on first use.
    wa::Inject *Inject1 = nullptr;
    // The hidden sub-menu of the two general reports, reached from the navigation bar only.
    QMenu *SubGenelRapor = nullptr;

    // The report component of that name (rpCariEkstre ...), nullptr for an unknown name.
    report::Report *rp(const QString &name) const;

    // The services the other forms call on the main window.
    bool Kesinlestirme();
    bool Baglanti();
    int Kaydedildi();
    int Kaydedilmedi();
    int Silindi();

    // The per-user menu pass: runs QryKullMenu for every command and shows only those marked "Göster".
    // Without an open database nothing is marked, so every governed entry is hidden. Throws db::Error when
    // the menu rows cannot be read (the callers say so and keep the user where they were).
    void MenuGorunurlukGecisi();
    // Shows the commands of the set and hides all others (the pass's decision, applied).
    void menuGorunurlukUygula(const QSet<QString> &gosterilen);
    // The command's own visibility after the pass (a group hides its entries without changing this).
    bool komutGorunur(const QString &komut) const { return m_gorunur.contains(komut); }
    // Whether the user can reach an entry (navigation item, menu button, toolbar button) now.
    bool girisErisilebilir(const QString &girisAdi) const;
    // Enables the entries whose action has an opener and disables the others.
    void komutDurumlariniGuncelle();
    // Runs an entry as a click does; false when it is hidden, disabled or opens nothing.
    bool girisTikla(const QString &girisAdi);

    // Status bar panels 0..2 from the session: user, database, period.
    void durumCubugunuDoldur();

    // Restores, raises and activates the window (a second start asked for it).
    void oneGetir();

    const QString &programKlasoru() const { return m_programKlasoru; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose(QCloseEvent *event);
    void klasorOlustur(const QString &ad);
    void ayarlariOku();
    void menuleriKur();
    void yerlesikAcicilariKaydet();
    void girisleriGuncelle();
    QStringList girisleri(const QString &komut) const; // menu buttons and toolbar buttons it governs

    QString m_programKlasoru;
    QSet<QString> m_gorunur;
    QHash<QString, QString> m_altMenuGrubu; // sub-menu -> navigation group
    bool m_gosterildi = false;
};

// The one main window (null until it is created and after it is destroyed).
extern TfrmAnaForm *frmAnaForm;

// The ways the catalogue's commands open their screens, for the openers of later screens, e.g.
//   komutAciciKaydet("niKasaListesi", [] { TekCocukAc(frmKasaListe); });
// `olusunca` runs once on a new form, `herSeferinde` on every click. The global is cleared when its form
// is destroyed.
// A setup step of a new form; not used to deduce T, so a plain lambda can be passed.
template <class T>
using Kurulum = std::type_identity_t<std::function<void(T &)>>;

template <class T>
void globaliBagla(T *&global, T *form)
{
    global = form;
    QObject::connect(form, &QObject::destroyed, [&global, form] {
        if (global == form)
            global = nullptr;
    });
}

// A new child of the main window when the shell runs, else a window of its own (a form opened without it).
template <class T>
T *CocukYaDaPencere()
{
    if (frmAnaForm) {
        T *form = new T(frmAnaForm);
        frmAnaForm->mdiArea()->addChild(form);
        return form;
    }
    T *form = new T;
    form->show();
    return form;
}

// A single-instance child of the main window: created when the global is empty, else brought to the front.
template <class T>
T *TekCocukAc(T *&global, const Kurulum<T> &olusunca = {},
              const Kurulum<T> &herSeferinde = {})
{
    if (!frmAnaForm)
        return nullptr;
    if (!global) {
        T *form = new T(frmAnaForm);
        globaliBagla(global, form);
        if (olusunca)
            olusunca(*form);
        frmAnaForm->mdiArea()->addChild(form);
    } else {
        frmAnaForm->mdiArea()->activateChild(global);
    }
    if (herSeferinde)
        herSeferinde(*global);
    return global;
}

// Puts a window of its own in the middle of the main window, as Qt does for dialogs only.
void AnaFormaOrtala(QWidget *pencere);
// Brings a list or statement to the front: its tab when it is a child of the main window, else the window.
void OneGetir(QWidget *pencere);

// A single-instance window of its own, owned by the main window and shown non-modally.
template <class T>
T *TekPencereAc(T *&global, const Kurulum<T> &olusunca = {})
{
    if (!frmAnaForm)
        return nullptr;
    if (!global) {
        T *form = new T(frmAnaForm);
        form->setWindowFlag(Qt::Window, true);
        form->setAttribute(Qt::WA_DeleteOnClose);
        globaliBagla(global, form);
        if (olusunca)
            olusunca(*form);
        AnaFormaOrtala(form);
    }
    global->show();
    global->raise();
    global->activateWindow();
    return global;
}

// A new window on every click; the global, when given, points to the one created last.
template <class T>
T *YeniPencereAc(T **global = nullptr, const Kurulum<T> &olusunca = {})
{
    if (!frmAnaForm)
        return nullptr;
    T *form = new T(frmAnaForm);
    form->setWindowFlag(Qt::Window, true);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (global)
        globaliBagla(*global, form);
    if (olusunca)
        olusunca(*form);
    AnaFormaOrtala(form);
    form->show();
    return form;
}

// A modal dialog, freed when it closes; returns its result.
template <class T>
int ModalAc(const Kurulum<T> &olusunca = {})
{
    QPointer<T> form = new T(frmAnaForm);
    if (olusunca)
        olusunca(*form);
    const int result = form->exec();
    delete form.data();
    return result;
}

// The default currency as the statements' currency box shows it ("TL", "$", "€"; empty counts as "TL"),
// and as the index of the entry forms' list "TL", "$", "€".
QString varsayilanParaIsareti();
int varsayilanParaIndeksi();

} // namespace core
