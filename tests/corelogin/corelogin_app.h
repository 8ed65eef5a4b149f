#pragma once
// A program folder with the main window, the message recorder and the end of the program recorded, for the
// tests that drive the login, the new-database dialog, the change of database and the backup.

#include "core/session.h"
#include "tests/corelogin/corelogin_util.h"
#include "platform/ui/message.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace core {
class TfrmAnaForm;
class TfrmGiris;
} // namespace core

namespace corelogin {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString prog() const { return tdb->programDir(); }
    QString data() const { return tdb->dataDir(); }
    // Another template copy in DATALAR, seeded as a first login would, open on its own connection.
    std::unique_ptr<db::Connection> seededCopy(const QString &fileName);
    std::unique_ptr<db::Connection> open(const QString &fileName);

    // Shows a login form and waits until it is the active window.
    core::TfrmGiris *showLogin(bool waitActive = true);
    void activate(QWidget *w);
    // Drives the login as a user: picks the database, enters the user box, picks the user, types the
    // password and presses "Programa Giriş". True when the form closed with the session filled.
    bool login(const QString &database, const QString &user, const QString &password);
    void chooseUser(core::TfrmGiris *form, const QString &user);
    void pressEnter(core::TfrmGiris *form, const QString &password);

    // Writes a user with the password hashed (or as given when clearText).
    void addUser(db::Connection &c, const QString &name, const QString &type, const QString &password,
                 int rights = 1, bool clearText = false);

    std::unique_ptr<test::TempDatabase> tdb; // DATALAR/CARI2026.FDB, not connected
    std::unique_ptr<core::TfrmAnaForm> anaForm;
    std::unique_ptr<core::TfrmGiris> giris;
    std::unique_ptr<ui::MessageRecorder> messages;
    int programEnds = 0;
};

} // namespace corelogin
