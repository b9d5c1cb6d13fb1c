#!/usr/bin/env bash
# Sets up, builds and starts the game: served on loopback, with the address
# printed (open it in any modern browser).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh wasm web
exec node tools/serve.mjs "$@"
