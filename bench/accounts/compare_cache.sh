#!/usr/bin/env bash
# The embedded engine's page cache before and after it was sized for the machine: the account statement of one
# account with N movements (in a ledger of 500,000 rows) and the cash statement of the ledger's box, opened
# through the program with the engine's own default cache (2,048 pages, 16 MB) and with the program's size for
# this machine, each in a fresh process (first opening and warm ones), taking turns with isql-fb fetching the
# same statement on the same file. Prints both and the ratio sized / default.
#   bench/accounts/compare_cache.sh [build-dir] [N]     (default: build 200000)
#   VELMORA_BENCH_MOVEMENTS: the ledger's size (default 500000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common/isql.sh"
bench_start "${1:-}" bench_ekstre velmora_bench_accounts_gen velmora-bench-cache
n=${2:-200000}
ledger=${VELMORA_BENCH_MOVEMENTS:-500000}

db="$work/CACHE.FDB"
cp "$template" "$db"
chmod u+w "$db"
id=$("$gen" ekstre "$db" "$n" "$ledger")
read -r kasa _hesap < <("$gen" kutular "$db")
"$gen" ekstresql "$id" > "$work/ekstre.sql"
"$gen" kasasql "$kasa" > "$work/kasa.sql"

printf '%-34s %8s %12s %12s %12s %7s %7s\n' "ledger of $ledger, page cache" "rows" "first" "warm" "isql-fb" \
  "ratio" "(warm)"
for what in cari kasa; do
  if [[ $what == cari ]]; then bm=BM_CariEkstreAc; env=(VELMORA_BENCH_CARI="$id"); sql="$work/ekstre.sql"
  else bm=BM_KasaEkstreAc; env=(VELMORA_BENCH_KASA="$kasa"); sql="$work/kasa.sql"; fi
  best=""; f0=(); w0=(); f1=(); w1=()
  for _ in $(seq 1 $runs); do
    best=$(min_ms "$(isql_ms "$db" "$sql")" "$best")
    csv=$(env VELMORA_BENCH_FILE="$db" VELMORA_BENCH_CACHE_PAGES=2048 "${env[@]}" "$bench" --benchmark_filter="^$bm/" \
      --benchmark_format=csv 2>/dev/null)
    f0+=("$(csv_col "$csv" $bm first_ms)"); w0+=("$(csv_col "$csv" $bm warm_ms)")
    csv=$(env VELMORA_BENCH_FILE="$db" "${env[@]}" "$bench" --benchmark_filter="^$bm/" --benchmark_format=csv 2>/dev/null)
    f1+=("$(csv_col "$csv" $bm first_ms)"); w1+=("$(csv_col "$csv" $bm warm_ms)")
    rows=$(csv_col "$csv" $bm rows)
  done
  a0=$(median "${f0[@]}"); b0=$(median "${w0[@]}"); a1=$(median "${f1[@]}"); b1=$(median "${w1[@]}")
  label="account statement"; [[ $what == kasa ]] && label="cash statement"
  printf '%-34s %8s %9.0f ms %9.0f ms %9.0f ms %7.2f %7.2f\n' "$label, 16 MB (engine default)" "$rows" "$a0" "$b0" \
    "$best" "$(ratio "$a0" "$best")" "$(ratio "$b0" "$best")"
  printf '%-34s %8s %9.0f ms %9.0f ms %9.0f ms %7.2f %7.2f\n' "$label, sized for the machine" "$rows" "$a1" "$b1" \
    "$best" "$(ratio "$a1" "$best")" "$(ratio "$b1" "$best")"
  printf '    ratio sized / default: first %.2f, warm %.2f\n' "$(ratio "$a1" "$a0")" "$(ratio "$b1" "$b0")"
done
echo "(first: the first opening in a fresh process, warm: the openings after it, medians of $runs processes; isql-fb:"
echo " best of $runs with its default cache, taking turns with ours; ratios ours / isql-fb unless named)"
