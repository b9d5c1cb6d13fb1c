"""A handful of coins poured into a purse: a quick cascade of coin-on-coin clinks,
thick at first and thinning out, over the soft thump of the leather."""
import numpy as np

from lib.dsp import ar_env, bandpass, lowpass, place, reverb, room_ir, silence, white
from .metal import coin_strike

COIN_SIZES = [2250, 2600, 2950, 3400, 3900]


def clink_times(rng, secs=0.75):
    """Poisson arrivals whose rate falls away as the handful runs out."""
    t, times = 0.0, []
    while t < secs:
        rate = 55 * np.exp(-t / 0.32) + 6
        t += rng.exponential(1 / rate)
        times.append(t)
    return times


def render(rng):
    out = silence(1.3)
    for at in clink_times(rng):
        strength = rng.uniform(0.25, 1.0) * np.exp(-at / 0.9)
        # Two coins meet: both ring, briefly, because they lie against others.
        for f0 in rng.choice(COIN_SIZES, 2, replace=False):
            place(out, coin_strike(rng, f0 * rng.uniform(0.98, 1.02), strength, t60=rng.uniform(0.08, 0.22), secs=0.3), at)
    leather = lowpass(bandpass(white(rng, 0.5), 90, 900), 600) * ar_env(len(white(rng, 0.5)), 0.02, 0.4)
    place(out, leather, 0.0, 0.25)
    return reverb(out, room_ir(rng, 0.3, brightness=6000), wet=0.1)
