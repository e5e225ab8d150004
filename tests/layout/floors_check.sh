#!/usr/bin/env bash
# Includes run downward only: the platform knows no station folder, and the ground floor (modes/,
# core/), the engines (rx/, tx/) and the toolkit (gfx/) know none of the screens above them.
set -euo pipefail
src="$1"
status=0

check() {
  local folder="$1" forbidden="$2"
  local found
  found=$(grep -nE "#include \"($forbidden)/" "$src/$folder"/* || true)
  if [[ -n "$found" ]]; then
    echo "$folder/ includes from a floor above it:"
    echo "$found"
    status=1
  fi
}

stations="core|modes|rx|tx|gfx|store|files|reception|screen|tools|frame|app"
above="store|files|reception|screen|tools|frame|app"
check platform "$stations"
for folder in core modes rx tx gfx; do check "$folder" "$above"; done
check core "rx|tx|gfx"
check modes "rx|tx|gfx"
exit $status
