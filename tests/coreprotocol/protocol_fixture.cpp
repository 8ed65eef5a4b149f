/*
 * Builds the database and connects the data module first, then replaces the session with a new one
 * for 2026 and logs in as Admin.
 */
#include "tests/coreprotocol/protocol_fixture.h"

namespace test {

void DataModuleTest::SetUp()
{
    makeDatabase();
    connectDataModule();

    core::session() = core::Session{};
    core::session().setFolders(tdb->programDir(), tdb->programDir());
    fillSession(QDate(2026, 1, 1), QDate(2026, 12, 31));
    loginAs(QStringLiteral("Admin"), QString());
    messages = std::make_unique<ui::MessageRecorder>();
}

} // namespace test
