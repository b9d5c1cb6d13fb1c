"""Four blows of a hammer driving a nail into a plank: the ring of steel on the nail head
over the thud of the board. The board's pitch creeps up as the nail goes home."""
import numpy as np

from lib.dsp import decaying_partials, lowpass, impulse, place, reverb, room_ir, samples, silence
from .wood import knock

PLANK = ([165, 290, 470, 720, 1080, 1550], [0.16, 0.13, 0.1, 0.08, 0.06, 0.04], [1.0, 0.8, 0.6, 0.45, 0.3, 0.15])
NAIL = [3100, 4870, 7220]


def blow(rng, strength, drive):
    freqs, t60s, gains = PLANK
    thud = knock(rng, np.array(freqs) * (1 + 0.04 * drive), t60s, gains, secs=0.4, hardness_ms=0.6, noise=0.2)
    n = samples(0.4)
    ping = decaying_partials(n, np.array(NAIL) * (1 + 0.02 * drive), [0.09, 0.06, 0.04], [1.0, 0.5, 0.3], rng)
    low = lowpass(impulse(0.4, 4.0), 180) * 8
    return strength * (thud + 0.35 * ping + 0.5 * low)


def render(rng):
    out = silence(1.5)
    for i, at in enumerate([0.0, 0.33, 0.67, 0.98]):
        at += rng.uniform(-0.015, 0.015) if i else 0.0
        place(out, blow(rng, rng.uniform(0.85, 1.0) * (1.0 if i < 3 else 1.1), i), at)
    return reverb(out, room_ir(rng, 0.5, brightness=4500), wet=0.15)
