/*
 * Builds the main window, fills its navigation bar, menus and toolbar from the command catalogue,
 * and decides which entries a user sees. The constructor runs the whole creation in order:
 * folders, shared components, status bar, entries, settings, reminders, login. The first show then
 * reads the user's menu rows and applies them. Clicks on navigation items, menu buttons and
 * toolbar buttons share one path: girisIslemi turns the entry's name into an action name and
 * komutCalistir runs it. Other code reaches the window through the global frmAnaForm, set before
 * creation starts and cleared on destruction.
 */
#include "core/uAnaForm.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/kesinlestirme.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "core/uRaporDizayn.h"
#include "database/ledgers/doviz.h"
#include "platform/os/files.h"
#include "platform/os/inifile.h"
#include "platform/os/singleinstance.h"
#include "platform/os/system.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/message.h"
#include "platform/ui/navbar.h"
#include "platform/ui/placement.h"
#include "platform/ui/uitexts.h"
#include "platform/whatsapp/inject.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <QToolButton>

namespace core {

TfrmAnaForm *frmAnaForm = nullptr;
// Never empty at the start, so FormCreate calls it without a test. The two hooks below start empty
// and are tested first, because calling an empty std::function throws.
std::function<void(TfrmAnaForm &)> GirisFormu = GirisFormunuGoster;
std::function<void(TfrmAnaForm &)> KapanisYedekFormu;
std::function<void(TfrmAnaForm &)> HatirlatmaPenceresi;

QString varsayilanParaIsareti() { return ledgers::dovizSimgesi(varsayilanParaIndeksi()); }

int varsayilanParaIndeksi()
{
    // A session currency without an index gives a negative number and falls back to 0, the "TL"
    // entry, so callers can use the result as a list position directly.
    const int i = ledgers::dovizIndex(session().VarsayilanParaAdi);
    return i < 0 ? 0 : i;
}

void AnaFormaOrtala(QWidget *pencere)
{
    // A window its opener placed keeps its place.
    if (!pencere || !frmAnaForm || pencere == frmAnaForm || pencere->testAttribute(Qt::WA_Moved))
        return;
    // The size has to be final before the centre is computed. A window with no explicit size is
    // fitted to its contents first, otherwise it would be centred by a provisional size.
    if (!pencere->testAttribute(Qt::WA_Resized))
        pencere->adjustSize();
    // The frame counts with its title bar. Example: a main window frame at 0,0 of 1920x1080 has
    // its centre at 959,539, so a 400x300 window moves to 759,389.
    const QRect ana = frmAnaForm->frameGeometry();
    pencere->move(ana.center() - QPoint(pencere->width() / 2, pencere->height() / 2));
}

void OneGetir(QWidget *pencere)
{
    // A window that is not a tab of the main window, or any window while there is no main window,
    // falls through to the ordinary show, raise and activate.
    if (frmAnaForm && frmAnaForm->mdiArea()->activateChild(pencere))
        return;
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
}

QString UrunWebAdresi() { return QStringLiteral("https://www.velmora.com.tr"); }

QString WhatsAppAdresi(const QString &programKlasoru)
{
    const QString varsayilan = QStringLiteral("https://web.whatsapp.com/");
    // The folder is joined without a separator, so it must end with a slash, as m_programKlasoru
    // does.
    const QString dosya = programKlasoru + QStringLiteral("WhatsApp.ini");
    if (!QFileInfo::exists(dosya))
        return varsayilan;
    const QUrl adres(os::IniFile(dosya).value(QStringLiteral("WhatsApp"), QStringLiteral("Adres")));
    // Both a host and an http or https scheme are required. "web.whatsapp.com" without a scheme
    // parses as a bare path with an empty host, so it gives the default address.
    const bool web = adres.isValid() && !adres.host().isEmpty() &&
                     (adres.scheme() == QLatin1String("https") || adres.scheme() == QLatin1String("http"));
    return web ? adres.toString() : varsayilan;
}

void GirisFormunuGoster(TfrmAnaForm &)
{
    // No login form yet: the session stays empty and no database is open.
}

bool TekKopyaKontrol(os::SingleInstance &instance)
{
    if (instance.isPrimary())
        return true;
    // The request to the first copy goes out only after showMessage has returned.
    ui::showMessage(IkinciKopyaMesaji, UygulamaBasligi, QMessageBox::Warning);
    instance.requestActivation();
    return false;
}

namespace {

// "Bilgisayarın Ip Numarası: ": the last IPv4 address the host's own name resolves to.
QString bilgisayarIpAdresi()
{
    const QString host = QHostInfo::localHostName();
    if (host.isEmpty())
        return QString();
    // This lookup blocks the calling thread until the name is resolved or fails. A failed lookup
    // has no addresses, so the result is then an empty string.
    const QHostInfo info = QHostInfo::fromName(host);
    QString last;
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            last = a.toString();
    return last;
}

void yerlesikAcicilar()
{
    // The flag belongs to the process, not to a window: a main window created later does not
    // register again. The openers therefore go through frmAnaForm on each run instead of capturing
    // one window.
    static bool kayitli = false;
    if (kayitli)
        return;
    kayitli = true;
    komutAciciKaydet(QStringLiteral("niGridAyarlariniSil"), [] { GridAyarlariniSil(); });
    komutAciciKaydet(QStringLiteral("niipNoGoster"), [] {
        ui::showMessage(QStringLiteral("Bilgisayarın Ip Numarası: ") + bilgisayarIpAdresi(), QStringLiteral("IP NUMARA"));
    });
    komutAciciKaydet(QStringLiteral("niinternetSayfasi"), [] { os::openDocument(UrunWebAdresi()); });
    komutAciciKaydet(QStringLiteral("niCikis"), [] {
        if (frmAnaForm)
            frmAnaForm->close();
    });
    komutAciciKaydet(QStringLiteral("niSolMenuGG"), [] {
        // isHidden tells whether the bar itself was hidden, while isVisible would also be false
        // when only the main window is not shown. Passing it to setVisible flips the state.
        if (frmAnaForm)
            frmAnaForm->navAnaMenu()->setVisible(frmAnaForm->navAnaMenu()->isHidden());
    });
    komutAciciKaydet(QStringLiteral("niUstAracCubugu"), [] {
        if (frmAnaForm)
            frmAnaForm->bmUstToolBar()->setVisible(frmAnaForm->bmUstToolBar()->isHidden());
    });
    komutAciciKaydet(QStringLiteral("niRaporDizayn"), [] {
        if (frmAnaForm)
            openRaporDizayn(frmAnaForm);
    });
}

} // namespace

TfrmAnaForm::TfrmAnaForm(const QString &programKlasoru, QWidget *parent) : ui::ShellWindow(parent)
{
    // From here on the folder ends with exactly the separator that the file names are appended to:
    // "C:/Prog" becomes "C:/Prog/", and "C:/Prog/" stays as it is.
    m_programKlasoru = programKlasoru.isEmpty() ? QCoreApplication::applicationDirPath() : programKlasoru;
    if (!m_programKlasoru.endsWith(u'/'))
        m_programKlasoru += u'/';
    // Set before FormCreate, because the hooks and openers reached from there use the global and
    // would otherwise find no main window.
    frmAnaForm = this;
    setObjectName(QStringLiteral("frmAnaForm"));
    FormCreate();
}

TfrmAnaForm::~TfrmAnaForm()
{
    // Only the window the global points to clears it, so destroying an older one does not cut off
    // a newer one.
    if (frmAnaForm == this)
        frmAnaForm = nullptr;
}

void TfrmAnaForm::klasorOlustur(const QString &ad)
{
    const QString path = m_programKlasoru + ad;
    if (QFileInfo(path).isDir())
        return;
    // A failure is reported with its reason but does not stop the creation of the window. The
    // caller gets no result to test.
    QString reason;
    if (!os::makeFolder(path, &reason))
        ui::showMessage(ui::failureText(QStringLiteral("Klasör oluşturulamadı"), path, reason));
}

void TfrmAnaForm::ayarlariOku()
{
    Session &s = session();
    const QString genel = m_programKlasoru + QStringLiteral("GenelAyar.ini");
    // Without the file these session fields keep the values they already had. With it, all five
    // are overwritten, whatever they held.
    if (QFileInfo::exists(genel)) {
        const os::IniFile ini(genel);
        s.EksiStokUyar = ini.boolValue(QStringLiteral("StokUyar"), QStringLiteral("Checked"));
        s.SonKulTarihZorunlu = ini.boolValue(QStringLiteral("SonKulUyar"), QStringLiteral("Checked"));
        s.VarsayilanParaAdi = ini.value(QStringLiteral("VarSayParaAdi"), QStringLiteral("Doviz"));
        s.VarsayilanKDVGrup = ini.value(QStringLiteral("KDVGrup"), QStringLiteral("Grup"));
        s.FaturaTuruKapali = ini.boolValue(QStringLiteral("FaturaTuru"), QStringLiteral("Checked"));
    }
    // Stands outside the file test, so it covers both a missing file and a file without a currency
    // name.
    if (s.VarsayilanParaAdi.isEmpty())
        s.VarsayilanParaAdi = QStringLiteral("TL");
    const QString hatirlatma = m_programKlasoru + QStringLiteral("Hatirlatma.ini");
    if (QFileInfo::exists(hatirlatma))
        s.HatirlatmaGoster = os::IniFile(hatirlatma).boolValue(QStringLiteral("Hatirlatma"), QStringLiteral("Checked"));
}

void TfrmAnaForm::FormCreate()
{
    setWindowTitle(AnaFormBasligi);
    // A window not yet assigned to a screen uses the primary one, and with no screen at all the
    // placement is skipped.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // Full width, 60 pixels less than the screen's height, but at least 200 high: 1920x1080
        // gives 1920x1020, while a 240 high screen gives 200 rather than 180.
        ui::placeWithFrame(this, QRect(g.topLeft(), QSize(g.width(), qMax(200, g.height() - 60))));
    }

