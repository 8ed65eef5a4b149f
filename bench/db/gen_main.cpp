// The benchmark's SQL for isql-fb, from the same generator the benchmark uses:
//   velmora_bench_gen schema                 the CREATE TABLE
//   velmora_bench_gen insert <count> <seed>  one INSERT per row, then COMMIT
//   velmora_bench_gen select                 the fetch
#include "bench/db/movements.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "schema") == 0) {
        std::printf("%s;\nCOMMIT;\n", bench::kCreateTable);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "select") == 0) {
        std::printf("%s;\n", bench::kSelectAll);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "insert") == 0) {
        const auto rows = bench::generateMovements(std::atoi(argv[2]), quint32(std::strtoul(argv[3], nullptr, 10)));
        for (const auto &m : rows)
            std::puts(bench::insertLiteral(m).toUtf8().constData());
        std::puts("COMMIT;");
        return 0;
    }
    std::fprintf(stderr, "usage: velmora_bench_gen schema | select | insert <count> <seed>\n");
    return 2;
}
