#!/usr/bin/env bash
# The Debian package built by cpack: it holds the files of installed_files.txt under /usr,
# depends on the runtime libraries the programs link and on no -dev package, and apt finds
# every one of its dependencies (a simulated install: nothing is installed on this machine).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/quelm_*.deb)

dpkg-deb --info "$deb" >"$work/info"
grep -qx ' Package: quelm' "$work/info" || fail "the package is not named quelm"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsndfile1 libtiff6 libexif12 libwebp7 libv4l-0; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
! grep -q -- '-dev' <<<"$depends" || fail "the package depends on a -dev package: $depends"

diff <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort) \
  <(sort "$here/installed_files.txt") || fail "the package's files differ from installed_files.txt (< package, > expected)"

apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get cannot install the package"; }
grep -q '^Inst quelm ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt-get would not install quelm"; }
echo "1 passed, 0 failed"
