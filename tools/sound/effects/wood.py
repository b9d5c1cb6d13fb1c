"""Struck wood: a plank, a table top, a block. Shared by the tap, hammer, creak and smash sounds."""
import numpy as np

from lib.dsp import highpass, impulse, lowpass, resonators


def knock(rng, freqs, t60s, gains, secs=0.25, hardness_ms=0.4, noise=0.15, jitter=0.03):
    """A wooden object hit once: a short contact pulse ringing through its modes,
    plus a little contact noise. Larger hardness_ms means a softer striker."""
    exc = impulse(secs, hardness_ms)
    freqs = np.asarray(freqs) * rng.uniform(1 - jitter, 1 + jitter, len(freqs))
    body = resonators(exc, freqs, t60s, gains)
    k = int(len(exc) * 0.05) + 1
    grit = np.zeros(len(exc))
    grit[:k] = highpass(rng.standard_normal(k), 1500) * np.exp(-np.linspace(0, 8, k))
    out = body / (np.max(np.abs(body)) + 1e-12) + noise * grit
    return lowpass(out, 9000)
