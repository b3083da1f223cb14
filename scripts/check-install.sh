#!/usr/bin/env bash
# Proves that `cmake --install` gives a game that runs from any folder: installs the build into a
# temporary prefix, runs `trevane --headless --frames 5` from another temporary folder with no
# TREVANE_* folder variables set, and fails on any line about a missing or unreadable file. It
# also fails when the installed program names the source or the build folder.
#
# Usage: scripts/check-install.sh [build folder]   (default: build/ of the checkout)
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
status=0
output=$(env -u TREVANE_ASSETS_DIR -u TREVANE_SOUNDS_DIR -u TREVANE_FONTS_DIR TREVANE_DATA_DIR="$work/data" \
             "$work/prefix/bin/trevane" --headless --frames 5 2>&1) || status=$?
if (( status != 0 )); then
    echo "installed game exited with $status:" >&2
    echo "$output" >&2
    exit 1
fi
if grep -iE 'not found|could not|cannot|not loaded' <<<"$output" >&2; then
    echo "installed game reported missing files (above)" >&2
    exit 1
fi
# Only a build with TREVANE_BUILD_TREE_PATHS may name this machine's folders.
if ! grep -q '^TREVANE_BUILD_TREE_PATHS:BOOL=ON' "$build/CMakeCache.txt" &&
   grep -aF -e "$top" -e "$build" "$work/prefix/bin/trevane" >/dev/null; then
    echo "installed game names a folder of the build machine:" >&2
    strings "$work/prefix/bin/trevane" | grep -F -e "$top" -e "$build" >&2
    exit 1
fi
echo "install ok: $(cd "$work/prefix" && find . -type f | wc -l) files; the game ran 5 frames from another folder"
