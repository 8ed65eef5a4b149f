/*
 * Runs the login, from choosing a database to a session filled for one user. Showing the form
 * restores the stored connection settings; entering the user box then connects and loads the
 * names, and choosing a name loads that user's row into m_secilen. The password is checked only
 * when the dialog is about to close: done asks FormClose, which compares the password and lets
 * oturumuDoldur fill the session. Focus changes therefore drive much of the work, and their order
 * matters, because names can be read only after a database has been chosen. When the user gives
 * up, m_programSonu makes GirisFormunuAc end the program after the dialog has closed.
 */
#include "core/uGiris.h"

#include "database/src/indexbuild.h"

#include "core/commandcatalog.h"
#include "core/connectionrule.h"
#include "core/formyardim.h"
#include "core/seeding.h"
#include "core/uAnaForm.h"
#include "core/uDataBaglanti.h"
#include "core/uDmDac.h"
#include "core/uGirisAyar.h"
#include "core/uYedekle.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"
#include "platform/ui/textedits.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmGiris *frmGiris = nullptr;

namespace {

void endEventLoop()
{
    if (frmDmDac)
        frmDmDac->disconnect();
    // Queued, so that it also ends a program whose main loop has not started yet (the login runs while the
    // main window is being created) and does not close windows on its way (which would offer the backup).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

const QString kNoPassword = QStringLiteral("Giriş Şifresi Yoktur.");

// What could not be read, and why, in the user's words; the user stays at the login.
void okunamadi(const QString &ne, const std::exception &e)
{
    // Database errors have a text for their own kind; any other exception gets the general text of
    // ErrorKind::Other, so its raw message is not shown.
    const auto *dbe = dynamic_cast<const db::Error *>(&e);
    const QString neden = dbe ? db::turkishMessage(*dbe) : db::turkishMessage(db::ErrorKind::Other);
    ui::showMessage(ne + QStringLiteral(" okunamadı, giriş yapılmadı. ") + neden, QStringLiteral("VERİTABANI BAĞLANTISI"),
                    QMessageBox::Warning);
}

// Focus moves that come from the user (or from the form moving it on), not from a window or list returning it.
bool userFocusReason(Qt::FocusReason r)
{
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

} // namespace

// Held in a variable, so the way the program ends can be replaced; an empty function makes
// ProgramiSonlandir do nothing.
std::function<void()> ProgramSonu = endEventLoop;

void ProgramiSonlandir()
{
    if (ProgramSonu)
        ProgramSonu();
}

// Blocks until the dialog closes. The result of exec is not used: the form's own flag tells
// whether to end the program, because a refused password can also close the dialog with the
// accepted result.
void GirisFormunuAc(TfrmAnaForm &anaForm)
{
    TfrmGiris form(&anaForm);
    form.exec();
    if (form.programSonuIstendi())
        ProgramiSonlandir();
}

// Puts the login and the closing backup into their hooks and registers the opener of the database
// change command. It has to run before any of these is called.
void GirisFormlariniBagla()
{
    GirisFormu = GirisFormunuAc;
    KapanisYedekFormu = YedekFormunuAc;
    komutAciciKaydet(QStringLiteral("niDatabaseDegistir"), DataBaglantiFormunuAc);
}

TfrmGiris::TfrmGiris(QWidget *parent) : QDialog(parent)
{
    frmGiris = this;
    FormCreate();
}

TfrmGiris::~TfrmGiris()
{
    // Clears the global only while it still points to this form, so another instance that has
    // taken it over is not lost.
    if (frmGiris == this)
        frmGiris = nullptr;
}

void TfrmGiris::FormCreate()
{
    setObjectName(QStringLiteral("frmGiris"));
    setWindowTitle(QStringLiteral("TEVRAN YAZILIM - Velmora - KULLANICI GİRİŞ EKRANI"));
    // With CustomizeWindowHint only the listed parts are shown, here the title, so there is no
    // close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(619, 450);

    auto *root = new QVBoxLayout(this);

    gbVeriTabaniSecimi = new QGroupBox(QStringLiteral("Veri Tabanı"), this);
    gbVeriTabaniSecimi->setObjectName(QStringLiteral("gbVeriTabaniSecimi"));
    auto *dbLay = new QFormLayout(gbVeriTabaniSecimi);
    lblVeriTabaniSecimi = new QLabel(QStringLiteral("Veri Tabanı Seçimi"), gbVeriTabaniSecimi);
    lblVeriTabaniSecimi->setObjectName(QStringLiteral("lblVeriTabanıSecimi"));
    txtDataBaseler = new ui::ComboBox(gbVeriTabaniSecimi);
    txtDataBaseler->setObjectName(QStringLiteral("txtDataBaseler"));
    txtDataBaseler->setEditable(true);
    // A typed name stays in the edit field and is not added to the list, which holds only the
    // database files found.
    txtDataBaseler->setInsertPolicy(QComboBox::NoInsert);
    dbLay->addRow(lblVeriTabaniSecimi, txtDataBaseler);
    root->addWidget(gbVeriTabaniSecimi);

    gbServerIpAdres = new QGroupBox(QStringLiteral("Server Bilgileri"), this);
    gbServerIpAdres->setObjectName(QStringLiteral("gbServerIpAdres"));
    auto *srvLay = new QFormLayout(gbServerIpAdres);
    txtServerIP = new ui::TextEdit(gbServerIpAdres);
    txtServerIP->setObjectName(QStringLiteral("txtServerIP"));
    txtServerVeriTabani = new ui::TextEdit(gbServerIpAdres);
    txtServerVeriTabani->setObjectName(QStringLiteral("txtServerVeriTabani"));
    txtServerVeriTabani->setCharCase(ui::CharCase::Upper);
    srvLay->addRow(QStringLiteral("Server IP"), txtServerIP);
    srvLay->addRow(QStringLiteral("Veri Tabanı Adı"), txtServerVeriTabani);
    gbServerIpAdres->setVisible(false);
    root->addWidget(gbServerIpAdres);

    auto *userLay = new QFormLayout;
    txtKullaniciAdi = new ui::LookupCombo(this);
    txtKullaniciAdi->setObjectName(QStringLiteral("txtKullaniciAdi"));
    // Starts without rows; the names come in txtKullaniciAdiEnter, once a database is open.
    txtKullaniciAdi->setRows({QStringLiteral("KULLANICIADI")}, {}, QStringLiteral("KULLANICIADI"),
                             QStringLiteral("KULLANICIADI"));
    txtSifre = new ui::PasswordEdit(this);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    lblSifreKontrol = new QLabel(this);
    lblSifreKontrol->setObjectName(QStringLiteral("lblSifreKontrol"));
    userLay->addRow(QStringLiteral("Kullanıcı Adı"), txtKullaniciAdi);
    userLay->addRow(QStringLiteral("Şifre"), txtSifre);
    userLay->addRow(QString(), lblSifreKontrol);
    root->addLayout(userLay);

    auto *buttons = new QHBoxLayout;
    btnGiris = new QPushButton(QStringLiteral("Programa Giriş"), this);
    btnGiris->setObjectName(QStringLiteral("btnGiris"));
    btnGiris->setDefault(true);
    btnCikis = new QPushButton(QStringLiteral("Çıkış"), this);
    btnCikis->setObjectName(QStringLiteral("btnCikis"));
    btnCikis->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnGiris);
    buttons->addWidget(btnCikis);
    root->addLayout(buttons);

    EditKullaniciID = new QLineEdit(this);
    EditKullaniciID->setObjectName(QStringLiteral("EditKullaniciID"));
    EditKullaniciID->setVisible(false);

    root->addStretch();
    dxStatusBar1 = new ui::StatusBar(this);
    dxStatusBar1->setObjectName(QStringLiteral("dxStatusBar1"));
    dxStatusBar1->setLinkPanel(300, UrunWebAdresi(), UrunWebAdresi());
    root->addWidget(dxStatusBar1);

    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtDataBaseler);
    DosMove1->bindDropDown(txtKullaniciAdi);

