#!/usr/bin/env bash
# Starts and stops a Firebird server for the server-mode tests.
#   fbserver.sh start <folder>   sets SYSDBA's password, starts /usr/sbin/firebird as user firebird on a free
#                                localhost port and writes host/port/password to <folder>/run-<ctest's pid>/server.ini
#   fbserver.sh stop  <folder>   stops that server by its pid and removes its run folder
# Each ctest run keeps its server in the folder of its own pid (the parent of this script, as of every test it
# runs; tests/support/db_fixture.cpp reads the same file), so that concurrent runs in one build folder never
# share or remove each other's server; start removes the folders of runs that have ended.
# As root the server runs as user firebird, otherwise as the calling user. When this machine cannot run one (no
# server package, port never listens) the state file says why and the server-mode tests skip with that reason;
# under CI (CI=true) this script then fails, and so do those tests.
set -u
# The machine's server and isql-fb run as a service runs them, in the C locale: under a Turkish character type
# the engine cannot read its own settings.
export LC_ALL=C.UTF-8
cmd=${1:?start|stop}
base=${2:?server folder}
dir="$base/run-$PPID"
state="$dir/server.ini"
mkdir -p "$dir"
pidfile="$dir/firebird.pid"
SERVER=${VELMORA_FB_SERVER:-/usr/sbin/firebird}

ci() { [[ "${CI:-}" == true || "${CI:-}" == 1 ]]; }

unavailable() {
  umask 077
  printf '[server]\navailable=false\nreason="%s"\n' "$1" > "$state"
  if ci; then
    echo "no test server under CI: $1" >&2
    exit 1
  fi
  echo "server-mode tests will be skipped: $1"
  exit 0
}

stop_server() {
  local pidfile=${1:-$pidfile} pid
  [[ -f "$pidfile" ]] || return 0
  pid=$(cat "$pidfile")
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  fi
  rm -f "$pidfile"
}

# A server root that start had to put under /tmp (see below).
remove_outside_root() {
  local dir=${1:-$dir} outside
  [[ -f "$dir/root.path" ]] || return 0
  outside=$(cat "$dir/root.path")
  [[ "$outside" == /tmp/velmora-fbserver.* ]] && rm -rf "$outside"
  rm -f "$dir/root.path"
}

# The folders of runs whose ctest is gone (killed, or ended without the stop): their server and files go.
remove_ended_runs() {
  local d pid
  for d in "$base"/run-*; do
    [[ -d "$d" && "$d" != "$dir" ]] || continue
    pid=${d##*/run-}
    [[ "$pid" =~ ^[0-9]+$ && -d /proc/$pid ]] && continue
    stop_server "$d/firebird.pid"
    remove_outside_root "$d"
    rm -rf "$d"
  done
}

case "$cmd" in
stop)
  stop_server
  remove_outside_root
  rm -rf "$dir"
  exit 0
  ;;
start) ;;
*) echo "usage: $0 start|stop <state.ini>" >&2; exit 2 ;;
esac

stop_server
remove_outside_root
remove_ended_runs
[[ -x "$SERVER" ]] || unavailable "firebird3.0-server is not installed (scripts/deps.sh --server installs it)"
command -v isql-fb >/dev/null || unavailable "isql-fb (firebird3.0-utils) is missing"
as_firebird=0
if [[ $(id -u) -eq 0 ]]; then
  id firebird >/dev/null 2>&1 || unavailable "running as root but there is no user firebird"
  as_firebird=1
fi
# A free localhost port: a random one where nothing answers yet.
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=""
for _ in $(seq 1 50); do
  p=$((20000 + RANDOM % 40000))
  if ! listening "$p"; then port=$p; break; fi
done
[[ -n "$port" ]] || unavailable "no free localhost port found"

# A private server root: its own firebird.conf (port, security database), its own security3.fdb
# and lock folder, so that neither the machine's SYSDBA password nor another run's server is
# touched. Plugins and messages are the system's.
sys=/usr/lib/x86_64-linux-gnu/firebird/3.0
priv="$dir/root"
rm -rf "$priv"
if [[ $as_firebird == 1 ]] && ! runuser -u firebird -- test -x "$dir" 2>/dev/null; then
  # The build folder lies where the server's user cannot reach (a clone in a private temporary folder):
  # the server root goes to a folder of its own under /tmp, removed again by stop.
  priv=$(mktemp -d /tmp/velmora-fbserver.XXXXXX) || unavailable "cannot make a server folder under /tmp"
  chmod 0755 "$priv"
  echo "$priv" > "$dir/root.path"
fi
mkdir -p "$priv/lock"
for f in plugins firebird.msg plugins.conf UDF; do
  [[ -e "$sys/$f" ]] && ln -s "$sys/$f" "$priv/$f"
done
# The character sets (WIN1254) are not found through a linked intl module: copy it.
mkdir -p "$priv/intl"
cp "$sys/intl/libfbintl.so" "$sys/intl/fbintl.conf" "$priv/intl/" || unavailable "cannot copy the intl module"
{
  grep -v -E '^[[:space:]]*(SecurityDatabase|RemoteServicePort|RemoteBindAddress)[[:space:]]*=' "$sys/firebird.conf"
  echo "SecurityDatabase = $priv/security3.fdb"
  echo "RemoteServicePort = $port"
  echo "RemoteBindAddress = 127.0.0.1"
} > "$priv/firebird.conf"
: > "$priv/databases.conf"

# The security database and SYSDBA's password are ours, made through the embedded engine while no
# server holds them.
password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
if ! printf "CREATE DATABASE '%s';\nCREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
      "$priv/security3.fdb" "$password" |
    FIREBIRD="$priv" FIREBIRD_LOCK="$priv/lock" isql-fb -q -user SYSDBA > "$dir/setpw.log" 2>&1 ||
    grep -qi 'error\|statement failed' "$dir/setpw.log"; then
  unavailable "cannot make the server's security database: $(head -c 300 "$dir/setpw.log" | tr '\n"' '  ')"
fi
rm -rf "$priv/lock" && mkdir -p "$priv/lock"
chmod 0770 "$priv" "$priv/lock"

# A plain background process (no systemd here).
if [[ $as_firebird == 1 ]]; then
  chown -R firebird:firebird "$priv"
  runuser -u firebird -- env FIREBIRD="$priv" FIREBIRD_LOCK="$priv/lock" "$SERVER" -p "$port" > "$dir/firebird.log" 2>&1 &
else
  env FIREBIRD="$priv" FIREBIRD_LOCK="$priv/lock" "$SERVER" -p "$port" > "$dir/firebird.log" 2>&1 &
fi
echo $! > "$pidfile"
if [[ $as_firebird == 1 ]]; then
  # runuser stays the parent: remember the server's own pid for a clean stop.
  sleep 0.2
  child=$(pgrep -P "$(cat "$pidfile")" -x firebird || true)
  [[ -n "$child" ]] && echo "$child" > "$pidfile"
fi

for _ in $(seq 1 100); do
  if listening "$port"; then
    umask 077
    printf '[server]\navailable=true\nhost=127.0.0.1\nport=%s\nuser=SYSDBA\npassword=%s\n' "$port" "$password" > "$state"
    echo "Firebird server pid $(cat "$pidfile") listening on 127.0.0.1:$port"
    exit 0
  fi
  sleep 0.1
done
stop_server
unavailable "the server did not listen on 127.0.0.1:$port within 10 s: $(tail -c 300 "$dir/firebird.log" | tr '\n"' '  ')"