    session().setFolders(m_programKlasoru, os::desktopFolder());
    klasorOlustur(QStringLiteral("TV_iniDosyalar"));
    klasorOlustur(QStringLiteral("Pdf_Export"));

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);

    // Address and profile folder are set here because the browser starts later, on first use, and
    // needs both by then.
    Inject1 = new wa::Inject(this);
    Inject1->setObjectName(QStringLiteral("Inject1"));
    Inject1->setAdres(QUrl(WhatsAppAdresi(m_programKlasoru)));
    Inject1->setProfilKlasoru(m_programKlasoru + QStringLiteral("TV_WhatsApp"));

    ui::StatusBar *sb = sbAnaForm();
    sb->setObjectName(QStringLiteral("sbAnaForm"));
    // durumCubugunuDoldur addresses these panels by position 0, 1 and 2, so their order here must
    // stay user, database, period.
    sb->addTextPanel(300, QStringLiteral("Kullanıcı :"));
    sb->addTextPanel(300, QStringLiteral("Veri Tabanı :"));
    sb->addTextPanel(300, QStringLiteral("Dönem :"));
    sb->setLinkPanel(160, UrunWebAdresi(), UrunWebAdresi());
    // Through the one opener that leaves the program's signal handling out of the browser it starts.
    sb->setOpensLinks(false);
    connect(sb, &ui::StatusBar::linkClicked, this, [](const QString &url) { os::openDocument(url); });

    menuleriKur();
    navAnaMenu()->setCollapsed(true);

    ui::loadUiTextsFromProgramFolder(m_programKlasoru);
    // Has to run before the test below, which reads HatirlatmaGoster from the session that this
    // call fills.
    ayarlariOku();
    if (session().HatirlatmaGoster && HatirlatmaPenceresi)
        HatirlatmaPenceresi(*this);

    // The last step, so that a login put in place of the default finds the entries, the status bar
    // panels and the settings ready.
    GirisFormu(*this);
}

