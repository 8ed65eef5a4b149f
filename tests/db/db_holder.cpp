// velmora_db_holder <database> [libraryDir]
// Opens a database on the embedded engine in a process of its own, says "ready <library> <lock folder>", and
// holds it until stdin closes: lets tests see what another program using the file does to them. As in the
// programs, the application object sets the C library's locale from the environment first.
#include "platform/db/db.h"
#include "platform/db/fbclient.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: velmora_db_holder <database> [libraryDir]\n");
        return 2;
    }
    db::ConnectionParams p;
    p.database = QString::fromLocal8Bit(argv[1]);
    if (argc == 3)
        p.libraryDir = QString::fromLocal8Bit(argv[2]);
    try {
        db::Connection conn(p);
        db::Transaction tr(conn);
        // Reads WIN1254 text, so that an engine without its character sets fails here.
        db::Query q(tr, QStringLiteral("SELECT CAST('İŞ' AS VARCHAR(5) CHARACTER SET WIN1254) FROM RDB$DATABASE"));
        if (q.openAll().value(0, 0).toString() != QStringLiteral("İŞ"))
            throw db::Error(db::ErrorKind::Other, QStringLiteral("WIN1254 text came back changed"));
        tr.commit();
        std::printf("ready %s %s\n", db::detail::loadClient(p.libraryDir).libraryPath.toLocal8Bit().constData(),
                    db::detail::lockFolder().toLocal8Bit().constData());
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const db::Error &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
