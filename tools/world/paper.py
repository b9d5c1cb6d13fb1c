"""Parchment: smooth noise, the paper itself and the marks of age on it.

Images here are float arrays in 0..1, shaped (height, width, 3) for colour and
(height, width) for single channels.
"""
import numpy as np
from scipy import ndimage


def noise(shape, scale, rng, octaves=4, persistence=0.5):
    """Fractal value noise in 0..1; scale is the size of the coarsest blobs in pixels."""
    h, w = shape
    total = np.zeros(shape)
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        gh, gw = max(2, int(np.ceil(h / scale)) + 1), max(2, int(np.ceil(w / scale)) + 1)
        layer = ndimage.zoom(rng.random((gh, gw)), (h / gh, w / gw), order=3, mode="reflect", grid_mode=True)
        layer = np.pad(layer[:h, :w], ((0, max(0, h - layer.shape[0])), (0, max(0, w - layer.shape[1]))), mode="edge")
        total += amp * layer
        norm += amp
        amp *= persistence
        scale = max(2.0, scale / 2)
    total /= norm
    lo, hi = np.percentile(total, 1), np.percentile(total, 99)
    return np.clip((total - lo) / (hi - lo + 1e-9), 0, 1)


def hexrgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def parchment(shape, rng, base="#efdcae", dark="#d9bd84"):
    """Warm paper with cloudy mottling, fine fibres and grain."""
    h, w = shape
    c0, c1 = hexrgb(base), hexrgb(dark)
    cloud = noise(shape, 420, rng, octaves=5)
    mottle = noise(shape, 90, rng, octaves=3)
    t = np.clip(0.55 * cloud + 0.45 * mottle, 0, 1) ** 1.4
    img = c0[None, None, :] * (1 - t[..., None]) + c1[None, None, :] * t[..., None]
    # Fibres: stretched noise in two directions.
    fib = ndimage.gaussian_filter(rng.random(shape), (0.6, 6.0)) + ndimage.gaussian_filter(rng.random(shape), (5.0, 0.7))
    fib = (fib - fib.mean()) / (fib.std() + 1e-9)
    grain = ndimage.gaussian_filter(rng.random(shape), 0.7)
    grain = (grain - grain.mean()) / (grain.std() + 1e-9)
    img *= (1 + 0.012 * fib + 0.018 * grain)[..., None]
    return np.clip(img, 0, 1)


def vignette(shape, strength=0.28, colour="#6b4a22"):
    """Darkens towards the edges of the sheet, browner at the corners."""
    h, w = shape
    y = np.linspace(-1, 1, h)[:, None]
    x = np.linspace(-1, 1, w)[None, :]
    r = np.sqrt((x * 0.92) ** 2 + (y * 1.0) ** 2)
    edge = np.clip((r - 0.62) / 0.75, 0, 1) ** 1.7
    near_edge = np.minimum(np.minimum(x + 1, 1 - x), np.minimum(y + 1, 1 - y))
    border = np.clip(1 - near_edge / 0.05, 0, 1) ** 2
    t = np.clip(strength * edge + 0.22 * border, 0, 1)
    return t, hexrgb(colour)


def tint(img, amount, colour):
    """Multiplies a colour wash into the image by a per-pixel amount."""
    return img * (1 - amount[..., None] * (1 - colour[None, None, :]))


def stains(shape, rng, count, avoid=None):
    """Tea blotches with a soft tide-mark and a sprinkle of foxing: an amount map for a brown tint."""
    h, w = shape
    out = np.zeros(shape)
    yy, xx = np.mgrid[0:h, 0:w]
    for _ in range(count):
        for _try in range(30):
            cx, cy = rng.uniform(0.05, 0.95) * w, rng.uniform(0.05, 0.95) * h
            if avoid is None or not avoid(cx, cy):
                break
        r = rng.uniform(60, 150)
        x0, x1 = int(max(0, cx - 2 * r)), int(min(w, cx + 2 * r))
        y0, y1 = int(max(0, cy - 2 * r)), int(min(h, cy + 2 * r))
        sub = (y1 - y0, x1 - x0)
        if min(sub) < 8:
            continue
        blob = noise(sub, r * 0.8, rng, 3)
        d = np.hypot(xx[y0:y1, x0:x1] - cx, yy[y0:y1, x0:x1] - cy) / r
        field = 1.0 - d + 0.45 * (blob - 0.5)
        body = np.clip(field * 4, 0, 1)
        rim = np.exp(-(field / 0.06) ** 2) * (d < 1.6)
        out[y0:y1, x0:x1] += ndimage.gaussian_filter(body * 0.08 + rim * 0.07, 3.0)
    spots = np.zeros(shape)
    n = int(h * w / 9000)
    ys, xs = rng.integers(0, h, n), rng.integers(0, w, n)
    spots[ys, xs] = rng.uniform(0.3, 1.0, n)
    spots = ndimage.gaussian_filter(spots, 1.6) * 25
    return np.clip(out + spots * 0.25, 0, 0.5)