void TfrmAnaForm::menuleriKur()
{
    ui::NavBar *nav = navAnaMenu();
    ui::CommandRegistry *cmds = commands();
    // Titles of the free entries by name. They are not catalogue commands, so komutBul finds
    // nothing for them in the loop below.
    QHash<QString, QString> serbestBaslik;
    for (const SerbestGiris &s : serbestGirisler())
        if (!s.ad.isEmpty())
            serbestBaslik.insert(s.ad, s.baslik);

    for (const NavGrubu &g : navigasyonDuzeni()) {
        // A group's name must itself be a catalogue command, since its title is read from the
        // result of komutBul directly.
        nav->addGroup(g.ad, komutBul(g.ad)->baslik);
        for (const QString &o : g.ogeler) {
            if (o == QLatin1String("-"))
                nav->addSeparator(g.ad);
            else if (const MenuKomutu *k = komutBul(o))
                nav->addItem(g.ad, o, k->baslik, komutIkonu(o));
            else
                nav->addItem(g.ad, o, serbestBaslik.value(o), komutIkonu(o));
        }
    }

    // Menu buttons, toolbar buttons and the web link as named actions.
    QSet<QKeySequence> menuKisayollari;
    // Must come before the toolbar loop: it collects the keys of the menu buttons, and the toolbar
    // loop consults them to leave a key with its first holder.
    for (const MenuKomutu &k : komutKatalogu()) {
        if (!k.menuDugmesi.isEmpty()) {
            cmds->add(k.menuDugmesi, k.menuBasligi, k.kisayol)->setIcon(komutIkonu(k.ad));
            if (!k.kisayol.isEmpty())
                menuKisayollari.insert(k.kisayol);
        }
        // The reverse way from a sub-menu to its group command, which menuGorunurlukUygula needs
        // for the free entries.
        if (!k.altMenu.isEmpty())
            m_altMenuGrubu.insert(k.altMenu, k.ad);
    }
    for (const SerbestGiris &s : serbestGirisler())
        cmds->add(s.menuDugmesi, s.menuBasligi)->setIcon(komutIkonu(s.menuDugmesi));
    for (const AracDugmesi &b : aracCubugu()) {
        if (b.ad == QLatin1String("-"))
            continue;
        // A key that the menu button of the same command carries already stays with the menu button:
        // two actions on one key would make it ambiguous.
        const QKeySequence key = menuKisayollari.contains(b.kisayol) ? QKeySequence() : b.kisayol;
        QAction *a = cmds->add(b.ad, b.ipucu, key);
        a->setIcon(komutIkonu(b.ad));
        // The tooltip uses the button's catalogue key, not the one just assigned. If a menu button
        // already holds F5, the toolbar button gets no key but still shows "(F5)", which works
        // through the menu button.
        a->setToolTip(b.kisayol.isEmpty() ? b.ipucu
                                          : QStringLiteral("%1 (%2)").arg(b.ipucu, b.kisayol.toString(QKeySequence::NativeText)));
    }
    cmds->add(WebLinkDugmesi, UrunWebAdresi());

    // The sub-menus are filled by entry name, so this runs only after the loops above have added
    // the actions.
    for (const AltMenu &m : altMenuler()) {
        QMenu *menu = nullptr;
        if (m.menuCubugunda) {
            menu = addSubMenu(m.ad, m.baslik);
        } else {
            // Kept off the menu bar with its action invisible, yet owned by the window and filled
            // like the others.
            menu = new QMenu(m.baslik, this);
            menu->setObjectName(m.ad);
            menu->menuAction()->setVisible(false);
            SubGenelRapor = menu;
        }
        cmds->fill(menu, m.dugmeler);
    }
    auto *webLink = new QToolButton(menuBar());
    webLink->setObjectName(QStringLiteral("barWebLinkButton"));
    webLink->setAutoRaise(true);
    webLink->setDefaultAction(cmds->action(WebLinkDugmesi));
    menuBar()->setCornerWidget(webLink, Qt::TopRightCorner);

    cmds->fill(bmUstToolBar(), aracCubuguSirasi());

    // Both sources report the name of the entry, not of the action. girisIslemi does the
    // translation, so a navigation item and a toolbar button of one command run the same opener.
    connect(cmds, &ui::CommandRegistry::triggered, this, [](const QString &name) { komutCalistir(girisIslemi(name)); });
    connect(nav, &ui::NavBar::itemClicked, this, [](const QString &name) { komutCalistir(girisIslemi(name)); });

    // The built-in openers must be registered before the states are computed, or their entries
    // would be disabled for want of an opener.
    yerlesikAcicilar();
    komutDurumlariniGuncelle();
}

