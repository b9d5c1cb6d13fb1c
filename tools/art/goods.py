"""The twelve goods pictures: one bold inked object per good on a transparent
ground, in the good's badge colour, drawn large enough to read at 36 pixels."""
import math
import sys

from style import (ASSETS, GOOD_HUES, INK, Painter, darken, ellipse_pts, hexrgb, lighten,
                   mix, paper_finish, path_poly, path_smooth, rot_pts, save_png, warm_dark)

SIZE = 160
BURLAP = hexrgb("#b99867")
WOODEN = hexrgb("#9a6a3c")
CLAY = hexrgb("#8c5a3c")


def ground_shadow(p, cx, cy, rx, ry=None):
    ry = ry or rx * 0.22
    for i, a in enumerate((0.10, 0.10, 0.12)):
        p.fill(ellipse_pts(cx, cy, rx * (1 - i * 0.18), ry * (1 - i * 0.2)), (0.18, 0.1, 0.05), a, smooth=True)


def box3d(p, x, y, w, h, dx, dy, colour, width=None, top_light=0.28, side_dark=0.3):
    """A block seen from the front-left: front face, lit top face, shaded side."""
    front = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    top = [(x, y), (x + dx, y - dy), (x + w + dx, y - dy), (x + w, y)]
    side = [(x + w, y), (x + w + dx, y - dy), (x + w + dx, y + h - dy), (x + w, y + h)]
    p.shape(side, warm_dark(colour, side_dark), width=width, wob=0.3)
    p.shape(top, lighten(colour, top_light), width=width, wob=0.3)
    p.shape(front, colour, width=width, wob=0.3)
    return front, top, side


def silk(p, c):
    ground_shadow(p, 80, 138, 64)
    # cloth unrolled from under the bolt, falling towards the viewer in soft folds
    drape = [(30, 74), (70, 80), (118, 70), (132, 96), (124, 118), (136, 134), (96, 142), (56, 136),
             (22, 140), (28, 116), (18, 96)]
    p.shape(drape, c, smooth=True, shade=0.32)
    for pts, col, w, a in (
            ([(40, 96), (66, 106), (96, 100), (122, 106)], lighten(c, 0.55), 3.0, 0.8),
            ([(30, 124), (62, 126), (92, 120), (124, 128)], lighten(c, 0.45), 2.6, 0.7),
            ([(36, 112), (70, 118), (110, 114)], warm_dark(c, 0.35), 1.8, 0.7)):
        p.line_(pts, col, w, a, smooth=True)
    # the bolt: a fat roll of cloth lying across the top
    ctx = p.ctx
    ctx.save()
    ctx.translate(80, 56)
    ctx.rotate(-0.16)
    p.shape([(-56, -26), (40, -26), (40, 26), (-56, 26)], c, shade=0.35, light=0.2, angle=math.pi / 2)
    for yy, a, w in ((-15, 0.8, 3.4), (-7, 0.45, 2.4)):
        p.line_([(-50, yy), (36, yy)], lighten(c, 0.7), w, a)
    p.line_([(-50, 15), (36, 15)], warm_dark(c, 0.3), 2.0, 0.5)
    p.shape(ellipse_pts(-56, 0, 10, 26, 30), warm_dark(c, 0.12), smooth=True)
    p.shape(ellipse_pts(40, 0, 12, 26, 30), lighten(c, 0.2), smooth=True)
    pts = [(40 + 10 * (1 - t / 20) * math.cos(t * 0.85) * 0.9, 22 * (1 - t / 20) * math.sin(t * 0.85) * 0.9)
           for t in range(0, 20)]
    p.line_(pts, warm_dark(c, 0.4), 1.6, 0.8, smooth=True)
    p.ellipse(40, 0, 3.5, 7, hexrgb("#6e4424"), width=1.6)
    ctx.restore()


def iron(p, c):
    ground_shadow(p, 80, 134, 64)

    def ingot(x, y, w):
        top = [(x + 8, y), (x + w - 8, y), (x + w, y + 10), (x, y + 10)]
        front = [(x, y + 10), (x + w, y + 10), (x + w - 4, y + 30), (x + 4, y + 30)]
        p.shape(front, c, shade=0.35)
        p.shape(top, lighten(c, 0.35), shade=0.1)
        p.line_([(x + 12, y + 4), (x + w - 14, y + 4)], lighten(c, 0.75), 2.0, 0.8)
        # a founder's stamp on the face
        p.ellipse(x + w / 2, y + 20, 5, 4, warm_dark(c, 0.25), width=1.4, pool=0)

    ingot(18, 98, 62)
    ingot(80, 98, 62)
    ingot(48, 66, 64)
    ingot(52, 34, 56)


