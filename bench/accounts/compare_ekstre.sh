#!/usr/bin/env bash
# Opens the statement of one account with N movements (in a ledger of 500,000 rows) through the program and
# runs and fetches the same statement query through isql-fb on the same file; prints both timings and their
# ratio for N = 2,000, 20,000 and 200,000 (target at 20,000: ours within 1.5x of isql-fb).
#   bench/accounts/compare_ekstre.sh [build-dir] [counts...]     (default: build 2000 20000 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_ekstre velmora_bench_accounts_gen velmora-bench-ekstre
shift || true
counts=("${@:-2000 20000 200000}")
read -r -a counts <<< "${counts[*]}"

printf '%-34s %12s %12s %8s\n' "statement, ledger of 500,000" "statement" "isql-fb" "ratio"
for n in "${counts[@]}"; do
  db="$work/EKSTRE_$n.FDB"
  cp "$template" "$db"
  chmod u+w "$db"
  id=$("$gen" ekstre "$db" "$n")
  "$gen" ekstresql "$id" > "$work/ekstre.sql"
  best=$(isql_best "$db" "$work/ekstre.sql" $runs)
  csv=$(VELMORA_BENCH_FILE="$db" VELMORA_BENCH_CARI="$id" "$bench" --benchmark_format=csv 2>/dev/null)
  ours=$(echo "$csv" | awk -F, '/^"BM_CariEkstreAc/ {print $3}')
  again=$(echo "$csv" | awk -F, '/^"BM_CariEkstreYenile/ {print $3}')
  first=$(echo "$csv" | awk -F, '/^"BM_CariEkstreIlkSatirlar/ {print $3}')
  rows=$(echo "$csv" | awk -F, '/^"BM_CariEkstreAc/ {print $NF}')
  printf '%-34s %10.0f ms %10.0f ms %8.2f   (first rows %.0f ms, refresh %.0f ms, %s rows)\n' \
    "$n movements of the account" "$ours" "$best" "$(ratio "$ours" "$best")" \
    "$first" "$again" "$rows"
  rm -f "$db"
done
echo "(ours: mean of $runs openings to the painted grid; isql-fb: best of $runs runs fetching every row)"
