"""A creak of wood under strain: stick-slip friction, a train of tiny slips whose rate rises
and falls, sounding through the timber's own resonances."""
import numpy as np

from lib.dsp import RATE, ar_env, highpass, lowpass, resonators, reverb, room_ir, samples, smooth_curve

TIMBER = ([240, 410, 690, 980, 1390, 1920, 2600], [0.05, 0.045, 0.04, 0.035, 0.03, 0.025, 0.02],
          [0.7, 1.0, 0.9, 0.7, 0.5, 0.3, 0.15])


def slip_train(rng, rate_curve, amp_curve):
    """One impulse each time the accumulated slip phase passes a whole number, with jittered size."""
    n = len(rate_curve)
    jitter = 1 + 0.25 * rng.standard_normal(n) / np.sqrt(RATE / 200)
    phase = np.cumsum(rate_curve * np.clip(jitter, 0.5, 1.5) / RATE)
    idx = np.nonzero(np.diff(np.floor(phase)) > 0)[0]
    out = np.zeros(n)
    out[idx] = amp_curve[idx] * rng.uniform(0.5, 1.0, len(idx)) * rng.choice([-1, 1], len(idx))
    return out


def render(rng):
    secs = 1.15
    n = samples(secs)
    rate = smooth_curve([(0, 28), (0.2, 55), (0.45, 130), (0.7, 150), (0.9, 95), (secs, 60)], n)
    amp = ar_env(n, 0.12, 0.45, hold=0.5) * smooth_curve([(0, 0.6), (0.5, 1.0), (secs, 0.8)], n)
    # Each slip is a soft little jolt, not a click: smear it over half a millisecond.
    slips = np.convolve(slip_train(rng, rate, amp), np.hanning(samples(0.0005)), mode="same")
    body = resonators(slips, *TIMBER)
    body = lowpass(highpass(body, 120), 3800)
    return reverb(body, room_ir(rng, 0.45, brightness=4000), wet=0.18)
