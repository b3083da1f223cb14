#!/usr/bin/env bash
# Installs, builds and plays: a window where there is a display; where there is none, the
# headless bot plays instead (one line per level attempt), unless --headless asks for the
# plain headless run. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  case " $* " in
    *" --bot "* | *" --headless "*) ;;
    *) set -- --bot --headless "$@" ;;
  esac
fi
exec "$build/trevane" "$@"
