/*
 * Checks which start of a program os::SingleInstance takes as the first, and how a later start
 * asks that one to come forward. One test keeps both objects in this process; the others run
 * os_instance_helper and judge it by its exit code or printed lines. The first instance needs a
 * running event loop to hear a request, which QSignalSpy::wait() provides here and app.exec() in
 * the helper.
 */
#include "platform/os/singleinstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The process id keeps test runs at the same time apart, and the suffix keeps the tests of one run
// apart.
QString uniqueName(const char *what)
{
    return QStringLiteral("velmora-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(what));
}

// The helper program has to lie in the same folder as the test program.
QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/os_instance_helper");
}

// waitForFinished() is false for a process that already ended while an event loop ran
bool ended(QProcess &p)
{
    return p.state() == QProcess::NotRunning || p.waitForFinished(10000);
}

TEST(SingleInstance, SecondObjectIsToldItIsSecondAndTheFirstIsAskedToComeForward)
{
    const QString name = uniqueName("inproc");
    // Held by pointer so that the test can end it with reset() while the rest goes on.
    auto first = std::make_unique<os::SingleInstance>(name);
    ASSERT_TRUE(first->isPrimary());
    QSignalSpy raised(first.get(), &os::SingleInstance::activationRequested);
    {
        os::SingleInstance second(name);
        EXPECT_TRUE(second.isSecondary());
        EXPECT_TRUE(second.requestActivation());
    }
    // wait() notices only signals sent after it is called, so the request must arrive through the
    // event loop it runs.
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);

    // another program's name is not guarded by this lock
    os::SingleInstance other(uniqueName("other"));
    EXPECT_TRUE(other.isPrimary());

    // The first must be gone before the next is built, as the role is settled on construction.
    first.reset();
    os::SingleInstance next(name);
    EXPECT_TRUE(next.isPrimary()) << "the lock is free again once the first instance ends";
}

TEST(SingleInstance, AnotherProcessLearnsItIsSecondAndRaisesTheFirst)
{
    const QString name = uniqueName("proc");
    ASSERT_TRUE(QFileInfo::exists(helper())) << helper().toStdString();
    os::SingleInstance first(name);
    ASSERT_TRUE(first.isPrimary());
    QSignalSpy raised(&first, &os::SingleInstance::activationRequested);

    QProcess second;
    second.start(helper(), {name, QStringLiteral("probe")});
    // keep our event loop running while the second start talks to us
    ASSERT_TRUE(raised.wait(10000));
    ASSERT_TRUE(ended(second));
    EXPECT_EQ(second.exitCode(), 1) << "1 = second and the first was told";
}

TEST(SingleInstance, ALockLeftByAKilledInstanceIsTakenOver)
{
    const QString name = uniqueName("crash");
    QProcess holder;
    holder.start(helper(), {name, QStringLiteral("hold")});
    // "ready" is printed once the helper is first, so the object built below cannot win the name
    // by being quicker.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));

    {
        os::SingleInstance second(name);
        EXPECT_TRUE(second.isSecondary());
        EXPECT_TRUE(second.requestActivation());
    }
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_EQ(holder.readLine().trimmed(), QByteArray("activated"));

    holder.kill(); // no clean-up: lock file and socket stay behind
    ASSERT_TRUE(ended(holder));
    ASSERT_TRUE(QFileInfo::exists(os::SingleInstance::runtimeFolder()));

    // The name is still marked by a process that no longer lives, and a new start must become
    // first regardless.
    os::SingleInstance after(name);
    EXPECT_TRUE(after.isPrimary());
    QSignalSpy raised(&after, &os::SingleInstance::activationRequested);
    QProcess third;
    third.start(helper(), {name, QStringLiteral("probe")});
    EXPECT_TRUE(raised.wait(10000)) << "the stale socket was replaced by ours";
    ASSERT_TRUE(ended(third));
    EXPECT_EQ(third.exitCode(), 1);
}

} // namespace
