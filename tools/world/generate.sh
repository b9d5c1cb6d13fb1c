#!/usr/bin/env bash
# Regenerates the known world from assets/world/model.json: the lane table the
# engine compiles in, the lane and coast data for tests, and the two map pictures.
set -euo pipefail
cd "$(dirname "$0")"
PY=/usr/bin/python3
nice -n 10 "$PY" lanes.py
