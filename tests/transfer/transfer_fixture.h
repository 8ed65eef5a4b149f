#pragma once
// A program folder as Brenvik is installed in: the template beside the program, "SunucuTipi.ini" choosing the
// embedded engine, DATALAR with the databases a test makes; the main window created with its login passed and
// a recorder answering the messages.

#include "platform/db/db.h"
#include "platform/ui/message.h"
#include "tests/support/db_fixture.h"
#include "transfer/uMain.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QComboBox>
#include <QTabWidget>
#include <memory>

namespace transfertest {

class TransferTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString prog() const { return tdb->programDir(); }
    QString data() const { return tdb->dataDir(); }
    // A template copy in DATALAR.
    QString makeDatabase(const QString &fileName) { return tdb->copyTemplate(fileName); }
    db::ConnectionParams paramsOf(const QString &path) const;
    // A statement on that database in a connection of its own, committed.
    void exec(const QString &path, const QString &sql);
    db::Value scalar(const QString &path, const QString &sql);
    // The main window, its login passed by the test's step.
    transfer::TfrmMain *openMain();
    // Picks a list entry by its text, as the user does.
    static void pick(QComboBox *list, const QString &text);

    std::unique_ptr<test::TempDatabase> tdb;
    std::unique_ptr<ui::MessageRecorder> messages;
    std::unique_ptr<transfer::TfrmMain> main;
};

} // namespace transfertest

#include <ostream>
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '"' << l.join(QStringLiteral("\" | \"")).toStdString() << '"';
}
