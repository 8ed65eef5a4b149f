#!/usr/bin/env bash
# Renders the account statement of 1,000, 5,000 and 20,000 rows (layout, then PDF) and prints the time per page
# of the largest against the smallest: it has to stay flat (ratio near 1) as the rows grow. No database: there is
# no isql-fb side.
#   bench/report/compare.sh [build-dir]        (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench-bin/bench_report"
[[ -x "$bench" ]] || { echo "missing $bench: build the bench_report target" >&2; exit 1; }
source "$root/bench/common/isql.sh"
csv=$("$bench" --benchmark_format=csv 2>/dev/null)
printf '%-40s %12s %12s %8s\n' "account statement, time per page" "20,000 rows" "1,000 rows" "ratio"
for what in Layout Pdf; do
  big=$(csv_col "$csv" "BM_Statement$what/20000" time_per_page)
  small=$(csv_col "$csv" "BM_Statement$what/1000" time_per_page)
  printf '%-40s %9.3f ms %9.3f ms %8.2f\n' "$what" "$(awk -v s="$big" 'BEGIN {print s * 1000}')" \
    "$(awk -v s="$small" 'BEGIN {print s * 1000}')" "$(ratio "$big" "$small")"
done
echo "(target: ratio near 1, no quadratic layout)"
