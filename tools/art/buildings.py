"""The eight buildings of the home quarter, each a small painted vignette in
its catalogue roof and wall colours. The building keeps to the middle band of
the square, which is what a 16:10 crop of the picture still shows."""
import math
import sys

from style import (ASSETS, BUILDING_COLOURS, COBBLE, GRASS, GRASS_DARK, INK, LEAF, LEAF_DARK, SEA,
                   SEA_LIGHT, STONE, Painter, darken, ellipse_pts, hexrgb, lighten, mix, paper_finish,
                   save_jpeg, warm_dark)

S = 240
BEAM = hexrgb("#5a3519")
WINDOW = hexrgb("#3a2a22")
GLASS_LIT = hexrgb("#f2c85a")
DOOR = hexrgb("#6e4424")


def backdrop(p, ground="grass", seed=0):
    p.gradient_rect(0, 0, S, 200, [(0, hexrgb("#a9cdd6")), (0.55, hexrgb("#dfe6d4")), (1, hexrgb("#f3dfb0"))])
    rng = p.rng
    for _ in range(3):  # soft clouds
        cx, cy = rng.uniform(20, 220), rng.uniform(18, 60)
        for k in range(5):
            p.fill(ellipse_pts(cx + (k - 2) * 11, cy + abs(k - 2) * 2.5, 16 - abs(k - 2) * 3, 8, 18),
                   (1, 1, 1), 0.35, smooth=True)
    hills = [(0, 168)] + [(x, 160 - 12 * math.sin(x / 37.0 + seed) - 6 * math.sin(x / 13.0)) for x in range(0, 241, 12)] + [(240, 200), (0, 200)]
    p.fill(hills, mix(hexrgb("#8fa8a0"), hexrgb("#dfe6d4"), 0.35))
    if ground == "quay":
        p.shape([(-10, 176), (250, 176), (250, 250), (-10, 250)], STONE, width=0, wob=0, pool=0)
        for y in (188, 202):
            p.line_([(0, y), (240, y)], darken(STONE, 0.3), 1.0, 0.5)
        for k in range(14):
            x = k * 20 + (5 if k % 2 else 0)
            p.line_([(x, 176), (x, 188)], darken(STONE, 0.3), 0.9, 0.4)
            p.line_([(x + 10, 188), (x + 10, 202)], darken(STONE, 0.3), 0.9, 0.4)
        p.gradient_rect(0, 212, S, 28, [(0, SEA_LIGHT), (1, SEA)])
        p.line_([(0, 212), (240, 212)], INK, 2.0, 0.8)
        for k in range(6):
            x = 10 + k * 42
            p.line_([(x, 224 + (k % 2) * 6), (x + 16, 222 + (k % 2) * 6)], (1, 1, 1), 1.6, 0.5)
    else:
        p.gradient_rect(0, 176, S, 64, [(0, GRASS), (1, GRASS_DARK)])
        for _ in range(40):
            x, y = rng.uniform(0, 240), rng.uniform(180, 238)
            p.line_([(x, y), (x + 1.5, y - 4)], GRASS_DARK, 0.9, 0.45)
        # a cobbled path to the door
        p.shape([(104, 186), (136, 186), (158, 240), (82, 240)], COBBLE, width=1.2, wob=0.3, pool=0.1)


def shadow(p, x0, x1, y):
    p.fill(ellipse_pts((x0 + x1) / 2 + 10, y + 2, (x1 - x0) / 2 + 14, 7, 24), (0.15, 0.1, 0.05), 0.25, smooth=True)


def box(p, x, y, w, h, d, wall, side_dark=0.28):
    """Front face and a receding side face to the right."""
    side = [(x + w, y), (x + w + d, y - d * 0.55), (x + w + d, y + h - d * 0.55), (x + w, y + h)]
    p.shape(side, warm_dark(wall, side_dark))
    p.shape([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], wall)
    return side


