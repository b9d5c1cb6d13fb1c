"""The walled harbour town seen from above (town screen, title and backdrops).

The town screen pins its places on this picture by percent of its size, so
every special building is laid out at its pin: town hall, armourer, bank,
cathedral, market square, counting house, insurer, the Kontor plot, the
shipyard, the harbour jetty and the dock warehouses. Ordinary houses then
fill the streets around them.
"""
import math

import cairo
import numpy as np
from PIL import Image, ImageDraw

import townkit as tk
from style import (ASSETS, COBBLE, COBBLE_DARK, GRASS, GRASS_DARK, INK, PLANK, PLANK_DARK, ROOF_TONES,
                   SEA, SEA_DEEP, STONE, STONE_DARK, Painter, darken, ellipse_pts, hexrgb, lighten, mix,
                   noise, paper_finish, path_poly, path_smooth, save_jpeg, warm_dark, wobble)

W, H = 1920, 1071


def P(x, y):
    return (x * W / 100.0, y * H / 100.0)


def Ps(*pairs):
    return [P(x, y) for x, y in pairs]


# Where the town screen puts its pins (percent of the picture).
PINS = {"market": (51, 43), "armourer": (31, 30), "harbour": (57, 82), "townhall": (50, 17),
        "insurer": (37, 52), "bank": (68, 30), "dock": (76, 76), "yard": (40, 78),
        "ledger": (63, 44), "kontor": (40, 68)}

SHORE_Y = 79.5
WALL = [(18, SHORE_Y), (13, 62), (12, 42), (15, 24), (24, 10.5), (38, 5), (50, 4), (62, 5), (76, 9.5),
        (86, 20), (90, 38), (91, 58), (90, SHORE_Y)]
GATES = [(50, 4, 0.0), (12.3, 45, math.pi / 2), (90.4, 41, math.pi / 2)]

STREETS = [  # (points in percent, width in pixels)
    ([(50, -2), (50, 4), (50, 11)], 30),
    ([(45, 23), (43, 28), (44, 37)], 24),
    ([(55, 23), (58.5, 29), (58, 37)], 24),
    ([(51, 52), (53, 60), (55.5, 68), (57, 74)], 28),
    ([(0, 46), (12.3, 45), (25, 46.5), (36, 47), (44, 45)], 26),
    ([(59, 44), (70, 42.5), (84, 41), (90.4, 41), (100, 39.5)], 26),
    ([(44.5, 38), (38, 33.5), (34, 31.5)], 22),
    ([(58, 37), (62, 33.5), (64, 32)], 22),
    ([(72, 31), (79, 26), (84, 22)], 18),
    ([(27, 31), (22, 25), (20, 18)], 18),
    ([(20, 14), (30, 12.5), (40, 11.5), (45, 12)], 18),
    ([(55, 12), (62, 11), (72, 12.5), (80, 16)], 18),
    ([(16, 35), (22, 40), (26, 46.5)], 18),
    ([(25, 47), (22, 56), (22, 66), (24, 73.5)], 18),
    ([(44, 52), (38, 58), (30, 61), (22, 62)], 18),
    ([(58, 52), (66, 56), (76, 58), (87, 59)], 18),
    ([(84, 41), (83, 52), (81, 64), (82, 73.5)], 18),
    ([(70, 43), (70, 52), (68, 62), (68, 73.5)], 18),
    ([(32, 47), (31, 60), (30, 73.5)], 18),
    ([(17, 73.5), (91, 73.5)], 26),
    ([(62, 5), (64, 10)], 0),
]