QStringList TfrmAnaForm::girisleri(const QString &komut) const
{
    QStringList out;
    if (const MenuKomutu *k = komutBul(komut)) {
        if (!k->menuDugmesi.isEmpty())
            out << k->menuDugmesi;
        out << k->araDugmeleri;
    }
    return out;
}

// Touches only the enabled state, as it stands at the time of the call. Visibility is set
// separately by menuGorunurlukUygula, and neither overrides the other.
void TfrmAnaForm::komutDurumlariniGuncelle()
{
    ui::NavBar *nav = navAnaMenu();
    for (const NavGrubu &g : navigasyonDuzeni())
        for (const QString &o : g.ogeler)
            if (o != QLatin1String("-"))
                nav->setItemEnabled(o, komutAcicisiVar(girisIslemi(o)));
    for (const QString &name : commands()->names())
        commands()->setEnabled(name, komutAcicisiVar(girisIslemi(name)));
}

QSet<QString> kullaniciMenusunuOku(int kullaniciId)
{
    if (!frmDmDac || !frmDmDac->isConnected())
        return {};
    // The read-write FDTransUPDATE ends after each use: left open, it would hold the engine's garbage
    // collection back for the whole session.
    db::Transaction &tr = frmDmDac->FDTransUPDATE;
    // This function does not start the transaction itself, so it asks isActive before ending it. A
    // failing rollback is swallowed so that the caller receives the first error and not the one
    // from the cleanup.
    try {
        const QSet<QString> gosterilen = gosterilenKomutlar(tr, kullaniciId);
        if (tr.isActive())
            tr.commit();
        return gosterilen;
    } catch (...) {
        try {
            if (tr.isActive())
                tr.rollback();
        } catch (...) {
            // A connection gone has ended it anyway.
        }
        throw;
    }
}

