/*
 * Builds a program folder, database and main window for each test and drives the login form
 * through focus, typed text and clicks. SetUp puts its own hooks in place of the program end and
 * the login step before it creates the main window; TearDown undoes this in an order that lets the
 * forms go before the data module and the database. The session and the hooks are global, so both
 * ends reset them.
 */
#include "tests/corelogin/corelogin_app.h"

#include "core/commandcatalog.h"
#include "platform/passwords/passwords.h"
#include "core/seeding.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/textedits.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace corelogin {

void AppTest::SetUp()
{
    core::session() = core::Session();
    tdb = std::make_unique<test::TempDatabase>(QStringLiteral("CARI2026.FDB"), false);
    writeFile(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\r\nTipi=fbembed\r\n");
    messages = std::make_unique<ui::MessageRecorder>();
    // The hook counts the call and drops the data module's connection, so a test can go on and
    // check programEnds. It holds this, so TearDown must clear it before the fixture is gone.
    core::ProgramSonu = [this] {
        ++programEnds;
        if (core::frmDmDac)
            core::frmDmDac->disconnect();
    };
    // The main window without its own login step: each test drives the login itself.
    core::GirisFormu = [](core::TfrmAnaForm &) {};
    anaForm = std::make_unique<core::TfrmAnaForm>(prog());
}

void AppTest::TearDown()
{
    // The login form was built on the main window, so it goes first.
    giris.reset();
    anaForm.reset();
    delete core::frmDmDac;
    messages.reset();
    core::ProgramSonu = {};
    core::GirisFormu = core::GirisFormunuGoster;
    tdb.reset();
    core::session() = core::Session();
}

std::unique_ptr<db::Connection> AppTest::open(const QString &fileName)
{
    db::ConnectionParams p = tdb->params();
    // Takes over the fixture's connection settings and changes just the database path.
    p.database = data() + QLatin1Char('/') + fileName;
    return std::make_unique<db::Connection>(p);
}

std::unique_ptr<db::Connection> AppTest::seededCopy(const QString &fileName)
{
    tdb->copyTemplate(fileName);
    auto c = open(fileName);
    db::Transaction tr(*c);
    core::seedFirstUse(tr, core::komutAdlari());
    // Committed before the return, so other connections can see the seeded rows too.
    tr.commit();
    return c;
}

void AppTest::addUser(db::Connection &c, const QString &name, const QString &type, const QString &password,
                      int rights, bool clearText)
{
    db::Transaction tr(c);
    tr.start();
    db::Query q(tr, QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,SIFRE,SIFRETEKRAR,TURU,EKLE,DUZENLE,SIL,OKUMA)"
                                   " VALUES (:A,:S,:T,:TUR,:R,:R,:R,1)"));
    q.setParam(QStringLiteral("A"), name);
    // With clearText both password columns hold the text as given; otherwise SIFRE gets the hash
    // and SIFRETEKRAR a null text.
    q.setParam(QStringLiteral("S"), clearText ? password : passwords::hashPassword(password));
    q.setParam(QStringLiteral("T"), clearText ? password : QString());
    q.setParam(QStringLiteral("TUR"), type);
    // One value fills EKLE, DUZENLE and SIL, while OKUMA is fixed at 1: rights 0 gives a user who
    // can still read.
    q.setParam(QStringLiteral("R"), qint16(rights));
    q.execute();
    tr.commit();
}

core::TfrmGiris *AppTest::showLogin(bool waitActive)
{
    // A form from an earlier call is destroyed here, so pointers to it become invalid. The fixture
    // owns the new one.
    giris = std::make_unique<core::TfrmGiris>(anaForm.get());
    giris->show();
    if (waitActive)
        activate(giris.get());
    return giris.get();
}

void AppTest::activate(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

void AppTest::chooseUser(core::TfrmGiris *form, const QString &user)
{
    // Entering the user box connects and loads the users; then the user is typed and taken with Enter.
    form->txtKullaniciAdi->setFocus(Qt::TabFocusReason);
    // Lets the events queued by the focus change run before the name is typed.
    QApplication::processEvents();
    form->txtKullaniciAdi->lineEdit()->clear();
    typeText(form->txtKullaniciAdi->lineEdit(), user);
    form->txtKullaniciAdi->post(); // as Enter or leaving the box takes it
}

void AppTest::pressEnter(core::TfrmGiris *form, const QString &password)
{
    // Cleared first, so a second try does not add to the password of the first.
    form->txtSifre->clear();
    typeText(form->txtSifre, password);
    QTest::mouseClick(form->btnGiris, Qt::LeftButton);
}

bool AppTest::login(const QString &database, const QString &user, const QString &password)
{
    core::TfrmGiris *form = showLogin();
    const int idx = form->txtDataBaseler->findText(database);
    // A missing name gives -1; the failure is recorded, but the steps below still run with no
    // database chosen.
    EXPECT_GE(idx, 0) << database.toStdString();
    form->txtDataBaseler->setCurrentIndex(idx);
    chooseUser(form, user);
    pressEnter(form, password);
    // Both must hold: a form that is hidden without a login counts as a failure.
    return form->girisYapildi() && !form->isVisible();
}

} // namespace corelogin