    // One chain runs through both group boxes. Qt passes over hidden widgets, so the same order
    // serves a server and a terminal.
    setTabOrder(txtDataBaseler, txtServerIP);
    setTabOrder(txtServerIP, txtServerVeriTabani);
    setTabOrder(txtServerVeriTabani, txtKullaniciAdi);
    setTabOrder(txtKullaniciAdi, txtSifre);
    setTabOrder(txtSifre, btnGiris);
    setTabOrder(btnGiris, btnCikis);

    for (QWidget *w : {static_cast<QWidget *>(txtDataBaseler), static_cast<QWidget *>(txtKullaniciAdi),
                       static_cast<QWidget *>(txtServerIP), static_cast<QWidget *>(txtServerVeriTabani)})
        w->installEventFilter(this);
    if (txtDataBaseler->lineEdit())
        txtDataBaseler->lineEdit()->installEventFilter(this);

    connect(txtDataBaseler, &QComboBox::currentIndexChanged, this,
            [this] { txtDataBaselerPropertiesEditValueChanged(); });
    connect(txtKullaniciAdi, &ui::LookupCombo::editValueChanged, this,
            [this] { txtKullaniciAdiPropertiesEditValueChanged(); });
    // btnGirisClick only prepares the login; the user and the password are checked in done, which
    // can still keep the dialog open.
    connect(btnGiris, &QPushButton::clicked, this, [this] {
        if (btnGirisClick())
            done(QDialog::Accepted);
    });
    connect(btnCikis, &QPushButton::clicked, this, [this] { btnCikisClick(); });

