"""Paints the world map from the model: "/assets/world.jpg", the sea chart of the
map screens, and "/assets/worldmap.jpg", an older, plainer drawing of the same
world on a wider sheet.

The chart leaves the places where the screens put their port markers and name
boards calm, and paints no town names: the screens draw those.
"""
import os
import sys

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import ornaments
import relief
from geometry import ROOT, World, load_model
from paper import hexrgb, noise, parchment, stains, tint, vignette
from washes import WATER_INK, Canvas, land_colour, masks, sea_colour, water_lines

PUBLIC = os.path.join(ROOT, "assets", "public", "assets")
FONT = os.path.join(ROOT, "node_modules", "@fontsource", "cinzel", "files", "cinzel-latin-{}-normal.woff2")

PALETTE = {
    "rock": (0.84, 0.78, 0.66),
    "hill": (0.8, 0.76, 0.55),
    "oak": [(0.49, 0.6, 0.33), (0.55, 0.64, 0.36), (0.44, 0.56, 0.31)],
    "pine": [(0.33, 0.47, 0.32), (0.29, 0.43, 0.3), (0.37, 0.5, 0.34)],
}
OLD_PALETTE = {"rock": (0.93, 0.87, 0.72), "hill": (0.9, 0.83, 0.64), "oak": [(0.78, 0.74, 0.55)], "pine": [(0.72, 0.68, 0.5)]}
# Where a port's marker and name board sit, in full-size pixels around the town.
DOT_RADIUS = 54
LABEL_REACH, LABEL_HALF_HEIGHT = 320, 32


def keep_clear(world):
    """A test for the calm places: port markers, name boards and the big decorations."""
    zones = []
    for p in world.ports:
        tx, ty = p["x"] * 25.28, p["y"] * 16.96
        zones.append(("dot", tx, ty))
        if p.get("label") == "left":
            zones.append(("box", tx - LABEL_REACH, ty - LABEL_HALF_HEIGHT, tx - 10, ty + LABEL_HALF_HEIGHT))
        else:
            zones.append(("box", tx + 10, ty - LABEL_HALF_HEIGHT, tx + LABEL_REACH, ty + LABEL_HALF_HEIGHT))
    c = world.model["decor"]["cartouche"]
    x0, y0 = c["at"][0] * 25.28, c["at"][1] * 16.96
    zones.append(("box", x0 - 40, y0 - 20, x0 + c["size"][0] * 25.28 + 40, y0 + c["size"][1] * 16.96 + 40))

    def test(x, y):
        for z in zones:
            if z[0] == "dot":
                if (x - z[1]) ** 2 + (y - z[2]) ** 2 < DOT_RADIUS ** 2:
                    return True
            elif z[1] <= x <= z[3] and z[2] <= y <= z[4]:
                return True
        return False
    return test


def to_surface(img):
    """A float RGB image as a cairo surface to draw on."""
    h, w = img.shape[:2]
    u8 = (np.clip(img, 0, 1) * 255).astype(np.uint8)
    argb = np.dstack([u8[..., 2], u8[..., 1], u8[..., 0], np.full((h, w), 255, np.uint8)])
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    np.frombuffer(surf.get_data(), np.uint8).reshape(h, surf.get_stride())[:, :w * 4] = argb.reshape(h, w * 4)
    surf.mark_dirty()
    return surf


def from_surface(surf):
    surf.flush()
    h, w = surf.get_height(), surf.get_width()
    buf = np.frombuffer(surf.get_data(), np.uint8).reshape(h, surf.get_stride())[:, :w * 4].reshape(h, w, 4)
    return buf[..., [2, 1, 0]].astype(float) / 255.0


def outline_path(ctx, curve, s):
    ctx.move_to(curve[0][0] * s, curve[0][1] * s)
    for x, y in curve[1:]:
        ctx.line_to(x * s, y * s)
    ctx.close_path()


def coast_ink(ctx, cv, rng, weight=1.0):
    """The coastline twice over: a firm line and a lighter, slightly wandering second pass."""
    s = cv.s
    for _, curve in cv.world.lands:
        outline_path(ctx, curve, s)
        ctx.set_source_rgba(0.2, 0.13, 0.07, 0.92)
        ctx.set_line_width(2.3 * s * weight)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
        jit = np.array(curve) + rng.normal(0, 0.6, (len(curve), 2))
        outline_path(ctx, jit, s)
        ctx.set_source_rgba(0.28, 0.18, 0.09, 0.35)
        ctx.set_line_width(1.1 * s * weight)
        ctx.stroke()


