#!/usr/bin/env bash
# The whole test run on a fresh machine: install dependencies, configure, build, run every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
# Warnings fail the build here, so they cannot creep back in.
"$root/scripts/build.sh" -DTREVANE_WERROR=ON "$@"
jobs="$(nproc 2>/dev/null || echo 2)"
# Rendering tests want a GL context; give them a virtual display when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir "$build" --output-on-failure -j "$jobs"
else
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi
