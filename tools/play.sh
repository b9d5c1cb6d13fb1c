#!/usr/bin/env bash
# Sets up, builds and starts the game: served on loopback, with the address
# printed (open it in any modern browser).
#   --online       also run the stand-in Tidelink service (tidelink/) on loopback
#                  and build the pages against it; its data (accounts, saves, the
#                  outbox with confirmation codes) stays in .cache/tidelink/
#   --online-port N  the service's port (default 8717)
set -euo pipefail
cd "$(dirname "$0")/.."
online=false
online_port=8717
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --online) online=true ;;
    --online-port) online=true; online_port="$2"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done

tools/setup.sh
if $online; then
  data=.cache/tidelink
  mkdir -p "$data"
  python3 tidelink/serve.py --port "$online_port" --data "$data" >"$data/service.log" 2>&1 &
  service=$!
  trap 'kill "$service" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    grep -q listening "$data/service.log" 2>/dev/null && break
    kill -0 "$service" 2>/dev/null || { cat "$data/service.log" >&2; echo "play: the Tidelink stand-in did not start" >&2; exit 1; }
    sleep 0.1
  done
  head -1 "$data/service.log"
  echo "Mail from the service (confirmation and recovery codes) is written to $data/outbox/"
  export VITE_TIDELINK_API_BASE="http://127.0.0.1:$online_port"
  export VITE_TIDELINK_WEBSITE="http://localhost:$online_port"
fi
tools/build.sh wasm web
if $online; then
  node tools/serve.mjs "${args[@]}"
else
  exec node tools/serve.mjs "${args[@]}"
fi