    FormOlcekle(this);
    // Clears an exit request left from an earlier login, so that only btnCikisClick of this form
    // can set it.
    session().CikisIstendi = 0;
    veriTabanlariniDoldur();
}

void TfrmGiris::veriTabanlariniDoldur()
{
    // The text is kept across the refill, so a name typed by the user or taken from the settings
    // survives it.
    const QString text = txtDataBaseler->currentText();
    // Filling an empty combo box makes its first item current. Unblocked, that would count as a
    // choice of database by the user and could move the focus on to the user name.
    const QSignalBlocker block(txtDataBaseler);
    txtDataBaseler->clear();
    txtDataBaseler->addItems(listDatabaseFiles(session().ProgramKlasoru));
    // Undoes the automatic selection of the first file; the text put back below then stands
    // without a selected item.
    txtDataBaseler->setCurrentIndex(-1);
    txtDataBaseler->setEditText(text);
}

void TfrmGiris::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get several show events, for instance after being minimized. The settings are
    // loaded at the first one only, so later ones do not overwrite what the user has entered.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmGiris::FormShow()
{
    Session &s = session();
    const ConnectionSettings cs = readConnectionSettings(s.ProgramKlasoru);
    if (cs.fileExists) {
        txtServerIP->setText(cs.serverAddress);
        s.AktifPcTipi = cs.role;
        if (isServerRole(cs.role)) {
            // The last choice, selected in the list when it is still there.
            const QSignalBlocker block(txtDataBaseler);
            // MatchFixedString ignores case, so a stored "abc" selects a listed "ABC". The result
            // is -1 when the file is no longer in the list, and the stored name is then shown as
            // plain text.
            const int kayitli = txtDataBaseler->findText(cs.database.trimmed(), Qt::MatchFixedString);
            if (kayitli >= 0)
                txtDataBaseler->setCurrentIndex(kayitli);
            else
                txtDataBaseler->setEditText(cs.database);
        } else if (isTerminalRole(cs.role)) {
            txtServerVeriTabani->setText(cs.database);
        }
    }
    // Any other role changes neither group, so the layout from FormCreate stays: the database list
    // visible, the server fields hidden.
    const QString role = s.AktifPcTipi.trimmed();
    if (role == QLatin1String("ServerPC")) {
        gbVeriTabaniSecimi->setVisible(true);
        gbServerIpAdres->setVisible(false);
        lblVeriTabaniSecimi->setText(QStringLiteral("Veri Tabanı Seçimi"));
    } else if (role == QLatin1String("TerminalPC")) {
        gbVeriTabaniSecimi->setVisible(false);
        gbServerIpAdres->setVisible(true);
        lblVeriTabaniSecimi->setText(QStringLiteral("Veri Tabanı Adı"));
    }
    // A server type already in the session wins; the file is read only to fill a gap.
    if (s.AktifSunucuTipi.isEmpty() && serverTypeFileExists(s.ProgramKlasoru))
        s.AktifSunucuTipi = readServerType(s.ProgramKlasoru);
}

