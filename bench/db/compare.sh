#!/usr/bin/env bash
# Runs the data-layer benchmark and the same work through isql-fb on the same file, and prints both
# timings and their ratio (target: ours within 1.3x of isql-fb).
#   bench/db/compare.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_db velmora_bench_gen velmora-bench
rows=${VELMORA_BENCH_ROWS:-100000}
seed=20261222

# The empty table, made once; every insert run starts from a copy of it.
cp "$template" "$work/EMPTY.FDB"
"$gen" schema | isql-fb -q -ch UTF8 -user SYSDBA "$work/EMPTY.FDB"
"$gen" insert $rows $seed > "$work/insert.sql"
"$gen" select > "$work/select.sql"

# The engine's own INSERT .. SELECT of the same rows: a file whose BENCH_SRC holds them, copied into the empty
# BENCH_HAR by one statement (no per-statement parsing, no client round trip per row).
cp "$work/EMPTY.FDB" "$work/SRC.FDB"
"$gen" schema | sed 's/CREATE TABLE BENCH_HAR /CREATE TABLE BENCH_SRC /' | isql-fb -q -ch UTF8 -user SYSDBA "$work/SRC.FDB"
sed 's/^INSERT INTO BENCH_HAR /INSERT INTO BENCH_SRC /' "$work/insert.sql" | isql-fb -q -ch UTF8 -user SYSDBA "$work/SRC.FDB" > /dev/null
printf 'INSERT INTO BENCH_HAR SELECT * FROM BENCH_SRC;\nCOMMIT;\n' > "$work/insert_select.sql"

best_insert=""
best_fetch=""
best_engine=""
ours_insert=""
ours_fetch=""
# Taking turns: the engine's copy, isql-fb's inserts and fetch, then ours (a fresh process: inserts into copies of
# the same empty file, fetches the very file isql-fb filled).
for _ in $(seq 1 $runs); do
  cp "$work/SRC.FDB" "$work/SEL.FDB"
  best_engine=$(min_ms "$(isql_ms "$work/SEL.FDB" "$work/insert_select.sql")" "$best_engine")
  cp "$work/EMPTY.FDB" "$work/ISQL.FDB"
  best_insert=$(min_ms "$(isql_ms "$work/ISQL.FDB" "$work/insert.sql")" "$best_insert")
  best_fetch=$(min_ms "$(isql_ms "$work/ISQL.FDB" "$work/select.sql")" "$best_fetch")
  count=$(printf 'SELECT COUNT(*) FROM BENCH_HAR;\n' | isql-fb -q -user SYSDBA "$work/ISQL.FDB" | tr -dc '0-9')
  [[ "$count" == "$rows" ]] || { echo "isql-fb inserted $count rows, not $rows" >&2; exit 1; }
  csv=$(VELMORA_BENCH_ROWS=$rows VELMORA_BENCH_EMPTY="$work/EMPTY.FDB" VELMORA_BENCH_FILLED="$work/ISQL.FDB" \
    "$bench" --benchmark_format=csv 2>/dev/null)
  ours_insert=$(min_ms "$(csv_col "$csv" BM_Insert100k real_time)" "$ours_insert")
  ours_fetch=$(min_ms "$(csv_col "$csv" BM_Fetch100k real_time)" "$ours_fetch")
done
printf 'SELECT COUNT(*) FROM BENCH_HAR;\n' > "$work/floor.sql"
floor=$(isql_best "$work/ISQL.FDB" "$work/floor.sql" $runs)

printf '%-28s %12s %12s %8s\n' "$rows movements" "platform/db" "isql-fb" "ratio"
printf '%-28s %10.0f ms %10.0f ms %8.2f\n' "insert, one transaction" "$ours_insert" "$best_insert" \
  "$(ratio "$ours_insert" "$best_insert")"
printf '%-28s %10.0f ms %10.0f ms %8.2f\n' "fetch all rows" "$ours_fetch" "$best_fetch" \
  "$(ratio "$ours_fetch" "$best_fetch")"
printf '%-28s %10.0f ms %10.0f ms %8.2f\n' "insert / INSERT .. SELECT" "$ours_insert" "$best_engine" \
  "$(ratio "$ours_insert" "$best_engine")"
printf '%-28s %10.0f ms\n' "engine floor: count the rows" "$floor"
echo "(ours: best of $runs processes, each the mean of its runs; isql-fb: best of $runs, taking turns with ours;"
echo " target ratio <= 1.30 against isql-fb's statements; the"
echo " third line is the engine's own copy of the same rows in one statement, the floor no client reaches)"