def window(p, x, y, w, h, arched=False, lit=False, shutters=False):
    if shutters:
        p.shape([(x - w * 0.45, y), (x, y), (x, y + h), (x - w * 0.45, y + h)], hexrgb("#3f8f8a"), width=1.1, wob=0)
        p.shape([(x + w, y), (x + w * 1.45, y), (x + w * 1.45, y + h), (x + w, y + h)], hexrgb("#3f8f8a"), width=1.1, wob=0)
    if arched:
        pts = [(x, y + h), (x, y + w / 2)] + [(x + w / 2 - w / 2 * math.cos(a), y + w / 2 - w / 2 * math.sin(a))
                                             for a in [i * math.pi / 8 for i in range(1, 8)]] + [(x + w, y + w / 2), (x + w, y + h)]
    else:
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    p.shape(pts, GLASS_LIT if lit else WINDOW, width=1.4, wob=0, pool=0.1, light=0.25)
    p.line_([(x + w / 2, y + 1), (x + w / 2, y + h - 1)], hexrgb("#e8d8b0"), 1.0, 0.8)
    p.line_([(x + 1, y + h * 0.55), (x + w - 1, y + h * 0.55)], hexrgb("#e8d8b0"), 1.0, 0.8)
    p.line_([(x - 1, y + h + 1), (x + w + 1, y + h + 1)], hexrgb("#e8d8b0"), 1.6, 0.9)


def door(p, x, y, w, h):
    pts = [(x, y + h), (x, y + w / 2)] + [(x + w / 2 - w / 2 * math.cos(a), y + w / 2 - w / 2 * math.sin(a))
                                         for a in [i * math.pi / 8 for i in range(1, 8)]] + [(x + w, y + w / 2), (x + w, y + h)]
    p.shape(pts, DOOR, width=1.6, wob=0)
    p.line_([(x + w / 2, y + 3), (x + w / 2, y + h)], darken(DOOR, 0.4), 1.0, 0.6)
    p.dot(x + w * 0.72, y + h * 0.6, 1.3, hexrgb("#d4af5a"))


def timbering(p, x, y, w, h, bays):
    """Dark half-timber beams over a plastered face."""
    for k in range(bays + 1):
        xx = x + w * k / bays
        p.line_([(xx, y), (xx, y + h)], BEAM, 3.0, 0.95)
    p.line_([(x, y + 1.5), (x + w, y + 1.5)], BEAM, 3.0, 0.95)
    p.line_([(x, y + h - 1.5), (x + w, y + h - 1.5)], BEAM, 3.0, 0.95)
    for k in range(bays):
        x0, x1 = x + w * k / bays, x + w * (k + 1) / bays
        if k % 2 == 0:
            p.line_([(x0, y + h), (x0 + (x1 - x0) * 0.45, y)], BEAM, 2.2, 0.9)
        else:
            p.line_([(x1, y + h), (x1 - (x1 - x0) * 0.45, y)], BEAM, 2.2, 0.9)


def gable_front(p, x, y, w, hr, d, roof, wall):
    """A gable facing the viewer with its roof running back to the right."""
    plane = [(x + w / 2, y - hr), (x + w / 2 + d, y - hr - d * 0.55), (x + w + d + 5, y - d * 0.55 + 3), (x + w + 5, y + 3)]
    p.shape(plane, roof, shade=0.25)
    for k in range(1, 5):
        t = k / 5
        a = (x + w / 2 + (x + w + 5 - x - w / 2) * t, y - hr + (hr + 3) * t)
        p.line_([a, (a[0] + d, a[1] - d * 0.55)], warm_dark(roof, 0.35), 1.0, 0.6)
    tri = [(x - 3, y + 2), (x + w / 2, y - hr), (x + w + 3, y + 2)]
    p.shape(tri, wall)
    p.line_([(x - 5, y + 3), (x + w / 2, y - hr - 2), (x + w + 5, y + 3)], warm_dark(roof, 0.15), 4.0, 1.0)
    p.line_([(x - 5, y + 3), (x + w / 2, y - hr - 2), (x + w + 5, y + 3)], INK, 1.2, 0.8)


