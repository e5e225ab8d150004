#!/usr/bin/env bash
# The real station in a desktop window under Xvfb: it starts, shows its screen (a screenshot
# is taken), leaves on Alt-X answered Yes with exit code 0 and writes mode_def.cfg; started
# again, it leaves on SIGTERM through its exit path and stores a changed setting.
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
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER

cd "$work"
"$quelm" >"$work/station.log" 2>&1 &
station=$!
window=$(timeout 20 xdotool search --sync --name '^QUELM$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1.5
# First start: the callsign prompt takes a callsign.
xdotool type --delay 30 --window "$window" "dl0tst"
xdotool key --window "$window" Return
sleep 0.5
mkdir -p "$shots"
xwd -root -silent >"$shots/window.xwd"
[ "$(stat -c %s "$shots/window.xwd")" -gt 1000000 ]

xdotool key --window "$window" alt+x
sleep 1
xdotool key --window "$window" Return
for _ in $(seq 300); do kill -0 "$station" 2>/dev/null || break; sleep 0.1; done
kill -0 "$station" 2>/dev/null && { echo "quelm did not end on Alt-X"; exit 1; }
rc=0
wait "$station" || rc=$?
station=""
cat "$work/station.log"
[ "$rc" -eq 0 ] || { echo "quelm ended with $rc"; exit 1; }
[ -f mode_def.cfg ] || { echo "mode_def.cfg was not written"; exit 1; }
[ "$(dd if=mode_def.cfg bs=1 skip=853 count=6 2>/dev/null)" = "DL0TST" ] || { echo "callsign not stored"; exit 1; }

# Asked to end by the system: F9 changes the scope setting, SIGTERM ends the station through its
# exit path, which stores the change.
"$quelm" >"$work/station.log" 2>&1 &
station=$!
window=$(timeout 20 xdotool search --sync --name '^QUELM$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1.5
before=$(od -An -tx1 -j793 -N2 mode_def.cfg)
xdotool key --window "$window" F9
sleep 1
kill -TERM "$station"
for _ in $(seq 300); do kill -0 "$station" 2>/dev/null || break; sleep 0.1; done
kill -0 "$station" 2>/dev/null && { echo "quelm did not end on SIGTERM"; exit 1; }
rc=0
wait "$station" || rc=$?
station=""
[ "$rc" -eq 0 ] || { echo "quelm ended with $rc on SIGTERM"; exit 1; }
after=$(od -An -tx1 -j793 -N2 mode_def.cfg)
[ "$before" != "$after" ] || { echo "the scope setting was not stored on SIGTERM"; exit 1; }
echo "1 passed, 0 failed"
