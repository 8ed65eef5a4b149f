#!/usr/bin/env bash
# The year carry-over of 5,000 accounts, stock cards with one price row in force and one out of it, and 1,000
# open cheques (and 200 collected, left behind) from a filled database into a fresh template copy, through the
# program's carry-over and through isql-fb running the same copies as one INSERT .. SELECT over the old file per
# table (with the period row, the generators and the indexes both do); at each card count it prints both
# timings, their ratio (target: ours within 2x of isql-fb) and ours per 1,000 rows copied (flat when the run
# grows linearly: no code or generator is read again per row).
#   bench/transfer/compare.sh [build-dir] [cards...]        (default: build, 5000 50000 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_transfer bench_transfer velmora-bench-transfer
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(5000 50000 200000)
accounts=${VELMORA_BENCH_ACCOUNTS:-5000}
cheques=${VELMORA_BENCH_CHEQUES:-1000}

fresh() { cp "$template" "$1"; chmod u+w "$1"; }

printf '%-34s %12s %12s %8s %16s\n' "carry-over" "ours" "isql-fb" "ratio" "ours/1000 rows"
for cards in "${sizes[@]}"; do
  fresh "$work/OLD.FDB"
  "$gen" gen "$work/OLD.FDB" "$cards" "$accounts" "$cheques"
  "$gen" script "$work/OLD.FDB" "$work/copy.sql"
  isql=""
  ours=""
  rows=0
  for _ in $(seq 1 "$runs"); do
    fresh "$work/ISQL.FDB"
    isql=$(min_ms "$(isql_ms "$work/ISQL.FDB" "$work/copy.sql")" "$isql")
    fresh "$work/NEW.FDB"
    read -r ms rows < <("$bench" run "$work/OLD.FDB" "$work/NEW.FDB")
    ours=$(min_ms "$ms" "$ours")
  done
  copied=$(printf 'SELECT (SELECT COUNT(*) FROM TBLCARIKAYIT) + (SELECT COUNT(*) FROM TBLSTOKKAYIT) + (SELECT COUNT(*) FROM TBLSTOKFIYAT) + (SELECT COUNT(*) FROM TBLCEKKAYIT) FROM RDB$DATABASE;\n' \
    | isql-fb -q -user SYSDBA "$work/ISQL.FDB" | tr -dc '0-9')
  [[ "$copied" == "$rows" ]] || { echo "isql-fb copied $copied rows, the carry-over $rows" >&2; exit 1; }
  printf '%-34s %10.0f ms %10.0f ms %8.2f %13.2f ms\n' "$cards cards, $accounts accounts, $cheques cheques" \
    "$ours" "$isql" "$(ratio "$ours" "$isql")" "$(awk -v a="$ours" -v n="$rows" 'BEGIN {print a / n * 1000}')"
done
echo "(best of $runs each, taking turns, every run into a fresh template copy; target ratio <= 2.00)"
