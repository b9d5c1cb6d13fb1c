"""Timber smashing in a wreck: a heavy impact, the sharp cracks of planks splitting, a spray of
splinters, then broken pieces clattering down."""
import numpy as np

from lib.dsp import (RATE, bandpass, exp_env, lowpass, place, reverb, room_ir, samples, silence,
                     soft_clip, white)
from .grains import crackle
from .wood import knock


def impact(rng):
    n = samples(0.5)
    t = np.arange(n) / RATE
    freq = 45 + 60 * np.exp(-t / 0.05)
    sub = np.sin(2 * np.pi * np.cumsum(freq) / RATE) * exp_env(n, 0.35, attack_ms=1)
    beam = knock(rng, [85, 150, 240, 380, 560], [0.25, 0.2, 0.16, 0.12, 0.08], [1, 0.9, 0.7, 0.5, 0.3],
                 secs=0.5, hardness_ms=1.5, noise=0.4)
    return sub + beam


def crack(rng):
    f = rng.uniform(600, 1400)
    freqs = f * np.array([1, 1.6, 2.3, 3.4, 4.6])
    return knock(rng, freqs, [0.05, 0.04, 0.03, 0.02, 0.015], [1, 0.8, 0.6, 0.4, 0.3],
                 secs=0.15, hardness_ms=0.08, noise=0.6, jitter=0.05)


def debris(rng, size):
    f = rng.uniform(500, 1300) / size
    freqs = f * np.array([1, 1.7, 2.6, 3.9])
    return knock(rng, freqs, [0.06, 0.05, 0.03, 0.02], [1, 0.7, 0.5, 0.3], secs=0.15, hardness_ms=0.3)


def render(rng):
    secs = 2.0
    out = silence(secs)
    place(out, impact(rng), 0.0, 1.0)
    for at in np.sort(rng.uniform(0.0, 0.28, 7)):
        place(out, crack(rng), at, rng.uniform(0.4, 0.9))
    crunch = bandpass(white(rng, 0.45), 250, 3000) * exp_env(samples(0.45), 0.35, attack_ms=2)
    crunch *= np.repeat(rng.uniform(0.2, 1.0, samples(0.45) // 200 + 1), 200)[: samples(0.45)]
    place(out, lowpass(crunch, 2500), 0.01, 0.35)
    splinters = crackle(rng, lambda t: 500 * np.exp(-t / 0.25), 1.0, 1800, 7000, t60=(0.001, 0.004))
    place(out, splinters, 0.02, 0.25)
    t = 0.25
    while t < 1.5:
        place(out, debris(rng, rng.uniform(0.6, 1.6)), t, rng.uniform(0.1, 0.35) * np.exp(-(t - 0.25) / 0.8))
        t += rng.exponential(0.09)
    x = soft_clip(out / np.max(np.abs(out)) * 1.5, 1.0)
    return reverb(x, room_ir(rng, 0.9, brightness=3000, predelay_ms=12), wet=0.2)
