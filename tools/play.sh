#!/usr/bin/env bash
# Sets up, builds and starts the game: the game's own window where there is a
# display, otherwise the same game served on loopback with its address printed
# (open it in any modern browser).
#   tools/play.sh [--port N] [--online [--online-port N]]
#   --port N         the port for serving; default 5170, or a free one
#   --online         also run the stand-in Tidelink game service (tidelink/) on
#                    loopback and build the game against it; its accounts, saves
#                    and outbox (the mailed codes) stay in .cache/tidelink/
#   --online-port N  the service's port (default 8717)
set -euo pipefail
cd "$(dirname "$0")/.."
port=5170
online=false
online_port=8717
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --online) online=true; shift ;;
    --online-port) online=true; online_port="${2:?--online-port needs a number}"; shift 2 ;;
    *) echo "play: unknown option '$1' (use --port N, --online, --online-port N)" >&2; exit 2 ;;
  esac
done
tools/setup.sh
if $online; then
  data=.cache/tidelink
  # Accounts, sessions and the mailed codes are for this user only, whatever the umask.
  mkdir -p "$data"
  chmod 700 "$data"
  [ ! -e "$data/service.log" ] || chmod 600 "$data/service.log"
  (umask 077 && exec python3 tidelink/serve.py --port "$online_port" --data "$data" >"$data/service.log" 2>&1) &
  service=$!
  trap 'kill "$service" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    grep -q listening "$data/service.log" 2>/dev/null && break
    if ! kill -0 "$service" 2>/dev/null; then
      cat "$data/service.log" >&2
      echo "play: the Tidelink stand-in did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  head -1 "$data/service.log"
  echo "play: mail from the service (confirmation and recovery codes) is written to $data/outbox/"
  export VITE_TIDELINK_API_BASE="http://127.0.0.1:$online_port"
  export VITE_TIDELINK_WEBSITE="http://localhost:$online_port"
fi
tools/build.sh wasm web shell
# Not exec'd with the service running, so that leaving the game also stops it.
run() { if $online; then "$@"; else exec "$@"; fi; }
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  run build/shell/quaymark
else
  echo "play: no display here; serving the game for a browser instead"
  run build/shell/quaymark --serve "$port"
fi
