"""Thunder: the tearing crack of a near strike, then rolling peals of low rumble that
come and go as sound arrives from farther along the bolt."""
import numpy as np

from lib.dsp import (ar_env, bandpass, brown, exp_env, highpass, lowpass, pink, reverb, room_ir,
                     samples, soft_clip, white)
from .grains import crackle

PEALS = [(0.02, 1.0, 0.6), (0.38, 0.75, 0.9), (0.95, 0.9, 1.1), (1.7, 0.6, 1.2), (2.6, 0.4, 1.4)]


def flutter(rng, n, rate_hz):
    """A smooth random gain wobble: the rumble's irregular beating."""
    knots = rng.uniform(0.35, 1.0, int(n / 44100 * rate_hz) + 2)
    return np.interp(np.linspace(0, len(knots) - 1, n), np.arange(len(knots)), knots)


def render(rng):
    secs = 5.0
    n = samples(secs)
    envelope = np.zeros(n)
    for at, level, length in PEALS:
        bump = ar_env(n - samples(at), rng.uniform(0.08, 0.2), length, hold=0.1) * level
        envelope[samples(at):] += bump
    rumble = lowpass(brown(rng, secs), 160, order=2) * envelope * flutter(rng, n, 9)
    roll = bandpass(pink(rng, secs), 120, 1100) * envelope * flutter(rng, n, 18) * exp_env(n, 2.2)
    crack = highpass(white(rng, secs), 400) * exp_env(n, 0.18, attack_ms=3)
    tear = crackle(rng, lambda t: 400 * np.exp(-t / 0.18), secs, 300, 3000, t60=(0.004, 0.012))
    x = 1.0 * rumble / np.std(rumble[: samples(2)]) * 0.35 + 0.35 * roll / np.std(roll[: samples(1)]) * 0.3
    x += 0.5 * crack + 0.6 * tear
    x = soft_clip(x / np.max(np.abs(x)) * 1.6, 1.0)
    return reverb(x, room_ir(rng, 2.5, brightness=1500, predelay_ms=40), wet=0.35)