void TfrmAnaForm::MenuGorunurlukGecisi()
{
    menuGorunurlukUygula(kullaniciMenusunuOku(session().KullaniciID));
}

void TfrmAnaForm::menuGorunurlukUygula(const QSet<QString> &gosterilen)
{
    // The set is completed before anything is shown or hidden, because the second loop asks for a
    // command's group, which may stand later in the catalogue. Names outside the catalogue are
    // dropped.
    m_gorunur.clear();
    for (const MenuKomutu &k : komutKatalogu())
        if (gosterilen.contains(k.ad))
            m_gorunur.insert(k.ad);
    ui::NavBar *nav = navAnaMenu();
    for (const MenuKomutu &k : komutKatalogu()) {
        const bool vis = m_gorunur.contains(k.ad);
        nav->setItemVisible(k.ad, vis);
        if (k.acilis == AcilisTuru::Grup) {
            if (k.altMenu == QLatin1String("SubGenelRapor")) {
                // Not on the menu bar; its two reports are reached from the navigation bar.
                continue;
            }
            setSubMenuVisible(k.altMenu, vis);
            continue;
        }
        // A menu button inside a hidden sub-menu is out of reach, its key included.
        const bool grupGorunur = m_gorunur.contains(k.grup);
        // The menu button needs both its command and its group, the toolbar buttons only the
        // command. With the command marked and its group not, the menu button disappears while the
        // toolbar buttons stay.
        if (!k.menuDugmesi.isEmpty())
            commands()->setVisible(k.menuDugmesi, vis && grupGorunur);
        for (const QString &btn : k.araDugmeleri)
            commands()->setVisible(btn, vis);
    }
    // A toolbar button whose key its menu button carries takes the key over while the menu button is out
    // of reach, so the key works as long as one of the two is there (two holders would make it dead).
    for (const AracDugmesi &b : aracCubugu()) {
        if (b.kisayol.isEmpty())
            continue;
        // Runs after the loop above because it reads the visibility just set. If F5 belongs to a
        // visible menu button, the toolbar button's key is emptied; once that button is hidden,
        // the toolbar button gets F5.
        bool menudeVar = false;
        for (const MenuKomutu &k : komutKatalogu())
            if (k.kisayol == b.kisayol && commands()->isVisible(k.menuDugmesi))
                menudeVar = true;
        commands()->setShortcut(b.ad, menudeVar ? QKeySequence() : b.kisayol);
    }
    // The free entries of a sub-menu follow their sub-menu's reach in the same way.
    for (const SerbestGiris &s : serbestGirisler()) {
        const QString grupKomutu = m_altMenuGrubu.value(s.altMenu);
        // A free entry whose sub-menu has no group command is governed by nothing and stays
        // visible.
        commands()->setVisible(s.menuDugmesi, grupKomutu.isEmpty() || m_gorunur.contains(grupKomutu));
    }
}

bool TfrmAnaForm::girisErisilebilir(const QString &girisAdi) const
{
    // The navigation bar is asked first, then the commands, then the sub-menus. The first that
    // knows the name decides, and an unknown name counts as unreachable.
    if (navAnaMenu()->hasItem(girisAdi) || navAnaMenu()->hasGroup(girisAdi))
        return navAnaMenu()->isItemReachable(girisAdi);
    if (commands()->contains(girisAdi))
        return commands()->isVisible(girisAdi);
    if (const QMenu *m = subMenu(girisAdi))
        return m->menuAction()->isVisible();
    return false;
}

