#!/usr/bin/env bash
# Starts the real velmora on a real X server (Xvfb with the openbox window manager) in a fresh copy of the
# program folder and drives it from outside with X input (xdotool), as a user on a Turkish desktop would:
# first start, database creation, a combo's drop-down, login as Admin, the main window, an account card, a
# message box, a save, and the backup on exit. At each step the screen is read back from the X server
# (`import -window root`) and the step fails when its window did not appear, stands partly off the screen,
# or shows nothing (next to no distinct colours inside its geometry).
#   velmora_x11.sh <program folder (build/dist)> <folder for the screenshots>
set -uo pipefail

DIST=$(cd "$1" && pwd)
SHOTS=$2
SCREEN_W=1600
SCREEN_H=1000
WORK=""

fail() {
  echo "FAIL: $*" >&2
  [[ -n "${DISPLAY:-}" ]] && import -window root "$SHOTS/99-failure.png" 2>/dev/null
  echo "screenshots: $SHOTS" >&2
  [[ -n "$WORK" && -f "$WORK/velmora.log" ]] && { echo "--- velmora output" >&2; cat "$WORK/velmora.log" >&2; }
  exit 1
}

for tool in Xvfb openbox setxkbmap xdotool xwininfo import identify isql-fb; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
locale -a 2>/dev/null | grep -qix 'tr_TR.utf8' \
  || { echo "FAIL: the tr_TR.UTF-8 locale is not generated (scripts/deps.sh generates it)" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-x11.XXXXXX")
rm -rf "$SHOTS" && mkdir -p "$SHOTS"
PIDS=()
cleanup() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null
    wait "${PIDS[i]}" 2>/dev/null
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

# A fresh program folder and a home of its own (no settings, no desktop folders yet).
cp -a "$DIST" "$WORK/prog"
rm -rf "$WORK/prog/DATALAR" && mkdir "$WORK/prog/DATALAR"
rm -f "$WORK/prog/DataBaseAyar.ini"
mkdir -p "$WORK/home" "$WORK/run" && chmod 700 "$WORK/run"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY SESSION_MANAGER

# An X server on the first free display; it writes the display's number on fd 3 once it accepts clients.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
[[ -s "$WORK/display" ]] || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -1 "$WORK/display")"
setxkbmap -layout tr || fail "the Turkish keyboard layout could not be set"
openbox >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
# The window manager manages the screen before the program's first window is mapped.
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
  || { cat "$WORK/openbox.log" >&2; fail "the window manager did not start"; }
sleep 0.5

# ---------------------------------------------------------------- helpers
STEP=0

