#!/usr/bin/env bash
# Opens the statement of one account with N movements (in a ledger of 500,000 rows) through the program, and
# the cash statement of the ledger's box and the bank statement of its account, and runs and fetches the same
# statement queries through isql-fb on the same file, the two taking turns run by run. Ours is timed at the
# first opening in a fresh process (the engine's cache cold) and warm (the openings after it in that process);
# the engine's floor (a count of the same rows) is printed beside. Ours is the time until the last row is in the
# grid (the rest is read in parts while the window stays in use); the time to the first painted rows is printed
# under each line, fresh process and warm. Target: the whole statement within 1.2x of isql-fb, its first rows
# within 100 ms.
#   bench/accounts/compare_ekstre.sh [build-dir] [counts...]     (default: build 2000 20000 200000)
#   VELMORA_BENCH_MOVEMENTS: the ledger's size (default 500000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_ekstre velmora_bench_accounts_gen velmora-bench-ekstre
shift || true
counts=("${@:-2000 20000 200000}")
read -r -a counts <<< "${counts[*]}"
ledger=${VELMORA_BENCH_MOVEMENTS:-500000}

# compare_one DB SQL FLOOR FILTER ENV...: isql-fb over SQL and our benchmark FILTER in a fresh process, taking
# turns $runs times; sets first, warm, best (isql-fb), floor (isql-fb over FLOOR, ms) and rows.
compare_one() {
  local db=$1 sql=$2 floorsql=$3 filter=$4
  shift 4
  local firsts=() warms=() pfirsts=() pwarms=() csv
  best=""
  for _ in $(seq 1 "$runs"); do
    best=$(min_ms "$(isql_ms "$db" "$sql")" "$best")
    csv=$(env VELMORA_BENCH_FILE="$db" "$@" "$bench" --benchmark_filter="^$filter/" --benchmark_format=csv 2>/dev/null)
    firsts+=("$(csv_col "$csv" "$filter" first_ms)")
    warms+=("$(csv_col "$csv" "$filter" warm_ms)")
    pfirsts+=("$(csv_col "$csv" "$filter" paint_first_ms)")
    pwarms+=("$(csv_col "$csv" "$filter" paint_warm_ms)")
    rows=$(csv_col "$csv" "$filter" rows)
  done
  first=$(median "${firsts[@]}")
  warm=$(median "${warms[@]}")
  pfirst=$(median "${pfirsts[@]}")
  pwarm=$(median "${pwarms[@]}")
  floor=$(isql_best "$db" "$floorsql" "$runs")
}

line() {
  printf '%-34s %8s %9.0f ms %9.0f ms %9.0f ms %6.2f %6.2f %9.0f ms\n' "$1" "$rows" "$first" "$warm" "$best" \
    "$(ratio "$first" "$best")" "$(ratio "$warm" "$best")" "$floor"
  printf '    first rows painted %.0f ms (fresh process), %.0f ms (warm)\n' "$pfirst" "$pwarm"
}

printf '%-34s %8s %12s %12s %12s %6s %6s %12s\n' "statement, ledger of $ledger" "rows" "first" "warm" "isql-fb" \
  "ratio" "(warm)" "floor"
db=""
for n in "${counts[@]}"; do
  [[ -n "$db" ]] && rm -f "$db"
  db="$work/EKSTRE_$n.FDB"
  cp "$template" "$db"
  chmod u+w "$db"
  id=$("$gen" ekstre "$db" "$n" "$ledger")
  "$gen" ekstresql "$id" > "$work/ekstre.sql"
  "$gen" taban cari "$id" > "$work/taban.sql"
  compare_one "$db" "$work/ekstre.sql" "$work/taban.sql" BM_CariEkstreAc VELMORA_BENCH_CARI="$id"
  csv=$(VELMORA_BENCH_FILE="$db" VELMORA_BENCH_CARI="$id" "$bench" \
    --benchmark_filter='BM_CariEkstre(IlkSatirlar|Yenile)' --benchmark_format=csv 2>/dev/null)
  ilk=$(csv_col "$csv" BM_CariEkstreIlkSatirlar real_time)
  yenile=$(csv_col "$csv" BM_CariEkstreYenile real_time)
  line "account, $n movements"
  printf '    first rows on choosing the account %.0f ms, whole re-read %.0f ms\n' "$ilk" "$yenile"
done
read -r kasa hesap < <("$gen" kutular "$db")
"$gen" kasasql "$kasa" > "$work/kasa.sql"
"$gen" taban kasa "$kasa" > "$work/taban.sql"
compare_one "$db" "$work/kasa.sql" "$work/taban.sql" BM_KasaEkstreAc VELMORA_BENCH_KASA="$kasa"
line "cash box, its TL movements"
"$gen" hesapsql "$hesap" > "$work/hesap.sql"
"$gen" taban hesap "$hesap" > "$work/taban.sql"
compare_one "$db" "$work/hesap.sql" "$work/taban.sql" BM_HesapEkstreAc VELMORA_BENCH_HESAP="$hesap"
line "bank account, its TL movements"
echo "(first: the first opening in a fresh process, warm: the openings after it, medians of $runs processes;"
echo " isql-fb: best of $runs runs fetching every row, taking turns with ours; ratios ours / isql-fb, target <= 1.20;"
echo " floor: the engine's count of the same rows; first, warm: until the last row is in the grid)"
