#!/usr/bin/env bash
# Imports 10,000 stock cards and 5,000 accounts from two workbooks through the program's import (read, check,
# write in one save each), and runs the same inserts through isql-fb in one transaction, each on a fresh copy of
# the template; prints the timings and their ratio (target: ours within 2x of isql-fb), and the import's peak
# memory for that size and for four times as many rows (flat: the sheet is read row by row).
#   bench/stock/compare_import.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_import bench_import velmora-bench-import

# VELMORA_BENCH_IMPORT_CARDS: the stock cards of the first size (default 10000; half as many accounts).
size=${VELMORA_BENCH_IMPORT_CARDS:-10000}
"$bench" gen "$size" $((size / 2)) "$work/stok.xlsx" "$work/cari.xlsx" "$work/insert.sql"
"$bench" gen $((size * 4)) $((size * 2)) "$work/stok4.xlsx" "$work/cari4.xlsx" "$work/insert4.sql"

fresh() { cp "$template" "$1"; chmod u+w "$1"; }

isql=""
ours=""
rss=""
for _ in $(seq 1 $runs); do
  fresh "$work/ISQL.FDB"
  t0=$(now)
  isql-fb -q -ch UTF8 -user SYSDBA "$work/ISQL.FDB" -i "$work/insert.sql" > /dev/null
  t1=$(now)
  isql=$(min_ms "$(elapsed_ms "$t0" "$t1")" "$isql")

  fresh "$work/OURS.FDB"
  read -r ms kb cards accounts < <("$bench" run "$work/OURS.FDB" "$work/stok.xlsx" "$work/cari.xlsx")
  ours=$(min_ms "$ms" "$ours")
  rss=$kb
done
fresh "$work/OURS4.FDB"
read -r _ms4 rss4 cards4 accounts4 < <("$bench" run "$work/OURS4.FDB" "$work/stok4.xlsx" "$work/cari4.xlsx")
read -r rows1 read1 < <("$bench" read "$work/stok.xlsx")
read -r rows4 read4 < <("$bench" read "$work/stok4.xlsx")

printf '%-48s %12s %12s %8s\n' "$size stock cards and $((size / 2)) accounts" "import" "isql-fb" "ratio"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "read the workbooks, check and insert / inserts" "$ours" "$isql" \
  "$(ratio "$ours" "$isql")"
printf 'peak memory of the import: %s KB for %s cards + %s accounts, %s KB for %s cards + %s accounts\n' \
  "$rss" "$cards" "$accounts" "$rss4" "$cards4" "$accounts4"
printf 'peak memory of reading the stock workbook alone: %s KB for %s rows, %s KB for %s rows\n' \
  "$read1" "$rows1" "$read4" "$rows4"
echo "(best of $runs each, every run on a fresh template copy; target ratio <= 2.00)"
