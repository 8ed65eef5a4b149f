# Sourced by the compare scripts: the checks before a run, the embedded engine's lock folder and the isql-fb
# timings (milliseconds).

# bench_require WHAT FILE...: every FILE exists ("build WHAT" otherwise) and isql-fb is installed. Exports the
# same per-user lock folder our layer picks, so both sides use the embedded engine the same way.
bench_require() {
  local what=$1 f
  shift
  for f in "$@"; do
    [[ -e "$f" ]] || { echo "missing $f: build $what" >&2; exit 1; }
  done
  command -v isql-fb >/dev/null || { echo "isql-fb missing (firebird3.0-utils)" >&2; exit 1; }
  export FIREBIRD_LOCK="${FIREBIRD_LOCK:-/tmp/velmora-fb-$(id -u)}"
  mkdir -p "$FIREBIRD_LOCK"
}

# bench_start BUILD BENCH GEN WORK: the build folder (BUILD, else $root/build), the benchmark and generator
# binaries ($bench, $gen) and the staged template ($template), checked; a work folder /tmp/WORK-XXXXXX ($work)
# removed at the exit; $runs, the runs of each side.
bench_start() {
  build=$(cd "${1:-$root/build}" && pwd)
  bench="$build/bench-bin/$2"
  gen="$build/bench-bin/$3"
  template="$build/dist/TV_CR_Sablon.FDB"
  bench_require "the $2, $3 and velmora_template targets" "$bench" "$gen" "$template"
  work=$(mktemp -d "/tmp/$4-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  runs=${VELMORA_BENCH_RUNS:-3}
}

now() { date +%s.%N; }
# elapsed_ms T0 T1: the milliseconds between two now() stamps.
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN {print (b - a) * 1000}'; }
# min_ms A [B]: the smaller of the two (A when B is empty).
min_ms() { awk -v a="$1" -v b="${2:-1e18}" 'BEGIN {print (a < b) ? a : b}'; }
# ratio A B: A / B.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }

# isql_best DB SQL RUNS: the best time of RUNS runs of isql-fb over the script SQL on DB, its output dropped;
# fails when a run fails (call it as best=$(isql_best ...) under set -e).
isql_best() {
  local best="" t0 t1 _
  for _ in $(seq 1 "$3"); do
    t0=$(now)
    isql-fb -q -ch UTF8 -user SYSDBA "$1" -i "$2" > /dev/null || return 1
    t1=$(now)
    best=$(min_ms "$(elapsed_ms "$t0" "$t1")" "$best")
  done
  echo "$best"
}

# isql_ms DB SQL: the time of one isql-fb run over the script SQL on DB, its output dropped.
isql_ms() {
  local t0 t1
  t0=$(now)
  isql-fb -q -ch UTF8 -user SYSDBA "$1" -i "$2" > /dev/null || return 1
  t1=$(now)
  elapsed_ms "$t0" "$t1"
}

# floor_sql SQL OUT: the engine's floor of the query in SQL (one statement ending in ";"): a count over the same
# rows, so the engine reads, joins, sorts and sums as for the query but sends one row.
floor_sql() {
  { printf 'select count(*) from (\n'; sed -e 's/;[[:space:]]*$//' "$1"; printf '\n);\n'; } > "$2"
}

# csv_col CSV NAME COLUMN: the COLUMN (a header name: real_time, rows, first_ms ...) of the benchmark whose name
# starts with NAME in Google Benchmark's CSV output; fails when the benchmark or the column is missing, or the
# benchmark reported an error.
csv_col() {
  echo "$1" | awk -F, -v n="\"$2" -v c="$3" '
    /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); col[h] = i } next }
    index($1, n) == 1 && !found {
      found = 1
      if ("error_occurred" in col && $(col["error_occurred"]) == "true") { err = 1; exit }
      if (!(c in col) || $(col[c]) == "") { err = 1; exit }
      print $(col[c])
    }
    END { if (!found || err) exit 1 }'
}

# open_compare DB SQL NAME: $runs rounds taking turns, each one isql-fb run over SQL on DB and a fresh process of
# $bench running the benchmark NAME (filter ^NAME) on DB; sets $best (isql-fb, best of the runs), $first and
# $warm (medians of NAME's counters first_ms and warm_ms), $rows (its counter rows) and $floor (the engine's
# floor of SQL, best of $runs).
open_compare() {
  local db=$1 sql=$2 name=$3 csv _
  local -a firsts=() warms=()
  floor_sql "$sql" "$work/floor.sql"
  best=""
  for _ in $(seq 1 "$runs"); do
    best=$(min_ms "$(isql_ms "$db" "$sql")" "$best")
    csv=$(VELMORA_BENCH_FILE="$db" "$bench" --benchmark_filter="^$name" --benchmark_format=csv 2>/dev/null)
    firsts+=("$(csv_col "$csv" "$name" first_ms)")
    warms+=("$(csv_col "$csv" "$name" warm_ms)")
    rows=$(csv_col "$csv" "$name" rows)
  done
  first=$(median "${firsts[@]}"); warm=$(median "${warms[@]}")
  floor=$(isql_best "$db" "$work/floor.sql" "$runs")
}

# median LIST...: the middle value (the lower of the two middle ones).
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
