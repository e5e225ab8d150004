#!/usr/bin/env bash
# The real station in a desktop window under Xvfb: it starts, shows its screen (a screenshot
# is taken), leaves on Alt-X answered Yes with exit code 0 and writes mode_def.cfg and a
# QUELM.INI; started again, it leaves on SIGTERM through its exit path and stores a changed
# setting. Every wait is generous and most poll for what they wait for, so a loaded machine
# only makes the test slower.
set -euo pipefail
quelm=$1
shots=$2

work=$(mktemp -d)
cleanup() {
  [ -n "${station:-}" ] && kill "$station" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER

# The station's window once it is mapped (keys sent to a window not yet shown are lost), with
# the keyboard focus on it.
stationWindow() {
  local id
  id=$(timeout 60 xdotool search --sync --onlyvisible --name '^QUELM$' | head -1)
  [ -n "$id" ] || { echo "the station window did not appear" >&2; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  echo "$id"
}

# Waits until the station has ended (a minute at most) and gives its exit code.
stationEnds() {
  for _ in $(seq 600); do kill -0 "$station" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$station" 2>/dev/null && { echo "quelm did not end on $1"; exit 1; }
  rc=0
  wait "$station" || rc=$?
  station=""
  [ "$rc" -eq 0 ] || { echo "quelm ended with $rc on $1"; exit 1; }
}

cd "$work"
"$quelm" >"$work/station.log" 2>&1 &
station=$!
window=$(stationWindow)
sleep 2
# First start: the callsign prompt takes a callsign.
xdotool type --delay 30 --window "$window" "dl0tst"
xdotool key --window "$window" Return
sleep 0.5
mkdir -p "$shots"
xwd -root -silent >"$shots/window.xwd"
[ "$(stat -c %s "$shots/window.xwd")" -gt 1000000 ]

xdotool key --window "$window" alt+x
sleep 2
# Yes ends the station at once: its window may be gone before the key is let go.
xdotool key --window "$window" Return 2>/dev/null || true
stationEnds Alt-X
cat "$work/station.log"
[ -f mode_def.cfg ] || { echo "mode_def.cfg was not written"; exit 1; }
grep -q '^audio_output = playback$' QUELM.INI || { echo "the first start wrote no QUELM.INI"; exit 1; }
[ "$(dd if=mode_def.cfg bs=1 skip=853 count=6 2>/dev/null)" = "DL0TST" ] || { echo "callsign not stored"; exit 1; }

# Asked to end by the system: F9 changes the scope setting, SIGTERM ends the station through its
# exit path, which stores the change.
"$quelm" >"$work/station.log" 2>&1 &
station=$!
window=$(stationWindow)
sleep 2
before=$(od -An -tx1 -j793 -N2 mode_def.cfg)
xdotool key --window "$window" F9
sleep 3
kill -TERM "$station"
stationEnds SIGTERM
after=$(od -An -tx1 -j793 -N2 mode_def.cfg)
[ "$before" != "$after" ] || { echo "the scope setting was not stored on SIGTERM"; exit 1; }
echo "1 passed, 0 failed"
