"""A whoosh of fire catching on deck: a rushing swell of flame, its low roar flickering,
and the pops and crackle of burning wood."""
import numpy as np

from lib.dsp import ar_env, brown, lowpass, pink, reverb, room_ir, samples, smooth_curve, sweep_bandpass
from .grains import crackle


def flicker(rng, n, rate_hz):
    knots = rng.uniform(0.45, 1.0, int(n / 44100 * rate_hz) + 2)
    return np.interp(np.linspace(0, len(knots) - 1, n), np.arange(len(knots)), knots)


def render(rng):
    secs = 1.9
    n = samples(secs)
    centre = smooth_curve([(0, 220), (0.3, 1500), (0.7, 900), (secs, 420)], n)
    whoosh = sweep_bandpass(pink(rng, secs), centre, q=0.9) * ar_env(n, 0.28, 1.2, hold=0.15)
    roar = lowpass(brown(rng, secs), 260, order=2) * ar_env(n, 0.35, 1.1, hold=0.3) * flicker(rng, n, 10)
    # The crackle dies with the flare, so no stray pop is left after the whoosh has gone.
    pops = np.zeros(n)
    pops[: samples(1.4)] = crackle(rng, lambda t: 40 * min(1, t / 0.3) * np.exp(-max(0, t - 0.5) / 0.5), 1.4,
                                   1200, 6000, t60=(0.002, 0.01), loudness_spread=1.0)
    x = whoosh / np.std(whoosh) + 0.8 * roar / np.std(roar) + 3.5 * pops
    return reverb(x, room_ir(rng, 0.7, brightness=4000), wet=0.15)