def shoals(ctx, cv, rng):
    s = cv.s
    for _, curve in cv.world.shoals:
        outline_path(ctx, curve, s)
        path = ctx.copy_path()
        ctx.set_source_rgba(0.86, 0.78, 0.58, 0.75)
        ctx.fill()
        ctx.save()
        ctx.append_path(path)
        ctx.clip()
        xs = [p[0] * s for p in curve]
        ys = [p[1] * s for p in curve]
        for _ in range(int((max(xs) - min(xs)) * (max(ys) - min(ys)) / (30 * s * s))):
            x, y = rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys))
            ctx.arc(x, y, rng.uniform(0.5, 1.3) * s, 0, 6.3)
            ctx.new_sub_path()
        ctx.set_source_rgba(0.45, 0.33, 0.18, 0.55)
        ctx.fill()
        for _ in range(14):
            x, y = rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys))
            ctx.arc(x, y, rng.uniform(2.0, 3.6) * s, 0, 6.3)
            ctx.set_source_rgba(0.3, 0.22, 0.14, 0.8)
            ctx.fill()
        ctx.restore()
        ctx.append_path(path)
        ctx.set_dash([4 * s, 3 * s])
        ctx.set_source_rgba(0.2, 0.13, 0.07, 0.7)
        ctx.set_line_width(1.2 * s)
        ctx.stroke()
        ctx.set_dash([])


def wave_spots(cv, d_sea, clear, rng, avoid_circle):
    pts = []
    s = cv.s
    for _ in range(9000):
        x, y = rng.uniform(0.02, 0.98) * cv.W, rng.uniform(0.03, 0.97) * cv.H
        xi, yi = int(x), int(y)
        if d_sea[yi, xi] < 42 * s or clear(x / s, y / s) or avoid_circle(x, y):
            continue
        open_ocean = x < 0.12 * cv.W or y > 0.86 * cv.H
        spacing = (72 if open_ocean else 104) * s
        if all((x - a) ** 2 + (y - b) ** 2 > spacing ** 2 for a, b in pts):
            pts.append((x, y))
    return pts


def set_text(img, cv, text, centre, size, weight, colour, spacing=0.08):
    """Lettering in the display face, laid onto the picture."""
    font = ImageFont.truetype(FONT.format(weight), int(size * cv.s))
    layer = Image.new("L", (cv.W, cv.H), 0)
    d = ImageDraw.Draw(layer)
    widths = [d.textlength(ch, font=font) for ch in text]
    total = sum(widths) + spacing * size * cv.s * (len(text) - 1)
    x = centre[0] - total / 2
    for ch, wch in zip(text, widths):
        d.text((x, centre[1]), ch, font=font, fill=255, anchor="lm")
        x += wch + spacing * size * cv.s
    a = np.array(layer.filter(ImageFilter.GaussianBlur(0.35 * cv.s))).astype(float) / 255.0
    return img * (1 - a[..., None]) + np.array(colour)[None, None, :] * a[..., None]


def drawing(img):
    """A cairo context over a copy of the picture, with round pen ends."""
    surf = to_surface(img)
    ctx = cairo.Context(surf)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    return surf, ctx


def washed_sheet(cv, land, d_sea, d_land, rng, old):
    """Parchment with the land and sea washes and the water-lines along the coasts."""
    paper = parchment((cv.H, cv.W), rng, base="#eddcb2" if old else "#efdcae", dark="#d2b27a" if old else "#d9bd84")
    if old:
        # The earlier chart: a single thin wash for the sea, the land left as bare paper.
        L = paper * (hexrgb("#f0dfb2") / hexrgb("#efdcae")) ** 0.5
        S = paper * (hexrgb("#b9c4b2") / hexrgb("#efdcae")) ** 0.8 * 0.93
    else:
        L = land_colour(cv, paper, land, d_land, rng)
        S = sea_colour(cv, paper, d_sea, rng)
    img = L * land[..., None] + S * (1 - land[..., None])
    rings = ((7, 0.45), (15, 0.3), (25, 0.18)) if old else ((6, 0.5), (12, 0.36), (19, 0.26), (28, 0.17), (40, 0.1))
    return tint(img, water_lines(cv, d_sea, rng, rings), hexrgb("#6b5a3a" if old else WATER_INK))