def roof_side(p, x, y, w, hr, d, roof, overhang=6, dormers=0):
    """A roof whose ridge runs along the front, with its end gable on the side."""
    front = [(x - overhang, y + 2), (x + w * 0.08 + d * 0.5, y - hr), (x + w + d * 0.5 - w * 0.02, y - hr),
             (x + w + overhang, y + 2)]
    end = [(x + w + overhang, y + 2), (x + w + d * 0.5 - w * 0.02, y - hr), (x + w + d + 2, y - d * 0.55 + 1)]
    p.shape(end, warm_dark(roof, 0.3))
    p.shape(front, roof, shade=0.22, angle=math.pi / 2)
    for k in range(1, 6):
        t = k / 6
        p.line_([(x - overhang + (x + w * 0.08 + d * 0.5 - x + overhang) * t, y + 2 - (hr + 2) * t),
                 (x + w + overhang - (x + w + overhang - (x + w + d * 0.5 - w * 0.02)) * t, y + 2 - (hr + 2) * t)],
                warm_dark(roof, 0.3), 1.0, 0.55)
    for k in range(dormers):
        cx = x + w * (k + 1) / (dormers + 1)
        dy = y - hr * 0.45
        p.shape([(cx - 9, dy + 14), (cx - 9, dy), (cx, dy - 9), (cx + 9, dy), (cx + 9, dy + 14)], hexrgb("#f1ddb4"), width=1.6)
        p.line_([(cx - 11, dy + 1), (cx, dy - 11), (cx + 11, dy + 1)], darken(roof, 0.1), 3.5, 1.0)
        window(p, cx - 4, dy + 1, 8, 10)


def chimney(p, x, y, h=16, smoke=True):
    p.shape([(x, y - h), (x + 8, y - h), (x + 8, y), (x, y)], hexrgb("#a9503c"), width=1.4, wob=0)
    if smoke:
        for k in range(4):
            p.fill(ellipse_pts(x + 4 + k * 5, y - h - 6 - k * 7, 4 + k, 3 + k * 0.7, 14), (0.95, 0.93, 0.9), 0.45 - k * 0.08, smooth=True)


def market(p, roof, wall):
    backdrop(p, seed=1)
    x, y, w, d = 42, 112, 146, 22
    shadow(p, x, x + w + d, 190)
    stone = hexrgb("#d6cdb8")
    box(p, x, 150, w, 40, d, stone)
    for k in range(4):  # the arcade
        ax = x + 8 + k * 35
        pts = [(ax, 190), (ax, 168)] + [(ax + 13 - 13 * math.cos(a), 168 - 13 * math.sin(a)) for a in
                                      [i * math.pi / 8 for i in range(1, 8)]] + [(ax + 26, 168), (ax + 26, 190)]
        p.shape(pts, hexrgb("#4a3426"), width=1.6, wob=0)
        p.fill([(ax + 4, 190), (ax + 10, 180), (ax + 18, 180), (ax + 22, 190)], hexrgb("#b4462f"), 0.7)
    box(p, x - 4, y, w + 8, 38, d, wall)
    timbering(p, x - 4, y, w + 8, 38, 6)
    for k in range(6):
        window(p, x + 6 + k * 25, y + 12, 10, 14)
    roof_side(p, x - 4, y, w + 8, 40, d, roof, dormers=2)
    # a market pennant on the ridge
    p.line_([(x + w / 2, 72), (x + w / 2, 52)], BEAM, 2.0, 1.0)
    p.shape([(x + w / 2, 52), (x + w / 2 + 16, 56), (x + w / 2, 60)], hexrgb("#b4462f"), width=1.2)
    # crates and a cart before the arcade
    for bx in (36, 196):
        p.shape([(bx, 178), (bx + 14, 178), (bx + 14, 192), (bx, 192)], hexrgb("#b58a5a"), width=1.4)


