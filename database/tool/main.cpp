// velmora_mktemplate <out.fdb> <script.sql>...
// Builds the template database: creates it and runs the scripts in the given order, committing
// after every statement. On any error it names file and line, removes what it built and fails.
#include "database/tool/sqlscript.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "velmora_mktemplate: %s\n", message.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        fail(QStringLiteral("usage: velmora_mktemplate <out.fdb> <script.sql>..."));
        return 2;
    }
    const QString out = QFileInfo(args[0]).absoluteFilePath();
    // Built beside the target and renamed at the end, so a half-built file never takes its place.
    const QString tmp = out + QStringLiteral(".building");
    QDir().mkpath(QFileInfo(out).absolutePath());
    QFile::remove(tmp);

    db::ConnectionParams params;
    params.engine = QStringLiteral("fbembed");
    params.database = tmp;
    bool ok = true;
    {
        db::Connection conn;
        try {
            conn.create(params);
        } catch (const db::Error &e) {
            fail(QStringLiteral("cannot create %1: %2").arg(tmp, e.text()));
            QFile::remove(tmp);
            return 1;
        }
        db::Transaction tr(conn);
        for (const QString &file : args.mid(1)) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("%1: cannot read: %2").arg(file, f.errorString()));
                ok = false;
                break;
            }
            const QString text = QString::fromUtf8(f.readAll());
            QVector<dbtool::ScriptStatement> statements;
            dbtool::ScriptError err;
            if (!dbtool::splitScript(text, &statements, &err)) {
                fail(QStringLiteral("%1:%2: %3").arg(file).arg(err.line).arg(err.message));
                ok = false;
                break;
            }
            for (const dbtool::ScriptStatement &s : statements) {
                try {
                    tr.start();
                    db::Query q(tr, s.sql);
                    q.execute();
                    tr.commit(); // as isql does: DDL must be committed before the next statement uses it
                } catch (const db::Error &e) {
                    fail(QStringLiteral("%1:%2: %3").arg(file).arg(s.line).arg(e.text()));
                    ok = false;
                    break;
                }
            }
            if (!ok)
                break;
        }
        if (tr.isActive()) {
            try {
                tr.rollback();
            } catch (const db::Error &) {
            }
        }
        conn.detach();
    }
    if (!ok) {
        QFile::remove(tmp);
        return 1;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(out).constData()) != 0) {
        fail(QStringLiteral("cannot rename %1 to %2").arg(tmp, out));
        QFile::remove(tmp);
        return 1;
    }
    return 0;
}
