"""Shared palette and drawing kit for the painted pictures.

Every picture is drawn with cairo as inked shapes (a slightly wobbly dark-brown
outline around a washed fill that pools darker at its edges), then finished with
paper grain and colour mottling so that all of them read as one storybook set.
"""
import math
import os
import random

import cairo
import numpy as np
from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PUBLIC = os.path.join(ROOT, "assets", "public")
ASSETS = os.path.join(PUBLIC, "assets")
SHELL_ICONS = os.path.join(ROOT, "shell", "icons")


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# Theme colours shared with the style sheet, plus the painter's own pigments.
INK = hexrgb("#2e1b0d")
INK_SOFT = hexrgb("#4a2c16")
WOOD = hexrgb("#4a2c16")
WOOD_LINE = hexrgb("#7a4e26")
BRASS = hexrgb("#d4af5a")
GOLD = hexrgb("#f2c85a")
CREAM = hexrgb("#f3dfb8")
PARCH = hexrgb("#f8ebc8")
RISK = hexrgb("#e0613f")
SEA = hexrgb("#2f7f99")
SEA_DEEP = hexrgb("#24607a")
SEA_LIGHT = hexrgb("#5e9db3")
TEAL = hexrgb("#3f8f8a")
SKY = hexrgb("#a9cdd6")
SKY_WARM = hexrgb("#f3d9a8")
GRASS = hexrgb("#8fa85a")
GRASS_DARK = hexrgb("#5f7a3a")
LEAF = hexrgb("#5e8a45")
LEAF_DARK = hexrgb("#3f6434")
COBBLE = hexrgb("#d8c29a")
COBBLE_DARK = hexrgb("#b89f76")
STONE = hexrgb("#b9ae9a")
STONE_DARK = hexrgb("#8c826f")
PLANK = hexrgb("#9a6a3c")
PLANK_DARK = hexrgb("#6e4424")
TIMBER = hexrgb("#5a3519")
SAIL = hexrgb("#f3e6c6")
BANNER_RED = hexrgb("#b4462f")
SLATE = hexrgb("#6c8fb8")

# Roof and wall colours of the quarter's buildings, and badge colours of goods.
BUILDING_COLOURS = {
    "market": ("#97C658", "#F1DDB4"),
    "kontor": ("#F0904F", "#EEDB9E"),
    "shop": ("#55BBA8", "#EEDB9E"),
    "crane": ("#55BBA8", "#986F44"),
    "house": ("#E0C95E", "#EDCDAA"),
    "windmill": ("#DB5C43", "#F1DDB4"),
    "chapel": ("#DB5C43", "#EEE6D4"),
    "cathedral": ("#6C8FB8", "#EEE6D4"),
}
GOOD_HUES = {
    "silk": "#B98BD9", "iron": "#9AA6B2", "salt": "#D9D4C7", "spice": "#E0913F",
    "dyes": "#D25A7A", "wine": "#A0435A", "glass": "#6FC3D0", "porcelain": "#7FA7E0",
    "grain": "#C9B26A", "timber": "#B58A5A", "stone": "#A9A396", "bricks": "#C9705A",
}
# Varied roof tiles for the town's ordinary houses.
ROOF_TONES = [hexrgb(h) for h in (
    "#c4603f", "#b8553a", "#d07a4a", "#a94c35", "#c96c44", "#8f4a34",
    "#b86a48", "#7f6a5e", "#6f7f8c", "#d28c55",
)]


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighten(c, t):
    return mix(c, (1, 1, 1), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def warm_dark(c, t):
    """Shadow tone: towards the ink brown rather than grey, as a painter would."""
    return mix(c, (0.16, 0.08, 0.05), t)


# ---------------------------------------------------------------- geometry

def ellipse_pts(cx, cy, rx, ry, n=28, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n),
             cy + ry * math.sin(start + 2 * math.pi * i / n)) for i in range(n)]


def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def rot_pts(pts, cx, cy, ang):
    ca, sa = math.cos(ang), math.sin(ang)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def rot_rect(cx, cy, w, h, ang):
    return rot_pts(rect_pts(cx - w / 2, cy - h / 2, w, h), cx, cy, ang)


def wobble(pts, rng, amp=1.0, step=14.0, closed=True):
    """Subdivides the outline and nudges it sideways, so edges look hand drawn."""
    if amp <= 0:
        return list(pts)
    out = []
    n = len(pts)
    segs = n if closed else n - 1
    phase = rng.random() * 10
    for i in range(segs):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        L = math.hypot(x1 - x0, y1 - y0)
        k = max(1, int(L / step))
        nx, ny = (-(y1 - y0) / L, (x1 - x0) / L) if L else (0, 0)
        for j in range(k):
            t = j / k
            off = amp * (math.sin(phase + (i * 7.3 + j) * 1.7) * 0.6 + (rng.random() - 0.5) * 0.8)
            if j == 0:
                off *= 0.3  # keep the corners where they were
            out.append((x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off))
    if not closed:
        out.append(pts[-1])
    return out


