#pragma once
// A fresh copy of the staged template (the shared test fixture's temporary program folder), attached through the
// embedded engine, with one transaction for the test's statements.

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace schematest {

using Params = std::initializer_list<std::pair<const char*, db::Value>>;

class SchemaDb {
public:
    SchemaDb();
    ~SchemaDb();

    bool ok() const { return m_conn != nullptr; }
    const QString& error() const { return m_error; }
    const QString& path() const { return m_path; }

    db::RowSet select(const QString& sql, Params params = {});
    qint64 exec(const QString& sql, Params params = {});
    // A single value of a one-row, one-column query.
    db::Value scalar(const QString& sql, Params params = {});
    void commit();

private:
    QString m_path;
    QString m_error;
    std::unique_ptr<test::TempDatabase> m_db;
    db::Connection* m_conn = nullptr;
    std::unique_ptr<db::Transaction> m_tr;
};

}  // namespace schematest

// Opens a template copy in a test body; fails the test when the template is not staged.
#define OPEN_TEMPLATE(var)                                  \
    schematest::SchemaDb var;                               \
    ASSERT_TRUE(var.ok()) << var.error().toStdString()
