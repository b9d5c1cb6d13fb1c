"""Struck small metal: coins and tankards. Shared by the coin, purse and tavern sounds."""
import numpy as np

from lib.dsp import decaying_partials, highpass, samples

# Free-edge thin disc: the first bending modes relative to the lowest one.
DISC_RATIOS = np.array([1.0, 1.73, 2.33, 3.91, 4.11, 6.30])


def coin_strike(rng, f0, strength, t60=0.4, secs=0.6):
    """One coin struck once: inharmonic disc modes with a random mix (where it was hit)
    and a tiny contact click."""
    n = samples(secs)
    freqs = f0 * DISC_RATIOS * rng.uniform(0.995, 1.005, len(DISC_RATIOS))
    amps = rng.uniform(0.25, 1.0, len(freqs)) / (1 + np.arange(len(freqs)) * 0.35)
    t60s = t60 * np.array([1.0, 0.8, 0.7, 0.45, 0.4, 0.25]) * rng.uniform(0.8, 1.2, len(freqs))
    ring = decaying_partials(n, freqs, t60s, amps, rng)
    click = np.zeros(n)
    k = samples(0.0006)
    click[:k] = highpass(rng.standard_normal(k), 4000) * np.hanning(k)
    return strength * (ring + 0.25 * click)
