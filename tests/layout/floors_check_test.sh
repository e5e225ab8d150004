#!/usr/bin/env bash
# The floors check passes on the tree as it is and fails on an include planted against the
# order in a copy of it, and says where. Usage: floors_check_test.sh SRC
set -euo pipefail
src="$1"
check="$(dirname "$0")/floors_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$src" >/dev/null || { echo "the tree itself fails the floors check"; exit 1; }

failures=0
# planted file | planted include | expected: pass or fail
while IFS='|' read -r file include expected; do
  rm -rf "$work/src"
  cp -r "$src" "$work/src"
  printf '#include "%s"\n' "$include" >>"$work/src/$file"
  if output=$("$check" "$work/src" 2>&1); then result=pass; else result=fail; fi
  if [[ "$result" != "$expected" ]]; then
    echo "$file including $include: the check gave $result, expected $expected"
    echo "$output"
    failures=1
  elif [[ "$expected" == fail && "$output" != *"$file"* ]]; then
    echo "$file including $include: the failure does not name the file:"
    echo "$output"
    failures=1
  fi
done <<'CASES'
store/gallery.cpp|frame/startup.h|fail
station/exit_path.cpp|screen/mode_selection.h|fail
screen/window_copy.cpp|tools/fill_screen.h|fail
core/xms.cpp|modes/mode_table.h|pass
modes/mode_table.cpp|core/station_config.h|fail
rx/line_ring.cpp|gfx/draw.h|fail
gfx/draw.cpp|rx/line_ring.h|fail
platform/idle.cpp|core/xms.h|fail
app/quelm.cpp|frame/main_loop.h|pass
loadsave/browser.cpp|station/station_keys.h|pass
CASES

# A new folder must be given a floor.
rm -rf "$work/src" && cp -r "$src" "$work/src" && mkdir "$work/src/extra" && touch "$work/src/extra/a.h"
if "$check" "$work/src" >/dev/null 2>&1; then
  echo "a folder on no floor passed"
  failures=1
fi
exit $failures
