#!/usr/bin/env bash
# Opens the account list over 5,000 accounts through the program, and has isql-fb run and fetch the list query
# as its Part gives it (the join grouped by every card column) on the same file; for 50,000, 500,000 and
# 1,000,000 movements. Prints both timings, the ratio (target: isql-fb / ours >= 2) and how both grow, and checks
# that the list's rows are the join's (with exact sums).
#   bench/accounts/compare.sh [build-dir] [movement counts...]      (default: build 50000 500000 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(50000 500000 1000000)
bench="$build/bench-bin/bench_accounts"
gen="$build/bench-bin/velmora_bench_accounts_gen"
template="$build/dist/TV_CR_Sablon.FDB"
for f in "$bench" "$gen" "$template"; do
  [[ -e "$f" ]] || { echo "missing $f: build the bench_accounts, velmora_bench_accounts_gen and velmora_template targets" >&2; exit 1; }
done
command -v isql-fb >/dev/null || { echo "isql-fb missing (firebird3.0-utils)" >&2; exit 1; }

export FIREBIRD_LOCK="${FIREBIRD_LOCK:-/tmp/velmora-fb-$(id -u)}"
mkdir -p "$FIREBIRD_LOCK"
work=$(mktemp -d /tmp/velmora-bench-accounts-XXXXXX)
trap 'rm -rf "$work"' EXIT
runs=3
"$gen" select > "$work/select.sql"
now() { date +%s.%N; }

printf '%-34s %12s %12s %14s %8s\n' "5,000 accounts" "account list" "isql-fb" "isql-fb / ours" "rows"
first_ours=""; first_isql=""; first_n=""
for n in "${sizes[@]}"; do
  cp "$template" "$work/LISTE.FDB"
  chmod u+w "$work/LISTE.FDB"
  "$gen" fill "$work/LISTE.FDB" 5000 "$n"
  read -r rows differ float_cents < <("$gen" check "$work/LISTE.FDB" || true)
  best=""
  for _ in $(seq 1 $runs); do
    t0=$(now)
    isql-fb -q -ch UTF8 -user SYSDBA "$work/LISTE.FDB" -i "$work/select.sql" > /dev/null
    t1=$(now)
    ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) * 1000}')
    best=$(awk -v a="$ms" -v b="${best:-1e18}" 'BEGIN {print (a < b) ? a : b}')
  done
  csv=$(VELMORA_BENCH_FILE="$work/LISTE.FDB" "$bench" --benchmark_format=csv 2>/dev/null)
  ours=$(echo "$csv" | awk -F, '/^"BM_CariListeAc/ {print $3}')
  printf '%-34s %9.0f ms %9.0f ms %14.2f %8s\n' "$n movements" "$ours" "$best" \
    "$(awk -v a="$best" -v b="$ours" 'BEGIN {print a / b}')" "$rows"
  echo "    list rows against the join with exact sums: $differ differ; balances the floating join shows a cent off: $float_cents"
  if [[ -z "$first_n" ]]; then first_n=$n; first_ours=$ours; first_isql=$best; fi
  last_n=$n; last_ours=$ours; last_isql=$best
done
if [[ "$first_n" != "$last_n" ]]; then
  printf 'growth from %s to %s movements (x%.0f): account list x%.2f, isql-fb x%.2f\n' "$first_n" "$last_n" \
    "$(awk -v a="$last_n" -v b="$first_n" 'BEGIN {print a / b}')" \
    "$(awk -v a="$last_ours" -v b="$first_ours" 'BEGIN {print a / b}')" \
    "$(awk -v a="$last_isql" -v b="$first_isql" 'BEGIN {print a / b}')"
fi
echo "(ours: mean of $runs openings of the list window; isql-fb: best of $runs; target isql-fb / ours >= 2)"
