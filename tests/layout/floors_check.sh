#!/usr/bin/env bash
# Includes between the folders of src/ run downward only, floor by floor: a folder includes its
# own headers and those of the floors below it, never a folder of its own floor or above. So the
# folder include graph has no cycle, and the top of the station (frame/) is included by app/
# alone. The receiver's engine names no toolkit header either: the screen's pixel format reaches
# it at start-up. Usage: floors_check.sh SRC
set -euo pipefail
src="$1"
here="$(dirname "$0")"

# Bottom floor first: the README's layout table shows the same floors.
floors=(
  "platform"
  "modes pixels"
  "core"
  "gfx"
  "rx tx"
  "controls"
  "store"
  "reception"
  "files"
  "station"
  "screen tools loadsave"
  "frame"
  "app"
)
declare -A floorOf
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do floorOf[$folder]=$((i + 1)); done
done

status=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [[ -z "${floorOf[$folder]:-}" ]]; then
    echo "$folder/ stands on no floor: give it one in tests/layout/floors_check.sh and the README"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    [[ "$text" =~ ^\#include\ \"([a-z_0-9]+)/ ]]
    target="${BASH_REMATCH[1]}"
    [[ "$target" == "$folder" ]] && continue
    where="${file#"$src"/}:$line: $text"
    if [[ -z "${floorOf[$target]:-}" ]]; then
      echo "$where: $target/ stands on no floor"
      status=1
    elif ((floorOf[$target] >= floorOf[$folder])); then
      echo "$where: $folder/ (floor ${floorOf[$folder]}) includes from floor ${floorOf[$target]}"
      status=1
    elif [[ "$folder" == rx && "$target" == gfx ]]; then
      echo "$where: the receiver names a toolkit header"
      status=1
    fi
  done < <(grep -HnE '^#include "[a-z_0-9]+/' "$dir"* || true)
done

if ! graph=$("$here/folder_graph.sh" "$src"); then
  sed -n '/cycle/,$p' <<<"$graph"
  status=1
fi
exit $status
