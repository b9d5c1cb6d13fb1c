"""The page icon and the desktop application's icons.

The application icon is a square tile: a three-masted ship on a teal sea,
inside a cream inner border and a dark wooden frame with brass-ornamented
corners. Each size is drawn on its own (small sizes drop the fine rigging and
grain) so that the 32-pixel window icon stays crisp. The page icon is a plain
brass anchor on dark wood and carries none of the game's pictures.
"""
import math
import os

import cairo
from PIL import Image

from style import (BANNER_RED, CREAM, GOLD, PUBLIC, SAIL, SHELL_ICONS, Painter, hexrgb, lighten,
                   path_poly, save_png, warm_dark)

FRAME = hexrgb("#5a3519")
FRAME_DARK = hexrgb("#2e1b0d")
BRASS = hexrgb("#d4af5a")
TEAL_SEA = hexrgb("#2b8c87")
TEAL_DEEP = hexrgb("#1b5f62")


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def tile(size):
    """The ship tile drawn for one pixel size, in a 100-unit square."""
    ss = 8 if size <= 64 else 2
    p = Painter(size, size, scale=ss, seed=3, transparent=True)
    c = p.ctx
    c.scale(size / 100.0, size / 100.0)
    small = size <= 48
    unit = 100.0 / size  # one pixel in tile units
    # wooden frame
    g = cairo.LinearGradient(0, 0, 100, 100)
    g.add_color_stop_rgb(0, *lighten(FRAME, 0.12))
    g.add_color_stop_rgb(1, *FRAME_DARK)
    rounded(c, 0.5, 0.5, 99, 99, 9)
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgb(*hexrgb("#1a0f08"))
    c.set_line_width(max(1.2, unit))
    c.stroke()
    if not small:  # wood grain
        for k in range(9):
            y = 4 + k * 11
            p.line_([(3, y), (30, y + 1.5), (70, y - 1), (97, y + 1)], warm_dark(FRAME, 0.35), 0.5, 0.5, smooth=True)
    # cream inner border and the picture
    inset = 11 if small else 12
    rounded(c, inset, inset, 100 - 2 * inset, 100 - 2 * inset, 3)
    c.set_source_rgb(*CREAM)
    c.fill()
    pic = inset + (3.5 if small else 3)
    pw = 100 - 2 * pic
    c.save()
    rounded(c, pic, pic, pw, pw, 1.5)
    c.clip()
    sky = cairo.LinearGradient(0, pic, 0, 64)
    sky.add_color_stop_rgb(0, *hexrgb("#9fd0d0"))
    sky.add_color_stop_rgb(1, *hexrgb("#f3e2b8"))
    c.rectangle(pic, pic, pw, pw)
    c.set_source(sky)
    c.fill()
    sea = cairo.LinearGradient(0, 64, 0, 100 - pic)
    sea.add_color_stop_rgb(0, *TEAL_SEA)
    sea.add_color_stop_rgb(1, *TEAL_DEEP)
    c.rectangle(pic, 64, pw, 100)
    c.set_source(sea)
    c.fill()
    ship(p, small)
    # waves over the waterline
    for wx, wy in ((24, 78), (58, 82), (40, 86), (72, 76)) if not small else ((30, 82), (66, 82)):
        p.line_([(wx - 6, wy), (wx - 3, wy - 2), (wx, wy), (wx + 3, wy - 2), (wx + 6, wy)], lighten(TEAL_SEA, 0.55),
                max(1.0, 1.2 * unit), 0.9, smooth=True)
    c.restore()
    c.set_source_rgb(*FRAME_DARK)
    c.set_line_width(max(0.8, unit * 0.8))
    rounded(c, pic, pic, pw, pw, 1.5)
    c.stroke()
    # ornamented brass corners
    for cx, cy in ((6.5, 6.5), (93.5, 6.5), (93.5, 93.5), (6.5, 93.5)):
        sx = 1 if cx < 50 else -1
        sy = 1 if cy < 50 else -1
        leaf = [(cx - sx * 2.5, cy - sy * 2.5), (cx + sx * 11, cy - sy * 2.5), (cx + sx * 5, cy + sy * 3),
                (cx - sx * 2.5, cy + sy * 11)]
        path_poly(c, leaf)
        c.set_source_rgb(*BRASS)
        c.fill_preserve()
        c.set_source_rgb(*hexrgb("#7a4e26"))
        c.set_line_width(max(0.6, unit * 0.7))
        c.stroke()
        if not small:
            diamond = [(cx, cy - 2.6), (cx + 2.6, cy), (cx, cy + 2.6), (cx - 2.6, cy)]
            path_poly(c, diamond)
            c.set_source_rgb(*lighten(GOLD, 0.3))
            c.fill()
            p.dot(cx + sx * 6.5, cy - sy * 0.2, 0.9, FRAME_DARK)
            p.dot(cx - sx * 0.2, cy + sy * 6.5, 0.9, FRAME_DARK)
    return p.image()