// Turns focus changes into the enter and exit handlers of the boxes. It only watches: each event
// goes on to the base class, so the widgets still react to it.
bool TfrmGiris::eventFilter(QObject *watched, QEvent *event)
{
    // The edit field inside the combo box is watched too, but only the box itself runs the
    // handlers below, so focus passing through the inner field does not run them again.
    const bool dbBox = watched == txtDataBaseler || watched == txtDataBaseler->lineEdit();
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The box that has the focus when the form first becomes active is entered as well; later returns of
        // the focus (after a message or a dialog) are not.
        const bool first = !m_odakAlindi && reason == Qt::ActiveWindowFocusReason;
        // Set at the first focus of any watched box, whatever the reason, so the exception for an
        // activated window can apply once at most.
        m_odakAlindi = true;
        if (userFocusReason(reason) || first) {
            if (dbBox && watched == txtDataBaseler)
                txtDataBaselerEnter();
            else if (watched == txtKullaniciAdi)
                txtKullaniciAdiEnter();
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The list opening or the focus moving within the box is no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (dbBox && watched == txtDataBaseler)
                txtDataBaselerExit();
            else if (watched == txtServerVeriTabani)
                txtServerVeriTabaniExit();
            else if (watched == txtServerIP)
                txtServerIPExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGiris::txtDataBaselerEnter()
{
    // With database files in the list there is something to choose from; the settings dialog opens
    // only when the list is empty.
    if (txtDataBaseler->count() > 0)
        return;
    TfrmGirisAyar dialog(this);
    dialog.exec();
}

void TfrmGiris::txtDataBaselerPropertiesEditValueChanged()
{
    // Changes made while the window is not active, such as during setup, are not a choice by the
    // user and must not move the focus.
    if (!isActiveWindow())
        return;
    // setFocus delivers its events before it returns: leaving the database box stores the choice,
    // and entering the user box connects and reads the names. The user is cleared afterwards
    // because that reading puts the former choice back.
    txtKullaniciAdi->setFocus(Qt::OtherFocusReason);
    txtKullaniciAdi->setValue(QVariant());
}

// Stores the choice for the next start. A server stores the name from the list and a terminal the
// name typed in the server fields; with any other role nothing is written.
void TfrmGiris::txtDataBaselerExit()
{
    const Session &s = session();
    if (isServerRole(s.AktifPcTipi))
        writeConnectionSettings(s.ProgramKlasoru, s.AktifPcTipi, txtServerIP->text(), txtDataBaseler->currentText());
    else if (isTerminalRole(s.AktifPcTipi))
        writeConnectionSettings(s.ProgramKlasoru, s.AktifPcTipi, txtServerIP->text(), txtServerVeriTabani->text());
}

void TfrmGiris::txtServerVeriTabaniExit()
{
    txtDataBaselerExit();
}

void TfrmGiris::txtServerIPExit()
{
    const Session &s = session();
    // The address matters for the connection of a terminal, so leaving this box writes the
    // settings for that role only.
    if (isTerminalRole(s.AktifPcTipi))
        writeConnectionSettings(s.ProgramKlasoru, s.AktifPcTipi, txtServerIP->text(), txtServerVeriTabani->text());
}

// Returns true only with an open connection to the chosen database. Each failure has already been
// shown to the user, so callers just stop on false.
bool TfrmGiris::baglan()
{
    Session &s = session();
    const bool terminal = isTerminalRole(s.AktifPcTipi);
    const QString name = terminal ? txtServerVeriTabani->text().trimmed() : txtDataBaseler->currentText().trimmed();
    const CallerMessage failed = connectFailureMessage(ConnectCaller::Login);
    // The check returns an empty string for a usable name and something else for a bad one, which
    // is refused before any connection is planned.
    if (!checkDatabaseFileName(name).isEmpty()) {
        const CallerMessage bad = badDatabaseNameMessage();
        ui::showMessage(bad.text, bad.title, QMessageBox::Warning);
        return false;
    }
    s.AktifVeriTabani = name;
    const ConnectionPlan plan = planConnection({s.ProgramKlasoru, s.AktifPcTipi, s.AktifSunucuTipi,
                                                txtServerIP->text(), name, databasePassword(s.ProgramKlasoru)});
    // Without a usable plan there are no parameters to connect with, so the attempt ends here.
    if (!plan.ok()) {
        ui::showMessage(failed.text, failed.title);
        return false;
    }
    TfrmDmDac *dm = TfrmDmDac::olustur();
    // An open connection is kept only when it is on the chosen database: another choice must not go on with
    // the rows of the file opened before.
    if (dm->isConnected() && dm->connectionParams().connectString() == plan.params.connectString()
        && dm->connectionParams().libraryDir == plan.params.libraryDir && dm->FDConnection1.ping())
        return true;
    // Reached when nothing is open, when the open connection is on another database or library, or
    // when it no longer answers the ping.
    try {
        dm->connect(plan.params);
    } catch (const std::exception &e) {
        // The file and the reason on lines of their own: a damaged, unreadable or busy file is not a network fault.
        ui::showMessage(ui::failureText(failed.text, plan.target, db::failureReason(e)), failed.title);
        return false;
    }
    // Skipped on a terminal. A connection that was kept has returned above, so this runs only
    // after a new connect, not at each entry into the user box.
    if (!terminal)
        database::bringUpToDate(dm->FDConnection1);
    return true;
}

void TfrmGiris::lookuplariAc()
{
    lookuplariYenidenAc();
}

// Closes and reopens the shared look-ups, so that they show rows of the database now connected and
// not of the one before. Each query has its own try block, so one failure does not stop the
// others.
void lookuplariYenidenAc()
{
    if (!frmDmDac)
        return;
    for (const char *name : {"QryCariLookup", "QryKasaLookup", "QryHesapLookup", "QryStokLookup", "QryStokDepo"}) {
        const QString n = QString::fromLatin1(name);
        // Names that no module has registered are passed over.
        if (!isNamedQueryRegistered(n))
            continue;
        try {
            db::Query &q = frmDmDac->query(n);
            q.close();
            q.open();
        } catch (const std::exception &) {
            // A look-up that cannot be read fails again in the screen that shows it.
        }
    }
    // Outside the try block on purpose of control flow: an exception here reaches the caller, and
    // btnGirisClick then refuses the login, unlike a failed look-up, which is tolerated.
    frmDmDac->varsayilanlariOku();
}

// Connects and prepares everything the choice of a user needs. It runs at each entry into the box,
// so it must be repeatable and must keep a user already chosen.
void TfrmGiris::txtKullaniciAdiEnter()
{
    const Session &s = session();
    // Each role has its own box for the database name; while that one is empty there is nothing to
    // connect to, and no message is shown.
    if (isTerminalRole(s.AktifPcTipi)) {
        if (txtServerVeriTabani->text().trimmed().isEmpty())
            return;
    } else if (txtDataBaseler->currentText().trimmed().isEmpty()) {
        return;
    }
    if (!baglan())
        return;
    try {
        db::Transaction &tr = frmDmDac->FDTransSORGU;
        // Seeding comes before the names are read, so an administrator added on first use is
        // already in the list.
        const SeedResult seeded = seedFirstUse(tr, komutAdlari());
        if (seeded.adminAdded)
            EditKullaniciID->setText(QString::number(seeded.adminId));
        applyPeriod(session(), loadActivePeriod(tr));
        QList<QVariantList> rows;
        for (const QString &n : loadUserNames(tr))
            rows.append(QVariantList{n});
        // Filling the rows could lose the choice, so it is taken out first and put back after.
        const QVariant chosen = txtKullaniciAdi->value();
        // Putting back the same user must not run the change handler, which would load the row
        // again and move the focus to the password.
        const QSignalBlocker block(txtKullaniciAdi);
        txtKullaniciAdi->setRows({QStringLiteral("KULLANICIADI")}, rows, QStringLiteral("KULLANICIADI"),
                                 QStringLiteral("KULLANICIADI"));
        txtKullaniciAdi->setValue(chosen);
        // Because the signals are blocked, the change handler cannot clear the old row. When no
        // user is chosen after the refill, that is done here.
        if (txtKullaniciAdi->isNull()) {
            m_secilen = UserRow();
            lblSifreKontrol->clear();
        }
        lookuplariAc();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("VERİTABANI BAĞLANTISI"), QMessageBox::Warning);
    }
}

// Loads the row of the chosen user, against which FormClose later checks the password, and moves
// on to the password box.
void TfrmGiris::txtKullaniciAdiPropertiesEditValueChanged()
{
    // Emptied before anything can fail: if the name is empty, the connection is gone or the read
    // throws, no earlier user remains, and FormClose refuses the login.
    m_secilen = UserRow();
    lblSifreKontrol->clear();
    if (txtKullaniciAdi->isNull() || !frmDmDac || !frmDmDac->isConnected())
        return;
    try {
        db::Transaction &tr = frmDmDac->FDTransSORGU;
        m_secilen = loadUser(tr, txtKullaniciAdi->value().toString());
        applyPeriod(session(), loadActivePeriod(tr));
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("VERİTABANI BAĞLANTISI"), QMessageBox::Warning);
        return;
    }
    if (frmAnaForm)
        frmAnaForm->setWindowTitle(QStringLiteral("TEVRAN YAZILIM [Velmora]"));
    // The note appears only for a user who was found and has no password; an unknown name leaves
    // the label empty.
    if (m_secilen.found && !m_secilen.hasPassword())
        lblSifreKontrol->setText(kNoPassword);
    txtSifre->setFocus(Qt::OtherFocusReason);
}