def salt(p, c):
    ground_shadow(p, 80, 138, 64)
    # the sack behind
    sack = [(34, 56), (52, 46), (80, 44), (108, 46), (126, 56), (134, 96), (130, 132), (80, 138),
            (30, 132), (26, 96)]
    p.shape(sack, BURLAP, smooth=True, shade=0.35)
    p.hatch([(30, 60), (130, 60), (132, 132), (28, 132)], spacing=7, angle=0.2, alpha=0.12)
    p.hatch([(30, 60), (130, 60), (132, 132), (28, 132)], spacing=7, angle=1.7, alpha=0.12)
    # rolled rim of the open sack
    rim = ellipse_pts(80, 54, 48, 13, 30)
    p.shape(rim, lighten(BURLAP, 0.15), smooth=True)
    # heap of salt rising from the sack
    heap = [(38, 58), (52, 44), (66, 30), (80, 24), (94, 30), (108, 44), (122, 58), (100, 64), (60, 64)]
    p.shape(heap, c, smooth=True, light=0.5, shade=0.22)
    p.line_([(62, 40), (76, 30), (86, 30)], (1, 1, 1), 2.4, 0.8, smooth=True)
    # salt spilled in front, with crystal cubes
    spill = [(28, 128), (46, 112), (72, 108), (100, 112), (130, 126), (112, 140), (50, 140)]
    p.shape(spill, c, smooth=True, light=0.5, shade=0.2)
    for x, y, s in ((50, 120, 9), (76, 116, 11), (102, 122, 8), (64, 130, 7), (90, 132, 7)):
        box3d(p, x - s / 2, y - s / 2, s, s, s * 0.45, s * 0.4, lighten(c, 0.35), width=1.5)


def spice(p, c):
    ground_shadow(p, 80, 140, 66)
    # a heaped cone of ground spice
    heap = [(22, 104), (44, 80), (64, 44), (80, 30), (96, 44), (116, 80), (138, 104), (80, 110)]
    p.shape(heap, c, smooth=True, light=0.22, shade=0.3)
    p.line_([(60, 60), (74, 40), (84, 36)], lighten(c, 0.5), 2.6, 0.8, smooth=True)
    for i in range(40):  # speckled grains
        x = 34 + p.rng.random() * 92
        y = 56 + p.rng.random() * 48
        if abs(x - 80) < (y - 26) * 0.75:
            p.dot(x, y, 1.3, warm_dark(c, 0.45), 0.55)
    # wooden bowl
    bowl = [(14, 100), (146, 100), (138, 122), (118, 138), (80, 142), (42, 138), (22, 122)]
    p.shape(bowl, WOODEN, smooth=True, shade=0.4)
    p.shape(ellipse_pts(80, 100, 66, 10, 32), lighten(WOODEN, 0.2), smooth=True, width=2.4)
    p.fill(ellipse_pts(80, 98, 58, 6, 32), c, 0.9, smooth=True)
    p.line_([(34, 118), (80, 126), (126, 118)], lighten(WOODEN, 0.35), 2.0, 0.6, smooth=True)
    # cinnamon sticks leaning on the heap
    cin = hexrgb("#8e4f2a")
    for x0, ang in ((112, -0.95), (122, -0.75)):
        stick = rot_pts([(x0 - 5, 30), (x0 + 5, 30), (x0 + 5, 96), (x0 - 5, 96)], x0, 96, ang * 0.45)
        p.shape(stick, cin, width=2.2)
    # a star anise
    star = []
    for k in range(16):
        r = 12 if k % 2 == 0 else 5
        a = k * math.pi / 8
        star.append((40 + r * math.cos(a), 92 + r * math.sin(a) * 0.8))
    p.shape(star, hexrgb("#7a3e22"), width=1.8)