def ship(p, small):
    c = p.ctx
    ink = hexrgb("#1a0f08")
    lw = 1.6 if small else 1.0
    # hull
    hull = [(20, 62), (82, 60), (76, 72), (68, 76), (32, 76), (25, 70)]
    path_poly(c, hull)
    c.set_source_rgb(*hexrgb("#8a5a32"))
    c.fill_preserve()
    c.set_source_rgb(*ink)
    c.set_line_width(lw)
    c.stroke()
    c.rectangle(22, 61.3, 58, 3.2)
    c.set_source_rgb(*BANNER_RED)
    c.fill()
    if not small:
        path_poly(c, [(68, 60.5), (80, 60), (80, 55), (68, 55)])
        c.set_source_rgb(*hexrgb("#b07a45"))
        c.fill_preserve()
        c.set_source_rgb(*ink)
        c.set_line_width(lw * 0.8)
        c.stroke()
    # masts and sails: fore, main and mizzen
    masts = [(34, 30, 8.5, 34, 52), (50, 20, 11, 26, 56), (65, 32, 7.5, 37, 53)]
    for x, top, hw, s0, s1 in masts:
        c.move_to(x, 62)
        c.line_to(x, top)
        c.set_source_rgb(*hexrgb("#5a3519"))
        c.set_line_width(lw * 1.4)
        c.stroke()
        sail = [(x - hw, s0), (x + hw, s0), (x + hw * 0.9, s1), (x, s1 + 2), (x - hw * 0.9, s1)]
        path_poly(c, sail)
        c.set_source_rgb(*SAIL)
        c.fill_preserve()
        c.set_source_rgb(*ink)
        c.set_line_width(lw * 0.9)
        c.stroke()
        pen = [(x, top), (x + 7, top + 1.5), (x, top + 3)]
        path_poly(c, pen)
        c.set_source_rgb(*GOLD)
        c.fill()
    # the house shield on the main sail
    shield = [(46.5, 33), (53.5, 33), (53.5, 38), (50, 42), (46.5, 38)]
    path_poly(c, shield)
    c.set_source_rgb(*BANNER_RED)
    c.fill()
    if not small:  # stays from the masts to bow and stern
        for a, b in (((34, 30), (18, 61)), ((65, 32), (82, 59)), ((50, 20), (34, 30)), ((50, 20), (65, 32))):
            c.move_to(*a)
            c.line_to(*b)
        c.set_source_rgba(*ink, 0.7)
        c.set_line_width(0.4)
        c.stroke()


def favicon(size):
    """A brass anchor on dark wood: the page's own mark, not the game's art."""
    p = Painter(size, size, scale=8, seed=1, transparent=True)
    c = p.ctx
    c.scale(size / 100.0, size / 100.0)
    rounded(c, 2, 2, 96, 96, 18)
    c.set_source_rgb(*hexrgb("#2e1b0d"))
    c.fill_preserve()
    c.set_source_rgb(*BRASS)
    c.set_line_width(6 if size <= 16 else 4)
    c.stroke()
    w = 11 if size <= 16 else 9
    c.set_source_rgb(*GOLD)
    c.set_line_width(w)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(50, 30)
    c.line_to(50, 80)            # shank
    c.move_to(34, 40)
    c.line_to(66, 40)            # stock
    c.stroke()
    c.arc(50, 58, 24, math.radians(20), math.radians(160))  # arms
    c.stroke()
    c.set_line_width(w * 0.8)
    c.arc(50, 20, 8, 0, 2 * math.pi)   # ring
    c.stroke()
    return p.image()


def main():
    # page icon with 48, 32 and 16 pixel images
    fav = {s: favicon(s) for s in (48, 32, 16)}
    path = os.path.join(PUBLIC, "favicon.ico")
    fav[48].save(path, format="ICO", sizes=[(48, 48), (32, 32), (16, 16)],
                 append_images=[fav[32], fav[16]])
    # application icon set
    tiles = {s: tile(s) for s in (16, 24, 32, 48, 64, 128, 256, 512, 1024)}
    save_png(tiles[32], os.path.join(SHELL_ICONS, "32x32.png"))
    save_png(tiles[128], os.path.join(SHELL_ICONS, "128x128.png"))
    save_png(tiles[256], os.path.join(SHELL_ICONS, "128x128@2x.png"))
    ico_sizes = [16, 24, 32, 48, 64, 128, 256]
    tiles[256].save(os.path.join(SHELL_ICONS, "icon.ico"), format="ICO", sizes=[(s, s) for s in ico_sizes],
                    append_images=[tiles[s] for s in ico_sizes if s != 256])
    tiles[1024].save(os.path.join(SHELL_ICONS, "icon.icns"), format="ICNS",
                     append_images=[tiles[s] for s in (16, 32, 64, 128, 256, 512)])
    # the window icon: 32 x 32 RGBA, also as raw bytes for embedding
    save_png(tiles[32], os.path.join(SHELL_ICONS, "window.png"))
    with open(os.path.join(SHELL_ICONS, "window.rgba"), "wb") as f:
        f.write(tiles[32].convert("RGBA").tobytes())


if __name__ == "__main__":
    main()