// The result says whether to go on to the closing checks, not whether the login succeeded. False
// keeps the dialog open after a failed read.
bool TfrmGiris::btnGirisClick()
{
    if (txtKullaniciAdi->isNull()) {
        txtKullaniciAdi->setFocus(Qt::OtherFocusReason);
        return true; // the close checks name what is missing
    }
    // Read again at the last moment, so the session starts with current look-ups and default
    // records.
    if (frmDmDac && frmDmDac->isConnected()) {
        try {
            lookuplariAc();
        } catch (const std::exception &e) {
            okunamadi(QStringLiteral("Varsayılan kasa, banka hesabı ve depo bilgileri"), e);
            return false;
        }
    }
    return true;
}

// Leaves without any check. The flags are set first, and the base class is called directly, so
// FormClose cannot hold the dialog open; m_programSonu then ends the program.
void TfrmGiris::btnCikisClick()
{
    session().CikisIstendi = 1;
    m_cikisTiklandi = true;
    m_programSonu = true;
    QDialog::done(QDialog::Rejected);
}

// Every ordinary way of closing comes through here, Escape included, since QDialog::reject calls
// done. FormClose runs only when no exit has been requested, and its false leaves the dialog open.
void TfrmGiris::done(int result)
{
    if (m_cikisTiklandi || m_programSonu || FormClose())
        QDialog::done(result);
}

