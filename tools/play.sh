#!/usr/bin/env bash
# Sets up, builds and starts the game: the game's own window where there is a
# display, otherwise the same game served on loopback with its address printed
# (open it in any modern browser).
#   tools/play.sh [--port N]   (the port is for serving; default 5170, or a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
port=5170
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    *) echo "play: unknown option '$1' (use --port N)" >&2; exit 2 ;;
  esac
done
tools/setup.sh
tools/build.sh wasm web shell
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/shell/quaymark
fi
echo "play: no display here; serving the game for a browser instead"
exec build/shell/quaymark --serve "$port"
