"""The world model and the shapes every other world tool works from.

Coordinates in the model are map percent (0..100 across and down the picture).
Shapes are worked on in picture pixels of the full-size map, where a step of one
unit is the same distance in either direction; lane lengths use the game's own
measure (x counted 1.5 times), which is the same picture distance up to scale.
"""
import json
import math
import os

import numpy as np
from shapely.geometry import Point, Polygon
from shapely.ops import unary_union

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MODEL_PATH = os.path.join(ROOT, "assets", "world", "model.json")

WIDTH, HEIGHT = 2528, 1696
SX, SY = WIDTH / 100.0, HEIGHT / 100.0


def to_px(p):
    return (p[0] * SX, p[1] * SY)


def to_pct(p):
    return (p[0] / SX, p[1] / SY)


def lane_length(points):
    """Length of a polyline in the game's measure: x differences count 1.5 times."""
    total = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        total += math.sqrt((1.5 * (x2 - x1)) ** 2 + (y2 - y1) ** 2)
    return total


def travel_days(length):
    """Base sailing days for a lane length: at least 2, halves rounded up."""
    return max(2, math.floor(length / 10 + 0.5))


def load_model(path=MODEL_PATH):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------
# Coastlines: the model gives a few control points per coast; the chart draws a
# smooth curve through them with a gentle hand-drawn wobble.  The wobble fades
# out close to towns and harbour points so that each town keeps its footing on
# the shore and each harbour point stays out on the water.


