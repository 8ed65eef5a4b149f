#!/usr/bin/env bash
# Opens the account list over 5,000 accounts through the program and has isql-fb run and fetch the list's own
# query on the same file, the two taking turns run by run, for 50,000, 500,000 and 1,000,000 movements. Ours is
# timed at the first opening in a fresh process (the engine's cache cold) and warm (the openings after it);
# the engine's floor (a count over the same rows) is printed beside, and the list's rows are checked against
# the plain join of cards and movements with exact sums. Target: the list within 1 s at 1,000,000 movements
# from a cold start.
#   bench/accounts/compare.sh [build-dir] [movement counts...]      (default: build 50000 500000 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_accounts velmora_bench_accounts_gen velmora-bench-accounts
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(50000 500000 1000000)
"$gen" liste > "$work/liste.sql"
floor_sql "$work/liste.sql" "$work/floor.sql"

printf '%-20s %8s %12s %12s %12s %6s %6s %12s\n' "5,000 accounts" "rows" "first" "warm" "isql-fb" "ratio" "(warm)" "floor"
for n in "${sizes[@]}"; do
  cp "$template" "$work/LISTE.FDB"
  chmod u+w "$work/LISTE.FDB"
  "$gen" fill "$work/LISTE.FDB" 5000 "$n"
  read -r rows differ float_cents < <("$gen" check "$work/LISTE.FDB" || true)
  best=""; firsts=(); warms=()
  for _ in $(seq 1 $runs); do
    best=$(min_ms "$(isql_ms "$work/LISTE.FDB" "$work/liste.sql")" "$best")
    csv=$(VELMORA_BENCH_FILE="$work/LISTE.FDB" "$bench" --benchmark_format=csv 2>/dev/null)
    firsts+=("$(csv_col "$csv" BM_CariListeAc first_ms)")
    warms+=("$(csv_col "$csv" BM_CariListeAc warm_ms)")
  done
  first=$(median "${firsts[@]}"); warm=$(median "${warms[@]}")
  floor=$(isql_best "$work/LISTE.FDB" "$work/floor.sql" $runs)
  printf '%-20s %8s %9.0f ms %9.0f ms %9.0f ms %6.2f %6.2f %9.0f ms\n' "$n movements" "$rows" "$first" "$warm" \
    "$best" "$(ratio "$first" "$best")" "$(ratio "$warm" "$best")" "$floor"
  echo "    list rows against the join with exact sums: $differ differ; balances the floating join shows a cent off: $float_cents"
  [[ "$differ" == 0 ]] || { echo "the list's rows differ from the exact join" >&2; exit 1; }
done
echo "(first: the first opening in a fresh process, warm: the openings after it, medians of $runs processes;"
echo " isql-fb: best of $runs runs of the list's own query, taking turns with ours; ratios ours / isql-fb;"
echo " floor: the engine's count over the same rows)"
