#!/usr/bin/env bash
# Regenerates the known world from assets/world/model.json: the lane table the
# engine compiles in, the lane and coast data, the two map pictures, and the
# water mask read back from the painted chart.  Takes a couple of minutes.
set -euo pipefail
cd "$(dirname "$0")"
PY=/usr/bin/python3
nice -n 10 "$PY" lanes.py
nice -n 10 "$PY" paint_world.py world worldmap
nice -n 10 "$PY" watermask.py
