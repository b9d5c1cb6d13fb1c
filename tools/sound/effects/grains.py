"""Clouds of tiny impulsive events: paper and canvas crackle, fire pops, splinters."""
import numpy as np

from lib.dsp import resonators, samples


def event_times(rng, density, secs):
    """Arrival times (seconds) of a Poisson process whose rate follows density(t) per second."""
    t, out, peak = 0.0, [], max(density(x) for x in np.linspace(0, secs, 200)) + 1e-9
    while True:
        t += rng.exponential(1 / peak)
        if t >= secs:
            return out
        if rng.random() < density(t) / peak:
            out.append(t)


def crackle(rng, density, secs, low, high, t60=(0.002, 0.006), loudness_spread=1.4):
    """Each event is a single-sample click ringing briefly at a random pitch between low and high;
    loudness is heavy-tailed, as real crackle is a few loud snaps among many faint ones."""
    n = samples(secs)
    out = np.zeros(n)
    for at in event_times(rng, density, secs):
        k = samples(at)
        exc = np.zeros(samples(0.03))
        exc[0] = rng.lognormal(0, loudness_spread) * rng.choice([-1, 1])
        f = np.exp(rng.uniform(np.log(low), np.log(high)))
        grain = resonators(exc, [f, f * rng.uniform(1.3, 2.1)], [rng.uniform(*t60)] * 2, [1.0, 0.6])
        stop = min(n, k + len(grain))
        out[k:stop] += grain[: stop - k]
    return out / (np.max(np.abs(out)) + 1e-12)
