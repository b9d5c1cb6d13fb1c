#!/usr/bin/env bash
# Remakes every painted picture and icon from the scripts beside this file.
# The drawings are seeded, so a rerun gives the same pictures.
# Usage: tools/art/generate.sh [goods|ships|buildings|town|market|harbour|icons ...]
set -euo pipefail
cd "$(dirname "$0")"
py=/usr/bin/python3
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(goods ships buildings town market harbour icons)
for part in "${parts[@]}"; do
  echo "art: $part"
  nice -n 10 "$py" "$part.py"
done