def dyes(p, c):
    ground_shadow(p, 80, 140, 64)
    pot = [(28, 56), (132, 56), (128, 82), (138, 106), (124, 132), (80, 142), (36, 132), (22, 106), (32, 82)]
    p.shape(pot, CLAY, smooth=True, shade=0.4)
    p.line_([(34, 92), (80, 98), (126, 92)], darken(CLAY, 0.3), 2.2, 0.7, smooth=True)
    p.shape(ellipse_pts(80, 56, 54, 13, 32), lighten(CLAY, 0.2), smooth=True, width=2.6)
    p.shape(ellipse_pts(80, 57, 46, 9, 32), c, smooth=True, light=0.35, width=1.6)
    p.line_([(58, 54), (84, 52)], lighten(c, 0.6), 2.4, 0.8)
    # stirring paddle
    paddle = rot_pts([(96, 8), (104, 8), (104, 60), (96, 60)], 100, 58, 0.45)
    p.shape(paddle, WOODEN, width=2.2)
    # a dyed skein hanging over the rim, dripping
    skein = [(40, 50), (56, 48), (60, 70), (62, 104), (56, 122), (46, 124), (40, 104), (38, 72)]
    p.shape(skein, c, smooth=True, shade=0.32)
    for x in (46, 52, 57):
        p.line_([(x, 56), (x + 1, 86), (x - 1, 116)], warm_dark(c, 0.35), 1.6, 0.7, smooth=True)
    drip = [(51, 128), (54, 134), (51, 139), (48, 134)]
    p.shape(drip, c, smooth=True, width=1.4)
    # a second colour in a little cup in front
    cup = [(96, 116), (134, 116), (130, 138), (100, 138)]
    p.shape(cup, hexrgb("#c9b48a"), width=2.2)
    p.shape(ellipse_pts(115, 116, 19, 5, 20), hexrgb("#6b4fa0"), smooth=True, width=1.8)


def wine(p, c):
    ground_shadow(p, 78, 140, 62)
    glass_green = hexrgb("#5b6f4a")
    bottle = [(64, 14), (88, 14), (88, 46), (112, 70), (116, 104), (110, 134), (78, 140), (42, 134),
              (36, 104), (40, 70), (64, 46)]
    p.shape(bottle, mix(glass_green, c, 0.6), smooth=False, shade=0.4, light=0.2, wob=0.4)
    # the wine inside, seen through the glass
    p.fill([(40, 92), (112, 92), (114, 106), (108, 132), (78, 137), (46, 132), (38, 106)], c, 0.9, smooth=True)
    p.line_([(42, 92), (112, 92)], lighten(c, 0.35), 2.0, 0.9)
    p.line_([(50, 76), (46, 100), (50, 124)], (1, 1, 1), 3.0, 0.5, smooth=True)
    p.shape([(62, 6), (90, 6), (90, 18), (62, 18)], hexrgb("#b58a5a"), width=2.2)  # cork
    # label
    p.shape([(52, 98), (100, 98), (100, 118), (52, 118)], hexrgb("#efe2bf"), width=1.8)
    p.line_([(58, 105), (94, 105)], c, 2.0, 0.8)
    p.line_([(60, 111), (92, 111)], INK, 1.2, 0.5)
    # a bunch of grapes at the foot
    grapes = [(112, 104), (124, 102), (106, 114), (118, 114), (130, 112), (112, 124), (124, 124), (118, 134)]
    p.shape([(118, 90), (124, 80), (130, 78)], hexrgb("#5e8a45"), width=1.8)
    p.shape([(120, 92), (136, 84), (140, 94), (128, 98)], hexrgb("#6f9a4a"), smooth=True, width=1.8)
    for gx, gy in grapes:
        p.ellipse(gx, gy, 7.5, 7.5, mix(c, hexrgb("#5a2a60"), 0.35), width=1.6, light=0.3)
        p.dot(gx - 2.5, gy - 2.5, 1.8, (1, 1, 1), 0.6)


def glass(p, c):
    ground_shadow(p, 80, 140, 64)
    # tall goblet
    cup = [(22, 30), (76, 30), (72, 62), (56, 80), (52, 80), (52, 112), (70, 126), (70, 134), (28, 134),
           (28, 126), (46, 112), (46, 80), (42, 80), (26, 62)]
    p.shape(cup, c, shade=0.25, light=0.35, alpha=0.85, wob=0.3)
    p.shape(ellipse_pts(49, 30, 27, 6, 24), lighten(c, 0.45), smooth=True, width=2.0, alpha=0.9)
    p.line_([(32, 38), (34, 58), (44, 72)], (1, 1, 1), 3.2, 0.8, smooth=True)
    # round flask
    p.ellipse(106, 104, 32, 32, c, light=0.35, shade=0.25, alpha=0.85)
    neck = [(98, 40), (114, 40), (114, 74), (98, 74)]
    p.shape(neck, c, light=0.4, alpha=0.85)
    p.shape(ellipse_pts(106, 40, 11, 4, 16), lighten(c, 0.5), smooth=True, width=1.8)
    p.line_([(86, 92), (88, 108), (96, 120)], (1, 1, 1), 3.2, 0.85, smooth=True)
    p.dot(118, 90, 3.2, (1, 1, 1), 0.85)
    p.dot(60, 44, 2.4, (1, 1, 1), 0.85)


