#!/usr/bin/env bash
# Opens the account list over 5,000 accounts and 500,000 movements through the program, and runs and fetches
# the same list query through isql-fb on the same file; prints both timings and their ratio (target: ours
# within 1.5x of isql-fb).
#   bench/accounts/compare.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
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

cp "$template" "$work/LISTE.FDB"
chmod u+w "$work/LISTE.FDB"
"$gen" fill "$work/LISTE.FDB"
"$gen" select > "$work/select.sql"

now() { date +%s.%N; }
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
rows=$(echo "$csv" | awk -F, '/^"BM_CariListeAc/ {print $NF}')

printf '%-40s %12s %12s %8s\n' "5,000 accounts, 500,000 movements" "account list" "isql-fb" "ratio"
printf '%-40s %10.0f ms %10.0f ms %8.2f\n' "open the list / run and fetch its query" "$ours" "$best" \
  "$(awk -v a="$ours" -v b="$best" 'BEGIN {print a / b}')"
echo "(list rows: $rows; ours: mean of $runs openings; isql-fb: best of $runs; target ratio <= 1.50)"
