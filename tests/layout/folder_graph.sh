#!/usr/bin/env bash
# Prints the include graph between the folders of a source tree, one edge a line
# ("from to count"), and any cycle in it (through tsort). Usage: folder_graph.sh SRC
set -euo pipefail
src="$1"
edges=$(cd "$src" && grep -oE '^#include "[a-z_0-9]+/' */* |
  sed -E 's#^([a-z_0-9]+)/[^:]*:\#include "([a-z_0-9]+)/$#\1 \2#' |
  awk '$1 != $2' | sort | uniq -c | awk '{print $2, $3, $1}')
echo "$edges"
if ! cycles=$(echo "$edges" | awk '{print $1, $2}' | tsort 2>&1 >/dev/null) || [[ -n "$cycles" ]]; then
  echo "the folder graph has a cycle:"
  echo "$cycles"
  exit 1
fi
