"""A sail unfurled: canvas sliding free of its ties, a few quickening flaps as it drops into
the wind, and the deep whump of it filling, over a breath of sea wind."""
import numpy as np

from lib.dsp import (ar_env, bandpass, exp_env, highpass, lowpass, pink, place, reverb, room_ir,
                     samples, silence, white)
from .grains import crackle

FLAPS = [(0.30, 0.35), (0.47, 0.45), (0.61, 0.55), (0.73, 0.6), (0.84, 0.7)]


def flap(rng, strength, length=0.08):
    n = samples(length * 3)
    body = bandpass(white(rng, length * 3), 90, 1400) * exp_env(n, length, attack_ms=3)
    whump = lowpass(white(rng, length * 3), 160, order=2) * exp_env(n, length * 1.4, attack_ms=6)
    return strength * (body / np.max(np.abs(body)) + 1.5 * whump / np.max(np.abs(whump)))


def render(rng):
    secs = 1.6
    n = samples(secs)
    out = silence(secs)
    slide = crackle(rng, lambda t: 140 if t < 0.35 else 10, 0.45, 400, 2500, t60=(0.003, 0.01))
    slide += 0.5 * bandpass(white(rng, 0.45), 300, 3000) * ar_env(samples(0.45), 0.08, 0.3)
    place(out, slide, 0.0, 0.35)
    for at, strength in FLAPS:
        place(out, flap(rng, strength), at + rng.uniform(-0.01, 0.01))
    place(out, flap(rng, 1.0, length=0.16), 0.97)
    snap = highpass(white(rng, 0.02), 1200) * exp_env(samples(0.02), 0.012, attack_ms=0.5)
    place(out, snap, 0.97, 0.5)
    wind = lowpass(pink(rng, secs), 700) * ar_env(n, 0.5, 0.8, hold=0.3)
    out += 0.08 * wind / np.max(np.abs(wind))
    return reverb(out, room_ir(rng, 0.6, brightness=3500), wet=0.12)