def kontor(p, roof, wall):
    backdrop(p, "quay", seed=2)
    x, y, w, d = 76, 92, 80, 26
    shadow(p, x, x + w + d, 178)
    box(p, x, y, w, 84, d, wall)
    for row in range(3):
        yy = y + 8 + row * 26
        for k in range(3):
            window(p, x + 10 + k * 24, yy, 11, 15, lit=(row == 2 and k == 1))
    door(p, x + 30, 150, 20, 28)
    p.line_([(x, y + 28), (x + w, y + 28)], BEAM, 2.4, 0.9)
    p.line_([(x, y + 55), (x + w, y + 55)], BEAM, 2.4, 0.9)
    gable_front(p, x, y, w, 46, d, roof, wall)
    window(p, x + w / 2 - 6, y - 26, 12, 16)
    # hoist beam in the gable with its rope and a bale
    p.shape([(x + w / 2 - 3, y - 36), (x + w / 2 + 3, y - 36), (x + w / 2 - 20, y - 34), (x + w / 2 - 24, y - 40)],
            BEAM, width=1.4, wob=0)
    p.shape([(x + w / 2 - 34, y - 42), (x + w / 2 + 2, y - 42), (x + w / 2 + 2, y - 36), (x + w / 2 - 34, y - 36)],
            BEAM, width=1.4, wob=0)
    p.line_([(x + w / 2 - 30, y - 36), (x + w / 2 - 30, y + 44)], INK, 1.2, 0.9)
    p.shape([(x + w / 2 - 40, y + 44), (x + w / 2 - 20, y + 44), (x + w / 2 - 20, y + 60), (x + w / 2 - 40, y + 60)],
            hexrgb("#c9a46a"), width=1.6)
    # barrels on the quay
    for bx in (30, 48, 180):
        p.ellipse(bx, 176, 8, 11, hexrgb("#9a6a3c"), width=1.6)
        p.line_([(bx - 8, 172), (bx + 8, 172)], INK, 1.0, 0.6)
        p.line_([(bx - 8, 180), (bx + 8, 180)], INK, 1.0, 0.6)


def shop(p, roof, wall):
    backdrop(p, "quay", seed=3)
    # storeroom behind
    box(p, 128, 118, 70, 58, 20, warm_dark(wall, 0.08))
    roof_side(p, 128, 118, 70, 24, 20, warm_dark(roof, 0.1))
    x, y, w, d = 48, 110, 96, 22
    shadow(p, x, x + w + d, 178)
    box(p, x, y, w, 66, d, wall)
    timbering(p, x, y, w, 28, 4)
    window(p, x + 16, y + 7, 12, 14)
    window(p, x + 66, y + 7, 12, 14)
    # the shop front: wide counter window and striped awning
    p.shape([(x + 8, 146), (x + 62, 146), (x + 62, 174), (x + 8, 174)], WINDOW, width=1.6, wob=0)
    for k in range(5):
        cx = x + 15 + k * 10
        p.ellipse(cx, 168, 4.5, 5.5, [hexrgb("#e0913f"), hexrgb("#c9b26a"), hexrgb("#b98bd9"), hexrgb("#6fc3d0"),
                                      hexrgb("#d25a7a")][k], width=1.0, pool=0)
    door(p, x + 70, 146, 18, 30)
    aw = [(x + 2, 140), (x + 68, 140), (x + 74, 152), (x - 4, 152)]
    p.shape(aw, hexrgb("#f3e6c6"), width=1.6, wob=0)
    for k in range(0, 8, 2):
        xa, xb = x + 2 + k * 66 / 8, x + 2 + (k + 1) * 66 / 8
        p.fill([(xa, 140), (xb, 140), (xb + (xb - x) * 0.09 - 4, 152), (xa + (xa - x) * 0.09 - 4, 152)], roof, 0.95)
    p.line_([(x - 4, 152), (x + 74, 152)], INK, 1.4, 0.8)
    roof_side(p, x, y, w, 34, d, roof)
    chimney(p, x + 72, y - 20)
    # hanging sign
    p.line_([(x - 2, y + 36), (x - 16, y + 36)], BEAM, 2.0, 1.0)
    p.shape([(x - 22, y + 40), (x - 6, y + 40), (x - 6, y + 54), (x - 22, y + 54)], hexrgb("#d4af5a"), width=1.4)
    for bx, by in ((178, 184), (194, 184), (186, 172)):
        p.shape([(bx - 7, by - 7), (bx + 7, by - 7), (bx + 7, by + 7), (bx - 7, by + 7)], hexrgb("#b58a5a"), width=1.4)


