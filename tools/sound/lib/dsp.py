"""Small signal-building blocks shared by every sound generator (mono float arrays at RATE)."""
import numpy as np
from scipy import signal

RATE = 44100


def samples(secs):
    return int(round(secs * RATE))


def silence(secs):
    return np.zeros(samples(secs))


def times(n):
    return np.arange(n) / RATE


def white(rng, secs):
    return rng.standard_normal(samples(secs))


def pink(rng, secs):
    """1/f noise made by shaping white noise in the frequency domain."""
    n = samples(secs)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    f[0] = f[1]
    out = np.fft.irfft(spectrum / np.sqrt(f), n)
    return out / np.std(out)


def brown(rng, secs):
    """1/f^2 noise: the deep roll of thunder and fire roar."""
    n = samples(secs)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    f[0] = f[1]
    out = np.fft.irfft(spectrum / f, n)
    out -= np.mean(out)
    return out / np.std(out)


def _sos(kind, freq, order):
    return signal.butter(order, freq, btype=kind, fs=RATE, output="sos")


def lowpass(x, freq, order=2):
    return signal.sosfilt(_sos("lowpass", freq, order), x)


def highpass(x, freq, order=2):
    return signal.sosfilt(_sos("highpass", freq, order), x)


def bandpass(x, low, high, order=2):
    return signal.sosfilt(_sos("bandpass", [low, high], order), x)


def sweep_bandpass(x, centres, q=2.0, block=256):
    """Band-pass whose centre follows `centres` (one value per sample), filtered block by block
    with the filter state carried across so the sweep has no steps or clicks."""
    out = np.zeros_like(x)
    zi = np.zeros(2)
    for start in range(0, len(x), block):
        stop = min(start + block, len(x))
        fc = float(np.clip(centres[start], 20, RATE * 0.45))
        w = 2 * np.pi * fc / RATE
        alpha = np.sin(w) / (2 * q)
        b = np.array([alpha, 0.0, -alpha]) / (1 + alpha)
        a = np.array([1.0, -2 * np.cos(w) / (1 + alpha), (1 - alpha) / (1 + alpha)])
        out[start:stop], zi = signal.lfilter(b, a, x[start:stop], zi=zi)
    return out


def resonators(excitation, freqs, t60s, gains):
    """A bank of two-pole resonators: the modes of a struck object, each ringing for its own T60."""
    out = np.zeros(len(excitation))
    for f, t60, g in zip(freqs, t60s, gains):
        if f >= RATE * 0.47:
            continue
        r = 10 ** (-3 / (t60 * RATE))
        w = 2 * np.pi * f / RATE
        b = [g * (1 - r * r) / 2]
        a = [1, -2 * r * np.cos(w), r * r]
        out += signal.lfilter(b, a, excitation)
    return out


def decaying_partials(n, freqs, t60s, amps, rng, detune_hz=0.0, random_phase=False):
    """Sum of exponentially decaying sines, starting from zero unless random_phase (which adds a
    hard click at the onset). With detune_hz each partial is a pair of near-equal frequencies
    whose slow beating gives cast metal its shimmer."""
    t = times(n)
    out = np.zeros(n)
    for f, t60, a in zip(freqs, t60s, amps):
        if f >= RATE * 0.47:
            continue
        env = np.exp(-6.9078 * t / t60)
        phase = rng.uniform(0, 2 * np.pi) if random_phase else 0.0
        if detune_hz:
            d = rng.uniform(0.3, 1.0) * detune_hz
            tone = 0.5 * (np.sin(2 * np.pi * (f - d / 2) * t + phase) + np.sin(2 * np.pi * (f + d / 2) * t + phase))
        else:
            tone = np.sin(2 * np.pi * f * t + phase)
        out += a * env * tone
    return out


def impulse(secs, width_ms=0.3):
    """A short raised-cosine pulse: the contact of a hard striker. Wider pulses sound softer."""
    n = samples(secs)
    w = max(2, int(width_ms * RATE / 1000))
    out = np.zeros(n)
    out[:w] = np.hanning(w + 2)[1:-1][:w]
    return out


def exp_env(n, t60, attack_ms=0.0):
    t = times(n)
    env = np.exp(-6.9078 * t / t60)
    if attack_ms > 0:
        a = max(1, samples(attack_ms / 1000))
        env[:a] *= np.linspace(0, 1, a)
    return env


def ar_env(n, attack, release, hold=0.0):
    """Attack, optional hold, then a raised-cosine release; all in seconds."""
    env = np.zeros(n)
    a, h, r = samples(attack), samples(hold), samples(release)
    a = max(a, 1)
    seg = np.concatenate([0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a)), np.ones(h), 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, max(r, 1)))])
    m = min(n, len(seg))
    env[:m] = seg[:m]
    return env


def smooth_curve(points, n):
    """Piecewise-linear curve through (seconds, value) points, one value per sample."""
    xs = np.array([p[0] for p in points]) * RATE
    ys = np.array([p[1] for p in points])
    return np.interp(np.arange(n), xs, ys)


def place(dest, sound, at_secs, gain=1.0):
    """Mix `sound` into `dest` starting at `at_secs`, clipping at the end of `dest`."""
    start = samples(at_secs)
    if start >= len(dest):
        return dest
    stop = min(len(dest), start + len(sound))
    dest[start:stop] += gain * sound[: stop - start]
    return dest


def place_wrapped(dest, sound, at_sample, gain=1.0):
    """Mix `sound` into a looping buffer: whatever runs past the end continues from the start."""
    n = len(dest)
    idx = (at_sample + np.arange(len(sound))) % n
    np.add.at(dest, idx, gain * sound)
    return dest


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / np.tanh(drive)


def room_ir(rng, t60, secs=None, brightness=4000.0, predelay_ms=8.0, early=6):
    """A synthetic room response: a few early reflections, then decaying noise that darkens as it fades."""
    secs = secs or t60 * 1.1
    n = samples(secs)
    t = times(n)
    tail = rng.standard_normal(n) * np.exp(-6.9078 * t / t60)
    dark = lowpass(tail, brightness * 0.25, order=1)
    mix = np.clip(t / t60, 0, 1)
    tail = (1 - mix) * lowpass(tail, brightness, order=1) + mix * dark
    pre = samples(predelay_ms / 1000)
    ir = np.zeros(n + pre)
    ir[pre:] = tail
    for _ in range(early):
        k = pre + rng.integers(0, samples(0.03))
        ir[k] += rng.uniform(-1, 1) * 2.5
    ir[: samples(0.002)] *= np.linspace(0, 1, samples(0.002))
    return ir / np.sqrt(np.sum(ir ** 2))


def reverb(x, ir, wet=0.25):
    """Dry signal plus convolution with `ir`; the output is as long as the dry signal plus the tail."""
    wet_sig = signal.fftconvolve(x, ir)
    out = np.zeros(len(wet_sig))
    out[: len(x)] += x
    return out + wet * wet_sig

