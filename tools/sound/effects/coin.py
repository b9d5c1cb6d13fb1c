"""A single coin dropped on a wooden counter: a ringing first strike, a few bounces
that come quicker and quieter, then the fast rattle of the coin settling flat."""

from lib.dsp import place, room_ir, reverb, silence
from .metal import coin_strike
from .wood import knock

TABLE_MODES = ([210, 470, 820, 1240], [0.06, 0.05, 0.04, 0.03], [1.0, 0.6, 0.4, 0.2])


def bounce_times():
    """Each bounce is lower than the last, so the gaps shrink geometrically."""
    t, gap, hits = 0.0, 0.15, []
    strength = 1.0
    while gap > 0.03:
        hits.append((t, strength))
        t += gap
        gap *= 0.68
        strength *= 0.62
    return hits, t


def render(rng):
    out = silence(1.4)
    f0 = rng.uniform(2550, 2700)
    hits, t = bounce_times()
    for i, (at, strength) in enumerate(hits):
        place(out, coin_strike(rng, f0, strength, t60=0.55 if i == 0 else 0.35), at)
        place(out, knock(rng, *TABLE_MODES, secs=0.15, hardness_ms=0.25), at, 0.12 * strength)
    # Settling: the coin spins down onto its face, its edge tapping faster and fainter.
    gap, strength = 0.028, 0.16
    while gap > 0.006 and t < 1.1:
        place(out, coin_strike(rng, f0, strength, t60=0.12, secs=0.2), t)
        t += gap
        gap *= 0.9
        strength *= 0.9
    return reverb(out, room_ir(rng, 0.35, brightness=6000), wet=0.12)