def porcelain(p, c):
    ground_shadow(p, 80, 142, 56)
    white = hexrgb("#f2f1ea")
    vase = [(62, 24), (98, 24), (96, 38), (88, 46), (112, 66), (122, 92), (114, 118), (98, 134), (102, 140),
            (58, 140), (62, 134), (46, 118), (38, 92), (48, 66), (72, 46), (64, 38)]
    p.shape(vase, white, smooth=True, shade=0.22, light=0.05)
    blue = darken(c, 0.3)
    ctx = p.ctx
    ctx.save()
    path_smooth(ctx, vase)
    ctx.clip()
    # painted bands and a flower in the badge's blue
    p.fill([(30, 58), (130, 58), (130, 68), (30, 68)], c, 0.95)
    p.fill([(30, 120), (130, 120), (130, 128), (30, 128)], c, 0.95)
    for k in range(6):  # scallops under the upper band
        x = 44 + k * 15
        p.fill(ellipse_pts(x, 68, 7, 5, 12), c, 0.9, smooth=True)
    for k in range(5):
        a = k * 2 * math.pi / 5
        p.ellipse(80 + 11 * math.cos(a), 94 + 11 * math.sin(a), 7, 7, c, width=1.2, pool=0)
    p.dot(80, 94, 5, blue)
    p.line_([(52, 104), (62, 96), (66, 86)], blue, 2.0, 0.9, smooth=True)
    p.line_([(108, 104), (98, 96), (94, 86)], blue, 2.0, 0.9, smooth=True)
    ctx.restore()
    path_smooth(ctx, vase)
    ctx.set_source_rgba(*INK, 0.95)
    ctx.set_line_width(3.6)
    ctx.stroke()
    p.shape(ellipse_pts(80, 24, 18, 5, 20), lighten(c, 0.5), smooth=True, width=2.0)
    p.line_([(52, 76), (48, 96), (56, 116)], (1, 1, 1), 3.0, 0.8, smooth=True)


def grain(p, c):
    ground_shadow(p, 80, 142, 56)
    stalk = mix(c, hexrgb("#a08a40"), 0.4)
    # stalks fanning out below the tie
    for k in range(-6, 7):
        x_bot = 80 + k * 5.2
        p.line_([(80 + k * 1.2, 88), (x_bot, 140)], darken(stalk, 0.15), 3.4, 0.95)
        p.line_([(80 + k * 1.2, 88), (x_bot, 140)], stalk, 2.0, 1.0)
    # ears fanning out above
    for k in range(-5, 6):
        ang = -math.pi / 2 + k * 0.14
        L = 56 + (5 - abs(k)) * 3
        x1, y1 = 80 + math.cos(ang) * L, 88 + math.sin(ang) * L
        p.line_([(80, 88), (x1, y1)], darken(stalk, 0.2), 2.2, 0.9)
        # the ear: a row of plump kernels along the tip
        for j in range(5):
            t = 0.55 + j * 0.09
            ex, ey = 80 + math.cos(ang) * L * t, 88 + math.sin(ang) * L * t
            for side in (-1, 1):
                kx = ex + side * 4.2 * math.cos(ang + math.pi / 2)
                ky = ey + side * 4.2 * math.sin(ang + math.pi / 2)
                kern = ellipse_pts(kx, ky, 3.6, 5.4, 12)
                kern = rot_pts(kern, kx, ky, ang + math.pi / 2 + side * 0.5)
                p.shape(kern, c, width=1.3, light=0.3, wob=0)
        # whiskers
        p.line_([(x1, y1), (x1 + math.cos(ang - 0.15) * 14, y1 + math.sin(ang - 0.15) * 14)], darken(stalk, 0.2), 1.1, 0.7)
    # the tie
    p.shape([(60, 82), (100, 82), (102, 96), (58, 96)], hexrgb("#b4462f"), width=2.4)
    p.line_([(62, 89), (98, 89)], darken(hexrgb("#b4462f"), 0.3), 1.4, 0.7)


