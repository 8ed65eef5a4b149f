#!/usr/bin/env bash
# Opens the statement of one account with N movements (in a ledger of 500,000 rows) through the program and
# runs and fetches the same statement query through isql-fb on the same file; prints both timings and their
# ratio for N = 2,000, 20,000 and 200,000 (target at 20,000: ours within 1.5x of isql-fb).
#   bench/accounts/compare_ekstre.sh [build-dir] [counts...]     (default: build 2000 20000 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
counts=("${@:-2000 20000 200000}")
read -r -a counts <<< "${counts[*]}"
bench="$build/bench-bin/bench_ekstre"
gen="$build/bench-bin/velmora_bench_accounts_gen"
template="$build/dist/TV_CR_Sablon.FDB"
for f in "$bench" "$gen" "$template"; do
  [[ -e "$f" ]] || { echo "missing $f: build bench_ekstre, velmora_bench_accounts_gen and velmora_template" >&2; exit 1; }
done
command -v isql-fb >/dev/null || { echo "isql-fb missing (firebird3.0-utils)" >&2; exit 1; }

export FIREBIRD_LOCK="${FIREBIRD_LOCK:-/tmp/velmora-fb-$(id -u)}"
mkdir -p "$FIREBIRD_LOCK"
work=$(mktemp -d /tmp/velmora-bench-ekstre-XXXXXX)
trap 'rm -rf "$work"' EXIT
runs=3
now() { date +%s.%N; }

printf '%-34s %12s %12s %8s\n' "statement, ledger of 500,000" "statement" "isql-fb" "ratio"
for n in "${counts[@]}"; do
  db="$work/EKSTRE_$n.FDB"
  cp "$template" "$db"
  chmod u+w "$db"
  id=$("$gen" ekstre "$db" "$n")
  "$gen" ekstresql "$id" > "$work/ekstre.sql"
  best=""
  for _ in $(seq 1 $runs); do
    t0=$(now)
    isql-fb -q -ch UTF8 -user SYSDBA "$db" -i "$work/ekstre.sql" > /dev/null
    t1=$(now)
    ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) * 1000}')
    best=$(awk -v a="$ms" -v b="${best:-1e18}" 'BEGIN {print (a < b) ? a : b}')
  done
  csv=$(VELMORA_BENCH_FILE="$db" VELMORA_BENCH_CARI="$id" "$bench" --benchmark_format=csv 2>/dev/null)
  ours=$(echo "$csv" | awk -F, '/^"BM_CariEkstreAc/ {print $3}')
  again=$(echo "$csv" | awk -F, '/^"BM_CariEkstreYenile/ {print $3}')
  first=$(echo "$csv" | awk -F, '/^"BM_CariEkstreIlkSatirlar/ {print $3}')
  rows=$(echo "$csv" | awk -F, '/^"BM_CariEkstreAc/ {print $NF}')
  printf '%-34s %10.0f ms %10.0f ms %8.2f   (first rows %.0f ms, refresh %.0f ms, %s rows)\n' \
    "$n movements of the account" "$ours" "$best" "$(awk -v a="$ours" -v b="$best" 'BEGIN {print a / b}')" \
    "$first" "$again" "$rows"
  rm -f "$db"
done
echo "(ours: mean of $runs openings to the painted grid; isql-fb: best of $runs runs fetching every row)"
