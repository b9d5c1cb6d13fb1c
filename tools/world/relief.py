"""The land's features as a mapmaker's pen would draw them: mountains, hills,
trees, dunes, fields, rivers and lakes, placed from the model's relief."""
import math

import cairo
import numpy as np
from shapely.geometry import Point, Polygon
from shapely.prepared import prep

INK = (0.2, 0.13, 0.07)
RIVER = (0.28, 0.45, 0.47)
RIVER_LIGHT = (0.62, 0.76, 0.74)


def smooth(points, per_seg=12):
    """Catmull-Rom through an open list of points."""
    pts = [np.array(p, float) for p in points]
    pts = [pts[0] * 2 - pts[1]] + pts + [pts[-1] * 2 - pts[-2]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(per_seg):
            t = k / per_seg
            out.append(0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t ** 3))
    out.append(pts[-2])
    return np.array(out)


class Ground:
    """Answers where the pen may draw on land: away from coasts, towns and labels."""

    def __init__(self, cv, d_land, keep_clear):
        self.cv, self.d_land, self.keep_clear = cv, d_land, keep_clear

    def inland(self, x, y):
        xi, yi = int(x), int(y)
        if not (0 <= xi < self.cv.W and 0 <= yi < self.cv.H):
            return 0.0
        return self.d_land[yi, xi]

    def free(self, x, y, margin):
        return self.inland(x, y) > margin * self.cv.s and not self.keep_clear(x / self.cv.s, y / self.cv.s)


def area_shape(cv, area):
    """An area of the relief as a rounded polygon in canvas pixels."""
    from geometry import closed_curve
    return Polygon(closed_curve([cv.px(p) for p in area], samples_per_px=0.1)).buffer(0)


def scatter(cv, area, spacing, rng, ok, ragged=0.0):
    """Points spread over an area (map percent) at roughly even spacing (full-size pixels).

    With ragged > 0 the edge frays: points thin out over that many pixels inside
    the edge, unevenly, and a few stray outside it."""
    poly = area_shape(cv, area)
    reach = ragged * cv.s
    grown = poly.buffer(reach * 0.6) if reach else poly
    prepared = prep(grown)
    x0, y0, x1, y1 = grown.bounds
    sp = spacing * cv.s
    pts = []
    n = int(grown.area / (sp * sp) * 3) + 10
    cand = np.column_stack([rng.uniform(x0, x1, n), rng.uniform(y0, y1, n)])
    wobble = rng.uniform(0, 2 * np.pi, 4)
    for x, y in cand:
        if not prepared.contains(Point(x, y)) or not ok(x, y):
            continue
        if reach:
            depth = poly.exterior.distance(Point(x, y)) * (1 if poly.contains(Point(x, y)) else -1)
            uneven = 0.5 * reach * (np.sin(x / (37 * cv.s) + wobble[0]) + np.sin(y / (29 * cv.s) + wobble[1]))
            if rng.random() > np.clip((depth + uneven + reach * 0.4) / reach, 0, 1):
                continue
        if all((x - a) ** 2 + (y - b) ** 2 > sp * sp for a, b in pts):
            pts.append((x, y))
    return pts


class Occupancy:
    """Which parts of the land are already drawn on, on a coarse grid."""

    def __init__(self, cv, cell=6):
        self.cell = cell * cv.s
        self.grid = np.zeros((int(cv.H / self.cell) + 2, int(cv.W / self.cell) + 2), bool)

    def mark(self, x, y, r):
        c = self.cell
        i0, i1 = int((y - r) / c), int((y + r) / c) + 1
        j0, j1 = int((x - r) / c), int((x + r) / c) + 1
        self.grid[max(0, i0):max(0, i1), max(0, j0):max(0, j1)] = True

    def mark_shape(self, poly):
        c = self.cell
        x0, y0, x1, y1 = poly.bounds
        pp = prep(poly)
        for i in range(int(y0 / c), int(y1 / c) + 1):
            for j in range(int(x0 / c), int(x1 / c) + 1):
                if pp.contains(Point((j + 0.5) * c, (i + 0.5) * c)):
                    self.grid[i, j] = True

    def free(self, x, y, r):
        c = self.cell
        i0, i1 = int((y - r) / c), int((y + r) / c) + 1
        j0, j1 = int((x - r) / c), int((x + r) / c) + 1
        return not self.grid[max(0, i0):max(0, i1), max(0, j0):max(0, j1)].any()


