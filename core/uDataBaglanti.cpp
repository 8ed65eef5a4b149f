/*
 * Lets the user move the running program to another database file, either on this computer or on a
 * server. Each of the two buttons checks its input, builds a connection plan and hands it to
 * gecis, which does the whole switch. That method first tests the user and password on a separate
 * connection, then closes the open windows, moves frmDmDac over and reloads the session. A failure
 * after the old connection is dropped leads to an attempt to restore it. The window closes itself
 * only after a successful switch.
 */
#include "core/uDataBaglanti.h"
#include "database/src/indexbuild.h"

#include "core/formyardim.h"
#include "platform/passwords/passwords.h"
#include "platform/ui/dosmove.h"
#include "core/sessionfill.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/ui/combos.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmDataBaglanti *frmDataBaglanti = nullptr;

void DataBaglantiFormunuAc()
{
    // Closing deletes the window and its destructor clears the global, so the next opening builds
    // a new one and reads the file list and settings afresh. While it is open, a second call only
    // brings it forward.
    if (!frmDataBaglanti) {
        frmDataBaglanti = new TfrmDataBaglanti(frmAnaForm);
        frmDataBaglanti->setAttribute(Qt::WA_DeleteOnClose);
        AnaFormaOrtala(frmDataBaglanti);
    }
    frmDataBaglanti->show();
    frmDataBaglanti->raise();
    frmDataBaglanti->activateWindow();
}

TfrmDataBaglanti::TfrmDataBaglanti(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Set here too, so the global is right when the window is created by other means than
    // DataBaglantiFormunuAc.
    frmDataBaglanti = this;
    FormCreate();
}

TfrmDataBaglanti::~TfrmDataBaglanti()
{
    // Without this the opener would take a deleted window for an open one and call show on it.
    if (frmDataBaglanti == this)
        frmDataBaglanti = nullptr;
}