# The first shown window whose title matches, waited for up to $2 seconds.
wait_window() {
  local pattern=$1 timeout=${2:-15} id
  for _ in $(seq $((timeout * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local pattern=$1 timeout=${2:-15}
  for _ in $(seq $((timeout * 10))); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The shown windows of some size (no menus' or boxes' inner windows), one id a line, sorted.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    read -r _ _ w h < <(geometry "$id")
    ((w >= 200 && h >= 40)) && echo "$id"
  done | sort
}

wait_gone_id() {
  for _ in $(seq $((${2:-5} * 10))); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.1
  done
  return 1
}

# "x y w h" of a window's inside on the root, as the X server has it.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Clicks at a point given from the window's left or right (negative) and top or bottom (negative) edge.
click_in() {
  local id=$1 dx=$2 dy=$3 x y w h
  read -r x y w h < <(geometry "$id")
  ((dx < 0)) && dx=$((w + dx))
  ((dy < 0)) && dy=$((h + dy))
  xdotool mousemove --sync $((x + dx)) $((y + dy)) click 1
}

keys_to() {
  local id=$1; shift
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool key --delay 80 "$@"
}

# Whether the window stands whole on the screen and shows something in the grabbed screen: a window that
# shows nothing has one or two colours; the plainest of ours, a one-line message box, has hundreds.
# Prints what is wrong.
window_fault() {
  local file=$1 id=$2 x y w h colours
  read -r x y w h < <(geometry "$id")
  [[ -n "$h" ]] || { echo "window $id vanished"; return; }
  if ((x < 0 || y < 0 || x + w > SCREEN_W || y + h > SCREEN_H)); then
    echo "\"$(xdotool getwindowname "$id")\" stands off the screen (${w}x${h} at $x,$y)"
    return
  fi
  colours=$(identify -format '%k' "$file[${w}x${h}+${x}+${y}]")
  [[ "$colours" =~ ^[0-9]+$ ]] || { echo "the colours of $file could not be counted"; return; }
  ((colours >= 16)) || echo "\"$(xdotool getwindowname "$id")\" is blank on the screen ($colours colours in ${w}x${h} at $x,$y)"
}

# Grabs the screen from the X server and checks each window named. A window just mapped may not be painted
# yet on a busy machine: the screen is grabbed again a few times before a blank window fails the step.
shot() {
  local name=$1; shift
  STEP=$((STEP + 1))
  local file id fault
  file=$(printf '%s/%02d-%s.png' "$SHOTS" "$STEP" "$name")
  for try in 1 2 3 4 5; do
    sleep 0.4
    import -window root "$file" || fail "$name: the screen could not be read from the X server"
    fault=""
    for id in "$@"; do
      fault=$(window_fault "$file" "$id")
      [[ -n "$fault" ]] && break
    done
    [[ -z "$fault" ]] && return 0
  done
  fail "$name: $fault"
}

# The title the window manager shows is the window's own caption, nothing added.
title_is() {
  local got
  got=$(xdotool getwindowname "$1")
  [[ "$got" == "$2" ]] || fail "the window \"$2\" is titled \"$got\""
}

# The override-redirect window (a popup) shown last, if any.
popup_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && echo "$id"
  done | tail -1
}

# A Turkish desktop names its desktop folder in user-dirs.dirs; a new user's folder may not be there yet.
mkdir -p "$HOME/.config"
printf 'XDG_DESKTOP_DIR="$HOME/Masaüstü"\n' >"$HOME/.config/user-dirs.dirs"

# ---------------------------------------------------------------- the program, as a user starts it
(
  cd "$WORK/prog" || exit 1
  export LANG=tr_TR.UTF-8 LANGUAGE=tr
  unset LC_ALL LC_CTYPE
  # In the sanitizer build: libxkbcommon-x11 (Debian 12) hands strndup an atom name without its end, which
  # the strndup check reads past while the xcb platform starts; that library's reading is not checked.
  # Blocks that the X11 platform's libdbus and a graphics module unloaded before the exit keep to the end
  # cannot be told apart from ours here (the module has no name left): this run does not check for leaks;
  # every other test checks ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0:detect_leaks=0"
  exec ./velmora
) >"$WORK/velmora.log" 2>&1 &
VELMORA=$!
PIDS+=($VELMORA)

# First start: the login with the first-start settings over it.
LOGIN=$(wait_window 'KULLANICI GİRİŞ EKRANI' 30) || fail "first start: the login did not appear"
AYAR=$(wait_window 'BAŞLANGIÇ AYARLARI' 15) || fail "first start: the start-up settings did not appear"
shot ilk-acilis "$AYAR" "$LOGIN"
title_is "$LOGIN" 'TEVRAN YAZILIM - Velmora - KULLANICI GİRİŞ EKRANI'
title_is "$AYAR" 'BAŞLANGIÇ AYARLARI'

# "Veri Tabanını Oluştur" (bottom right): the company database from the template.
click_in "$AYAR" -78 -23
wait_gone 'BAŞLANGIÇ AYARLARI' 60 || fail "database creation: the settings window stayed (a message?)"
[[ -f "$WORK/prog/DATALAR/CARIDATA2026.FDB" ]] || fail "database creation: DATALAR/CARIDATA2026.FDB was not made"
shot veritabani-olustu "$LOGIN"

# The user box's drop-down lists the users of the new database.
POPUP=""
for _click in 1 2; do # a click while the box is still being filled may be taken as a close: a user clicks again
  click_in "$LOGIN" 596 91
  for _ in $(seq 30); do POPUP=$(popup_window); [[ -n "$POPUP" ]] && break 2; sleep 0.1; done
done
[[ -n "$POPUP" ]] || fail "combo: the user box's drop-down did not open"
shot kullanici-listesi "$POPUP" "$LOGIN"
click_in "$POPUP" 30 8 # its one row, Admin
for _ in $(seq 30); do xwininfo -id "$POPUP" 2>/dev/null | grep -q 'IsViewable' || break; sleep 0.1; done
xwininfo -id "$POPUP" 2>/dev/null | grep -q 'IsViewable' && fail "combo: the drop-down stayed open after the pick"

# "Programa Giriş" with Admin's empty password.
click_in "$LOGIN" 472 166
ANA=$(wait_window '^TEVRAN YAZILIM \[' 60) || fail "login: the main window did not appear"
wait_gone 'KULLANICI GİRİŞ EKRANI' 10 || fail "login: the login window stayed"
shot ana-pencere "$ANA"
title_is "$ANA" 'TEVRAN YAZILIM [Velmora]'

# The account list (F10), then a new account card from it (Ctrl+Y).
keys_to "$ANA" F10
sleep 1
keys_to "$ANA" ctrl+y
KART=$(wait_window 'CARİ KAYIT TANIMLAMA' 15) || fail "entry window: the account card did not appear"
shot cari-kart "$KART" "$ANA"
title_is "$KART" 'CARİ KAYIT TANIMLAMA'

# Saving without a name: the message box says what is missing.
keys_to "$KART" F2
MESAJ=$(wait_window 'Eksik Bilgi Girişi' 10) || fail "message box: saving a card without a name showed nothing"
shot mesaj-kutusu "$MESAJ"
keys_to "$MESAJ" Return
wait_gone 'Eksik Bilgi Girişi' 5 || fail "message box: Enter did not close it"

# The name (typed on the Turkish keyboard layout), then F2: the card is saved and gets its code.
xdotool windowactivate --sync "$KART"
click_in "$KART" 260 78
sleep 0.3
xdotool type --delay 60 'Özgür Ticaret'
keys_to "$KART" F2
sleep 1.5
shot kaydedildi "$KART" "$ANA"
keys_to "$KART" Escape
wait_gone 'CARİ KAYIT TANIMLAMA' 10 || fail "entry window: Esc did not close the saved card"

# "Excel" (Ctrl+E) of the account list: the workbook lands in the desktop folder the desktop names, made
# for it, and the note that says so comes up.
before=$(shown_windows)
keys_to "$ANA" ctrl+e
NOT=""
for _ in $(seq 50); do
  NOT=$(comm -13 <(echo "$before") <(shown_windows) | head -1)
  [[ -n "$NOT" ]] && break
  sleep 0.05
done
[[ -n "$NOT" ]] || fail "Excel: no note came up"
# The note closes itself after a second: grabbed at once and again while it stands; it fails the step when
# every grab that still had it showed it blank or off the screen.
STEP=$((STEP + 1))
NOTSHOT=$(printf '%s/%02d-excel-notu.png' "$SHOTS" "$STEP")
seen=0 fault=""
for _ in 1 2 3 4 5 6; do
  sleep 0.1
  import -window root "$NOTSHOT"
  xwininfo -id "$NOT" 2>/dev/null | grep -q IsViewable || break
  seen=1
  fault=$(window_fault "$NOTSHOT" "$NOT")
  [[ -z "$fault" ]] && break
done
((seen == 0)) || [[ -z "$fault" ]] || fail "Excel note: $fault"
wait_gone_id "$NOT" 5 || fail "Excel: the note did not close itself"
[[ -f "$HOME/Masaüstü/Cari Liste.xlsx" ]] || fail "Excel: no workbook in $HOME/Masaüstü"

# Leaving through the window manager's close: the backup window, "Yedekle ve Kapat" (bottom left).
keys_to "$ANA" alt+F4
YEDEK=$(wait_window 'DATALARI YEDEKLEME' 15) || fail "exit: the backup window did not appear"
shot yedekleme "$YEDEK"
click_in "$YEDEK" 105 -23
ZIP=$(wait_window 'Uyarı Mesajı' 60) || fail "exit backup: no word of the zip"
shot zip-yedegi "$ZIP"
keys_to "$ZIP" Return
BITTI=$(wait_window 'Data Yedekleme' 30) || fail "exit backup: no word of the end of the backup"
shot yedek-tamam "$BITTI"
keys_to "$BITTI" Return
for _ in $(seq 600); do kill -0 "$VELMORA" 2>/dev/null || break; sleep 0.1; done
kill -0 "$VELMORA" 2>/dev/null && fail "exit: the program is still running after the backup"
wait "$VELMORA"
rc=$?
((rc == 0)) || fail "exit: the program ended with status $rc"

ls "$HOME"/TV_Yedek/CARIDATA2026_*.fbk >/dev/null 2>&1 || fail "exit backup: no .fbk in $HOME/TV_Yedek"
ls "$HOME"/TV_Yedek/zipliYedek/*.zip >/dev/null 2>&1 || fail "exit backup: no zip in $HOME/TV_Yedek/zipliYedek"

# The saved card is in the database, as the user typed it (upper case the Turkish way).
saved=$(printf "set heading off;\nselect UNVANSIRKET from TBLCARIKAYIT;\n" |
  LC_ALL=C.UTF-8 isql-fb -q -ch UTF8 "$WORK/prog/DATALAR/CARIDATA2026.FDB" 2>&1 | sed '/^\s*$/d;s/\s*$//')
[[ "$saved" == "ÖZGÜR TİCARET" ]] || fail "save: the database holds [$saved], not the typed account"
echo "ok: $STEP screens checked, screenshots in $SHOTS"
