#!/usr/bin/env bash
# Opens the cheque list over 20,000 cheques through the program and runs and fetches its received-cheques query
# (QryCekMusteriList) through isql-fb on the same file. Prints the timings and their ratio (target: the list
# within 1.5x of isql-fb).
#   bench/cheques/compare.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_cheques velmora_bench_cheques_gen velmora-bench-cheques

cheques=${VELMORA_BENCH_CHEQUES:-20000}
accounts=${VELMORA_BENCH_CHEQUE_ACCOUNTS:-2000}

cp "$template" "$work/CEK.FDB"
chmod u+w "$work/CEK.FDB"
"$gen" fill "$work/CEK.FDB" "$cheques" "$accounts"
"$gen" select > "$work/select.sql"
open_compare "$work/CEK.FDB" "$work/select.sql" BM_CekListesiAc

printf '%-48s %12s %12s %8s\n' "$cheques cheques, $accounts accounts" "cheque list" "isql-fb" "ratio"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, first in a fresh process" "$first" "$best" "$(ratio "$first" "$best")"
printf '%-48s %10.0f ms %10.0f ms %8.2f\n' "open the list, warm" "$warm" "$best" "$(ratio "$warm" "$best")"
printf '%-48s %10.0f ms\n' "engine floor: a count over the same rows" "$floor"
echo "(list rows: $rows; ours: medians of $runs processes taking turns with isql-fb; isql-fb: best of $runs;"
echo " target: list ratio <= 1.50)"