def crane(p, roof, wall):
    backdrop(p, "quay", seed=4)
    cx, y0, y1, r = 132, 118, 178, 38
    shadow(p, cx - r, cx + r, 178)
    body = [(cx - r, y0), (cx + r, y0), (cx + r, y1), (cx - r, y1)]
    p.shape(body, wall, angle=0.0, shade=0.4, light=0.25)
    for k in range(-3, 4):  # vertical boards bending round the drum
        xx = cx + r * math.sin(k * math.pi / 8)
        p.line_([(xx, y0 + 2), (xx, y1 - 2)], darken(wall, 0.35), 1.0, 0.6)
    # the treadwheel seen through the wide doorway
    p.shape([(cx - 26, y1), (cx - 26, 140), (cx + 26, 140), (cx + 26, y1)], hexrgb("#2e1b0d"), width=1.6, wob=0)
    wx, wy = cx, 160
    p.ctx.save()
    p.ctx.rectangle(cx - 25, 141, 50, 37)
    p.ctx.clip()
    p.line_(ellipse_pts(wx, wy, 22, 22, 30) + [ellipse_pts(wx, wy, 22, 22, 30)[0]], hexrgb("#c9a46a"), 3.0, 1.0)
    for k in range(6):
        a = k * math.pi / 3
        p.line_([(wx, wy), (wx + 22 * math.cos(a), wy + 22 * math.sin(a))], hexrgb("#c9a46a"), 1.8, 0.9)
    p.ctx.restore()
    # the jib reaching out over the water
    p.shape([(cx - 12, y0 - 2), (cx - 4, y0 - 8), (52, 84), (46, 90)], BEAM, width=1.6, wob=0)
    p.line_([(cx - 4, 76), (52, 86)], INK, 1.2, 0.8)
    p.line_([(50, 88), (50, 170)], INK, 1.3, 0.9)
    p.line_([(44, 170), (50, 176), (56, 170)], hexrgb("#8d949b"), 2.0, 1.0)
    p.shape([(38, 176), (62, 176), (62, 194), (38, 194)], hexrgb("#c9a46a"), width=1.6)
    # the teal cone roof
    cone = [(cx - r - 8, y0 + 2), (cx, 56), (cx + r + 8, y0 + 2)]
    p.shape(cone, roof, angle=0.0, shade=0.35, light=0.25)
    for k in range(-3, 4):
        p.line_([(cx, 58), (cx + k * (r + 8) / 3.5, y0 + 1)], warm_dark(roof, 0.3), 1.0, 0.5)
    p.line_([(cx, 56), (cx, 46)], BEAM, 2.0, 1.0)
    p.dot(cx, 45, 2.5, hexrgb("#d4af5a"))


def house(p, roof, wall):
    backdrop(p, seed=5)
    x, y, w, d = 78, 148, 74, 24
    shadow(p, x, x + w + d, 190)
    box(p, x, y, w, 42, d, wall)            # ground floor
    box(p, x - 5, y - 36, w + 10, 36, d, wall)   # first floor overhangs
    box(p, x - 10, y - 68, w + 20, 32, d, wall)  # second floor overhangs further
    timbering(p, x, y, w, 42, 3)
    timbering(p, x - 5, y - 36, w + 10, 36, 4)
    timbering(p, x - 10, y - 68, w + 20, 32, 4)
    for k in range(2):
        window(p, x + 14 + k * 36, y - 26, 12, 15, shutters=False)
        window(p, x + 10 + k * 44, y - 58, 11, 14, lit=k == 1)
    window(p, x + 8, y + 12, 12, 14, shutters=True)
    door(p, x + 44, y + 12, 18, 30)
    gable_front(p, x - 10, y - 68, w + 20, 56, d, roof, wall)
    window(p, x + w / 2 - 5, y - 104, 10, 13)
    chimney(p, x + w + 4, y - 100)
    # a flower box and a tree beside the house
    p.shape([(x + 6, y + 27), (x + 22, y + 27), (x + 22, y + 31), (x + 6, y + 31)], BEAM, width=1.0, wob=0)
    for k in range(4):
        p.dot(x + 8 + k * 4.5, y + 25, 2.4, hexrgb("#db5c43"))
    p.shape([(44, 190), (50, 190), (49, 150), (45, 150)], BEAM, width=1.4)
    for dx, dy, rr in ((-10, -6, 16), (10, -4, 15), (0, -20, 17)):
        p.ellipse(47 + dx, 144 + dy, rr, rr * 0.9, LEAF, width=1.6)


