#!/usr/bin/env bash
# Runs every benchmark once at a small size (what CI runs after the tests): a benchmark that fails, or prints no
# ratio, fails the run. The ratios are printed, never judged here (bench/README.md gives the targets).
#   scripts/bench-smoke.sh [build-dir]        (default: build, or $BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-${BUILD_DIR:-build}}" && pwd)
export VELMORA_BENCH_RUNS=1
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-/tmp/velmora-fb-$(id -u)}"
mkdir -p "$FIREBIRD_LOCK"
export QT_QPA_PLATFORM=offscreen
failed=()

# smoke NAME COMMAND...: runs COMMAND (at most 5 minutes), shows its output, and fails NAME when it fails or
# prints no line with a ratio and a number.
smoke() {
  local name=$1 out rc=0
  shift
  echo "== $name"
  out=$(timeout 300 "$@" 2>&1) || rc=$?
  echo "$out"
  if [[ $rc -ne 0 ]]; then
    failed+=("$name (exit $rc)")
  elif ! echo "$out" | grep -i 'ratio' > /dev/null || ! echo "$out" | grep -Ei 'ratio' -A3 | grep -E '[0-9]+\.[0-9]+' > /dev/null; then
    failed+=("$name (no ratio)")
  fi
}

bin="$build/bench-bin"
smoke "data layer" env VELMORA_BENCH_ROWS=5000 bench/db/compare.sh "$build"
smoke "account list" bench/accounts/compare.sh "$build" 20000
smoke "movement list" bench/accounts/compare_hareket.sh "$build" 20000
smoke "statements" env VELMORA_BENCH_MOVEMENTS=20000 bench/accounts/compare_ekstre.sh "$build" 500 5000
smoke "item picker" env VELMORA_BENCH_STOCK_CARDS=2000 VELMORA_BENCH_STOCK_LINES=10000 bench/stock/compare.sh "$build"
smoke "stock list and labels" env VELMORA_BENCH_STOCK_CARDS=2000 VELMORA_BENCH_STOCK_LINES=10000 \
  bench/stock/compare_liste.sh "$build"
smoke "profit and loss" env VELMORA_BENCH_STOCK_CARDS=2000 VELMORA_BENCH_STOCK_LINES=10000 \
  bench/stock/compare_karzarar.sh "$build"
smoke "cheque list and operations" env VELMORA_BENCH_CHEQUES=2000 VELMORA_BENCH_CHEQUE_ACCOUNTS=200 \
  bench/cheques/compare.sh "$build"
smoke "cheque operation with windows open" env VELMORA_BENCH_CHEQUES=800 VELMORA_BENCH_MOVEMENTS=20000 VELMORA_BENCH_SAVES=8 \
  "$bin/bench_cheques_islem"
smoke "cheque slips" env VELMORA_BENCH_MOVEMENTS=20000 VELMORA_BENCH_SLIPS=4 "$bin/bench_cheques_bordro"
smoke "Excel import" env VELMORA_BENCH_IMPORT_CARDS=500 bench/stock/compare_import.sh "$build"
smoke "saves with windows open" env VELMORA_BENCH_DOCS=24 VELMORA_BENCH_ALL_DOCS=4 VELMORA_BENCH_MOVEMENTS=20000 \
  VELMORA_BENCH_ROUNDS=1 "$bin/bench_core_save"
smoke "invoices with lists open" env VELMORA_BENCH_INVOICES=20 VELMORA_BENCH_MOVEMENTS=20000 \
  VELMORA_BENCH_STOCK_CARDS=2000 VELMORA_BENCH_ROUNDS=1 "$bin/bench_sales_save"
smoke "retail slips saved" env VELMORA_BENCH_SLIPS=20 VELMORA_BENCH_MOVEMENTS=20000 VELMORA_BENCH_STOCK_CARDS=2000 \
  "$bin/bench_sales_perakende"
smoke "split-paid retail slips saved" env VELMORA_BENCH_SLIPS=20 VELMORA_BENCH_MOVEMENTS=20000 \
  VELMORA_BENCH_STOCK_CARDS=2000 "$bin/bench_sales_coklutahsilat"
smoke "scanned invoice lines" "$bin/bench_sales_satir"
smoke "invoice PDF pages" "$bin/bench_sales_pdf"
smoke "scanned retail lines" env VELMORA_BENCH_STOCK_CARDS=2000 VELMORA_BENCH_RUNS=2 "$bin/bench_perakende_okut"
smoke "service invoices with the account list open" env VELMORA_BENCH_INVOICES=20 VELMORA_BENCH_MOVEMENTS=20000 \
  "$bin/bench_services_save"
smoke "service invoice list" env VELMORA_BENCH_INVOICES=2000 VELMORA_BENCH_ROUNDS=2 "$bin/bench_services_liste"
smoke "receipt list and saves with it open" env VELMORA_BENCH_DOCS=5000 VELMORA_BENCH_SAVES=6 \
  bench/sales/compare_liste.sh "$build"
smoke "retail day-end totals" env VELMORA_BENCH_RETAIL_LINES=5000 VELMORA_BENCH_ROUNDS=2 "$bin/bench_sales_gunsonu"
smoke "slip list" env VELMORA_BENCH_SLIPS=2000 VELMORA_BENCH_ROUNDS=2 "$bin/bench_services_teksip_liste"
smoke "slips saved and converted" env VELMORA_BENCH_SLIPS=50 VELMORA_BENCH_CONVERSIONS=3 "$bin/bench_services_teksip"
smoke "postings by their link" env VELMORA_BENCH_MOVEMENTS=20000 VELMORA_BENCH_LOOKUPS=200 "$bin/bench_core_lookup"
smoke "grid and list window" env VELMORA_BENCH_ROWS=5000 VELMORA_BENCH_CARDS=2000 "$bin/bench_grid"
smoke "report pages" bench/report/compare.sh "$build"
smoke "year carry-over" bench/transfer/compare.sh "$build" 2000 8000
smoke "engine page cache" env VELMORA_BENCH_MOVEMENTS=20000 bench/accounts/compare_cache.sh "$build" 5000

if [[ ${#failed[@]} -gt 0 ]]; then
  printf 'benchmark failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "every benchmark ran and printed its ratio"
