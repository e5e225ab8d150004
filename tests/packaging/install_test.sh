#!/usr/bin/env bash
# cmake --install into an empty prefix: exactly the files of installed_files.txt; icons of
# their sizes; a valid desktop entry that starts the station in its home folder; manual pages
# that groff reads without a warning and that name every option the programs' --help lists;
# and installed programs that work from there, keeping their files in the --home folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
diff <(cd "$prefix" && find . -type f -printf '%P\n' | sort) <(sort "$here/installed_files.txt") \
  || fail "the installed files differ from installed_files.txt (< installed, > expected)"

for icon in "$prefix"/share/icons/hicolor/*/apps/quelm.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file "$icon" | grep -q "PNG image data, ${size/x/ x }," || fail "$icon is not a $size PNG: $(file "$icon")"
done

desktop=$prefix/share/applications/quelm.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx 'Exec=quelm --home' "$desktop" || fail "the desktop entry does not start quelm --home"
grep -qx 'Icon=quelm' "$desktop" || fail "the desktop entry does not name the installed icon"

for program in quelm quelm-tool; do
  page=$prefix/share/man/man1/$program.1.gz
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $program.1: $warnings"
  text=$(zcat "$page" | sed 's/\\-/-/g')
  grep -q 'QUELM.INI.md' <<<"$text" || fail "$program.1 does not point to QUELM.INI.md"
  help=$("$prefix/bin/$program" --help)
  for option in $(grep -oE '(^|[][ |(])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" || fail "$program.1 does not describe $option (from $program --help)"
  done
done

"$prefix/bin/quelm-tool" --version | grep -qE '^quelm-tool [0-9]+\.[0-9]+' || fail "no version from quelm-tool"
mkdir "$work/start"
printf 'key Return\nkey F\nkey Return\nshot card.png\n' >"$work/keys.txt"
(cd "$work/start" && XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=dummy "$prefix/bin/quelm-tool" script ../keys.txt --home) \
  || fail "the installed quelm-tool script did not run"
[ -z "$(ls -A "$work/start")" ] || fail "the installed quelm-tool wrote into the folder it was started in"
[ -f "$work/data/quelm/mode_def.cfg" ] && [ -f "$work/data/quelm/card.png" ] \
  || fail "the installed quelm-tool kept no files in \$XDG_DATA_HOME/quelm"
echo "1 passed, 0 failed"