void TfrmDataBaglanti::FormCreate()
{
    setObjectName(QStringLiteral("frmDataBaglanti"));
    setWindowTitle(QStringLiteral("Veri Tabanı Seçimi"));
    auto *root = new QVBoxLayout(this);

    gbAnaMakineVeriTabani = new QGroupBox(QStringLiteral("Veri Tabanı Seçimi"), this);
    gbAnaMakineVeriTabani->setObjectName(QStringLiteral("gbAnaMakineVeriTabani"));
    auto *local = new QHBoxLayout(gbAnaMakineVeriTabani);
    txtAnaFormDataBaseler = new ui::ComboBox(gbAnaMakineVeriTabani);
    txtAnaFormDataBaseler->setObjectName(QStringLiteral("txtAnaFormDataBaseler"));
    txtAnaFormDataBaseler->setMaxVisibleItems(15);
    txtAnaFormDataBaseler->setToolTip(QStringLiteral("Bu Bilgisayardaki Veri Tabanına Bağlan"));
    btnPcdeBaglan = new QPushButton(QStringLiteral("Bağlan"), gbAnaMakineVeriTabani);
    btnPcdeBaglan->setObjectName(QStringLiteral("btnPcdeBaglan"));
    btnPcdeBaglan->setToolTip(QStringLiteral("Veri Tabanına Bağlan"));
    local->addWidget(txtAnaFormDataBaseler, 1);
    local->addWidget(btnPcdeBaglan);
    root->addWidget(gbAnaMakineVeriTabani);

    gbServerVeriTabani = new QGroupBox(QStringLiteral("Server Veri Tabanı Bilgileri"), this);
    gbServerVeriTabani->setObjectName(QStringLiteral("gbServerVeriTabani"));
    auto *srv = new QFormLayout(gbServerVeriTabani);
    txtAnaFormServerIp = new ui::TextEdit(gbServerVeriTabani);
    txtAnaFormServerIp->setObjectName(QStringLiteral("txtAnaFormServerIp"));
    txtAnaFormServerIp->setToolTip(QStringLiteral("Serverin IP Numarası"));
    txtAnaFormServerData = new ui::TextEdit(gbServerVeriTabani);
    txtAnaFormServerData->setObjectName(QStringLiteral("txtAnaFormServerData"));
    txtAnaFormServerData->setToolTip(QStringLiteral("Serverdaki Veri Tabanının Adı"));
    txtAnaFormServerData->setCharCase(ui::CharCase::Upper);
    btnServerBaglan = new QPushButton(QStringLiteral("Bağlan"), gbServerVeriTabani);
    btnServerBaglan->setObjectName(QStringLiteral("btnServerBaglan"));
    btnServerBaglan->setToolTip(QStringLiteral("Server Veri Tabanına Bağlan"));
    srv->addRow(QStringLiteral("Server IP"), txtAnaFormServerIp);
    srv->addRow(QStringLiteral("Server Data"), txtAnaFormServerData);
    srv->addRow(QString(), btnServerBaglan);
    root->addWidget(gbServerVeriTabani);

    gbKullaniciSifre = new QGroupBox(QStringLiteral("Kullanıcı Şifresi"), this);
    gbKullaniciSifre->setObjectName(QStringLiteral("gbKullaniciSifre"));
    auto *pw = new QFormLayout(gbKullaniciSifre);
    txtSifre = new ui::PasswordEdit(gbKullaniciSifre);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    txtSifre->setToolTip(QStringLiteral("Yeni veri tabanındaki kullanıcı şifreniz"));
    pw->addRow(QStringLiteral("Şifre"), txtSifre);
    root->addWidget(gbKullaniciSifre);

    // Enter moves on like Tab, and picks the item while the list is open.
    DosMoveKur(this)->bindDropDown(txtAnaFormDataBaseler);

    connect(btnPcdeBaglan, &QPushButton::clicked, this, [this] { btnPcdeBaglanClick(); });
    connect(btnServerBaglan, &QPushButton::clicked, this, [this] { btnServerBaglanClick(); });

    FormOlcekle(this);
    const Session &s = session();
    // The list is read once, when the window is created. Files added while it is open appear at
    // the next opening.
    txtAnaFormDataBaseler->addItems(listDatabaseFiles(s.ProgramKlasoru));
    const ConnectionSettings cs = readConnectionSettings(s.ProgramKlasoru);
    if (cs.fileExists) {
        txtAnaFormServerIp->setText(cs.serverAddress);
        const bool server = cs.role == QLatin1String("ServerPC");
        const bool terminal = cs.role == QLatin1String("TerminalPC");
        // A known role leaves one side usable: "ServerPC" only the local list, "TerminalPC" only
        // the server fields. With no settings file or another role, both sides stay enabled.
        if (server || terminal) {
            txtAnaFormServerIp->setEnabled(terminal);
            txtAnaFormServerData->setEnabled(terminal);
            btnServerBaglan->setEnabled(terminal);
            txtAnaFormDataBaseler->setEnabled(server);
            btnPcdeBaglan->setEnabled(server);
        }
    }
}

void TfrmDataBaglanti::btnPcdeBaglanClick()
{
    const Session &s = session();
    const QString name = txtAnaFormDataBaseler->currentText().trimmed();
    // checkDatabaseFileName returns an empty text for an acceptable name. An empty choice is not
    // tested here; it goes into the plan, and gecis refuses if plan.ok() is false.
    if (!name.isEmpty() && !checkDatabaseFileName(name).isEmpty()) {
        const CallerMessage bad = badDatabaseNameMessage();
        ui::showMessage(bad.text, bad.title, QMessageBox::Warning);
        return;
    }
    // This computer's own file, with the library chosen at the login.
    const ConnectionPlan plan = planConnection(
        {s.ProgramKlasoru, QString(), s.AktifSunucuTipi, QString(), name, databasePassword(s.ProgramKlasoru)});
    // On a refusal the window stays open with its input, so the user can correct it and try again.
    if (gecis(plan, name, ConnectCaller::ChangeLocal))
        close();
}

