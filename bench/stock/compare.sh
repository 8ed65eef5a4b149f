#!/usr/bin/env bash
# Opens the item picker over 50,000 cards and searches it letter by letter through the program, and runs and
# fetches the picker's list query through isql-fb on the same file; prints the timings and their ratios (target:
# ours within 1.5x of isql-fb, for the opening and for each letter).
#   bench/stock/compare.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_stock velmora_bench_stock_gen velmora-bench-stock

cp "$template" "$work/STOK.FDB"
chmod u+w "$work/STOK.FDB"
"$gen" fill "$work/STOK.FDB"
"$gen" select > "$work/select.sql"

best=$(isql_best "$work/STOK.FDB" "$work/select.sql" $runs)

csv=$(VELMORA_BENCH_FILE="$work/STOK.FDB" "$bench" --benchmark_format=csv 2>/dev/null)
acilis=$(echo "$csv" | awk -F, '/^"BM_StokListeModalAc/ {print $3}')
rows=$(echo "$csv" | awk -F, '/^"BM_StokListeModalAc/ {print $NF}')
ara=$(echo "$csv" | awk -F, '/^"BM_StokListeModalAra/ {print $3}')
harf=$(echo "$csv" | awk -F, '/^"BM_StokListeModalAra/ {print $(NF-1)}')
harfms=$(awk -v a="$ara" -v n="$harf" 'BEGIN {print a / n}')

printf '%-44s %12s %12s %8s\n' "50,000 cards, 200,000 lines" "item picker" "isql-fb" "ratio"
printf '%-44s %10.0f ms %10.0f ms %8.2f\n' "open the picker / run and fetch its query" "$acilis" "$best" \
  "$(ratio "$acilis" "$best")"
printf '%-44s %10.1f ms %10.0f ms %8.2f\n' "one search letter / run and fetch its query" "$harfms" "$best" \
  "$(ratio "$harfms" "$best")"
echo "(list rows: $rows; search: $harf letters; ours: mean of $runs; isql-fb: best of $runs; target ratio <= 1.50)"