# --- glyphs ---------------------------------------------------------------------

def mountain(ctx, x, y, h, w, snow, rng, tone):
    peak = x + rng.uniform(-0.12, 0.12) * w
    top = y - h
    lx, rx = x - w / 2, x + w / 2
    bulge = rng.uniform(0.05, 0.14) * w

    def outline():
        ctx.move_to(lx, y)
        ctx.curve_to(lx + w * 0.2, y - h * 0.35, peak - bulge, top + h * 0.25, peak, top)
        ctx.curve_to(peak + bulge * 0.6, top + h * 0.3, rx - w * 0.2, y - h * 0.3, rx, y)

    # Body, lit from the west.
    outline()
    ctx.close_path()
    ctx.set_source_rgba(*tone, 0.92)
    ctx.fill()
    # Shadow on the eastern face.
    ctx.move_to(peak, top)
    ctx.curve_to(peak + bulge * 0.6, top + h * 0.3, rx - w * 0.2, y - h * 0.3, rx, y)
    ctx.line_to(peak + w * 0.06, y)
    ctx.curve_to(peak + w * 0.02, y - h * 0.4, peak + w * 0.04, top + h * 0.4, peak, top)
    ctx.set_source_rgba(0.34, 0.25, 0.16, 0.5)
    ctx.fill()
    # Hatching across the shadow face, strokes running down towards the lit side.
    ctx.set_line_width(max(0.5, 0.8 * h / 50))
    ctx.set_source_rgba(*INK, 0.42)
    n = int(5 + h / 9)
    for k in range(2, n):
        t = k / n
        sx = peak + (rx - peak) * (t ** 1.1) - w * 0.015
        sy = top + (y - top) * t
        split = peak + w * 0.06 * t
        face = max(0.0, sx - split)
        ctx.move_to(sx, sy)
        ctx.line_to(sx - face * 0.72, sy + face * 0.42 * h / w)
    ctx.stroke()
    if snow:
        ctx.move_to(peak, top)
        sh = h * rng.uniform(0.28, 0.38)
        ctx.curve_to(peak + bulge * 0.3, top + sh * 0.4, peak + w * 0.13, top + sh * 0.8, peak + w * 0.16, top + sh)
        ctx.line_to(peak + w * 0.07, top + sh * 0.72)
        ctx.line_to(peak, top + sh * 1.02)
        ctx.line_to(peak - w * 0.07, top + sh * 0.7)
        ctx.line_to(peak - w * 0.15, top + sh * 0.95)
        ctx.curve_to(peak - w * 0.1, top + sh * 0.6, peak - bulge * 0.5, top + sh * 0.3, peak, top)
        ctx.set_source_rgba(0.98, 0.97, 0.94, 0.93)
        ctx.fill()
    # Inked outline: a fine line on the lit slope, a heavier one on the shadowed slope.
    ctx.move_to(lx, y)
    ctx.curve_to(lx + w * 0.2, y - h * 0.35, peak - bulge, top + h * 0.25, peak, top)
    ctx.set_source_rgba(*INK, 0.85)
    ctx.set_line_width(max(0.6, 1.05 * h / 50))
    ctx.stroke()
    ctx.move_to(peak, top)
    ctx.curve_to(peak + bulge * 0.6, top + h * 0.3, rx - w * 0.2, y - h * 0.3, rx, y)
    ctx.set_line_width(max(0.9, 1.9 * h / 50))
    ctx.stroke()
    # A few ground strokes at the foot.
    ctx.set_line_width(max(0.6, 0.8 * h / 50))
    ctx.set_source_rgba(*INK, 0.45)
    for side in (-1, 1):
        gx = x + side * w * rng.uniform(0.55, 0.7)
        ctx.move_to(gx - w * 0.1, y + 1)
        ctx.line_to(gx + w * 0.1, y + 1)
    ctx.stroke()