def timber(p, c):
    ground_shadow(p, 84, 140, 68)
    bark = hexrgb("#6e4424")
    r = 19
    logs = [(38, 120), (78, 120), (118, 120), (58, 86), (98, 86), (78, 52)]
    dx, dy = 22, -16  # logs run back to the upper right
    for x, y in sorted(logs, key=lambda q: (q[1], -q[0])):
        body = [(x, y - r), (x + dx + 6, y - r + dy), (x + dx + 6, y + r + dy), (x, y + r)]
        p.shape(body, bark, shade=0.3, wob=0.4)
        p.line_([(x + 4, y - r * 0.4), (x + dx + 4, y - r * 0.4 + dy)], darken(bark, 0.3), 1.4, 0.6)
    for x, y in sorted(logs, key=lambda q: (q[1], -q[0])):
        p.ellipse(x, y, r, r, bark, width=2.6, pool=0)
        p.ellipse(x, y, r - 4, r - 4, c, width=1.2, light=0.25, pool=0.2)
        for rr in (10, 5.5):
            ring = ellipse_pts(x + 0.6, y + 0.4, rr, rr * 0.95, 18)
            p.line_(ring + [ring[0]], darken(c, 0.3), 1.2, 0.6, smooth=True)
        p.dot(x + 0.6, y + 0.4, 1.6, darken(c, 0.45))


def stone(p, c):
    ground_shadow(p, 80, 138, 66)
    blocks = [(14, 96, 58, 34), (76, 96, 58, 34), (42, 56, 62, 34)]
    for x, y, w, h in blocks:
        front, top, side = box3d(p, x, y, w, h, 14, 11, c, top_light=0.3, side_dark=0.28)
        # chisel tooling on the faces
        for k in range(4):
            xx = x + 8 + k * (w - 14) / 3
            p.line_([(xx, y + 7), (xx + 3, y + h - 7)], warm_dark(c, 0.35), 1.2, 0.45)
        p.line_([(x + 5, y + 4), (x + w - 8, y + 4)], lighten(c, 0.5), 1.6, 0.6)
    # mason's chisel leaning on the stack
    p.shape(rot_pts([(118, 54), (124, 54), (124, 92), (118, 92)], 121, 92, 0.35), hexrgb("#8d949b"), width=2.0)
    p.shape(rot_pts([(117, 40), (125, 40), (125, 56), (117, 56)], 121, 92, 0.35), WOODEN, width=2.0)


def bricks(p, c):
    ground_shadow(p, 80, 140, 66)
    bw, bh, dx, dy = 36, 16, 12, 9
    rows = [(18, 122, 3), (36, 106, 3), (18, 90, 3), (36, 74, 2), (54, 58, 2), (54, 42, 1)]
    # draw back rows first so front bricks overlap cleanly
    for x0, y0, n in rows:
        for k in range(n - 1, -1, -1):
            tone = mix(c, hexrgb("#a8503c"), p.rng.random() * 0.45)
            box3d(p, x0 + k * bw, y0, bw, bh, dx, dy, tone, width=2.0, top_light=0.25)
    # a fallen brick in front
    box3d(p, 96, 128, bw - 6, bh - 2, dx, dy, mix(c, hexrgb("#d88a6a"), 0.3), width=2.0)


DRAW = {
    "silk": silk, "iron": iron, "salt": salt, "spice": spice, "dyes": dyes, "wine": wine,
    "glass": glass, "porcelain": porcelain, "grain": grain, "timber": timber, "stone": stone,
    "bricks": bricks,
}


def render(good_id):
    p = Painter(SIZE, SIZE, scale=2, seed=sum(map(ord, good_id)), transparent=True, line=1.8)
    DRAW[good_id](p, hexrgb(GOOD_HUES[good_id]))
    return paper_finish(p.image(), seed=len(good_id), mottle=0.05, grain=0.03, warmth=0.02)


def main(ids):
    for gid in ids or DRAW:
        save_png(render(gid), f"{ASSETS}/goods/{gid}.png")


if __name__ == "__main__":
    main(sys.argv[1:])