bool TfrmAnaForm::girisTikla(const QString &girisAdi)
{
    bool calisti = false;
    const QString islem = girisIslemi(girisAdi);
    // What reaches komutCalistir is what a click does; a hidden or disabled entry sends nothing.
    auto watch = [&](const QString &name) {
        // Compares actions rather than entry names, so a signal from another entry of the same
        // action counts too. An action without an opener leaves the result false.
        if (girisIslemi(name) == islem && komutAcicisiVar(islem))
            calisti = true;
    };
    // Connected after the handlers of menuleriKur, and Qt calls slots in connection order, so the
    // command has already run when the watcher is called.
    QMetaObject::Connection c1 = connect(navAnaMenu(), &ui::NavBar::itemClicked, this, watch);
    QMetaObject::Connection c2 = connect(commands(), &ui::CommandRegistry::triggered, this, watch);
    if (navAnaMenu()->hasItem(girisAdi))
        navAnaMenu()->clickItem(girisAdi);
    else
        commands()->trigger(girisAdi);
    // The watcher refers to local variables of this call, so it must not stay connected after the
    // return.
    disconnect(c1);
    disconnect(c2);
    return calisti;
}

void TfrmAnaForm::durumCubugunuDoldur()
{
    const Session &s = session();
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // The label is written again with each value because it is part of the panel's text.
    sbAnaForm()->setPanelText(0, QStringLiteral("Kullanıcı :") + s.KullaniciAdi);
    sbAnaForm()->setPanelText(1, QStringLiteral("Veri Tabanı :") + s.AktifVeriTabani);
    sbAnaForm()->setPanelText(2, QStringLiteral("Dönem :") + tr.toString(s.DonemBaslama, QStringLiteral("dd.MM.yyyy"))
                                      + u'-' + tr.toString(s.DonemBitis, QStringLiteral("dd.MM.yyyy")));
}

void TfrmAnaForm::oneGetir() { os::bringToFront(this); }

report::Report *TfrmAnaForm::rp(const QString &name) const { return reportComponent(name); }

// The core:: prefix is needed here and below: inside the class the plain name finds the member
// first, so this function and Baglanti would call themselves without end.
bool TfrmAnaForm::Kesinlestirme() { return core::Kesinlestirme(); }
bool TfrmAnaForm::Baglanti() { return core::Baglanti(); }
int TfrmAnaForm::Kaydedildi() { return core::Kaydedildi(this); }
int TfrmAnaForm::Kaydedilmedi() { return core::Kaydedilmedi(this); }
int TfrmAnaForm::Silindi() { return core::Silindi(this); }

void TfrmAnaForm::showEvent(QShowEvent *event)
{
    ui::ShellWindow::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window,
    // and do not count as the first show. The flag is set before FormShow, so a show event
    // arriving during its message cannot start it again.
    if (!m_gosterildi && !event->spontaneous()) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmAnaForm::FormShow()
{
    // With an exit already requested, the menu rows are not read and no message about them can
    // appear.
    if (session().CikisIstendi == 1)
        return;
    try {
        MenuGorunurlukGecisi();
    } catch (const std::exception &e) {
        // The menu stays hidden; the program does not end on it.
        menuGorunurlukUygula({});
        // Only a database error carries a kind to word the message by. Any other exception is
        // reported as Other.
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        ui::showMessage(QStringLiteral("Kullanıcının menü bilgileri okunamadı. ")
                            + db::turkishMessage(dbe ? dbe->kind() : db::ErrorKind::Other),
                        QStringLiteral("VERİTABANI BAĞLANTISI"), QMessageBox::Warning);
    }
}

void TfrmAnaForm::closeEvent(QCloseEvent *event) { FormClose(event); }

void TfrmAnaForm::FormClose(QCloseEvent *event)
{
    // The computer type is compared without surrounding spaces but with exact case. An empty type
    // is treated like "ServerPC".
    const QString tip = session().AktifPcTipi.trimmed();
    if ((tip.isEmpty() || tip == QLatin1String("ServerPC")) && KapanisYedekFormu) {
        // The close is cancelled first, and the hook decides what follows. While the hook is set,
        // closing this window from inside it would only lead back here.
        event->ignore();
        KapanisYedekFormu(*this);
        return;
    }
    // Lists write their grid layouts when they close.
    mdiArea()->closeAllSubWindows();
    // A child that refuses to close keeps the program open. Children that had already closed by
    // then stay closed.
    if (!mdiArea()->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop explicitly, since closing the main window alone need not end it while
    // other windows are open. With any other computer type only this window closes.
    if (tip.isEmpty() || tip == QLatin1String("ServerPC") || tip == QLatin1String("TerminalPC"))
        QCoreApplication::quit();
}

} // namespace core