def hill(ctx, x, y, w, h, rng, tone):
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w * 0.35, y - h * 1.1, x + w * 0.3, y - h * 1.15, x + w / 2, y)
    ctx.close_path()
    ctx.set_source_rgba(*tone, 0.75)
    ctx.fill_preserve()
    ctx.new_path()
    ctx.move_to(x + w * 0.05, y - h * 0.82)
    ctx.curve_to(x + w * 0.3, y - h * 0.85, x + w * 0.45, y - h * 0.35, x + w / 2, y)
    ctx.line_to(x + w * 0.12, y)
    ctx.close_path()
    ctx.set_source_rgba(0.4, 0.3, 0.18, 0.25)
    ctx.fill()
    ctx.set_source_rgba(*INK, 0.45)
    ctx.set_line_width(max(0.6, w / 55))
    for k in range(3):
        t = 0.3 + 0.2 * k
        sx = x + w * (0.05 + 0.4 * t)
        ctx.move_to(sx, y - h * (0.85 - 0.6 * t))
        ctx.line_to(sx - w * 0.06, y - h * (0.55 - 0.5 * t))
    ctx.stroke()
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w * 0.35, y - h * 1.1, x + w * 0.3, y - h * 1.15, x + w / 2, y)
    ctx.set_source_rgba(*INK, 0.8)
    ctx.set_line_width(max(0.7, w / 40))
    ctx.stroke()


def oak(ctx, x, y, r, rng, green):
    ctx.set_source_rgba(*INK, 0.75)
    ctx.set_line_width(max(0.7, r / 6))
    ctx.move_to(x, y)
    ctx.line_to(x, y - r * 0.7)
    ctx.stroke()
    cy = y - r * 1.25
    bumps = rng.integers(6, 9)
    phase = rng.uniform(0, 2 * math.pi)
    ctx.new_path()
    for k in range(bumps + 1):
        a = phase + 2 * math.pi * k / bumps
        rr = r * (0.88 + 0.18 * math.sin(3 * a + phase))
        px, py = x + rr * math.cos(a), cy + rr * 0.9 * math.sin(a)
        if k == 0:
            ctx.move_to(px, py)
        else:
            am = a - math.pi / bumps
            ctx.curve_to(x + 1.25 * rr * math.cos(am - 0.25), cy + 1.15 * rr * math.sin(am - 0.25),
                         x + 1.25 * rr * math.cos(am + 0.25), cy + 1.15 * rr * math.sin(am + 0.25), px, py)
    ctx.close_path()
    ctx.set_source_rgba(*green, 0.95)
    ctx.fill_preserve()
    path = ctx.copy_path()
    ctx.new_path()
    # Shade to the south-east.
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.arc(x + r * 0.45, cy + r * 0.4, r * 0.95, 0, 2 * math.pi)
    ctx.set_source_rgba(0.18, 0.26, 0.12, 0.33)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgba(*INK, 0.8)
    ctx.set_line_width(max(0.6, r / 8))
    ctx.stroke()


def pine(ctx, x, y, h, rng, green):
    w = h * rng.uniform(0.42, 0.52)
    ctx.set_source_rgba(*INK, 0.75)
    ctx.set_line_width(max(0.6, h / 16))
    ctx.move_to(x, y)
    ctx.line_to(x, y - h * 0.25)
    ctx.stroke()
    for tier, (top, bot, half) in enumerate(((1.0, 0.5, 0.32), (0.78, 0.2, 0.5))):
        ctx.move_to(x, y - h * top)
        ctx.line_to(x + w * half, y - h * bot)
        ctx.line_to(x - w * half, y - h * bot)
        ctx.close_path()
        ctx.set_source_rgba(*green, 0.95)
        ctx.fill_preserve()
        ctx.set_source_rgba(*INK, 0.8)
        ctx.set_line_width(max(0.5, h / 22))
        ctx.stroke()
        ctx.move_to(x, y - h * top)
        ctx.line_to(x + w * half, y - h * bot)
        ctx.line_to(x + w * 0.05, y - h * bot)
        ctx.close_path()
        ctx.set_source_rgba(0.12, 0.2, 0.1, 0.3)
        ctx.fill()


