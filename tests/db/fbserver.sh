#!/usr/bin/env bash
# Starts and stops a Firebird server for the server-mode db tests.
#   fbserver.sh start <state.ini>   sets SYSDBA's password, starts /usr/sbin/firebird as user firebird
#                                   on a free localhost port and writes host/port/password to state.ini
#   fbserver.sh stop  <state.ini>   stops that server by its pid
# When this machine cannot run one (no server package, not root, port never listens) the state file
# says why, and the server-mode tests skip with that reason. Never fails the fixture itself.
set -u
cmd=${1:?start|stop}
state=${2:?state file}
dir=$(dirname "$state")
mkdir -p "$dir"
pidfile="$dir/firebird.pid"
SERVER=/usr/sbin/firebird
SECDB=/var/lib/firebird/3.0/system/security3.fdb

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

case "$cmd" in
stop)
  stop_server
  rm -f "$state"
  exit 0
  ;;
start) ;;
*) echo "usage: $0 start|stop <state.ini>" >&2; exit 2 ;;
esac

stop_server
[[ -x "$SERVER" ]] || unavailable "firebird3.0-server is not installed (scripts/deps.sh --server installs it)"
[[ $(id -u) -eq 0 ]] || unavailable "starting the server as user firebird needs root"
id firebird >/dev/null 2>&1 || unavailable "there is no user firebird"
command -v isql-fb >/dev/null || unavailable "isql-fb (firebird3.0-utils) is missing"
[[ -f "$SECDB" ]] || unavailable "no security database $SECDB"
if command -v ss >/dev/null && ss -ltn | grep -q ':3050 '; then
  inuse=1
else
  inuse=0
fi

# A free port: ask the kernel, then check nothing listens there.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()' 2>/dev/null)
[[ -n "$port" ]] || port=3050
if [[ "$port" == 3050 && $inuse == 1 ]]; then
  unavailable "port 3050 is taken by another server"
fi

# The password is ours, set through the embedded engine while no server holds security3.fdb.
password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
lock=$(mktemp -d /tmp/velmora-fbsec-XXXXXX)
if ! printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$password" |
    FIREBIRD_LOCK="$lock" isql-fb -q -user SYSDBA "$SECDB" > "$dir/setpw.log" 2>&1; then
  rm -rf "$lock"
  unavailable "cannot set SYSDBA's password in $SECDB (is another server running?): $(head -c 300 "$dir/setpw.log" | tr '\n"' '  ')"
fi
rm -rf "$lock"
if grep -qi 'error\|statement failed' "$dir/setpw.log"; then
  unavailable "cannot set SYSDBA's password: $(head -c 300 "$dir/setpw.log" | tr '\n"' '  ')"
fi

# The server's own lock folder, owned by it.
mkdir -p /tmp/firebird && chown firebird:firebird /tmp/firebird && chmod 0770 /tmp/firebird

# A plain background process (no systemd here); -p picks the port.
runuser -u firebird -- "$SERVER" -p "$port" > "$dir/firebird.log" 2>&1 &
echo $! > "$pidfile"
# runuser stays the parent: remember the server's own pid for a clean stop.
sleep 0.2
child=$(pgrep -P "$(cat "$pidfile")" -x firebird || true)
[[ -n "$child" ]] && echo "$child" > "$pidfile"

for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    umask 077
    printf '[server]\navailable=true\nhost=127.0.0.1\nport=%s\nuser=SYSDBA\npassword=%s\n' "$port" "$password" > "$state"
    echo "Firebird server pid $(cat "$pidfile") listening on 127.0.0.1:$port"
    exit 0
  fi
  sleep 0.1
done
stop_server
unavailable "the server did not listen on 127.0.0.1:$port within 10 s: $(tail -c 300 "$dir/firebird.log" | tr '\n"' '  ')"
