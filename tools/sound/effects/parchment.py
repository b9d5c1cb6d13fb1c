"""Heavy parchment handled: a stiff sheet unrolled with a dry crackle and the hiss of its
surface, then pressed flat with a soft flap."""
import numpy as np

from lib.dsp import bandpass, lowpass, place, reverb, room_ir, samples, smooth_curve, white
from .grains import crackle

# Two hand gestures: unrolling, then smoothing the sheet down.
MOTION = [(0.0, 0.0), (0.06, 0.7), (0.22, 1.0), (0.4, 0.5), (0.48, 0.05), (0.56, 0.6), (0.7, 0.7), (0.95, 0.0), (1.1, 0.0)]


def render(rng):
    secs = 1.1
    n = samples(secs)
    motion = smooth_curve(MOTION, n)
    rate = lambda t: 230 * np.interp(t, [p[0] for p in MOTION], [p[1] for p in MOTION]) + 2
    crinkle = crackle(rng, rate, secs, 1200, 6500, t60=(0.002, 0.006))
    hiss = bandpass(white(rng, secs), 900, 5500) * motion
    x = crinkle + 0.2 * hiss / np.max(np.abs(hiss))
    flap = lowpass(white(rng, 0.08), 350, order=2) * np.hanning(samples(0.08))
    place(x, flap / np.max(np.abs(flap)), 0.47, 0.5)
    return reverb(x, room_ir(rng, 0.3, brightness=5000), wet=0.1)
