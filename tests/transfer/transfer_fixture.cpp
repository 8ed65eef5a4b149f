/*
 * Builds a temporary program folder for each test, and gives the tests short ways to run SQL and
 * work the window. SetUp() has to finish before openMain(), which relies on the login step set
 * there. The SQL helpers open and close their own connection per call, so they leave no file in
 * use.
 */
#include "tests/transfer/transfer_fixture.h"

#include "tests/support/file_util.h"

#include <QComboBox>
#include <QFile>

namespace transfertest {

void TransferTest::SetUp()
{
    tdb = std::make_unique<test::TempDatabase>(QStringLiteral("CARI2025.FDB"), false);
    ASSERT_TRUE(QFile::copy(test::TempDatabase::templatePath(), prog() + QStringLiteral("/TV_CR_Sablon.FDB")));
    test::writeAll(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\nTipi=fbembed\n");
    messages = std::make_unique<ui::MessageRecorder>();
    transfer::GirisAdimi = [](transfer::TfrmMain &) { return true; };
}

// The window goes first, while the recorder and the folder it works with still exist.
void TransferTest::TearDown()
{
    main.reset();
    messages.reset();
    tdb.reset();
}

db::ConnectionParams TransferTest::paramsOf(const QString &path) const
{
    db::ConnectionParams p = tdb->params();
    p.database = path;
    return p;
}

void TransferTest::exec(const QString &path, const QString &sql)
{
    db::Connection c(paramsOf(path));
    db::Transaction tr(c);
    db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

db::Value TransferTest::scalar(const QString &path, const QString &sql)
{
    db::Connection c(paramsOf(path));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, sql);
    const db::RowSet rs = q.openAll();
    return rs.rowCount() > 0 ? rs.value(0, 0) : db::Value();
}

// The fixture keeps ownership: the pointer is good until TearDown() or the next call.
transfer::TfrmMain *TransferTest::openMain()
{
    main = std::make_unique<transfer::TfrmMain>(prog());
    main->show();
    return main.get();
}

void TransferTest::pick(QComboBox *list, const QString &text)
{
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString() << " is not listed";
    // Acts only when the index changes; picking the current entry again runs nothing.
    list->setCurrentIndex(i);
}

} // namespace transfertest
