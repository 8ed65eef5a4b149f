#!/usr/bin/env bash
# Opens the item picker over 50,000 cards and searches it letter by letter through the program, and runs and
# fetches the picker's list query through isql-fb on the same file, the two taking turns run by run. The
# opening is timed at the first in a fresh process (the engine's cache cold) and warm; the engine's floor (a
# count over the same rows) is printed beside. Target: ours within 1.5x of isql-fb, for the opening and for
# each letter.
#   bench/stock/compare.sh [build-dir]        (default: build)
#   VELMORA_BENCH_STOCK_CARDS, VELMORA_BENCH_STOCK_LINES: the data's size (default 50000 and 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_stock velmora_bench_stock_gen velmora-bench-stock
cards=${VELMORA_BENCH_STOCK_CARDS:-50000}
lines=${VELMORA_BENCH_STOCK_LINES:-200000}

cp "$template" "$work/STOK.FDB"
chmod u+w "$work/STOK.FDB"
"$gen" fill "$work/STOK.FDB" "$cards" "$lines"
"$gen" select > "$work/select.sql"
open_compare "$work/STOK.FDB" "$work/select.sql" BM_StokListeModalAc/
csv=$(VELMORA_BENCH_FILE="$work/STOK.FDB" "$bench" --benchmark_filter='^BM_StokListeModalAra/' --benchmark_format=csv 2>/dev/null)
ara=$(csv_col "$csv" BM_StokListeModalAra real_time)
harf=$(csv_col "$csv" BM_StokListeModalAra letters)
harfms=$(awk -v a="$ara" -v n="$harf" 'BEGIN {print a / n}')

printf '%-44s %12s %12s %8s\n' "$cards cards, $lines lines" "item picker" "isql-fb" "ratio"
printf '%-44s %10.0f ms %10.0f ms %8.2f\n' "open the picker, first in a fresh process" "$first" "$best" "$(ratio "$first" "$best")"
printf '%-44s %10.0f ms %10.0f ms %8.2f\n' "open the picker, warm" "$warm" "$best" "$(ratio "$warm" "$best")"
printf '%-44s %10.1f ms %10.0f ms %8.2f\n' "one search letter / run and fetch its query" "$harfms" "$best" \
  "$(ratio "$harfms" "$best")"
printf '%-44s %10.0f ms\n' "engine floor: a count over the same rows" "$floor"
echo "(list rows: $rows; search: $harf letters; ours: medians of $runs processes taking turns with isql-fb;"
echo " isql-fb: best of $runs; target ratio <= 1.50)"
