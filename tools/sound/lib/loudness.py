"""Programme loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks, absolute and relative gates),
so effects and music can be brought to comparable levels."""
import numpy as np
from scipy import signal


def _k_weighting(rate):
    """The two K-weighting stages (high shelf, then high pass) designed for any sample rate."""
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    hp_b = [1, -2, 1]
    hp_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return (shelf_b, shelf_a), (hp_b, hp_a)


def integrated_lufs(x, rate):
    """x: (n,) mono or (n, channels). Sounds shorter than one block are padded with silence."""
    x = np.asarray(x, dtype=float)
    if x.ndim == 1:
        x = x[:, None]
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(x) < block:
        x = np.vstack([x, np.zeros((block - len(x), x.shape[1]))])
    (sb, sa), (hb, ha) = _k_weighting(rate)
    y = signal.lfilter(hb, ha, signal.lfilter(sb, sa, x, axis=0), axis=0)
    power = np.cumsum(np.vstack([np.zeros((1, x.shape[1])), y * y]), axis=0)
    starts = np.arange(0, len(y) - block + 1, step)
    blocks = ((power[starts + block] - power[starts]) / block).sum(axis=1)
    blocks = blocks[blocks > 0]
    if len(blocks) == 0:
        return -np.inf
    lufs = -0.691 + 10 * np.log10(blocks)
    kept = blocks[lufs > -70]
    if len(kept) == 0:
        return -np.inf
    relative_gate = -0.691 + 10 * np.log10(np.mean(kept)) - 10
    kept = kept[(-0.691 + 10 * np.log10(kept)) > relative_gate]
    return float(-0.691 + 10 * np.log10(np.mean(kept)))