// Decides whether the dialog may close. True has two meanings: a completed login with
// m_girisYapildi set, or a user who gave up after a wrong password with m_programSonu set.
bool TfrmGiris::FormClose()
{
    // The pointer is tested before isConnected, and the code after this block relies on both: it
    // uses frmDmDac without testing it again.
    if (txtKullaniciAdi->isNull() || !m_secilen.found || !frmDmDac || !frmDmDac->isConnected()) {
        ui::showMessage(QStringLiteral("KULLANICI SEÇİMİ, Bir kullanıcı seçiniz."),
                        QStringLiteral("VERİTABANI BAĞLANTISI"));
        txtKullaniciAdi->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString typed = txtSifre->text();
    const passwords::PasswordCheck check = passwords::checkPassword(typed, m_secilen.storedPassword);
    if (check == passwords::PasswordCheck::Mismatch) {
        const auto answer = ui::showMessage(
            QStringLiteral("Kullanıcı Adı veya Şifresi hatalı! Tekrar denemek ister misiniz?"), QStringLiteral("UYARI"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, this);
        session().MesajCevap = qint16(answer);
        // Yes returns to the password box with the text selected, so typing replaces it. No lets
        // the dialog close without a login, and the program ends.
        if (answer == QMessageBox::Yes) {
            txtSifre->setFocus(Qt::OtherFocusReason);
            txtSifre->selectAll();
            return false;
        }
        m_programSonu = true;
        return true;
    }
    // The password is right but stored in the older form. It is converted now, while the typed
    // text is at hand; if that fails, the login is refused and the user can try again.
    if (check == passwords::PasswordCheck::LegacyMatch) {
        try {
            rehashLegacyPassword(frmDmDac->FDTransSORGU, m_secilen.id, typed);
        } catch (const std::exception &e) {
            okunamadi(QStringLiteral("Kullanıcı bilgileri"), e);
            return false;
        }
    }
    // The flag for a completed login is set only after the session has been filled.
    if (!oturumuDoldur())
        return false;
    m_girisYapildi = true;
    return true;
}

// Reads everything first and changes the session's user and record lock only when all reads have
// succeeded. A failure at any step therefore leaves both as they were, and the user stays at the
// login.
bool TfrmGiris::oturumuDoldur()
{
    Session &s = session();
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    UserRow u;
    RecordLock lock;
    try {
        // The row is read again by name, so changes made since the user was chosen, including a
        // password just converted, are taken in.
        u = loadUser(tr, m_secilen.name);
    } catch (const std::exception &e) {
        okunamadi(QStringLiteral("Kullanıcı bilgileri"), e);
        return false;
    }
    try {
        // Without the lock, locked dates would be open to changes: no login.
        lock = loadRecordLock(tr);
    } catch (const std::exception &e) {
        okunamadi(QStringLiteral("Kesinleştirme (kayıt kilidi) bilgisi"), e);
        return false;
    }
    const UserRow &user = u.found ? u : m_secilen;
    try {
        // The menu the main window will show: a user whose menu cannot be read does not get in.
        kullaniciMenusunuOku(user.id);
    } catch (const std::exception &e) {
        okunamadi(QStringLiteral("Kullanıcının menü bilgileri"), e);
        return false;
    }
    // From here on nothing is caught: the reads that can refuse the login are all behind.
    applyUser(s, user);
    applyRecordLock(s, lock);
    frmDmDac->bosIslemleriBitir(); // the login's reads and seeding are done with
    // Comes after the session has been filled. The main window pointer can be null, and the login
    // is then complete without this step.
    if (frmAnaForm)
        frmAnaForm->durumCubugunuDoldur();
    return true;
}

} // namespace core
