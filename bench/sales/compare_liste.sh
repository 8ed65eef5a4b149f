#!/usr/bin/env bash
# Opens the receipt list over 100,000 documents and 500,000 lines through the program and runs and fetches its
# header query through isql-fb on the same file; then saves invoices with the list open and closed, taking turns.
# Prints the timings and their ratios (targets: the list within 1.5x of isql-fb; a save with the list open within
# 1.2x of the same save without it).
#   bench/sales/compare_liste.sh [build-dir]        (default: build)
#   VELMORA_BENCH_DOCS, VELMORA_BENCH_DOC_LINES, VELMORA_BENCH_SAVES: the sizes (bench_liste.cpp)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_sales_liste bench_sales_liste velmora-bench-fisliste

docs=${VELMORA_BENCH_DOCS:-100000}
per=${VELMORA_BENCH_DOC_LINES:-5}

cp "$template" "$work/FIS.FDB"
chmod u+w "$work/FIS.FDB"
"$gen" fill "$work/FIS.FDB"
"$bench" select > "$work/select.sql"
open_compare "$work/FIS.FDB" "$work/select.sql" BM_FaturaListeAc/

printf '%-48s %12s %12s %8s\n' "$docs documents, $((docs * per)) lines" "receipt list" "isql-fb" "ratio"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, first in a fresh process" "$first" "$best" "$(ratio "$first" "$best")"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, warm" "$warm" "$best" "$(ratio "$warm" "$best")"
printf '%-48s %10.0f ms\n' "engine floor: a count over the same rows" "$floor"
echo "(list rows: $rows; ours: medians of $runs processes taking turns with isql-fb; isql-fb: best of $runs;"
echo " target: list ratio <= 1.50)"
"$bench" kaydet "$work/FIS.FDB"
