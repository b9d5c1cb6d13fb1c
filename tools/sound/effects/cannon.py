"""A ship's cannon: the chest-thump of the charge, the blast of hot gas, then the boom rolling
back off the water and a distant shore."""
import numpy as np

from lib.dsp import (RATE, exp_env, highpass, lowpass, place, reverb, room_ir, samples, silence,
                     soft_clip, white)


def thump(n):
    t = np.arange(n) / RATE
    freq = 38 + 80 * np.exp(-t / 0.06)
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE) * exp_env(n, 0.6, attack_ms=1.5)


def render(rng):
    secs = 2.6
    n = samples(secs)
    noise = white(rng, secs)
    blast = highpass(noise, 200) * exp_env(n, 0.09, attack_ms=0.5)
    body = lowpass(noise, 900, order=2) * exp_env(n, 0.55, attack_ms=1)
    boom = lowpass(white(rng, secs), 180, order=2) * exp_env(n, 1.3, attack_ms=4)
    x = 1.2 * thump(n) + 0.5 * blast + 2.2 * body + 5.0 * boom
    x = soft_clip(x / np.max(np.abs(x)) * 2.5, 1.0)
    out = silence(secs + 0.9)
    place(out, x, 0.0)
    echo = lowpass(x, 700)
    place(out, echo, 0.42, 0.22)
    place(out, lowpass(echo, 400), 0.95, 0.12)
    return reverb(out, room_ir(rng, 1.8, brightness=1800, predelay_ms=30), wet=0.3)
