"""Pieces of the bird's-eye town painting: roofs, trees, towers, ships and
market stalls seen from above, lit from the upper left."""
import math

import cairo

from style import (INK, LEAF, LEAF_DARK, SAIL, darken, ellipse_pts, hexrgb, lighten, mix, path_poly,
                   rot_pts, warm_dark)

LIGHT = (-0.6, -0.8)  # light falls from the upper left
SHADOW = (7.0, 8.0)   # so shadows fall to the lower right
SHADOW_RGB = (0.13, 0.08, 0.04)


def local(cx, cy, ang, pts):
    ca, sa = math.cos(ang), math.sin(ang)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def facing(ang, nx, ny):
    """How much a roof plane whose outward normal is (nx, ny) in local space faces the light."""
    ca, sa = math.cos(ang), math.sin(ang)
    wx, wy = nx * ca - ny * sa, nx * sa + ny * ca
    return -(wx * LIGHT[0] + wy * LIGHT[1])


def plane_colour(colour, f):
    return lighten(colour, 0.22 * f) if f > 0 else warm_dark(colour, -0.3 * f)


def cast_shadow(p, pts, h=1.0, alpha=0.33):
    dx, dy = SHADOW[0] * h, SHADOW[1] * h
    p.soft_shadow(pts, dx, dy, alpha=alpha, blur_steps=3, spread=4 * h)


def roof(p, cx, cy, w, d, ang, colour, kind="gable", tiles=True, lw=1.5):
    """A pitched roof from above: the ridge runs along w."""
    hw, hd = w / 2, d / 2
    if kind == "hip":
        h = min(hd, hw) * 0.95
        planes = [([(-hw, -hd), (hw, -hd), (hw - h, 0), (-hw + h, 0)], (0, -1)),
                  ([(-hw, hd), (hw, hd), (hw - h, 0), (-hw + h, 0)], (0, 1)),
                  ([(-hw, -hd), (-hw + h, 0), (-hw, hd)], (-1, 0)),
                  ([(hw, -hd), (hw - h, 0), (hw, hd)], (1, 0))]
        ridge = [(-hw + h, 0), (hw - h, 0)]
    else:
        planes = [([(-hw, -hd), (hw, -hd), (hw, 0), (-hw, 0)], (0, -1)),
                  ([(-hw, 0), (hw, 0), (hw, hd), (-hw, hd)], (0, 1))]
        ridge = [(-hw, 0), (hw, 0)]
    for pts, n in planes:
        f = facing(ang, *n)
        col = plane_colour(colour, f)
        wp = local(cx, cy, ang, pts)
        p.shape(wp, col, width=lw * 0.8, wob=0.35, shade=0.08, light=0.06, pool=0.18, ink_alpha=0.55)
        if tiles:
            c = p.ctx
            c.save()
            path_poly(c, wp)
            c.clip()
            step = 4.2
            k = step
            while k < hd:
                yy = -k * (1 if n[1] < 0 else -1) if n[1] != 0 else 0
                if n[1] != 0:
                    seg = local(cx, cy, ang, [(-hw, yy), (hw, yy)])
                    p.line_(seg, warm_dark(col, 0.35), 0.8, 0.35)
                k += step
            if n[0] != 0:
                for j in range(1, int(hw / step)):
                    xx = (hw - j * step) * n[0]
                    seg = local(cx, cy, ang, [(xx, -hd), (xx, hd)])
                    p.line_(seg, warm_dark(col, 0.35), 0.8, 0.35)
            c.restore()
    outline = local(cx, cy, ang, [(-hw, -hd), (hw, -hd), (hw, hd), (-hw, hd)])
    path_poly(p.ctx, outline)
    p.ctx.set_source_rgba(*INK, 0.9)
    p.ctx.set_line_width(lw)
    p.ctx.stroke()
    p.line_(local(cx, cy, ang, ridge), warm_dark(colour, 0.5), lw * 1.2, 0.85)
    return outline


