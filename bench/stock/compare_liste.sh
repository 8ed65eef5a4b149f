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

cp "$template" "$work/STOK.FDB"
chmod u+w "$work/STOK.FDB"
"$gen" fill "$work/STOK.FDB"
"$bench" select > "$work/select.sql"

best=$(isql_best "$work/STOK.FDB" "$work/select.sql" $runs)

csv=$(VELMORA_BENCH_FILE="$work/STOK.FDB" "$bench" --benchmark_format=csv 2>/dev/null)
[[ -n "${KEEP_CSV:-}" ]] && echo "$csv" > "$KEEP_CSV"
# CSV: name,iterations,real_time,cpu_time,time_unit,...,labels,pages,rows
# (a name is followed by "/iterations:N" in the CSV)
pick() { echo "$csv" | awk -F, -v n="\"$1/" 'index($1, n) == 1'; }
field() { pick "$1" | awk -F, -v c="$2" '{print $c}'; }
last() { pick "$1" | awk -F, -v k="$2" '{print $(NF - k)}'; }
acilis=$(field BM_StokListeAc 3)
rows=$(last BM_StokListeAc 0)
pdf100=$(field BM_EtiketPdf/100 3)
pages100=$(last BM_EtiketPdf/100 1)
pdf1000=$(field BM_EtiketPdf/1000 3)
pages1000=$(last BM_EtiketPdf/1000 1)
ilk=$(field BM_EtiketSayfaCiz/0 3)
son=$(field BM_EtiketSayfaCiz/1 3)
per100=$(awk -v a="$pdf100" -v p="$pages100" 'BEGIN {print a / p}')
per1000=$(awk -v a="$pdf1000" -v p="$pages1000" 'BEGIN {print a / p}')

printf '%-48s %12s %12s %8s\n' "50,000 cards, 200,000 lines" "stock list" "isql-fb" "ratio"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list / run and fetch its query" "$acilis" "$best" \
  "$(ratio "$acilis" "$best")"
printf '%-48s %12s %12s %8s\n' "label sheets to PDF, per page" "1,000" "100" "ratio"
printf '%-48s %10.1f ms %10.1f ms %8.2f\n' "PDF time per page ($pages1000 / $pages100 pages)" "$per1000" "$per100" \
  "$(ratio "$per1000" "$per100")"
printf '%-48s %10.1f ms %10.1f ms %8.2f\n' "one page drawn at 300 dpi: last / first" "$son" "$ilk" "$(ratio "$son" "$ilk")"
echo "(list rows: $rows; ours: mean of the runs; isql-fb: best of $runs; targets: list ratio <= 1.50, per-page ratios near 1)"
