/*
 * Runs the tests' SQL on a temporary database inside one transaction. The constructor opens both
 * or leaves a message in m_error. The query methods dereference m_tr, so they need a constructor
 * that succeeded.
 */
#include "tests/schema/schema_db.h"

#include <QFile>

namespace schematest {

SchemaDb::SchemaDb() {
    const QString source = test::TempDatabase::templatePath();
    if (!QFile::exists(source)) {
        m_error = QStringLiteral("template not staged: ") + source;
        return;
    }
    try {
        m_db = std::make_unique<test::TempDatabase>();
        m_path = m_db->path();
        m_tr = std::make_unique<db::Transaction>(m_db->connection());
        m_conn = &m_db->connection();
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
    }
}

// The body runs before the members are destroyed, so the transaction ends while its database still
// exists, whatever the member order.
SchemaDb::~SchemaDb() { m_tr.reset(); }

static void bind(db::Query& q, Params params) {
    for (const auto& [name, value] : params)
        q.setParam(QString::fromLatin1(name), value);
}

db::RowSet SchemaDb::select(const QString& sql, Params params) {
    db::Query q(*m_tr, sql);
    bind(q, params);
    return q.openAll();
}

qint64 SchemaDb::exec(const QString& sql, Params params) {
    db::Query q(*m_tr, sql);
    bind(q, params);
    return q.execute();
}

db::Value SchemaDb::scalar(const QString& sql, Params params) {
    const db::RowSet rs = select(sql, params);
    // No row, or more than one, throws, so a test cannot go on with an arbitrary value.
    if (rs.rowCount() != 1 || rs.columnCount() < 1)
        throw std::runtime_error("scalar query did not return one row: " + sql.toStdString());
    return rs.value(0, 0);
}

void SchemaDb::commit() {
    // A second commit does nothing once the transaction is no longer active.
    if (m_tr->isActive())
        m_tr->commit();
}

}  // namespace schematest