def dune(ctx, x, y, w, rng):
    h = w * rng.uniform(0.22, 0.3)
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w * 0.2, y - h, x + w * 0.1, y - h * 1.05, x + w * 0.5, y - h * 0.1)
    ctx.curve_to(x + w * 0.2, y - h * 0.55, x, y - h * 0.2, x - w * 0.15, y)
    ctx.close_path()
    ctx.set_source_rgba(0.62, 0.45, 0.2, 0.3)
    ctx.fill()
    ctx.move_to(x - w / 2, y)
    ctx.curve_to(x - w * 0.2, y - h, x + w * 0.1, y - h * 1.05, x + w * 0.5, y - h * 0.1)
    ctx.set_source_rgba(*INK, 0.55)
    ctx.set_line_width(max(0.6, w / 60))
    ctx.stroke()
    # wind ripples on the lee side
    ctx.set_source_rgba(0.45, 0.32, 0.15, 0.35)
    ctx.set_line_width(max(0.5, w / 90))
    for k in range(2):
        o = (k + 1) * h * 0.28
        ctx.move_to(x - w * 0.05 + o, y - h * 0.2)
        ctx.curve_to(x + w * 0.1 + o, y - h * 0.55, x + w * 0.25 + o * 0.5, y - h * 0.5, x + w * 0.35 + o * 0.3, y - h * 0.25)
    ctx.stroke()


def fields(ctx, cv, area, kind, ground, rng):
    """A patchwork of fields (or rows of vines) on a tilted grid, hedged in ink."""
    poly = Polygon([cv.px(p) for p in area])
    prepared = prep(poly)
    x0, y0, x1, y1 = poly.bounds
    cell = 22 * cv.s
    ang = rng.uniform(-0.5, 0.5)
    ca, sa = math.cos(ang), math.sin(ang)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    span = int(max(x1 - x0, y1 - y0) / cell) + 2
    tones = [(0.8, 0.73, 0.45), (0.72, 0.72, 0.44), (0.83, 0.7, 0.44), (0.68, 0.66, 0.4)]
    for i in range(-span, span):
        for j in range(-span, span):
            if rng.random() < 0.12:
                continue
            u, v = i * cell, j * cell * 0.8
            px, py = cx + u * ca - v * sa, cy + u * sa + v * ca
            if not prepared.contains(Point(px, py)) or not ground.free(px, py, 14):
                continue
            ctx.save()
            ctx.translate(px, py)
            ctx.rotate(ang)
            w, h = cell, cell * 0.8
            ctx.rectangle(-w / 2, -h / 2, w, h)
            ctx.set_source_rgba(*tones[rng.integers(0, len(tones))], 0.42)
            ctx.fill_preserve()
            ctx.set_source_rgba(*INK, 0.4)
            ctx.set_line_width(0.8 * cv.s)
            ctx.stroke()
            rows = 4
            for k in range(1, rows):
                yy = -h / 2 + h * k / rows
                if kind == "vineyard":
                    for q in range(int(w / (4.5 * cv.s))):
                        ctx.arc(-w / 2 + (2.5 + q * 4.5) * cv.s, yy, 0.9 * cv.s, 0, 2 * math.pi)
                        ctx.new_sub_path()
                    ctx.set_source_rgba(0.3, 0.38, 0.18, 0.75)
                    ctx.fill()
                elif rng.random() < 0.6:
                    ctx.move_to(-w / 2 + 2 * cv.s, yy)
                    ctx.line_to(w / 2 - 2 * cv.s, yy)
                    ctx.set_source_rgba(*INK, 0.22)
                    ctx.set_line_width(0.7 * cv.s)
                    ctx.stroke()
            ctx.restore()


