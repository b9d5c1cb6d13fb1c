"""The last steps every sound goes through before encoding: DC removal, trimming the silent ends,
click-free fades, loudness normalisation under a peak ceiling, and writing 16-bit WAV."""
import wave

import numpy as np
from scipy import ndimage, signal

from .dsp import RATE, samples
from .loudness import integrated_lufs

SILENCE_DB = -50.0  # below this (relative to full scale) an edge counts as silent


def remove_dc(x):
    sos = signal.butter(2, 25, btype="highpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x, axis=0)


def trim_silence(x, threshold_db=SILENCE_DB):
    """Cut leading and trailing samples quieter than the threshold (relative to the peak)."""
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    limit = np.max(level) * 10 ** (threshold_db / 20)
    loud = np.nonzero(level > limit)[0]
    if len(loud) == 0:
        return x
    return x[loud[0] : loud[-1] + 1]


def fade(x, fade_in_ms=2.0, fade_out_ms=30.0):
    """Raised-cosine edges so neither end starts or stops on a jump."""
    x = x.copy()
    a, r = max(1, samples(fade_in_ms / 1000)), max(1, samples(fade_out_ms / 1000))
    up = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    down = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    if x.ndim == 2:
        up, down = up[:, None], down[:, None]
    x[:a] *= up
    x[-r:] *= down
    return x


def limit(x, ceiling, lookahead_ms=2.0, release_ms=80.0):
    """A look-ahead peak limiter: the gain dips smoothly just before each peak that would pass
    the ceiling and recovers slowly after it, so transients are tamed without distortion."""
    level = np.abs(x) if x.ndim == 1 else np.abs(x).max(axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(level, 1e-12))
    la = max(1, samples(lookahead_ms / 1000))
    need = ndimage.minimum_filter1d(need, 2 * la + 1)
    gain = np.empty_like(need)
    recover = 1 - np.exp(-1 / (release_ms / 1000 * RATE))
    g = 1.0
    for i, v in enumerate(need):
        g = v if v < g else g + (v - g) * recover
        gain[i] = g
    gain = ndimage.uniform_filter1d(gain, 2 * la + 1)
    gain = np.minimum(gain, need)  # never let smoothing lift a peak back over the ceiling
    return x * (gain if x.ndim == 1 else gain[:, None])


def level_to(x, target_lufs, peak_dbfs, max_limit_db=0.0):
    """Gain towards the loudness target. Peaks may be limited by up to max_limit_db to get there;
    beyond that the loudness gives way and the peak sits at the ceiling."""
    ceiling = 10 ** (peak_dbfs / 20)
    gain = 10 ** ((target_lufs - integrated_lufs(x, RATE)) / 20)
    allowed = ceiling * 10 ** (max_limit_db / 20) / np.max(np.abs(x))
    x = x * min(gain, allowed)
    if np.max(np.abs(x)) > ceiling:
        x = limit(x, ceiling)
    return x * min(1.0, ceiling / np.max(np.abs(x)))


def finish_effect(x, target_lufs=-17.0, peak_dbfs=-3.0, fade_out_ms=40.0, max_limit_db=6.0):
    """Peaks stay 3 dB under full scale so that the MP3 decoder's overshoot keeps them below -1 dBFS.
    The long fade shapes the tail first; trimming after it drops the part that faded to nothing."""
    x = remove_dc(np.asarray(x, dtype=float))
    x = trim_silence(x)
    x = fade(x, fade_in_ms=1.5, fade_out_ms=fade_out_ms)
    x = fade(trim_silence(x), fade_in_ms=0.5, fade_out_ms=min(10.0, fade_out_ms))
    return level_to(x, target_lufs, peak_dbfs, max_limit_db)


def write_wav(path, x, dither=True):
    """16-bit PCM, with triangular dither unless the samples are already on the 16-bit grid;
    x is (n,) mono or (n, 2) stereo in -1..1, scaled as read_wav reads it back."""
    x = np.asarray(x, dtype=float)
    channels = 1 if x.ndim == 1 else x.shape[1]
    noise = 0.0
    if dither:
        rng = np.random.default_rng(0)
        noise = rng.random(x.shape) - rng.random(x.shape)
    pcm = np.clip(np.round(x * 32768 + noise), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Reads 16-bit or 32-bit float WAV (what fluidsynth writes) as float (n,) or (n, channels)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, fmt, body = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos : pos + 4], int.from_bytes(data[pos + 4 : pos + 8], "little")
        chunk = data[pos + 8 : pos + 8 + size]
        if cid == b"fmt ":
            fmt = chunk
        elif cid == b"data":
            body = chunk
        pos += 8 + size + (size & 1)
    tag, channels = int.from_bytes(fmt[0:2], "little"), int.from_bytes(fmt[2:4], "little")
    bits = int.from_bytes(fmt[14:16], "little")
    if tag == 3 or (tag == 0xFFFE and bits == 32):
        x = np.frombuffer(body, dtype="<f4").astype(float)
    else:
        x = np.frombuffer(body, dtype="<i2").astype(float) / 32768
    return x if channels == 1 else x.reshape(-1, channels)