class Town:
    def __init__(self):
        self.p = Painter(W, H, scale=1, seed=7, line=1.0)
        self.rng = self.p.rng
        # Half-resolution maps of what is taken: streets, places, houses.
        self.mask = Image.new("L", (W // 2, H // 2), 0)
        self.inside = Image.new("L", (W // 2, H // 2), 0)
        ImageDraw.Draw(self.inside).polygon([(x / 2, y / 2) for x, y in Ps(*WALL)], fill=255)
        self.mdraw = ImageDraw.Draw(self.mask)

    # -- occupancy
    def block(self, pts, grow=0):
        self.mdraw.polygon([(x / 2, y / 2) for x, y in pts], fill=255, outline=255)
        if grow:
            self.mdraw.line([(x / 2, y / 2) for x, y in pts + pts[:1]], fill=255, width=int(grow))

    def block_line(self, pts, width):
        self.mdraw.line([(x / 2, y / 2) for x, y in pts], fill=255, width=max(1, int(width / 2)), joint="curve")

    def free(self, pts, need_inside=True):
        xs = [q[0] for q in pts]
        ys = [q[1] for q in pts]
        m = np.asarray(self.mask)
        ins = np.asarray(self.inside)
        n = 5
        for i in range(n + 1):
            for j in range(n + 1):
                a, b = i / n, j / n
                x = (pts[0][0] * (1 - a) + pts[1][0] * a) * (1 - b) + (pts[3][0] * (1 - a) + pts[2][0] * a) * b
                y = (pts[0][1] * (1 - a) + pts[1][1] * a) * (1 - b) + (pts[3][1] * (1 - a) + pts[2][1] * a) * b
                xi, yi = int(x / 2), int(y / 2)
                if xi < 0 or yi < 0 or xi >= W // 2 or yi >= H // 2:
                    return False
                if m[yi, xi]:
                    return False
                if need_inside and not ins[yi, xi]:
                    return False
        return min(xs) > 0 and min(ys) > 0

    # -- layers
    def countryside(self):
        p = self.p
        p.gradient_rect(0, 0, W, H, [(0, mix(GRASS, hexrgb("#b5b46a"), 0.3)), (1, GRASS)])
        rng = self.rng
        # patchwork fields outside the walls
        tones = [hexrgb(h) for h in ("#a9b865", "#c8bd72", "#93a85a", "#b9a45e", "#7f9a52", "#d2c384")]
        for gx in range(-1, 13):
            for gy in range(-1, 8):
                cx, cy = gx * 170 + rng.uniform(-30, 30), gy * 150 + rng.uniform(-30, 30)
                ang = rng.uniform(-0.5, 0.5)
                w, h = rng.uniform(150, 210), rng.uniform(120, 170)
                pts = tk.local(cx, cy, ang, [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)])
                col = rng.choice(tones)
                p.shape(pts, col, width=1.2, wob=2.0, pool=0.15, ink_alpha=0.35)
                for k in range(-int(h / 2) + 8, int(h / 2) - 4, 9):  # furrows
                    p.line_(tk.local(cx, cy, ang, [(-w / 2 + 6, k), (w / 2 - 6, k)]), warm_dark(col, 0.25), 1.0, 0.35)
        # roads out of the gates
        for pts in (Ps((50, -2), (50, 4)), Ps((0, 47), (12.3, 45)), Ps((90.4, 41), (100, 39.5)),
                    Ps((4, 10), (12, 25), (12.3, 45)), Ps((98, 8), (90, 25), (90.4, 41))):
            p.line_(pts, COBBLE_DARK, 26, 1.0, smooth=True)
            p.line_(pts, hexrgb("#d9c496"), 20, 1.0, smooth=True)
        # hedgerow trees and copses
        for _ in range(260):
            x, y = rng.uniform(0, W), rng.uniform(0, H * 0.86)
            if self.inside.getpixel((int(x / 2), int(y / 2))):
                continue
            tk.tree(p, x, y, rng.uniform(10, 20), rng)

    def sea(self):
        p = self.p
        shore = Ps((-2, 84), (6, 83), (12, 81.5), (18, SHORE_Y), (90, SHORE_Y), (95, 80.5), (102, 80))
        water = shore + [(W + 20, H + 20), (-20, H + 20)]
        sand = [(x, y - 10) for x, y in shore] + [(W + 20, H), (-20, H)]
        p.shape(sand, hexrgb("#e2cf9c"), width=1.5, wob=2, pool=0.2)
        c = p.ctx
        path_poly(c, water)
        g = cairo.LinearGradient(0, P(0, 79)[1], 0, H)
        g.add_color_stop_rgb(0, *lighten(SEA, 0.25))
        g.add_color_stop_rgb(0.35, *SEA)
        g.add_color_stop_rgb(1, *SEA_DEEP)
        c.set_source(g)
        c.fill()
        p.line_(shore, lighten(SEA, 0.6), 8, 0.5)
        p.line_(shore, INK, 2.0, 0.85)
        rng = self.rng
        for _ in range(220):  # little wave marks
            x, y = rng.uniform(0, W), rng.uniform(P(0, 85)[1], H)
            s = rng.uniform(6, 12)
            p.line_([(x - s, y), (x - s / 2, y - 3), (x, y), (x + s / 2, y - 3), (x + s, y)],
                    lighten(SEA, 0.55), 1.6, 0.55, smooth=True)
        self.block(water)

    def town_ground(self):
        p = self.p
        wall = Ps(*WALL)
        p.shape(wall, hexrgb("#a7a46a"), width=0, wob=0, pool=0)
        # garden patches and earth between houses
        rng = self.rng
        for _ in range(400):
            x, y = rng.uniform(P(13, 0)[0], P(90, 0)[0]), rng.uniform(P(0, 6)[1], P(0, 74)[1])
            if not self.inside.getpixel((int(x / 2), int(y / 2))):
                continue
            r = rng.uniform(20, 44)
            p.fill(ellipse_pts(x, y, r, r * 0.8, 14), mix(GRASS_DARK, hexrgb("#b9a878"), rng.uniform(0.1, 0.7)), 0.55, smooth=True)

    def streets(self):
        p = self.p
        for pts, w in STREETS:
            if not w:
                continue
            pp = Ps(*pts)
            p.line_(pp, COBBLE_DARK, w + 5, 1.0, smooth=True)
        # squares: the town hall's, the cathedral close and the market
        self.squares = {
            "townhall": Ps((44, 10), (56.5, 10), (57, 24), (43.5, 24)),
            "market": Ps((43, 36.5), (59.5, 36.5), (60, 52.5), (52, 53.5), (43, 52)),
            "close": Ps((42.5, 24), (57.5, 24), (59, 37), (42, 37)),
        }
        for sq in self.squares.values():
            p.shape(sq, COBBLE, width=2.0, wob=1.0, pool=0.25, ink_alpha=0.5)
        for pts, w in STREETS:
            if not w:
                continue
            pp = Ps(*pts)
            p.line_(pp, COBBLE, w, 1.0, smooth=True)
            self.block_line(pp, w + 4)
        for sq in self.squares.values():
            p.fill(sq, COBBLE, 1.0)
            self.block(sq, grow=8)
        # the cathedral close is a lawn
        p.shape(Ps((43.5, 25.5), (56.5, 25.5), (57.8, 35.5), (43.2, 35.5)), mix(GRASS, GRASS_DARK, 0.3),
                width=1.5, wob=1.0, pool=0.2, ink_alpha=0.5)
        # cobble texture over every paved place
        rng = self.rng
        ground = np.asarray(p.image())
        for _ in range(9000):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            r, g, b = ground[int(y), int(x), :3] / 255.0
            if abs(r - COBBLE[0]) < 0.03 and abs(g - COBBLE[1]) < 0.03 and abs(b - COBBLE[2]) < 0.03:
                p.fill(ellipse_pts(x, y, 2.6, 2.0, 8), COBBLE_DARK, 0.35, smooth=True)

    def quay(self):
        p = self.p
        # stone quay between the quay road and the water
        q = Ps((17.5, 74.8), (90.5, 74.8), (90, SHORE_Y + 0.3), (18, SHORE_Y + 0.3))
        p.shape(q, STONE, width=2.2, wob=0.5, pool=0.2)
        for k in range(0, W, 26):
            p.line_([(k, P(0, 74.9)[1]), (k, P(0, SHORE_Y)[1])], STONE_DARK, 0.8, 0.35)
        p.line_(Ps((18, SHORE_Y), (90, SHORE_Y)), darken(STONE, 0.35), 4, 0.9)
        self.block(q)
        # bollards along the edge
        for x in range(int(P(20, 0)[0]), int(P(89, 0)[0]), 70):
            p.dot(x, P(0, SHORE_Y)[1] - 6, 3.2, INK, 0.85)

    def jetty(self, x0, x1, y0, y1):
        p = self.p
        pts = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        p.soft_shadow(pts, 6, 7, 0.35)
        p.shape(pts, PLANK, width=2.0, wob=0.3, pool=0.2)
        y = y0 + 6
        while y < y1 - 2:
            p.line_([(x0 + 2, y), (x1 - 2, y)], PLANK_DARK, 1.0, 0.6)
            y += 7
        for yy in np.arange(y0 + 14, y1, 34):
            p.dot(x0 - 1, yy, 3.4, PLANK_DARK)
            p.dot(x1 + 1, yy, 3.4, PLANK_DARK)

    def harbour(self):
        p = self.p
        rng = self.rng
        # the main jetty runs out under the harbour pin
        hx, hy = P(*PINS["harbour"])
        x0, x1 = hx - 22, hx + 22
        y0, y1 = P(0, SHORE_Y)[1] - 2, P(0, 95)[1]
        self.jetty(x0, x1, y0, y1)
        self.jetty(P(66, 0)[0], P(66, 0)[0] + 30, y0, P(0, 89)[1])
        # ships alongside the jetties and quay
        tk.ship_top(p, hx - 58, P(0, 88)[1], 150, math.pi / 2, masts=2)
        tk.ship_top(p, hx + 56, P(0, 89.5)[1], 130, math.pi / 2, masts=1)
        tk.ship_top(p, P(71.5, 0)[0], P(0, 87)[1], 140, math.pi / 2 + 0.05, masts=3)
        tk.ship_top(p, P(24, 0)[0], P(0, 84)[1], 160, 0.02, masts=2)
        tk.ship_top(p, P(86, 0)[0], P(0, 91)[1], 170, math.pi - 0.15, masts=3, sails="open")
        tk.ship_top(p, P(14, 0)[0], P(0, 93)[1], 120, -0.2, masts=1, sails="open")
        tk.ship_top(p, P(33, 0)[0], P(0, 94)[1], 70, 0.4, masts=1, hull=hexrgb("#9a6a3c"))
        # cargo on the jetty
        for k in range(5):
            tk.barrel(p, hx - 10 + (k % 2) * 16, P(0, 81.5)[1] + k * 9)
        tk.crate(p, hx + 8, P(0, 90)[1], 12)
        for k in range(6):
            tk.person(p, hx + rng.uniform(-14, 14), P(0, 80.5)[1] + rng.uniform(0, 90), self.people_colour())

    def shipyard(self):
        p = self.p
        x, y = P(*PINS["yard"])
        yard = Ps((34, 74.8), (46, 74.8), (46, SHORE_Y + 0.2), (34, SHORE_Y + 0.2))
        p.shape(yard, hexrgb("#b89b6a"), width=1.8, wob=0.5, pool=0.2)
        for _ in range(40):  # sawdust and chips
            p.dot(self.rng.uniform(yard[0][0], yard[1][0]), self.rng.uniform(yard[0][1], yard[2][1]), 1.4, PLANK, 0.6)
        # the slipway runs down into the water
        slip = [(x - 30, P(0, 75)[1]), (x + 30, P(0, 75)[1]), (x + 30, P(0, 89)[1]), (x - 30, P(0, 89)[1])]
        p.soft_shadow(slip, 5, 6, 0.3)
        p.shape(slip, PLANK, width=2.0, wob=0.3)
        for yy in np.arange(slip[0][1] + 6, slip[2][1], 8):
            p.line_([(x - 28, yy), (x + 28, yy)], PLANK_DARK, 1.0, 0.6)
        # a hull on the stocks: keel, ribs and the first strakes
        L = 118
        top, bot = y - L / 2 - 8, y + L / 2 - 8
        outline = []
        for i in range(21):
            t = i / 20
            outline.append((x - 20 * math.sin(math.pi * t) ** 0.7, top + (bot - top) * t))
        outline += [(2 * x - ox, oy) for ox, oy in reversed(outline)]
        p.soft_shadow(outline, 5, 6, 0.35)
        p.shape(outline, hexrgb("#c9a46a"), width=1.8, wob=0, pool=0.2, alpha=0.55)
        for k in range(1, 12):
            yy = top + (bot - top) * k / 12
            half = 20 * math.sin(math.pi * k / 12) ** 0.7
            p.line_([(x - half, yy), (x + half, yy)], hexrgb("#6e4424"), 2.6, 0.95)
        p.line_([(x, top), (x, bot)], hexrgb("#5a3519"), 4, 1.0)
        p.line_(outline[:21], hexrgb("#6e4424"), 2.4, 1.0)
        p.line_(outline[21:], hexrgb("#6e4424"), 2.4, 1.0)
        # timber stacks
        for bx, by in ((P(35.5, 0)[0], P(0, 76.5)[1]), (P(44.5, 0)[0], P(0, 76.5)[1])):
            for k in range(4):
                logs = [(bx - 22, by - 6 + k * 7), (bx + 22, by - 6 + k * 7), (bx + 22, by + k * 7), (bx - 22, by + k * 7)]
                p.shape(logs, hexrgb("#b58a5a"), width=1.0, wob=0, pool=0.1)
        self.block(yard)

    def warehouses(self):
        p = self.p
        x, y = P(*PINS["dock"])
        for k, dx in enumerate((-80, -20, 40)):
            cx, cy = x + dx, y - 4
            out = tk.local(cx, cy, math.pi / 2, [(-28, -24), (28, -24), (28, 24), (-28, 24)])
            tk.cast_shadow(p, out, 1.2)
            tk.roof(p, cx, cy, 56, 48, math.pi / 2, [hexrgb("#8c6a4c"), hexrgb("#a0583c"), hexrgb("#7a7a70")][k])
            self.block(out, grow=6)
        # the treadwheel crane at the quay edge, with its teal cone roof
        cx, cy = x + 92, P(0, SHORE_Y)[1] - 18
        p.soft_shadow(ellipse_pts(cx, cy, 22, 22, 20), 6, 7, 0.35)
        tk.cone(p, cx, cy, 22, hexrgb("#55BBA8"), finial=hexrgb("#d4af5a"))
        p.line_([(cx, cy), (cx + 8, cy + 46)], hexrgb("#5a3519"), 5, 1.0)
        self.block(ellipse_pts(cx, cy, 30, 30, 12))
        for k in range(7):
            tk.crate(p, x - 100 + k * 24, P(0, SHORE_Y)[1] - 10, 11, 0.1 * k)
        for k in range(5):
            tk.barrel(p, x - 110 + k * 11, P(0, 75.8)[1])

    def special_buildings(self):
        p = self.p
        rng = self.rng
        gold = hexrgb("#d4af5a")
        # Town hall on its square, with the belfry and the town's flag
        x, y = P(*PINS["townhall"])
        out = tk.local(x, y - 6, 0, [(-68, -36), (68, -36), (68, 36), (-68, 36)])
        tk.cast_shadow(p, out, 1.6)
        tk.roof(p, x, y - 6, 136, 72, 0, hexrgb("#b4462f"), kind="hip")
        tower = [(x - 20, y + 18), (x + 20, y + 18), (x + 20, y + 58), (x - 20, y + 58)]
        tk.cast_shadow(p, tower, 3.0)
        tk.pyramid(p, x, y + 38, 20, hexrgb("#6f7f8c"), finial=gold)
        p.line_([(x + 36, y + 40), (x + 36, y + 14)], INK, 2.0, 1.0)
        p.shape([(x + 36, y + 14), (x + 62, y + 18), (x + 36, y + 24)], hexrgb("#b4462f"), width=1.2)
        self.block(out + tower)
        # Cathedral: twin towers to the west, the nave and transept, the apse to the east
        cx, cy = P(51, 30.5)
        nave = tk.local(cx, cy, 0, [(-120, -30), (110, -30), (110, 30), (-120, 30)])
        trans = tk.local(cx + 40, cy, 0, [(-28, -66), (28, -66), (28, 66), (-28, 66)])
        apse = ellipse_pts(cx + 110, cy, 30, 30, 24)
        for shape in (nave, trans, apse):
            tk.cast_shadow(p, shape, 2.4)
        slate = hexrgb("#6C8FB8")
        tk.cone(p, cx + 110, cy, 30, slate)
        tk.roof(p, cx - 5, cy, 230, 60, 0, slate)
        tk.roof(p, cx + 40, cy, 132, 56, math.pi / 2, slate)
        for ty in (cy - 36, cy + 36):
            sq = [(cx - 150, ty - 22), (cx - 106, ty - 22), (cx - 106, ty + 22), (cx - 150, ty + 22)]
            tk.cast_shadow(p, sq, 4.5)
            tk.pyramid(p, cx - 128, ty, 22, darken(slate, 0.1), finial=gold)
        p.dot(cx + 40, cy, 5, gold)
        self.block(nave + trans + [(cx - 152, cy - 60), (cx - 104, cy + 60)])
        self.block([(cx - 152, cy - 60), (cx + 142, cy - 60), (cx + 142, cy + 60), (cx - 152, cy + 60)])
        # Bank: three slate-roofed wings round a courtyard
        x, y = P(*PINS["bank"])
        out = [(x - 70, y - 44), (x + 70, y - 44), (x + 70, y + 40), (x - 70, y + 40)]
        tk.cast_shadow(p, out, 1.6)
        p.shape([(x - 44, y - 20), (x + 44, y - 20), (x + 44, y + 40), (x - 44, y + 40)], hexrgb("#d8c8a0"), width=1.4)
        tk.person(p, x - 10, y + 10, hexrgb("#5a3519"))
        tk.roof(p, x, y - 32, 140, 26, 0, hexrgb("#5f6f7e"), kind="hip")
        tk.roof(p, x - 57, y + 9, 62, 26, math.pi / 2, hexrgb("#5f6f7e"), kind="hip")
        tk.roof(p, x + 57, y + 9, 62, 26, math.pi / 2, hexrgb("#5f6f7e"), kind="hip")
        tk.cone(p, x, y - 32, 12, gold, finial=hexrgb("#fff3d6"))
        self.block(out, grow=6)
        # Counting house at the market's east side: a copper-green hall with a little tower
        x, y = P(*PINS["ledger"])
        out = tk.local(x + 4, y + 4, 0, [(-52, -34), (52, -34), (52, 34), (-52, 34)])
        tk.cast_shadow(p, out, 1.8)
        tk.roof(p, x + 4, y + 4, 104, 68, 0, hexrgb("#4f8f7a"), kind="hip")
        tk.pyramid(p, x - 44, y + 26, 13, hexrgb("#4f8f7a"), finial=gold)
        self.block(out, grow=6)
        # Insurer: an L-shaped house round a small yard with a lime tree
        x, y = P(*PINS["insurer"])
        a = tk.local(x, y - 12, 0, [(-48, -18), (48, -18), (48, 18), (-48, 18)])
        b = tk.local(x + 30, y + 18, 0, [(-18, -14), (18, -14), (18, 30), (-18, 30)])
        for s in (a, b):
            tk.cast_shadow(p, s, 1.4)
        tk.roof(p, x + 30, y + 26, 44, 36, math.pi / 2, hexrgb("#c9803e"))
        tk.roof(p, x, y - 12, 96, 36, 0, hexrgb("#c9803e"))
        tk.tree(p, x - 20, y + 22, 17, rng)
        self.block(a + b + [(x - 48, y + 44)], grow=6)
        self.block([(x - 48, y - 30), (x + 48, y - 30), (x + 48, y + 48), (x - 48, y + 48)])
        # Armourer: the smithy, its yard with forge and anvil, smoke drifting off
        x, y = P(*PINS["armourer"])
        out = tk.local(x, y - 8, 0.2, [(-42, -24), (42, -24), (42, 24), (-42, 24)])
        yard = tk.local(x + 6, y + 32, 0.2, [(-40, -18), (40, -18), (40, 18), (-40, 18)])
        p.shape(yard, hexrgb("#9c8a6a"), width=1.4, wob=0.6, pool=0.2)
        tk.cast_shadow(p, out, 1.4)
        tk.roof(p, x, y - 8, 84, 48, 0.2, hexrgb("#4f555c"))
        tk.chimney(p, x + 14, y - 14, 9)
        p.dot(x - 12, y + 30, 7, hexrgb("#e0613f"))      # forge glow
        p.dot(x - 12, y + 30, 3.5, hexrgb("#f2c85a"))
        p.shape([(x + 10, y + 26), (x + 26, y + 26), (x + 22, y + 34), (x + 14, y + 34)], hexrgb("#5f6f7e"), width=1.2)
        for k in range(3):  # a rack of shields
            p.ellipse(x + 34 + k * 9, y + 38, 4.5, 4.5, [hexrgb("#b4462f"), hexrgb("#d4af5a"), hexrgb("#3f8f8a")][k], width=1.0)
        for k in range(5):
            p.fill(ellipse_pts(x + 20 + k * 14, y - 26 - k * 10, 8 + k * 2, 6 + k * 1.5, 14), (0.95, 0.93, 0.9), 0.4 - k * 0.06, smooth=True)
        self.block(out + yard, grow=6)
        self.block([(x - 46, y - 36), (x + 50, y - 36), (x + 50, y + 54), (x - 46, y + 54)])
        # The Kontor plot: House Aurel's counting-house on the quay road, orange-roofed
        x, y = P(*PINS["kontor"])
        out = tk.local(x, y + 6, 0, [(-64, -32), (64, -32), (64, 32), (-64, 32)])
        tk.cast_shadow(p, out, 2.0)
        tk.roof(p, x, y + 6, 128, 64, 0, hexrgb("#F0904F"))
        tk.chimney(p, x - 40, y - 12, 8)
        tk.chimney(p, x + 34, y + 12, 8)
        p.line_([(x + 10, y + 38), (x + 10, y + 50)], hexrgb("#5a3519"), 4, 1.0)  # hoist beam over the road
        for k in range(3):
            tk.crate(p, x - 40 + k * 16, y + 48, 11)
        self.block(out, grow=10)

    def market(self):
        p = self.p
        rng = self.rng
        x, y = P(*PINS["market"])
        colours = [hexrgb(h) for h in ("#b4462f", "#3f8f8a", "#d4af5a", "#6c8fb8", "#b98bd9", "#e0913f", "#5f8a45")]
        # well in the middle
        p.soft_shadow(ellipse_pts(x, y + 34, 16, 16, 20), 4, 5, 0.3)
        p.ellipse(x, y + 34, 16, 16, STONE, width=2.0)
        p.ellipse(x, y + 34, 10, 10, hexrgb("#4f8fa6"), width=1.2, pool=0)
        # rows of stalls round the square's edge
        k = 0
        for sx in np.arange(P(44.5, 0)[0], P(58.5, 0)[0], 34):
            for sy in (P(0, 38.8)[1], P(0, 50.2)[1]):
                tk.stall(p, sx + rng.uniform(-3, 3), sy, 28, 20, rng.uniform(-0.08, 0.08), colours[k % len(colours)])
                k += 1
        for sy in np.arange(P(0, 41.5)[1], P(0, 49)[1], 28):
            for sx in (P(44.5, 0)[0], P(58.3, 0)[0]):
                tk.stall(p, sx, sy + rng.uniform(-3, 3), 20, 26, 0, colours[k % len(colours)])
                k += 1
        for _ in range(10):
            tk.crate(p, rng.uniform(P(46, 0)[0], P(56, 0)[0]), rng.uniform(P(0, 41)[1], P(0, 48)[1]), 8)
        for _ in range(70):
            tk.person(p, rng.uniform(P(44, 0)[0], P(59, 0)[0]), rng.uniform(P(0, 37.5)[1], P(0, 52)[1]), self.people_colour())

    def squares_life(self):
        p = self.p
        rng = self.rng
        for k in range(5):  # lime trees along the town hall square
            for xx in (44.8, 55.7):
                tk.tree(p, P(xx, 0)[0], P(0, 11.5 + k * 2.6)[1], 13, rng)
        for xx in (44.2, 57.0):
            for k in range(3):
                tk.tree(p, P(xx, 0)[0], P(0, 26.5 + k * 3.6)[1], 12, rng)
        for _ in range(30):
            tk.person(p, rng.uniform(P(46, 0)[0], P(55, 0)[0]), rng.uniform(P(0, 19.5)[1], P(0, 23.5)[1]), self.people_colour())

    def people_colour(self):
        return self.rng.choice([hexrgb(h) for h in ("#b4462f", "#3f6f8f", "#6b4fa0", "#5f8a45", "#c9803e",
                                                    "#8a5a32", "#d4af5a", "#f3e6c6")])

    def houses(self):
        p = self.p
        rng = self.rng
        placed = []
        # Houses line the streets, gable ends to the street.
        for pts, sw in STREETS:
            if not sw:
                continue
            pp = Ps(*pts)
            for (ax, ay), (bx, by) in zip(pp, pp[1:]):
                L = math.hypot(bx - ax, by - ay)
                ux, uy = (bx - ax) / L, (by - ay) / L
                ang = math.atan2(uy, ux)
                for side in (-1, 1):
                    t = rng.uniform(0, 10)
                    while t < L:
                        w = rng.uniform(26, 42)
                        d = rng.uniform(34, 50)
                        off = sw / 2 + 5 + d / 2
                        cx = ax + ux * (t + w / 2) - uy * off * side
                        cy = ay + uy * (t + w / 2) + ux * off * side
                        pts4 = tk.local(cx, cy, ang, [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)])
                        if self.free(pts4):
                            placed.append((cx, cy, w, d, ang, pts4))
                            self.block(pts4, grow=1)
                            t += w + rng.uniform(0.5, 2)
                        else:
                            t += 6
        # Back rows and courtyards fill the blocks behind.
        for _ in range(14000):
            cx = rng.uniform(P(12, 0)[0], P(91, 0)[0])
            cy = rng.uniform(P(0, 4)[1], P(0, 74)[1])
            w, d = rng.uniform(24, 44), rng.uniform(24, 40)
            ang = rng.choice([0, math.pi / 2]) + rng.uniform(-0.12, 0.12)
            pts4 = tk.local(cx, cy, ang, [(-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2)])
            if self.free(pts4):
                placed.append((cx, cy, w, d, ang, pts4))
                self.block(pts4, grow=2)
        for cx, cy, w, d, ang, pts4 in placed:
            tk.cast_shadow(p, pts4, 1.1)
        for cx, cy, w, d, ang, pts4 in placed:
            # Ridge along the longer side, across the street for narrow fronts.
            rw, rd, ra = (w, d, ang) if w >= d else (d, w, ang + math.pi / 2)
            tone = rng.choice(ROOF_TONES)
            tk.roof(p, cx, cy, rw, rd, ra, tone, kind="hip" if rng.random() < 0.25 else "gable")
            if rng.random() < 0.5:
                tk.chimney(p, cx + rng.uniform(-w / 4, w / 4), cy + rng.uniform(-d / 4, d / 4), 5)
        # Trees in the remaining yards.
        for _ in range(900):
            x, y = rng.uniform(P(12, 0)[0], P(91, 0)[0]), rng.uniform(P(0, 4)[1], P(0, 74)[1])
            r = rng.uniform(9, 15)
            box = [(x - r, y - r), (x + r, y - r), (x + r, y + r), (x - r, y + r)]
            if self.free(box):
                tk.tree(p, x, y, r, rng)
                self.block(box)
        # A few townsfolk in the streets.
        for _ in range(90):
            pts, sw = STREETS[rng.randrange(len(STREETS))]
            if not sw:
                continue
            pp = Ps(*pts)
            i = rng.randrange(len(pp) - 1)
            t = rng.random()
            x = pp[i][0] + (pp[i + 1][0] - pp[i][0]) * t + rng.uniform(-sw / 3, sw / 3)
            y = pp[i][1] + (pp[i + 1][1] - pp[i][1]) * t + rng.uniform(-sw / 3, sw / 3)
            tk.person(p, x, y, self.people_colour())

    def walls(self):
        p = self.p
        wall = Ps(*WALL)
        # shadow, then the wall walk with its parapet
        p.line_([(x + 8, y + 9) for x, y in wall], (0.13, 0.08, 0.04), 30, 0.3)
        p.line_(wall, INK, 30, 0.95)
        p.line_(wall, STONE, 25, 1.0)
        p.line_(wall, lighten(STONE, 0.2), 10, 1.0)
        for (ax, ay), (bx, by) in zip(wall, wall[1:]):
            L = math.hypot(bx - ax, by - ay)
            n = int(L / 14)
            ux, uy = (bx - ax) / L, (by - ay) / L
            for k in range(n):
                if k % 2:
                    continue
                cx, cy = ax + ux * (k + 0.5) * L / n, ay + uy * (k + 0.5) * L / n
                # merlons on the outer edge
                ox, oy = cx + uy * 9, cy - ux * 9
                p.fill([(ox - ux * 4 - uy * 3, oy - uy * 4 + ux * 3), (ox + ux * 4 - uy * 3, oy + uy * 4 + ux * 3),
                        (ox + ux * 4 + uy * 3, oy + uy * 4 - ux * 3), (ox - ux * 4 + uy * 3, oy - uy * 4 - ux * 3)],
                       STONE_DARK, 0.9)
        for x, y in wall:
            p.soft_shadow(ellipse_pts(x, y, 26, 26, 20), 8, 9, 0.35)
            p.ellipse(x, y, 26, 26, STONE, width=2.2)
            tk.cone(p, x, y, 20, hexrgb("#b4553a"), finial=hexrgb("#d4af5a"))
        for gx, gy, ang in GATES:
            x, y = P(gx, gy)
            for s in (-1, 1):
                tx, ty = x + math.cos(ang) * 26 * s, y + math.sin(ang) * 26 * s
                sq = [(tx - 17, ty - 17), (tx + 17, ty - 17), (tx + 17, ty + 17), (tx - 17, ty + 17)]
                tk.cast_shadow(p, sq, 3.5)
                tk.pyramid(p, tx, ty, 17, hexrgb("#a9503c"), finial=hexrgb("#d4af5a"))


def render():
    t = Town()
    t.countryside()
    t.sea()
    t.town_ground()
    t.streets()
    t.quay()
    t.shipyard()
    t.warehouses()
    t.special_buildings()
    t.harbour()
    t.market()
    t.squares_life()
    t.houses()
    t.walls()
    im = t.p.image()
    return paper_finish(im, seed=21, mottle=0.07, grain=0.03, warmth=0.03, vignette=0.25)


def main():
    save_jpeg(render(), f"{ASSETS}/town.jpg", quality=85)


if __name__ == "__main__":
    main()
