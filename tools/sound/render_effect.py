"""Renders one synthesised effect to a finished 16-bit WAV: render_effect.py NAME OUT.wav"""
import importlib
import sys
import zlib

import numpy as np

from lib.finish import finish_effect, write_wav

# How long the last fade is, by sound: ringing tails want a long, gentle one.
FADE_OUT_MS = {"bell": 450, "thunder": 700, "cannon": 400, "fanfare": 400, "fire": 250, "smash": 200}


def main(name, out_path):
    # Seed from the name so each sound is the same on every run.
    rng = np.random.default_rng(zlib.crc32(name.encode()))
    module = importlib.import_module(f"effects.{name}")
    x = module.render(rng)
    write_wav(out_path, finish_effect(x, fade_out_ms=FADE_OUT_MS.get(name, 40)))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