def river(ctx, cv, course, mouth, rng, land_ok):
    """A river wandering from its source to the sea, widening as it goes."""
    pts = smooth([cv.px(p) for p in course], per_seg=24)
    # Meanders: a gentle sideways sway along the course.
    seg = np.linalg.norm(np.diff(pts, axis=0), axis=1)
    s = np.concatenate([[0], np.cumsum(seg)])
    tang = np.gradient(pts, axis=0)
    tang /= np.maximum(np.linalg.norm(tang, axis=1, keepdims=True), 1e-9)
    normal = np.stack([-tang[:, 1], tang[:, 0]], axis=1)
    sway = 5 * cv.s * np.sin(s / (38 * cv.s) + rng.uniform(0, 6)) + 3 * cv.s * np.sin(s / (15 * cv.s) + rng.uniform(0, 6))
    sway *= np.clip(s / (60 * cv.s), 0, 1)
    pts = pts + normal * sway[:, None]
    # Carry it on past the last point until it meets the sea.
    d = pts[-1] - pts[-2]
    d /= np.linalg.norm(d) + 1e-9
    extra = [pts[-1] + d * k * 4 * cv.s for k in range(1, 30)]
    for p in extra:
        pts = np.vstack([pts, p])
        if not land_ok(p[0], p[1]):
            break
    n = len(pts)
    for k in range(n - 1):
        t = k / (n - 1)
        width = (1.0 + (mouth - 1.0) * t ** 1.6) * cv.s
        ctx.move_to(*pts[k])
        ctx.line_to(*pts[k + 1])
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(*RIVER, 0.9)
        ctx.set_line_width(width + 1.2 * cv.s)
        ctx.stroke()
    for k in range(n - 1):
        t = k / (n - 1)
        width = (1.0 + (mouth - 1.0) * t ** 1.6) * cv.s
        if width > 2.2 * cv.s:
            ctx.move_to(*pts[k])
            ctx.line_to(*pts[k + 1])
            ctx.set_source_rgba(*RIVER_LIGHT, 0.85)
            ctx.set_line_width(width - 1.4 * cv.s)
            ctx.stroke()
    return pts


def lake(ctx, cv, outline, rng):
    from geometry import closed_curve
    pts = closed_curve([cv.px(p) for p in outline], samples_per_px=0.2)
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.set_source_rgba(0.66, 0.79, 0.77, 1.0)
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.append_path(path)
    ctx.set_source_rgba(0.31, 0.45, 0.45, 0.35)
    ctx.set_line_width(7 * cv.s)
    ctx.stroke()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgba(*INK, 0.85)
    ctx.set_line_width(1.6 * cv.s)
    ctx.stroke()


def massif(cv, mt, ground, rng):
    """Peaks strewn along a ridge: tallest on its spine and towards its middle."""
    pts = smooth([cv.px(p) for p in mt["ridge"]], per_seg=40)
    seg = np.linalg.norm(np.diff(pts, axis=0), axis=1)
    cum = np.concatenate([[0], np.cumsum(seg)])
    total = cum[-1]
    size = mt["size"] * cv.s
    spread = mt["spread"] * cv.W / 100
    placed = []
    out = []
    for _ in range(int(total / size * 14)):
        pos = rng.uniform(0, total)
        k = min(np.searchsorted(cum, pos), len(pts) - 2)
        x, y = pts[k]
        tx, ty = pts[k + 1] - pts[k]
        norm = np.hypot(tx, ty) + 1e-9
        nx, ny = -ty / norm, tx / norm
        off = rng.normal(0, spread * 0.5)
        gx, gy = x + nx * off, y + ny * off
        central = np.exp(-(off / spread) ** 2)
        middle = np.sin(np.pi * np.clip(pos / total, 0.02, 0.98)) ** 0.6
        h = size * (0.5 + 0.6 * central * middle) * rng.uniform(0.85, 1.12)
        if any((gx - a) ** 2 + ((gy - b) * 1.8) ** 2 < (0.4 * (h + hb)) ** 2 for a, b, hb in placed):
            continue
        if ground.free(gx, gy, 16 + h / cv.s * 0.25) and ground.free(gx, gy - h, 8):
            placed.append((gx, gy, h))
            out.append((gy, "mountain", gx, gy, h, mt["snow"] and h > size * 0.75))
    return out


def tuft(ctx, x, y, r, rng):
    ctx.set_source_rgba(*INK, 0.4)
    ctx.set_line_width(max(0.5, r / 6))
    for a in (-0.5, 0.0, 0.5):
        ctx.move_to(x + a * r * 0.6, y)
        ctx.line_to(x + a * r * 1.3, y - r * (1.0 - abs(a) * 0.5))
    ctx.stroke()