def windmill(p, roof, wall):
    backdrop(p, seed=6)
    cx, base, top = 120, 190, 104
    shadow(p, cx - 30, cx + 30, 190)
    tower = [(cx - 32, base), (cx - 22, top), (cx + 22, top), (cx + 32, base)]
    p.shape(tower, wall, angle=0.0, shade=0.35, light=0.25)
    for k in range(1, 5):  # stone courses
        yy = top + (base - top) * k / 5
        hw = 22 + 10 * k / 5
        p.line_([(cx - hw, yy), (cx - hw * 0.3, yy + 2), (cx + hw * 0.3, yy + 2), (cx + hw, yy)], warm_dark(wall, 0.3), 1.0, 0.5, smooth=True)
    door(p, cx - 8, 164, 16, 26)
    window(p, cx - 5, 126, 10, 13, arched=True)
    # the red cap
    cap = [(cx - 28, top + 2), (cx - 24, top - 12), (cx - 12, top - 24), (cx, top - 28), (cx + 12, top - 24),
           (cx + 24, top - 12), (cx + 28, top + 2)]
    p.shape(cap, roof, smooth=False, angle=0.0, light=0.25)
    p.line_([(cx - 30, top + 2), (cx + 30, top + 2)], INK, 2.0, 0.9)
    # four lattice sails in an X
    hub = (cx - 4, top - 8)
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux
        L, wsail = 88, 16
        p.line_([hub, (hub[0] + ux * L, hub[1] + uy * L)], BEAM, 3.2, 1.0)
        frame = [(hub[0] + ux * 20, hub[1] + uy * 20), (hub[0] + ux * L, hub[1] + uy * L),
                 (hub[0] + ux * L + px * wsail, hub[1] + uy * L + py * wsail),
                 (hub[0] + ux * 20 + px * wsail, hub[1] + uy * 20 + py * wsail)]
        p.shape(frame, hexrgb("#f3e6c6"), width=1.6, wob=0, alpha=0.92)
        for j in range(1, 6):
            t = 20 + (L - 20) * j / 6
            p.line_([(hub[0] + ux * t, hub[1] + uy * t), (hub[0] + ux * t + px * wsail, hub[1] + uy * t + py * wsail)], BEAM, 1.1, 0.8)
        p.line_([(hub[0] + ux * 20 + px * wsail * 0.5, hub[1] + uy * 20 + py * wsail * 0.5),
                 (hub[0] + ux * L + px * wsail * 0.5, hub[1] + uy * L + py * wsail * 0.5)], BEAM, 1.0, 0.7)
    p.ellipse(hub[0], hub[1], 6, 6, BEAM, width=1.4)
    # sacks of flour at the door
    for sx in (84, 98):
        p.shape([(sx - 7, 190), (sx - 8, 178), (sx - 3, 172), (sx + 3, 172), (sx + 8, 178), (sx + 7, 190)],
                hexrgb("#efe6d0"), width=1.4, smooth=True)


def chapel(p, roof, wall):
    backdrop(p, seed=7)
    x, y, w, d = 62, 130, 110, 30
    shadow(p, x, x + w + d, 190)
    box(p, x, y, w, 60, d, wall)
    for k in range(3):
        window(p, x + 14 + k * 32, y + 14, 12, 26, arched=True, lit=k == 1)
    roof_side(p, x, y, w, 38, d, roof)
    # gable porch with the door
    px0 = x + 2
    door(p, x + w - 30, y + 26, 18, 34)
    # teal bell turret on the ridge
    tx, ty = x + 34, y - 38
    p.shape([(tx - 10, ty + 8), (tx + 10, ty + 8), (tx + 10, ty - 16), (tx - 10, ty - 16)], wall, width=1.6)
    p.shape([(tx - 6, ty - 2), (tx + 6, ty - 2), (tx + 6, ty - 13), (tx - 6, ty - 13)], WINDOW, width=1.2, wob=0)
    p.ellipse(tx, ty - 5, 3.5, 4, hexrgb("#d4af5a"), width=1.0, pool=0)
    teal = hexrgb("#3f9f94")
    p.shape([(tx - 14, ty - 15), (tx, ty - 42), (tx + 14, ty - 15)], teal, angle=0.0, light=0.2)
    p.line_([(tx, ty - 42), (tx, ty - 54)], hexrgb("#d4af5a"), 2.0, 1.0)
    p.line_([(tx - 5, ty - 49), (tx + 5, ty - 49)], hexrgb("#d4af5a"), 2.0, 1.0)
    # a yew and gravestones
    for gx in (190, 206):
        p.shape([(gx - 5, 192), (gx - 5, 180), (gx, 175), (gx + 5, 180), (gx + 5, 192)], hexrgb("#b9ae9a"), width=1.2)
    p.shape([(28, 190), (34, 190), (33, 160), (29, 160)], BEAM, width=1.2)
    p.ellipse(31, 140, 16, 26, LEAF_DARK, width=1.6)


