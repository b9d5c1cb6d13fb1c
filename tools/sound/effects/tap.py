"""A stiff wooden tap for buttons: a knuckle on a hard, small panel; crisp and very short."""
from lib.dsp import reverb, room_ir
from .wood import knock

MODES = ([430, 1120, 1780, 2650, 3600], [0.05, 0.035, 0.03, 0.02, 0.015], [1.0, 0.8, 0.5, 0.3, 0.15])


def render(rng):
    x = knock(rng, *MODES, secs=0.14, hardness_ms=0.35, noise=0.1, jitter=0.0)
    return reverb(x, room_ir(rng, 0.12, brightness=5000, predelay_ms=3), wet=0.06)