def sea_marks(cv, img, d_sea, clear, rng):
    """Rhumb lines out of the compass rose, wave marks and the reefs."""
    s = cv.s
    cx, cy, R = compass_place(cv)
    surf, ctx = drawing(img)

    def water_clip(c):
        c.rectangle(0, 0, cv.W, cv.H)
        for _, curve in cv.world.lands:
            outline_path(c, curve, s)
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.clip()
        c.set_fill_rule(cairo.FILL_RULE_WINDING)

    ornaments.rhumb_lines(ctx, cx, cy, 3000 * s, s, water_clip)
    spots = wave_spots(cv, d_sea, clear, rng, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < (R * 1.35) ** 2)
    ornaments.waves(ctx, spots, s, rng)
    shoals(ctx, cv, rng)
    return from_surface(surf)


def land_marks(cv, img, land, d_land, clear, rng, old):
    """Shade under the ranges, then the relief, then the inked coasts."""
    rel = cv.world.model["relief"]
    ground = relief.Ground(cv, d_land, clear)
    img = tint(img, relief.massif_shade(cv, rel, ground, rng) * land, hexrgb("#8a7255"))
    surf, ctx = drawing(img)
    if old:
        rel = {k: v for k, v in rel.items() if k in ("mountains", "rivers", "lakes", "forests")}
        palette = OLD_PALETTE
    else:
        palette = PALETTE
    relief.draw_relief(ctx, cv, rel, ground, rng, palette)
    coast_ink(ctx, cv, rng, 1.15 if old else 1.0)
    return from_surface(surf)


def compass_place(cv):
    c = cv.world.model["decor"]["compass"]
    cx, cy = cv.px(c["at"])
    return cx, cy, c["radius"] * cv.s


def decorations(cv, img, old):
    """Compass rose, ship and serpent, the cartouche with its lettering, the border."""
    s = cv.s
    decor = cv.world.model["decor"]
    cx, cy, R = compass_place(cv)
    surf, ctx = drawing(img)
    if old:
        ornaments.compass_rose(ctx, cx, cy, R * 0.8, s)
    else:
        ornaments.compass_rose(ctx, cx, cy, R, s)
        sx, sy = cv.px(decor["ship"]["at"])
        ornaments.ship(ctx, sx, sy, decor["ship"]["size"] * s, s)
        mx, my = cv.px(decor["serpent"]["at"])
        ornaments.serpent(ctx, mx, my, decor["serpent"]["size"] * s, s)
        wx, wy = cv.px(decor["wind_rose"]["at"])
        ornaments.compass_rose(ctx, wx, wy, decor["wind_rose"]["radius"] * s, s)
    c = decor["cartouche"]
    kx, ky = cv.px(c["at"])
    kw, kh = c["size"][0] * cv.W / 100, c["size"][1] * cv.H / 100
    ornaments.cartouche(ctx, kx, ky, kw, kh, s)
    ornaments.scale_bar(ctx, kx + kw * 0.3, ky + kh * 0.78, kw * 0.4, s)
    ornaments.border(ctx, cv.W, cv.H, s)
    img = from_surface(surf)
    ink = (0.2, 0.13, 0.07)
    img = set_text(img, cv, "THE INNER SEA", (kx + kw / 2, ky + kh * 0.36), 34, 700, ink)
    return set_text(img, cv, "and the lands about it", (kx + kw / 2, ky + kh * 0.58), 19, 400, ink, spacing=0.02)


def aged(cv, img, land, clear, rng, old):
    """Browned edges, tea stains on the land, the paper's grain through everything."""
    s = cv.s
    v, vc = vignette((cv.H, cv.W), 0.34 if old else 0.26)
    img = tint(img, v * (0.4 + 0.6 * land), vc)

    def on_sea(x, y):
        return land[int(min(y, cv.H - 1)), int(min(x, cv.W - 1))] < 0.5 or clear(x / s, y / s)
    st = stains((cv.H, cv.W), rng, 7 if old else 4, avoid=on_sea)
    img = tint(img, st * (0.3 + 0.7 * land), hexrgb("#8a5a2a"))
    grain = noise((cv.H, cv.W), 6 * s, rng, 2)
    tooth = noise((cv.H, cv.W), 60 * s, rng, 3)
    img = img * (0.965 + 0.045 * grain[..., None] + 0.03 * (tooth[..., None] - 0.5))
    if old:
        img = sepia(img, 0.72)
    return np.clip(img, 0, 1)