void TfrmDataBaglanti::btnServerBaglanClick()
{
    const Session &s = session();
    const QString address = txtAnaFormServerIp->text().trimmed();
    const QString name = txtAnaFormServerData->text().trimmed();
    // Both values are needed for a server plan, so this is tested before the name's form is
    // checked. The values are already trimmed, so blanks count as empty.
    if (address.isEmpty() || name.isEmpty()) {
        ui::showMessage(QStringLiteral("Server IP ve Server Veri Tabanı Adını Yazınız..."),
                        QStringLiteral("Server Bağlantı"));
        txtAnaFormServerIp->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!checkDatabaseFileName(name).isEmpty()) {
        const CallerMessage bad = badDatabaseNameMessage();
        ui::showMessage(bad.text, bad.title, QMessageBox::Warning);
        txtAnaFormServerData->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The role is given as "TerminalPC" whatever the settings file says, because this button is
    // about a file on another computer.
    const ConnectionPlan plan = planConnection({s.ProgramKlasoru, QStringLiteral("TerminalPC"), s.AktifSunucuTipi,
                                                address, name, databasePassword(s.ProgramKlasoru)});
    if (gecis(plan, name, ConnectCaller::ChangeServer))
        close();
}

// Returns false at the first window that refuses to close. Windows closed before it are not
// reopened, but the database has not been touched at that point.
bool TfrmDataBaglanti::pencereleriKapat()
{
    if (!frmAnaForm)
        return true;
    frmAnaForm->mdiArea()->closeAllSubWindows();
    if (!frmAnaForm->mdiArea()->subWindowList().isEmpty())
        return false;
    // Separate windows of the main window (entry dialogs, reports) hold ids of the old file too.
    const auto children = frmAnaForm->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        // This window is itself a direct child of the main window and must be left out, or it
        // would close in the middle of the switch. Hidden windows are passed over and stay as they
        // are.
        if (w != this && w->isWindow() && w->isVisible() && !w->close())
            return false;
    }
    return true;
}

