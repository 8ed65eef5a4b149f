/*
 * Connects two data modules to one server database so that a test can act as two stations in turn.
 * SetUp skips the test when the server cannot be used, and resets the session before it logs in
 * and connects.
 */
#include "tests/services/istasyon_fixture.h"

#include "core/session.h"
#include "platform/ui/message.h"

#include <QApplication>

namespace test {

void HizmetIstasyonTest::SetUp()
{
    tdb = std::make_unique<TempDatabase>();
    QString reason;
    if (!tdb->useServer(&reason))
        GTEST_SKIP() << "server mode not available: " << reason.toStdString();
    checkOrphansAtEnd = true;
    core::session() = core::Session{};
    core::session().setFolders(tdb->programDir(), tdb->programDir());
    const int yil = QDate::currentDate().year();
    fillSession(QDate(yil, 1, 1), QDate(yil, 12, 31));
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"));
    a = core::TfrmDmDac::olustur();
    dm = a;
    a->connect(tdb->serverParams());
    b = new core::TfrmDmDac;
    b->connect(tdb->serverParams());
    messages = std::make_unique<ui::MessageRecorder>();
}

void HizmetIstasyonTest::TearDown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    // Runs the deletions that closing the windows has queued, while the data modules still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
    // Put back before `b` is freed, so the global pointer is not left on a deleted module.
    core::frmDmDac = a;
    delete b;
    AppTest::TearDown();
}

} // namespace test