def chimney(p, x, y, s=6):
    cast_shadow(p, [(x, y), (x + s, y), (x + s, y + s), (x, y + s)], 0.6)
    p.shape([(x, y), (x + s, y), (x + s, y + s), (x, y + s)], hexrgb("#a9503c"), width=1.0, wob=0, pool=0)
    p.dot(x + s / 2, y + s / 2, s * 0.25, INK, 0.8)


def pyramid(p, cx, cy, r, colour, lw=1.5, finial=None):
    """A square tower's roof from above."""
    corners = [(cx - r, cy - r), (cx + r, cy - r), (cx + r, cy + r), (cx - r, cy + r)]
    normals = [(0, -1), (1, 0), (0, 1), (-1, 0)]
    for i in range(4):
        tri = [corners[i], corners[(i + 1) % 4], (cx, cy)]
        f = facing(0, *normals[i])
        p.shape(tri, plane_colour(colour, f), width=lw * 0.8, wob=0, pool=0.1)
    path_poly(p.ctx, corners)
    p.ctx.set_source_rgba(*INK, 0.9)
    p.ctx.set_line_width(lw)
    p.ctx.stroke()
    if finial:
        p.dot(cx, cy, 3, finial)


def cone(p, cx, cy, r, colour, lw=1.5, finial=None):
    """A round tower's conical roof from above: radial light and tile lines."""
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05)
    g.add_color_stop_rgb(0, *lighten(colour, 0.3))
    g.add_color_stop_rgb(0.6, *colour)
    g.add_color_stop_rgb(1, *warm_dark(colour, 0.35))
    c = p.ctx
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(g)
    c.fill()
    for k in range(16):
        a = k * math.pi / 8
        p.line_([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], warm_dark(colour, 0.35), 0.8, 0.4)
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source_rgba(*INK, 0.9)
    c.set_line_width(lw)
    c.stroke()
    if finial:
        p.dot(cx, cy, 2.6, finial)


def tree(p, cx, cy, r, rng, colour=None, shadow=True):
    colour = colour or mix(LEAF, LEAF_DARK, rng.random() * 0.6)
    blobs = [(cx + rng.uniform(-0.4, 0.4) * r, cy + rng.uniform(-0.4, 0.4) * r, r * rng.uniform(0.55, 0.75))
             for _ in range(4)]
    if shadow:
        for bx, by, br in blobs:
            p.fill(ellipse_pts(bx + SHADOW[0] * 1.3, by + SHADOW[1] * 1.3, br, br, 16), SHADOW_RGB, 0.12, smooth=True)
    for bx, by, br in blobs:
        p.shape(ellipse_pts(bx, by, br, br, 16), colour, smooth=True, width=1.3, wob=0.4, light=0.25,
                shade=0.3, angle=math.atan2(-LIGHT[1], -LIGHT[0]), pool=0.2, ink_alpha=0.7)
    for bx, by, br in blobs[:2]:
        p.dot(bx - br * 0.3, by - br * 0.35, br * 0.28, lighten(colour, 0.35), 0.6)


