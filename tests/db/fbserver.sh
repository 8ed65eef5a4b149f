#!/usr/bin/env bash
# Starts and stops a Firebird server for the server-mode db tests.
#   fbserver.sh start <state.ini>   sets SYSDBA's password, starts /usr/sbin/firebird as user firebird
#                                   on a free localhost port and writes host/port/password to state.ini
#   fbserver.sh stop  <state.ini>   stops that server by its pid
# As root the server runs as user firebird, otherwise as the calling user. When this machine cannot
# run one (no server package, port never listens) the state file says why, and the server-mode
# tests skip with that reason. Never fails the fixture itself.
set -u
cmd=${1:?start|stop}
state=${2:?state file}
dir=$(dirname "$state")
mkdir -p "$dir"
pidfile="$dir/firebird.pid"
SERVER=/usr/sbin/firebird

unavailable() {
  umask 077
  printf '[server]\navailable=false\nreason="%s"\n' "$1" > "$state"
  echo "server-mode tests will be skipped: $1"
  exit 0
}

stop_server() {
  [[ -f "$pidfile" ]] || return 0
  local pid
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
  [[ -f "$dir/root.path" ]] || return 0
  local outside
  outside=$(cat "$dir/root.path")
  [[ "$outside" == /tmp/velmora-fbserver.* ]] && rm -rf "$outside"
  rm -f "$dir/root.path"
}

case "$cmd" in
stop)
  stop_server
  remove_outside_root
  rm -f "$state"
  exit 0
  ;;
start) ;;
*) echo "usage: $0 start|stop <state.ini>" >&2; exit 2 ;;
esac

stop_server
remove_outside_root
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
