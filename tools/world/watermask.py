"""Reads the painted chart back and records where it shows water.

The sea is painted in cool teals and the land in warm washes and inks, so a
pixel shows water where its blue outweighs its red.  The mask is kept at half
size (assets/world/watermask.png, white for water) so that tests can hold the
lanes against the picture itself; this step also refuses a picture on which a
lane would cross painted land or a town would stand in painted water.
"""
import json
import os
import sys

import numpy as np
from PIL import Image
from scipy import ndimage

from geometry import ROOT, load_model

CHART = os.path.join(ROOT, "assets", "public", "assets", "world.jpg")
MASK = os.path.join(ROOT, "assets", "world", "watermask.png")
LANES = os.path.join(ROOT, "assets", "world", "lanes.json")
STEP = 2  # full-size pixels per mask pixel


def water_of(path):
    rgb = np.asarray(Image.open(path).convert("RGB")).astype(float)
    soft = ndimage.gaussian_filter(rgb, (1.2, 1.2, 0))
    water = (soft[..., 2] - soft[..., 0]) > 0
    water = ndimage.median_filter(water.astype(np.uint8), size=3) > 0
    h, w = water.shape
    blocks = water[:h // STEP * STEP, :w // STEP * STEP].reshape(h // STEP, STEP, w // STEP, STEP)
    return blocks.mean(axis=(1, 3)) >= 0.5


def disagreements(mask, model, lanes):
    """Lane points on painted land, towns in painted water (full-size pixel positions)."""
    h, w = mask.shape
    W, H = w * STEP, h * STEP

    def at(x, y):
        return mask[min(h - 1, int(y * H / 100 / STEP)), min(w - 1, int(x * W / 100 / STEP))]
    out = []
    for p in model["ports"]:
        if at(p["x"], p["y"]):
            out.append(f"{p['id']}: the town stands in painted water")
        if not at(*p["harbour"]):
            out.append(f"{p['id']}: the harbour point is on painted land")
    for lane in lanes:
        pts = lane["points"]
        for k in range(1, len(pts) - 2):
            (x0, y0), (x1, y1) = pts[k], pts[k + 1]
            n = max(2, int(np.hypot((x1 - x0) * W / 100, (y1 - y0) * H / 100) / 2))
            for t in np.linspace(0, 1, n):
                if not at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t):
                    out.append(f"{lane['key']}: leg {k} crosses painted land")
                    break
    return out


def main():
    mask = water_of(CHART)
    with open(LANES, encoding="utf-8") as f:
        lanes = json.load(f)["lanes"]
    problems = disagreements(mask, load_model(), lanes)
    if problems:
        print("world: the picture and the lanes disagree:", file=sys.stderr)
        for p in problems[:40]:
            print("  " + p, file=sys.stderr)
        sys.exit(1)
    Image.fromarray((mask * 255).astype(np.uint8), "L").save(MASK, optimize=True)
    print(f"world: water mask {mask.shape[1]}x{mask.shape[0]} written, {mask.mean() * 100:.1f}% water")


if __name__ == "__main__":
    main()