def massif_shade(cv, relief, ground, rng):
    """A soft brown wash under the mountain ranges, so they read as high ground."""
    shade = np.zeros((cv.H, cv.W))
    for mt in relief.get("mountains", []):
        pts = smooth([cv.px(p) for p in mt["ridge"]], per_seg=30)
        for x, y in pts:
            xi, yi = int(x), int(y)
            if 0 <= xi < cv.W and 0 <= yi < cv.H:
                shade[yi, xi] += 1.0
    from scipy import ndimage
    spread = 2.0 * cv.W / 100
    shade = ndimage.gaussian_filter(shade, spread)
    return np.clip(shade / (shade.max() + 1e-9) * 1.6, 0, 1) * 0.32


def draw_relief(ctx, cv, relief, ground, rng, palette):
    """Draws every feature of the relief, far ones first so that near ones overlap them.

    Features are placed in order of importance (water, fields, mountains,
    forests, then hills, dunes and grass), each kept off what is already there."""
    s = cv.s
    occ = Occupancy(cv)
    for lk in relief.get("lakes", []):
        lake(ctx, cv, lk["outline"], rng)
        occ.mark_shape(area_shape(cv, lk["outline"]).buffer(14 * s))
    for r in relief.get("rivers", []):
        for x, y in river(ctx, cv, r["course"], r["mouth"], rng, lambda x, y: ground.inland(x, y) > 0.5):
            occ.mark(x, y, 9 * s)
    for f in relief.get("fields", []):
        fields(ctx, cv, f["area"], f["kind"], ground, rng)
        occ.mark_shape(area_shape(cv, f["area"]).buffer(8 * s))
    glyphs = []
    for mt in relief.get("mountains", []):
        for g in massif(cv, mt, ground, rng):
            glyphs.append(g)
            occ.mark(g[2], g[3] - g[4] * 0.4, g[4] * 0.55)
    for fo in relief.get("forests", []):
        for x, y in scatter(cv, fo["area"], 11.5, rng, lambda x, y: ground.free(x, y, 18) and occ.free(x, y - 6 * s, 5 * s), 34):
            glyphs.append((y, fo["trees"], x, y))
        for g in glyphs[-400:]:
            if g[1] == fo["trees"]:
                occ.mark(g[2], g[3] - 8 * s, 10 * s)
    for hl in relief.get("hills", []):
        for x, y in scatter(cv, hl["area"], hl.get("spacing", 64), rng, lambda x, y: ground.free(x, y, 26) and occ.free(x, y - 8 * s, 22 * s)):
            glyphs.append((y, "hill", x, y))
            occ.mark(x, y - 8 * s, 22 * s)
    for d in relief.get("dunes", []):
        for x, y in scatter(cv, d["area"], 36, rng, lambda x, y: ground.free(x, y, 24) and occ.free(x, y - 5 * s, 18 * s), 40):
            glyphs.append((y, "dune", x, y))
    for tf in relief.get("tufts", []):
        for x, y in scatter(cv, tf["area"], tf.get("spacing", 55), rng, lambda x, y: ground.free(x, y, 20) and occ.free(x, y, 8 * s)):
            glyphs.append((y, "tuft", x, y))
    glyphs.sort(key=lambda g: g[0])
    for g in glyphs:
        kind, x, y = g[1], g[2], g[3]
        if kind == "mountain":
            h = g[4]
            if rng.random() < 0.3:
                # a shoulder peak behind
                mountain(ctx, x + h * rng.choice([-0.45, 0.45]), y - h * 0.08, h * 0.72, h * 0.95, g[5], rng, palette["rock"])
            mountain(ctx, x, y, h, h * rng.uniform(1.1, 1.5), g[5], rng, palette["rock"])
        elif kind == "hill":
            w = 40 * s * rng.uniform(0.8, 1.25)
            hill(ctx, x, y, w, w * rng.uniform(0.32, 0.42), rng, palette["hill"])
        elif kind == "oak":
            oak(ctx, x, y, 9.5 * s * rng.uniform(0.8, 1.2), rng, palette["oak"][rng.integers(0, len(palette["oak"]))])
        elif kind == "pine":
            pine(ctx, x, y, 23 * s * rng.uniform(0.8, 1.2), rng, palette["pine"][rng.integers(0, len(palette["pine"]))])
        elif kind == "dune":
            dune(ctx, x, y, 50 * s * rng.uniform(0.8, 1.3), rng)
        elif kind == "tuft":
            tuft(ctx, x, y, 5 * s * rng.uniform(0.8, 1.2), rng)
