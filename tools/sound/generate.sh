#!/usr/bin/env bash
# Remakes every game sound in assets/public/assets/audio: the effects (synthesised, or for the
# fanfare rendered from a score), the looping tavern music, and checks and figures for them.
# Needs the Debian packages in tools/deps/apt/sound.txt (tools/setup.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/public/assets/audio"
py=/usr/bin/python3
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
mkdir -p "$out"

effects=(coin purse bell sail creak tap thunder cannon hammer fanfare smash fire parchment)
for name in "${effects[@]}"; do
  echo "sound: $name"
  (cd "$here" && nice -n 10 "$py" render_effect.py "$name" "$build/$name.wav")
  # Effects: mono, constant 96 kbit/s.
  nice -n 10 lame --quiet --noreplaygain -q 2 --cbr -b 96 -m m "$build/$name.wav" "$out/$name.mp3"
done

echo "sound: tavern (music loop)"
(cd "$here" && nice -n 10 "$py" -m music.render_tavern "$build/tavern.wav")
# Music: joint stereo, constant 128 kbit/s, encoded with its loop wrapped around the ends so the
# frames at the loop point code continuous music; the gapless header trims exactly the loop.
(cd "$here" && nice -n 10 "$py" encode_loop.py "$build/tavern.wav" "$out/tavern.mp3" 128)
(cd "$here" && "$py" check_loop.py "$build/tavern.wav" "$out/tavern.mp3")

(cd "$here" && "$py" measure.py "$out")
