#!/usr/bin/env bash
# Opens the stock list over 50,000 cards and 200,000 lines through the program and runs and fetches its list
# query through isql-fb on the same file; renders label sheets of 100 and 1,000 barcodes to PDF and draws the
# first and the last page of the 1,000. Prints the timings and their ratios (targets: the list within 1.5x of
# isql-fb; the time per page flat: 1,000 labels against 100, the last page against the first).
#   bench/stock/compare_liste.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_stokliste velmora_bench_stock_gen velmora-bench-stokliste

cards=${VELMORA_BENCH_STOCK_CARDS:-50000}
lines=${VELMORA_BENCH_STOCK_LINES:-200000}

cp "$template" "$work/STOK.FDB"
chmod u+w "$work/STOK.FDB"
"$gen" fill "$work/STOK.FDB" "$cards" "$lines"
"$bench" select > "$work/select.sql"
open_compare "$work/STOK.FDB" "$work/select.sql" BM_StokListeAc/

csv=$(VELMORA_BENCH_FILE="$work/STOK.FDB" "$bench" --benchmark_filter='BM_Etiket' --benchmark_format=csv 2>/dev/null)
[[ -n "${KEEP_CSV:-}" ]] && echo "$csv" > "$KEEP_CSV"
pdf100=$(csv_col "$csv" BM_EtiketPdf/100/ real_time)
pages100=$(csv_col "$csv" BM_EtiketPdf/100/ pages)
pdf1000=$(csv_col "$csv" BM_EtiketPdf/1000/ real_time)
pages1000=$(csv_col "$csv" BM_EtiketPdf/1000/ pages)
ilk=$(csv_col "$csv" BM_EtiketSayfaCiz/0/ real_time)
son=$(csv_col "$csv" BM_EtiketSayfaCiz/1/ real_time)
per100=$(awk -v a="$pdf100" -v p="$pages100" 'BEGIN {print a / p}')
per1000=$(awk -v a="$pdf1000" -v p="$pages1000" 'BEGIN {print a / p}')

printf '%-48s %12s %12s %8s\n' "$cards cards, $lines lines" "stock list" "isql-fb" "ratio"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, first in a fresh process" "$first" "$best" "$(ratio "$first" "$best")"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, warm" "$warm" "$best" "$(ratio "$warm" "$best")"
printf '%-48s %10.0f ms\n' "engine floor: a count over the same rows" "$floor"
printf '%-48s %12s %12s %8s\n' "label sheets to PDF, per page" "1,000" "100" "ratio"
printf '%-48s %10.1f ms %10.1f ms %8.2f\n' "PDF time per page ($pages1000 / $pages100 pages)" "$per1000" "$per100" \
  "$(ratio "$per1000" "$per100")"
printf '%-48s %10.1f ms %10.1f ms %8.2f\n' "one page drawn at 300 dpi: last / first" "$son" "$ilk" "$(ratio "$son" "$ilk")"
echo "(list rows: $rows; ours: medians of $runs processes taking turns with isql-fb; isql-fb: best of $runs;"
echo " targets: list ratio <= 1.50, per-page ratios near 1)"
