// Holds a database open on the embedded engine in a separate process until its stdin closes,
// so that tests can see what another program using the file does to them.
#include "platform/db/db.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_db_holder <database>\n");
        return 2;
    }
    db::ConnectionParams p;
    p.database = QString::fromLocal8Bit(argv[1]);
    try {
        db::Connection conn(p);
        std::printf("ready\n");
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
