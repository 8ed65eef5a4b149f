#!/usr/bin/env bash
# Profit and loss over 50,000 cards and 200,000 document lines: "Genel" and "Aylık" for six months read through
# the program, against isql-fb running the program's own queries and their joined forms (lines, documents and
# cards grouped by every card column, the range as sub-selects per row) on the same file, taking turns run by
# run. Ours is timed at the first reading in a fresh process and warm; the engine's floor (a count over the same
# rows) is printed beside. Target: ours within 0.5x of isql-fb running the joined form.
#   bench/stock/compare_karzarar.sh [build-dir]        (default: build)
#   VELMORA_BENCH_STOCK_CARDS, VELMORA_BENCH_STOCK_LINES: the data's size (default 50000 and 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_karzarar velmora_bench_stock_gen velmora-bench-karzarar
cards=${VELMORA_BENCH_STOCK_CARDS:-50000}
lines=${VELMORA_BENCH_STOCK_LINES:-200000}

cp "$template" "$work/STOK.FDB"
chmod u+w "$work/STOK.FDB"
"$gen" fill "$work/STOK.FDB" "$cards" "$lines"

printf '%-22s %7s %10s %10s %12s %12s %7s %7s %10s\n' "$cards cards, $lines lines" "rows" "first" "warm" \
  "isql-fb" "joined form" "ratio" "(joined)" "floor"
for kind in genel aylik; do
  bm=BM_KarZararGenel; [[ $kind == aylik ]] && bm=BM_KarZararAylik
  "$bench" $kind > "$work/own.sql"
  "$bench" $kind birlesik > "$work/joined.sql"
  floor_sql "$work/own.sql" "$work/floor.sql"
  own=""; joined=""; firsts=(); warms=()
  for _ in $(seq 1 $runs); do
    own=$(min_ms "$(isql_ms "$work/STOK.FDB" "$work/own.sql")" "$own")
    joined=$(min_ms "$(isql_ms "$work/STOK.FDB" "$work/joined.sql")" "$joined")
    csv=$(VELMORA_BENCH_FILE="$work/STOK.FDB" "$bench" --benchmark_filter="^$bm/" --benchmark_format=csv 2>/dev/null)
    firsts+=("$(csv_col "$csv" $bm first_ms)")
    warms+=("$(csv_col "$csv" $bm warm_ms)")
    rows=$(csv_col "$csv" $bm rows)
  done
  first=$(median "${firsts[@]}"); warm=$(median "${warms[@]}")
  floor=$(isql_best "$work/STOK.FDB" "$work/floor.sql" $runs)
  printf '%-22s %7s %7.0f ms %7.0f ms %9.0f ms %9.0f ms %7.2f %7.2f %7.0f ms\n' "$kind" "$rows" "$first" "$warm" \
    "$own" "$joined" "$(ratio "$first" "$own")" "$(ratio "$first" "$joined")" "$floor"
done
echo "(first: the first reading in a fresh process, warm: the readings after it, medians of $runs processes;"
echo " isql-fb: best of $runs runs of the program's query and of its joined form, taking turns with ours;"
echo " ratios: first / isql-fb and first / the joined form (target <= 0.50); floor: the engine's count of the rows)"