def cathedral(p, roof, wall):
    backdrop(p, seed=8)
    x, w = 56, 128
    shadow(p, x, x + w + 20, 190)
    # nave and apse behind the front
    box(p, x + 30, 104, 70, 86, 40, warm_dark(wall, 0.05))
    roof_side(p, x + 30, 104, 70, 26, 40, roof)
    # the west front between two towers
    tw = 34
    for tx in (x, x + w - tw):
        box(p, tx, 88, tw, 102, 12, wall)
        window(p, tx + 11, 102, 12, 24, arched=True)
        window(p, tx + 12, 134, 10, 18, arched=True)
        p.shape([(tx + tw / 2 + 4, 48), (tx + tw + 15, 84), (tx + tw + 3, 90)], warm_dark(roof, 0.3))
        p.shape([(tx - 3, 90), (tx + tw / 2 + 4, 48), (tx + tw + 3, 90)], roof, angle=0.0, light=0.2)
        p.line_([(tx + tw / 2 + 4, 48), (tx + tw / 2 + 4, 36)], hexrgb("#d4af5a"), 2.0, 1.0)
        p.line_([(tx + tw / 2, 42), (tx + tw / 2 + 8, 42)], hexrgb("#d4af5a"), 2.0, 1.0)
    cx = x + w / 2
    front = [(x + tw, 190), (x + tw, 112), (cx, 86), (x + w - tw, 112), (x + w - tw, 190)]
    p.shape(front, wall)
    # rose window and portal
    p.ellipse(cx, 120, 14, 14, hexrgb("#6c8fb8"), width=1.8, light=0.3)
    for k in range(8):
        a = k * math.pi / 4
        p.line_([(cx, 120), (cx + 13 * math.cos(a), 120 + 13 * math.sin(a))], hexrgb("#e8d8b0"), 1.0, 0.9)
    p.ellipse(cx, 120, 4, 4, hexrgb("#d4af5a"), width=1.0, pool=0)
    portal = [(cx - 16, 190), (cx - 16, 158)] + [(cx - 16 * math.cos(a), 158 - 20 * math.sin(a)) for a in
                                                [i * math.pi / 10 for i in range(1, 10)]] + [(cx + 16, 158), (cx + 16, 190)]
    p.shape(portal, hexrgb("#6e4424"), width=1.8, wob=0)
    p.line_([(cx, 140), (cx, 190)], darken(DOOR, 0.4), 1.2, 0.7)
    for k in range(3):
        p.line_([(x + tw + 3, 142 + k * 2), (x + w - tw - 3, 142 + k * 2)], warm_dark(wall, 0.2), 0.8, 0.4)


DRAW = {"market": market, "kontor": kontor, "shop": shop, "crane": crane, "house": house,
        "windmill": windmill, "chapel": chapel, "cathedral": cathedral}


def render(bid):
    roof, wall = (hexrgb(c) for c in BUILDING_COLOURS[bid])
    p = Painter(S, S, scale=2, seed=sum(map(ord, bid)), line=1.0)
    DRAW[bid](p, roof, wall)
    return paper_finish(p.image(), seed=len(bid) + 100, mottle=0.05, grain=0.03, warmth=0.03, vignette=0.35)


def main(ids):
    for bid in ids or DRAW:
        save_jpeg(render(bid), f"{ASSETS}/buildings/{bid}.jpg", quality=88)


if __name__ == "__main__":
    main(sys.argv[1:])