// Returns true only when the program works on the new file. The order matters: checks that can
// refuse come first, then the windows close, then the connection moves, and the session is changed
// last.
bool TfrmDataBaglanti::gecis(const ConnectionPlan &plan, const QString &fileName, ConnectCaller caller)
{
    Session &s = session();
    const CallerMessage failed = connectFailureMessage(caller);
    if (!plan.ok() || !frmDmDac) {
        ui::showMessage(failed.text, failed.title);
        return false;
    }

    // Everything is checked on a connection of its own first: a refusal leaves the program on the old file.
    UserRow user;
    {
        // The block ends the test connection before the real one is opened. Only the user row is
        // carried out of it.
        db::Connection probe;
        try {
            probe.attach(plan.params);
            db::Transaction tr(probe);
            tr.start(true);
            // The signed-in user must exist in the new file with the same name and type; the id
            // may differ there, so it is taken from this row later.
            user = loadUserWithType(tr, s.KullaniciAdi, s.KullaniciTuru);
            tr.commit();
        } catch (const std::exception &e) {
            ui::showMessage(ui::failureText(failed.text, plan.target, db::failureReason(e)), failed.title);
            return false;
        }
    }
    // Unlike the other refusals, which return to this window, a missing user ends the program.
    if (!user.found) {
        ui::showMessage(QStringLiteral("Kullanılan KULLANICI ADI ve TÜRÜ Uyuşmamaktadır. PROGRAMINIZ KAPANACAKTIR."),
                        QStringLiteral("KULLANICI UYARISI"));
        ProgramiSonlandir();
        return false;
    }
    // Kept in a variable because it is needed again further down, when a password stored in the
    // legacy form is rewritten.
    const QString typed = txtSifre->text();
    const passwords::PasswordCheck check = passwords::checkPassword(typed, user.storedPassword);
    // Only a mismatch refuses. A legacy match is accepted here and dealt with after the connection
    // has moved.
    if (check == passwords::PasswordCheck::Mismatch) {
        ui::showMessage(QStringLiteral("Kullanıcı Şifresi bu veri tabanında uyuşmamaktadır. Veri tabanı "
                                       "değiştirilmedi."),
                        QStringLiteral("KULLANICI UYARISI"), QMessageBox::Warning);
        txtSifre->setFocus(Qt::OtherFocusReason);
        txtSifre->selectAll();
        return false;
    }
    // Placed after the checks so that a wrong password or an unreachable file does not cost the
    // user the open windows, and before the disconnect because those windows work on the old file.
    if (!pencereleriKapat()) {
        ui::showMessage(QStringLiteral("Açık pencereler kapatılamadı. Veri tabanı değiştirilmedi."),
                        QStringLiteral("Veri Tabanı Seçimi"), QMessageBox::Warning);
        return false;
    }

    // Copied before connect is given the new parameters; this copy is the way back. If there were
    // none before, a failure leaves the program without a connection.
    const db::ConnectionParams old = frmDmDac->connectionParams();
    const bool hadOld = frmDmDac->hasConnectionParams();
    frmDmDac->disconnect();
    try {
        frmDmDac->connect(plan.params);
    } catch (const std::exception &e) {
        ui::showMessage(ui::failureText(failed.text, plan.target, db::failureReason(e)), failed.title);
        // The session has not been changed yet at this point, so going back takes no more than
        // reconnecting.
        if (hadOld) {
            try {
                frmDmDac->connect(old);
            } catch (const std::exception &) {
                // The lists reconnect by the settings file before they refresh.
            }
        }
        return false;
    }
    // Only a file on this computer is brought up to date. With ChangeServer the step is skipped.
    if (caller == ConnectCaller::ChangeLocal)
        database::bringUpToDate(frmDmDac->FDConnection1);

    // Everything the session takes from the new file is read before anything is applied; a failure goes back
    // to the old file as it was, and says so.
    const Session before = s;
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    try {
        // The user is read again through the program's own connection. If the row is not found
        // this time, the one from the test connection is used in its place below.
        const UserRow fresh = loadUserWithType(tr, s.KullaniciAdi, s.KullaniciTuru);
        const ActivePeriod period = loadActivePeriod(tr);
        const RecordLock lock = loadRecordLock(tr);
        // Reads through frmDmDac, which is on the new file by now, so it must be given the user's
        // id from that file and not the one still in the session.
        const QSet<QString> menu = kullaniciMenusunuOku((fresh.found ? fresh : user).id);
        // Done while the session still holds the old values, so an exception here also takes the
        // way back below.
        if (check == passwords::PasswordCheck::LegacyMatch)
            rehashLegacyPassword(tr, (fresh.found ? fresh : user).id, typed);
        // The session changes from here on. An exception in a later step is answered by putting
        // the saved copy back.
        s.AktifVeriTabani = fileName;
        applyUser(s, fresh.found ? fresh : user);
        applyPeriod(s, period);
        applyRecordLock(s, lock);
        lookuplariYenidenAc();
        if (frmAnaForm) {
            frmAnaForm->durumCubugunuDoldur();
            // The menu comes last because the way back below does not restore it. The set was read
            // earlier, so no query is left to fail between the two display steps.
            frmAnaForm->menuGorunurlukUygula(menu);
        }
    } catch (const std::exception &e) {
        // Restores all session fields at once, however many of the steps above had been applied.
        s = before;
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        ui::showMessage(QStringLiteral("Yeni veri tabanının bilgileri okunamadı. ")
                            + db::turkishMessage(dbe ? dbe->kind() : db::ErrorKind::Other)
                            + QStringLiteral(" Veri tabanı değiştirilmedi."),
                        QStringLiteral("Veri Tabanı Seçimi"), QMessageBox::Warning);
        // The new file is still connected here and has to be released before the old parameters
        // are used again.
        frmDmDac->disconnect();
        if (hadOld) {
            try {
                frmDmDac->connect(old);
                // The lookups may already have been opened on the new file, so they are opened
                // again on the old one.
                lookuplariYenidenAc();
            } catch (const std::exception &) {
                // The lists reconnect by the settings file before they refresh.
            }
        }
        // The status bar may already show the new file's name and period, so it is redrawn from
        // the restored session, even when reconnecting failed.
        if (frmAnaForm)
            frmAnaForm->durumCubugunuDoldur();
        return false;
    }
    frmDmDac->bosIslemleriBitir();
    txtSifre->clear();
    // Set only on this path, so it stays unchanged after any refusal or failure.
    m_switched = true;
    return true;
}

} // namespace core