def closed_curve(points, samples_per_px=0.25):
    """Closed centripetal Catmull-Rom curve through the control points (pixels)."""
    pts = [np.array(p, dtype=float) for p in points]
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        t0 = 0.0
        t1 = t0 + max(np.linalg.norm(p1 - p0) ** 0.5, 1e-6)
        t2 = t1 + max(np.linalg.norm(p2 - p1) ** 0.5, 1e-6)
        t3 = t2 + max(np.linalg.norm(p3 - p2) ** 0.5, 1e-6)
        steps = max(2, int(np.linalg.norm(p2 - p1) * samples_per_px))
        for k in range(steps):
            t = t1 + (t2 - t1) * k / steps
            a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1
            a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2
            a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3
            b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2
            b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3
            out.append((t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2)
    return np.array(out)


def _wobble(curve, seed, amplitude, anchors, calm_radius):
    """Pushes each curve point along its normal by a smooth seeded noise."""
    rng = np.random.default_rng(seed)
    n = len(curve)
    seg = np.linalg.norm(np.roll(curve, -1, axis=0) - curve, axis=1)
    s = np.concatenate([[0.0], np.cumsum(seg)[:-1]])
    total = s[-1] + seg[-1]
    offset = np.zeros(n)
    # Fractal noise along the arc length: smooth random knots, octave on octave,
    # wrapping round so that the outline closes.
    # The middle scales carry most of the wobble: the outline points already
    # shape the coast, the wobble only roughens it like a pen would.
    for wavelength, weight in ((340.0, 0.35), (170.0, 0.55), (85.0, 0.75), (42.0, 0.65), (21.0, 0.42), (10.0, 0.2)):
        knots = max(4, int(round(total / wavelength)))
        values = rng.uniform(-1, 1, knots)
        u = s / total * knots
        i0 = np.floor(u).astype(int)
        f = u - i0
        p0, p1, p2, p3 = (values[(i0 + k) % knots] for k in (-1, 0, 1, 2))
        # Catmull-Rom through the knots
        offset += weight * 0.5 * (2 * p1 + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f ** 2
                                  + (-p0 + 3 * p1 - 3 * p2 + p3) * f ** 3)
    offset *= amplitude
    if len(anchors):
        d = np.min(np.linalg.norm(curve[:, None, :] - anchors[None, :, :], axis=2), axis=1)
        offset *= np.clip((d - calm_radius * 0.45) / (calm_radius * 0.55), 0.0, 1.0)
    tangent = np.roll(curve, -1, axis=0) - np.roll(curve, 1, axis=0)
    tangent /= np.maximum(np.linalg.norm(tangent, axis=1, keepdims=True), 1e-9)
    normal = np.stack([-tangent[:, 1], tangent[:, 0]], axis=1)
    return curve + normal * offset[:, None]


class World:
    """The model with its coastlines worked out in picture pixels."""

    def __init__(self, model):
        self.model = model
        self.ports = model["ports"]
        self.port_ids = [p["id"] for p in self.ports]
        self.port = {p["id"]: p for p in self.ports}
        self.waypoints = {k: tuple(v) for k, v in model["waypoints"].items()}
        coast = model["coast"]
        anchors = []
        for p in self.ports:
            anchors.append(to_px((p["x"], p["y"])))
            anchors.append(to_px(p["harbour"]))
        anchors = np.array(anchors)
        self.lands = []  # (name, outline in pixels as an array)
        for i, land in enumerate(model["lands"]):
            ctrl = [to_px(p) for p in land["outline"]]
            curve = closed_curve(ctrl)
            amp = coast["wobble"] * land.get("wobble", 1.0)
            curve = _wobble(curve, coast["seed"] + 7919 * i, amp, anchors, coast["calm_radius"])
            self.lands.append((land["name"], curve))
        self.shoals = []
        for i, shoal in enumerate(model.get("shoals", [])):
            ctrl = [to_px(p) for p in shoal["outline"]]
            curve = closed_curve(ctrl)
            self.shoals.append((shoal["name"], curve))
        self.land = unary_union([Polygon(c).buffer(0) for _, c in self.lands])
        self.hazard = unary_union([self.land] + [Polygon(c).buffer(0) for _, c in self.shoals])

    # -- queries in map percent ------------------------------------------------
    def on_land(self, p):
        return self.land.contains(Point(to_px(p)))

    def clearance(self, p):
        """Distance in pixels from a point to the nearest land or shoal (0 inside)."""
        pt = Point(to_px(p))
        if self.hazard.contains(pt):
            return 0.0
        return self.hazard.exterior.distance(pt) if hasattr(self.hazard, "exterior") else self.hazard.boundary.distance(pt)

    def harbour(self, pid):
        return tuple(self.port[pid]["harbour"])

    def town(self, pid):
        p = self.port[pid]
        return (p["x"], p["y"])


def _fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else json.dumps(v)


def dump_compact(obj, indent=0):
    """JSON with short lists (points, routes) kept on one line, for readable diffs."""
    pad = " " * indent
    if isinstance(obj, dict):
        one = "{" + ", ".join(f"{json.dumps(k)}: {dump_compact(v)}" for k, v in obj.items()) + "}"
        if len(one) < 110 and "\n" not in one:
            return one
        items = [f'{pad} {json.dumps(k)}: {dump_compact(v, indent + 1).lstrip()}' for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(obj, list):
        flat = all(not isinstance(v, (dict, list)) for v in obj)
        pairs = all(isinstance(v, list) and len(v) == 2 and all(isinstance(u, (int, float)) for u in v) for v in obj)
        if flat:
            return "[" + ", ".join(_fmt(v) for v in obj) + "]"
        if pairs and obj:
            # point lists: a handful of points per line
            chunks = [", ".join(f"[{_fmt(x)}, {_fmt(y)}]" for x, y in obj[i:i + 6]) for i in range(0, len(obj), 6)]
            return "[\n" + ",\n".join(pad + "  " + c for c in chunks) + "\n" + pad + "]"
        return "[\n" + ",\n".join(pad + "  " + dump_compact(v, indent + 2).lstrip() for v in obj) + "\n" + pad + "]"
    return _fmt(obj)


def save_model(model, path=MODEL_PATH):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump_compact(model) + "\n")
