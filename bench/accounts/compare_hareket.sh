#!/usr/bin/env bash
# The movement list's account page over a ledger of N movements (default 500,000): its first opening in a fresh
# process against isql-fb fetching the same query and the engine's floor (a count over the same query), the
# two sides taking turns run by run; then the heap the open list holds per row and the process's RSS before,
# with the window open and after it is closed; then saves of cash sales on a copy of the file with no window open
# and with the list open on its account page, taking turns (VELMORA_BENCH_DOCS documents, every second one edited
# after). Targets: the first page within 2x of the floor, at most 300 bytes a row, the RSS after closing within
# 50 MB of before, a save with the list open within 1.2x of one with no window open.
#   bench/accounts/compare_hareket.sh [build-dir] [movements]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_hareket velmora_bench_accounts_gen velmora-bench-hareket
n=${2:-500000}
cards=$(( n / 100 > 100 ? n / 100 : 100 ))
[[ $cards -gt 5000 ]] && cards=5000

db="$work/HAREKET.FDB"
cp "$template" "$db"
chmod u+w "$db"
"$gen" fill "$db" "$cards" "$n" > /dev/null
"$gen" hareketsql > "$work/hareket.sql"
floor_sql "$work/hareket.sql" "$work/taban.sql"

firsts=()
best=""
for _ in $(seq 1 "$runs"); do
  best=$(min_ms "$(isql_ms "$db" "$work/hareket.sql")" "$best")
  csv=$(VELMORA_BENCH_FILE="$db" "$bench" --benchmark_filter='^BM_HareketListesiAc/' --benchmark_format=csv 2>/dev/null)
  firsts+=("$(csv_col "$csv" BM_HareketListesiAc first_ms)")
  rows=$(csv_col "$csv" BM_HareketListesiAc rows)
done
first=$(median "${firsts[@]}")
floor=$(isql_best "$db" "$work/taban.sql" "$runs")
csv=$(VELMORA_BENCH_FILE="$db" "$bench" --benchmark_filter='^BM_HareketListesiBellek/' --benchmark_format=csv 2>/dev/null)
bpr=$(csv_col "$csv" BM_HareketListesiBellek bytes_per_row)
rbpr=$(csv_col "$csv" BM_HareketListesiBellek result_bytes_per_row)
before=$(csv_col "$csv" BM_HareketListesiBellek rss_before_mb)
open=$(csv_col "$csv" BM_HareketListesiBellek rss_open_mb)
after=$(csv_col "$csv" BM_HareketListesiBellek rss_after_mb)
docs=${VELMORA_BENCH_DOCS:-$(( n >= 100000 ? 120 : 24 ))}
csv=$(VELMORA_BENCH_DOCS="$docs" VELMORA_BENCH_FILE="$db" "$bench" --benchmark_filter='^BM_HareketListesiKayit/' \
  --benchmark_format=csv 2>/dev/null)
plain=$(csv_col "$csv" BM_HareketListesiKayit plain_ms)
listed=$(csv_col "$csv" BM_HareketListesiKayit list_ms)
plaincpu=$(csv_col "$csv" BM_HareketListesiKayit plain_cpu_ms)
listcpu=$(csv_col "$csv" BM_HareketListesiKayit list_cpu_ms)

printf '%-34s %8s %12s %12s %12s %8s %8s\n' "movement list, ledger of $n" rows first isql-fb floor ratio "(isql)"
printf '%-34s %8s %9.0f ms %9.0f ms %9.0f ms %8.2f %8.2f\n' "account page, first opening" "$rows" "$first" "$best" \
  "$floor" "$(ratio "$first" "$floor")" "$(ratio "$first" "$best")"
printf '%-34s %8.0f bytes a row (target <= 300), the rows alone %.0f\n' "heap held by the open list" "$bpr" "$rbpr"
printf '%-34s %8.0f MB before, %.0f MB open, %.0f MB after closing (after - before %.0f MB, target <= 50)\n' \
  "process RSS" "$before" "$open" "$after" "$(awk -v a="$after" -v b="$before" 'BEGIN {print a - b}')"
printf '%-34s %8.1f ms with the list open, %.1f ms with none: ratio %.2f (processor %.1f / %.1f ms, ratio %.2f)\n' \
  "a save (median of $docs documents)" "$listed" "$plain" "$(ratio "$listed" "$plain")" "$listcpu" "$plaincpu" \
  "$(ratio "$listcpu" "$plaincpu")"
echo "(first: the first opening in a fresh process, median of $runs; isql-fb: best of $runs runs fetching every"
echo " row, taking turns with ours; floor: the engine's count over the same query; ratio ours / floor, target <= 2;"
echo " a save: its commit and the window's events after it, as the user waits; target <= 1.2)"
