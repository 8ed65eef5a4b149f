#!/usr/bin/env bash
# Opens the account list over 5,000 accounts through the program, and has isql-fb run and fetch the list query
# in its plain joined form (cards joined with their movements, grouped by every card column) on the same file; for 50,000, 500,000 and
# 1,000,000 movements. Prints both timings, the ratio (target: isql-fb / ours >= 2) and how both grow, and checks
# that the list's rows are the join's (with exact sums).
#   bench/accounts/compare.sh [build-dir] [movement counts...]      (default: build 50000 500000 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_accounts velmora_bench_accounts_gen velmora-bench-accounts
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(50000 500000 1000000)
"$gen" select > "$work/select.sql"

printf '%-34s %12s %12s %14s %8s\n' "5,000 accounts" "account list" "isql-fb" "isql-fb / ours" "rows"
first_ours=""; first_isql=""; first_n=""
for n in "${sizes[@]}"; do
  cp "$template" "$work/LISTE.FDB"
  chmod u+w "$work/LISTE.FDB"
  "$gen" fill "$work/LISTE.FDB" 5000 "$n"
  read -r rows differ float_cents < <("$gen" check "$work/LISTE.FDB" || true)
  best=$(isql_best "$work/LISTE.FDB" "$work/select.sql" $runs)
  csv=$(VELMORA_BENCH_FILE="$work/LISTE.FDB" "$bench" --benchmark_format=csv 2>/dev/null)
  ours=$(echo "$csv" | awk -F, '/^"BM_CariListeAc/ {print $3}')
  printf '%-34s %9.0f ms %9.0f ms %14.2f %8s\n' "$n movements" "$ours" "$best" \
    "$(ratio "$best" "$ours")" "$rows"
  echo "    list rows against the join with exact sums: $differ differ; balances the floating join shows a cent off: $float_cents"
  if [[ -z "$first_n" ]]; then first_n=$n; first_ours=$ours; first_isql=$best; fi
  last_n=$n; last_ours=$ours; last_isql=$best
done
if [[ "$first_n" != "$last_n" ]]; then
  printf 'growth from %s to %s movements (x%.0f): account list x%.2f, isql-fb x%.2f\n' "$first_n" "$last_n" \
    "$(ratio "$last_n" "$first_n")" \
    "$(ratio "$last_ours" "$first_ours")" \
    "$(ratio "$last_isql" "$first_isql")"
fi
echo "(ours: mean of $runs openings of the list window; isql-fb: best of $runs; target isql-fb / ours >= 2)"
