"""A ship's bronze bell struck twice by its clapper. Partials follow a cast bell's
(hum, prime, minor-third tierce, quint, nominal and the inharmonic ones above), each slowly
beating, the low ones outlasting the bright ones."""
import numpy as np

from lib.dsp import decaying_partials, highpass, place, reverb, room_ir, samples, silence

PRIME = 740.0
PARTIALS = [  # ratio to prime, amplitude, T60 seconds
    (0.50, 0.35, 4.5),
    (1.00, 0.70, 3.5),
    (1.19, 0.55, 3.0),
    (1.50, 0.25, 2.2),
    (2.00, 1.00, 2.6),
    (2.51, 0.35, 1.6),
    (2.66, 0.30, 1.3),
    (3.01, 0.30, 1.1),
    (4.09, 0.18, 0.7),
    (5.18, 0.10, 0.45),
]


def strike(rng, strength, secs=3.6):
    n = samples(secs)
    ratios, amps, t60s = (np.array(col) for col in zip(*PARTIALS))
    ring = decaying_partials(n, PRIME * ratios, t60s, amps, rng, detune_hz=1.6)
    k = samples(0.004)
    clang = np.zeros(n)
    clang[:k] = highpass(rng.standard_normal(k), 2500) * np.exp(-np.linspace(0, 6, k))
    return strength * (ring + 0.25 * clang)


def render(rng):
    out = silence(3.4)
    place(out, strike(rng, 1.0), 0.0)
    place(out, strike(rng, 0.8), 0.42)
    return reverb(out, room_ir(rng, 1.2, brightness=5000, predelay_ms=20), wet=0.12)