def ship_top(p, cx, cy, L, ang, masts=2, sails="furled", hull=None, rng=None):
    """A ship seen from above; bow towards the angle `ang`."""
    hull = hull or hexrgb("#8a5a32")
    B = L * 0.17
    pts = []
    for i in range(25):
        t = -1 + 2 * i / 24
        hwid = B * (1 - max(0.0, t) ** 2.2) ** 0.7 * (1 - 0.25 * max(0.0, -t) ** 2)
        pts.append((t * L / 2, -hwid))
    pts += [(x, -y) for x, y in reversed(pts)]
    world = local(cx, cy, ang, pts)
    p.soft_shadow(world, 5, 6, alpha=0.3, blur_steps=3, spread=4)
    p.shape(world, hull, width=1.8, wob=0.2, shade=0.25, pool=0.2)
    deck = local(cx, cy, ang, [(x * 0.9, y * 0.78) for x, y in pts])
    p.shape(deck, hexrgb("#c0905a"), width=0.9, wob=0, pool=0.1, ink_alpha=0.6)
    for k in (-0.4, 0, 0.4):
        p.line_(local(cx, cy, ang, [(-L * 0.42, k * B * 0.7), (L * 0.38, k * B * 0.7)]), hexrgb("#8a5a32"), 0.8, 0.5)
    # stern castle
    sc = local(cx, cy, ang, [(-L * 0.47, -B * 0.68), (-L * 0.28, -B * 0.8), (-L * 0.28, B * 0.8), (-L * 0.47, B * 0.68)])
    p.shape(sc, hexrgb("#9a6a3c"), width=1.2, wob=0, pool=0.1)
    positions = {1: [0.05], 2: [0.15, -0.15], 3: [0.25, 0.03, -0.2]}[masts]
    for m in positions:
        if sails == "open":
            bulge = [(m * L + B * 0.2, -B * 1.5)] + [(m * L + B * 0.2 + B * 0.55 * math.sin(math.pi * j / 8),
                                                      -B * 1.5 + 3 * B * j / 8) for j in range(1, 8)] + [(m * L + B * 0.2, B * 1.5)]
            p.shape(local(cx, cy, ang, bulge), SAIL, width=1.3, wob=0, pool=0.15)
        else:
            bar = local(cx, cy, ang, [(m * L - 2.2, -B * 1.35), (m * L + 2.2, -B * 1.35), (m * L + 2.2, B * 1.35), (m * L - 2.2, B * 1.35)])
            p.shape(bar, SAIL, width=1.2, wob=0, pool=0)
        mx, my = local(cx, cy, ang, [(m * L, 0)])[0]
        p.dot(mx, my, 2.6, hexrgb("#5a3519"))
    # bowsprit
    p.line_(local(cx, cy, ang, [(L * 0.48, 0), (L * 0.62, 0)]), hexrgb("#5a3519"), 2.0, 1.0)


def stall(p, cx, cy, w, d, ang, colour):
    """A market stall from above: a striped awning."""
    pts = local(cx, cy, ang, [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)])
    cast_shadow(p, pts, 0.5, 0.28)
    p.shape(pts, hexrgb("#f3e6c6"), width=1.2, wob=0.2, pool=0.1)
    n = 4
    for k in range(0, n, 2):
        x0 = -w / 2 + w * k / n
        x1 = x0 + w / n
        p.fill(local(cx, cy, ang, [(x0, -d / 2), (x1, -d / 2), (x1, d / 2), (x0, d / 2)]), colour, 0.9)
    path_poly(p.ctx, pts)
    p.ctx.set_source_rgba(*INK, 0.8)
    p.ctx.set_line_width(1.2)
    p.ctx.stroke()


def person(p, x, y, colour):
    p.dot(x + 2, y + 2.5, 3.2, SHADOW_RGB, 0.25)
    p.ctx.arc(x, y, 3.2, 0, 2 * math.pi)
    p.ctx.set_source_rgb(*colour)
    p.ctx.fill_preserve()
    p.ctx.set_source_rgba(*INK, 0.8)
    p.ctx.set_line_width(0.9)
    p.ctx.stroke()
    p.dot(x - 0.4, y - 0.6, 1.5, hexrgb("#e8c39e"))


def crate(p, x, y, s, ang=0.0, colour=None):
    colour = colour or hexrgb("#b58a5a")
    pts = local(x, y, ang, [(-s / 2, -s / 2), (s / 2, -s / 2), (s / 2, s / 2), (-s / 2, s / 2)])
    cast_shadow(p, pts, 0.35, 0.25)
    p.shape(pts, colour, width=1.0, wob=0, pool=0.1)
    p.line_([pts[0], pts[2]], darken(colour, 0.35), 0.7, 0.5)


def barrel(p, x, y, r=4.5):
    p.dot(x + 2, y + 2.5, r, SHADOW_RGB, 0.25)
    p.shape(ellipse_pts(x, y, r, r, 14), hexrgb("#9a6a3c"), smooth=True, width=1.0, wob=0, pool=0)
    p.line_(ellipse_pts(x, y, r * 0.6, r * 0.6, 12) + [ellipse_pts(x, y, r * 0.6, r * 0.6, 12)[0]], INK, 0.7, 0.5)


def rot(pts, cx, cy, ang):
    return rot_pts(pts, cx, cy, ang)