def path_poly(ctx, pts, closed=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()


def path_smooth(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom spline through the points, as cubic Béziers."""
    n = len(pts)
    if n < 3:
        path_poly(ctx, pts, closed)
        return
    ctx.move_to(*pts[0])
    rng_ = range(n) if closed else range(n - 1)
    for i in rng_:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


# ---------------------------------------------------------------- painting

class Painter:
    """A cairo canvas with the inked-wash brush of the whole set.

    `scale` renders at a higher resolution than the logical size; `finish`
    brings it back down, which keeps thin ink lines smooth in small pictures.
    """

    def __init__(self, w, h, scale=1.0, seed=1, transparent=False, line=1.0):
        self.w, self.h, self.scale = w, h, scale
        self.pw, self.ph = int(round(w * scale)), int(round(h * scale))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(scale, scale)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        self.rng = random.Random(seed)
        self.seed = seed
        self.transparent = transparent
        self.line = line  # base ink width in logical pixels

    # -- primitives
    def fill(self, pts, colour, alpha=1.0, smooth=False):
        c = self.ctx
        (path_smooth if smooth else path_poly)(c, pts)
        c.set_source_rgba(*colour, alpha)
        c.fill()

    def shape(self, pts, colour, ink=INK, width=None, smooth=False, wob=None,
              shade=0.22, light=0.12, angle=math.pi * 0.3, pool=0.28, alpha=1.0,
              ink_alpha=0.92):
        """A washed fill: lit on the upper left, shaded on the lower right,
        pigment pooled along the edge, then an ink outline."""
        c = self.ctx
        width = self.line * 2.0 if width is None else width
        if wob is None:
            wob = 0.6 * self.line
        p = wobble(pts, self.rng, wob, step=10 * self.line) if wob else pts
        x0, y0, x1, y1 = bbox(p)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        r = max(x1 - x0, y1 - y0) / 2 + 1
        dx, dy = math.cos(angle) * r, math.sin(angle) * r
        g = cairo.LinearGradient(cx - dx, cy - dy, cx + dx, cy + dy)
        g.add_color_stop_rgba(0, *lighten(colour, light), alpha)
        g.add_color_stop_rgba(0.55, *colour, alpha)
        g.add_color_stop_rgba(1, *warm_dark(colour, shade), alpha)
        draw = path_smooth if smooth else path_poly
        draw(c, p)
        c.set_source(g)
        c.fill_preserve()
        if pool > 0:
            c.save()
            c.clip_preserve()
            c.set_source_rgba(*warm_dark(colour, 0.35), pool * alpha)
            c.set_line_width(width * 2.6)
            c.stroke_preserve()
            c.restore()
        if width > 0 and ink is not None:
            c.set_source_rgba(*ink, ink_alpha * alpha)
            c.set_line_width(width)
            c.stroke()
        else:
            c.new_path()
        return p

    def line_(self, pts, colour=INK, width=None, alpha=0.9, smooth=False, wob=0.0):
        c = self.ctx
        width = self.line * 1.6 if width is None else width
        p = wobble(pts, self.rng, wob, step=10 * self.line, closed=False) if wob else pts
        (path_smooth if smooth else path_poly)(c, p, closed=False)
        c.set_source_rgba(*colour, alpha)
        c.set_line_width(width)
        c.stroke()

    def ellipse(self, cx, cy, rx, ry, colour, **kw):
        n = max(16, int((rx + ry) / 3))
        return self.shape(ellipse_pts(cx, cy, rx, ry, n), colour, smooth=True, **kw)

    def dot(self, cx, cy, r, colour, alpha=1.0):
        c = self.ctx
        c.arc(cx, cy, r, 0, 2 * math.pi)
        c.set_source_rgba(*colour, alpha)
        c.fill()

    def soft_shadow(self, pts, dx, dy, alpha=0.28, colour=(0.12, 0.07, 0.03), blur_steps=4, spread=3.0):
        """A cast shadow built from a few offset translucent copies."""
        c = self.ctx
        for i in range(blur_steps):
            s = spread * (i + 1) / blur_steps
            off = [(x + dx + s * 0.3, y + dy + s * 0.3) for x, y in pts]
            path_poly(c, off)
            c.set_source_rgba(*colour, alpha / blur_steps)
            c.fill()

    def hatch(self, pts, spacing=5.0, angle=math.pi / 4, colour=INK, width=None, alpha=0.35):
        """Ink hatching clipped to a shape, for shade and texture."""
        c = self.ctx
        width = self.line * 0.9 if width is None else width
        c.save()
        path_poly(c, pts)
        c.clip()
        x0, y0, x1, y1 = bbox(pts)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        R = math.hypot(x1 - x0, y1 - y0) / 2 + spacing
        ca, sa = math.cos(angle), math.sin(angle)
        k = -R
        while k <= R:
            jitter = (self.rng.random() - 0.5) * spacing * 0.3
            px, py = cx - sa * (k + jitter), cy + ca * (k + jitter)
            c.move_to(px - ca * R, py - sa * R)
            c.line_to(px + ca * R, py + sa * R)
            k += spacing
        c.set_source_rgba(*colour, alpha)
        c.set_line_width(width)
        c.stroke()
        c.restore()

    def gradient_rect(self, x, y, w, h, stops, vertical=True):
        c = self.ctx
        g = cairo.LinearGradient(x, y, x, y + h) if vertical else cairo.LinearGradient(x, y, x + w, y)
        for t, col, *a in stops:
            g.add_color_stop_rgba(t, *col, a[0] if a else 1.0)
        c.rectangle(x, y, w, h)
        c.set_source(g)
        c.fill()

    # -- output
    def image(self):
        """The canvas as a PIL RGBA image at the logical size."""
        self.surface.flush()
        buf = self.surface.get_data()
        a = np.ndarray((self.ph, self.pw, 4), dtype=np.uint8, buffer=buf,
                       strides=(self.surface.get_stride(), 4, 1)).astype(np.float32)
        alpha = a[..., 3:4]
        rgb = np.where(alpha > 0, a[..., 2::-1] * 255.0 / np.maximum(alpha, 1), 0)
        out = np.concatenate([rgb, alpha], axis=2).clip(0, 255).astype(np.uint8)
        im = Image.fromarray(out, "RGBA")
        if (self.pw, self.ph) != (self.w, self.h):
            im = resize_rgba(im, (self.w, self.h))
        return im


def resize_rgba(im, size):
    """Resize with premultiplied alpha so transparent edges do not go dark."""
    a = np.asarray(im).astype(np.float32) / 255.0
    pre = a.copy()
    pre[..., :3] *= a[..., 3:4]
    chans = [Image.fromarray(pre[..., i], "F").resize(size, Image.LANCZOS) for i in range(4)]
    out = np.stack([np.asarray(ch) for ch in chans], axis=2)
    al = np.clip(out[..., 3:4], 0, 1)
    rgb = np.where(al > 1e-4, out[..., :3] / np.maximum(al, 1e-4), 0)
    res = np.concatenate([rgb, al], axis=2)
    return Image.fromarray((np.clip(res, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


# ---------------------------------------------------------------- texture

def noise(w, h, cell, seed, octaves=3):
    """Smooth value noise in -1..1, built by upscaling random grids."""
    rng = np.random.default_rng(seed)
    acc = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        c = max(1.0, cell / (2 ** o))
        gw, gh = int(w / c) + 3, int(h / c) + 3
        grid = rng.random((gh, gw), dtype=np.float32) * 2 - 1
        big = Image.fromarray(grid, "F").resize((int(gw * c), int(gh * c)), Image.BICUBIC)
        acc += np.asarray(big)[:h, :w] * amp
        total += amp
        amp *= 0.5
    return acc / total


def paper_finish(im, seed, mottle=0.06, grain=0.035, warmth=0.04, vignette=0.0):
    """Paints the canvas onto paper: soft colour mottling like uneven wash,
    a fine tooth, a warm cast and optionally darker corners."""
    rgba = im.convert("RGBA")
    a = np.asarray(rgba).astype(np.float32) / 255.0
    h, w = a.shape[:2]
    rgb = a[..., :3]
    m = noise(w, h, 90, seed, 4)[..., None]
    m2 = noise(w, h, 30, seed + 7, 2)[..., None]
    tooth = (np.random.default_rng(seed + 3).random((h, w), dtype=np.float32) - 0.5)[..., None]
    fibre = noise(w, h, 3, seed + 11, 1)[..., None]
    rgb = rgb * (1 + mottle * m + mottle * 0.5 * m2) + grain * (tooth * 0.6 + fibre * 0.8)
    warm = np.array([1.0 + warmth, 1.0 + warmth * 0.35, 1.0 - warmth], np.float32)
    rgb = rgb * warm
    if vignette:
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        d = np.sqrt(((xx - w / 2) / (w / 2)) ** 2 + ((yy - h / 2) / (h / 2)) ** 2) / math.sqrt(2)
        rgb = rgb * (1 - vignette * np.clip(d - 0.35, 0, 1) ** 1.5 * 2)[..., None]
    a[..., :3] = np.clip(rgb, 0, 1)
    return Image.fromarray((a * 255 + 0.5).astype(np.uint8), "RGBA")


# ---------------------------------------------------------------- saving

def out_path(*parts):
    p = os.path.join(*parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def save_jpeg(im, path, quality=85):
    im.convert("RGB").save(out_path(path), "JPEG", quality=quality, optimize=True, progressive=True)


def save_png(im, path):
    im = im.convert("RGBA")
    # Fully transparent pixels carry no colour: zero them so the file packs smaller.
    a = np.asarray(im).copy()
    a[a[..., 3] == 0] = 0
    Image.fromarray(a, "RGBA").save(out_path(path), "PNG", optimize=True)