def sepia(img, amount):
    """Fades an image towards the browns of an old print."""
    lum = img @ np.array([0.3, 0.59, 0.11])
    brown = np.clip(lum[..., None] * np.array([1.08, 0.96, 0.78])[None, None, :], 0, 1)
    return amount * brown + (1 - amount) * img


def paint(world, scale=1.0, old=False, seed=1417):
    """The chart at a fraction of its full size; old gives the plainer, faded print."""
    cv = Canvas(world, scale)
    rng = np.random.default_rng(seed + (7 if old else 0))
    land, _, d_sea, d_land = masks(cv)
    clear = keep_clear(world)
    img = washed_sheet(cv, land, d_sea, d_land, rng, old)
    img = sea_marks(cv, img, d_sea, clear, rng)
    img = land_marks(cv, img, land, d_land, clear, rng, old)
    img = decorations(cv, img, old)
    return aged(cv, img, land, clear, rng, old)


def save_jpeg(img, path, quality=88):
    Image.fromarray((np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8)).save(
        path, quality=quality, optimize=True, progressive=True, subsampling="4:2:0")


def old_sheet(world):
    """The earlier map: the same world, smaller and plainer, on a wider sheet whose
    margins carry a key to the symbols and a plain wind rose."""
    H, W = 1072, 1920
    inner = paint(world, scale=H / 1696, old=True)
    rng = np.random.default_rng(99)
    sheet = parchment((H, W), rng, base="#eddcb2", dark="#d2b27a")
    x0 = (W - inner.shape[1]) // 2
    sheet[:, x0:x0 + inner.shape[1]] = inner
    surf = to_surface(sheet)
    ctx = cairo.Context(surf)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    s = H / 1696
    for left in (8, x0 + inner.shape[1] + 8):
        right = left + x0 - 16
        for inset, lw in ((0, 2.2), (7, 1.0)):
            ctx.rectangle(left + inset, 10 + inset, right - left - 2 * inset, H - 20 - 2 * inset)
            ctx.set_source_rgba(0.2, 0.13, 0.07, 0.8)
            ctx.set_line_width(lw)
            ctx.stroke()
    # A key to the symbols down the left margin.
    mid = x0 / 2
    key_rng = np.random.default_rng(5)
    relief.mountain(ctx, mid, 250, 46, 58, True, key_rng, (0.93, 0.87, 0.72))
    relief.hill(ctx, mid, 380, 48, 18, key_rng, (0.9, 0.83, 0.64))
    for k, (dx, dy) in enumerate(((-16, 0), (0, -6), (16, 0), (-8, 10), (8, 10))):
        relief.pine(ctx, mid + dx, 500 + dy, 24, key_rng, (0.72, 0.68, 0.5))
    for k, (dx, dy) in enumerate(((-14, 0), (0, -8), (14, 0), (-6, 12), (8, 12))):
        relief.oak(ctx, mid + dx, 640 + dy, 9, key_rng, (0.78, 0.74, 0.55))
    ctx.move_to(mid - 40, 790)
    ctx.curve_to(mid - 10, 770, mid + 10, 810, mid + 40, 790)
    ctx.set_source_rgba(0.28, 0.45, 0.47, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    # A plain wind rose down the right margin.
    rx = x0 + inner.shape[1] + x0 / 2
    ornaments.compass_rose(ctx, rx, H / 2, x0 * 0.36, s)
    sheet = from_surface(surf)
    v, vc = vignette((H, W), 0.3)
    return sepia(tint(sheet, v, vc), 0.8)


def main():
    world = World(load_model())
    which = sys.argv[1:] or ["world", "worldmap"]
    if "world" in which:
        save_jpeg(paint(world), os.path.join(PUBLIC, "world.jpg"))
        print("world: world.jpg painted")
    if "worldmap" in which:
        save_jpeg(old_sheet(world), os.path.join(PUBLIC, "worldmap.jpg"), quality=85)
        print("world: worldmap.jpg painted")


if __name__ == "__main__":
    main()
