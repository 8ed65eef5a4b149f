#pragma once

#include "tests/support/db_fixture.h"
#include "tests/support/file_util.h" // PrintTo(QString)

#include <gtest/gtest.h>
#include <memory>

namespace dbtest {

enum class Mode { Embedded, Server };

inline void PrintTo(Mode m, std::ostream *os)
{
    *os << (m == Mode::Embedded ? "embedded" : "server");
}

inline std::string modeName(const ::testing::TestParamInfo<Mode> &info)
{
    return info.param == Mode::Embedded ? "Embedded" : "Server";
}

// Runs each case on a fresh template copy, once on the embedded engine and once through the
// test server; the server run is skipped, with the reason, when no server could be started.
class EngineTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        tdb = std::make_unique<test::TempDatabase>();
        if (GetParam() == Mode::Server) {
            QString reason;
            if (!tdb->useServer(&reason))
                GTEST_SKIP() << "server mode not available: " << reason.toStdString();
        }
    }
    void TearDown() override { tdb.reset(); }

    db::Connection &conn() { return tdb->connection(); }

    // Runs DDL or DML in its own transaction and commits it.
    void exec(const QString &sql)
    {
        db::Transaction tr(conn());
        db::Query q(tr, sql);
        q.execute();
        tr.commit();
    }

    db::Value scalar(db::Transaction &tr, const QString &sql)
    {
        db::Query q(tr, sql);
        const db::RowSet rs = q.openAll();
        EXPECT_EQ(rs.rowCount(), 1) << sql.toStdString();
        return rs.isEmpty() ? db::Value() : rs.value(0, 0);
    }

    std::unique_ptr<test::TempDatabase> tdb;
};

#define DB_INSTANTIATE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(dbtest::Mode::Embedded, dbtest::Mode::Server), \
                             dbtest::modeName)

} // namespace dbtest
