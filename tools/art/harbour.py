"""The busy harbour of the fleet screen, seen from the hill above the quays.

The fleet screen floats the player's ships at eight berths, so the water is
kept open around them: the town, the shipyard and the moored merchantmen
stay on the left shore, and one long wooden pier runs out between the upper
and the middle berths.
"""
import math

import cairo
from PIL import Image

import ships
from style import (ASSETS, COBBLE, INK, PLANK, PLANK_DARK, ROOF_TONES, SAIL, SEA, SEA_DEEP, STONE,
                   STONE_DARK, Painter, darken, ellipse_pts, hexrgb, lighten, mix, paper_finish,
                   path_smooth, save_jpeg, warm_dark)

W, H = 2632, 1430
HORIZON = 0.085
BERTHS = [(52, 62), (70, 38), (87, 60), (69, 84), (52, 24), (86, 22), (90, 86), (40, 88)]
SIGNPOST = (30, 60)
COAST = [(8, 0), (6, HORIZON * 100), (12, 18), (20, 32), (26, 43), (29, 52), (31, 62), (33, 76), (35, 100)]
WALLS = [hexrgb(h) for h in ("#f1ddb4", "#eedb9e", "#edcdaa", "#e6d8b8", "#f3e6c6", "#d9c49a")]


def P(x, y):
    return (x * W / 100.0, y * H / 100.0)


def coast_x(y):
    """Percent x of the shore line at percent height y."""
    for (x0, y0), (x1, y1) in zip(COAST, COAST[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0 or 1)
    return COAST[-1][0]


def depth_scale(y):
    """Things further up the picture are further away and drawn smaller."""
    return 0.35 + 0.65 * max(0.0, (y - HORIZON * 100)) / (100 - HORIZON * 100)


class Harbour:
    def __init__(self):
        self.p = Painter(W, H, seed=11, line=1.3)
        self.rng = self.p.rng

    def sky_and_sea(self):
        p = self.p
        hy = HORIZON * H
        p.gradient_rect(0, 0, W, hy + 2, [(0, hexrgb("#9cc3cf")), (1, hexrgb("#f1ddb0"))])
        for _ in range(6):
            cx, cy = self.rng.uniform(0, W), self.rng.uniform(hy * 0.2, hy * 0.7)
            for k in range(6):
                p.fill(ellipse_pts(cx + (k - 3) * 34, cy + abs(k - 3) * 4, 46 - abs(k - 3) * 8, 16, 18), (1, 1, 1), 0.35, smooth=True)
        # distant far shore and hills along the horizon
        hills = [(W * 0.45, hy + 2)] + [(x, hy - 18 - 22 * math.sin(x / 190.0) - 12 * math.sin(x / 67.0))
                                        for x in range(int(W * 0.45), W + 60, 40)] + [(W, hy + 2)]
        p.shape(hills, mix(hexrgb("#7d9a92"), hexrgb("#f1ddb0"), 0.35), width=1.4, wob=1.0, pool=0.1, ink_alpha=0.4)
        # the sea
        g = cairo.LinearGradient(0, hy, 0, H)
        g.add_color_stop_rgb(0, lighten(SEA, 0.45)[0], lighten(SEA, 0.45)[1], lighten(SEA, 0.45)[2])
        g.add_color_stop_rgb(0.35, *lighten(SEA, 0.12))
        g.add_color_stop_rgb(1, *SEA_DEEP)
        c = p.ctx
        c.rectangle(0, hy, W, H - hy)
        c.set_source(g)
        c.fill()
        rng = self.rng
        for _ in range(160):  # long swells
            x, yp = rng.uniform(-100, W), rng.uniform(HORIZON * 100 + 2, 100)
            y = yp * H / 100
            L = 80 + 260 * depth_scale(yp)
            p.line_([(x, y), (x + L * 0.5, y - 3 * depth_scale(yp)), (x + L, y)], warm_dark(SEA, 0.18),
                    2 + 4 * depth_scale(yp), 0.22, smooth=True)
        for _ in range(1100):  # wave marks, larger towards the viewer
            x, yp = rng.uniform(0, W), rng.uniform(HORIZON * 100 + 1, 100)
            y = yp * H / 100
            s = 6 + 26 * depth_scale(yp)
            col = lighten(SEA, 0.55) if rng.random() < 0.7 else warm_dark(SEA, 0.25)
            p.line_([(x - s, y), (x - s / 2, y - s * 0.25), (x, y), (x + s / 2, y - s * 0.25), (x + s, y)],
                    col, 1.2 + 2.4 * depth_scale(yp), 0.55, smooth=True)
        for _ in range(140):  # glints
            x, yp = rng.uniform(W * 0.35, W), rng.uniform(HORIZON * 100 + 1, 60)
            p.line_([(x - 6, yp * H / 100), (x + 6, yp * H / 100)], (1, 0.97, 0.86), 1.6, 0.6)

    def headland(self):
        p = self.p
        hy = HORIZON * H
        land = [(W * 0.86, hy + 4), (W * 0.9, hy - 26), (W * 0.95, hy - 40), (W + 10, hy - 44), (W + 10, hy + 14)]
        p.shape(land, hexrgb("#8fa06a"), width=1.6, wob=1.0)
        x, y = W * 0.955, hy - 40
        p.shape([(x - 9, y), (x + 9, y), (x + 6, y - 62), (x - 6, y - 62)], hexrgb("#f3e6c6"), width=1.6)
        for k in range(3):
            p.fill([(x - 8.5 + k * 0.6, y - 14 - k * 18), (x + 8.5 - k * 0.6, y - 14 - k * 18),
                    (x + 8.2 - k * 0.6, y - 22 - k * 18), (x - 8.2 + k * 0.6, y - 22 - k * 18)], hexrgb("#b4462f"), 0.9)
        p.shape([(x - 10, y - 62), (x + 10, y - 62), (x, y - 78)], hexrgb("#b4462f"), width=1.4)
        p.dot(x, y - 66, 4, hexrgb("#f2c85a"))

    def land(self):
        p = self.p
        pts = [(0, 0)] + [P(x, y) for x, y in COAST] + [(0, H)]
        p.shape(pts, hexrgb("#9aa463"), width=2.0, wob=1.5, pool=0.25)

    def town_rows(self):
        """Rows of gabled houses climbing the hill behind the quay."""
        p = self.p
        rng = self.rng
        y = HORIZON * 100 + 2
        while y < 104:
            s = depth_scale(y)
            right = coast_x(y) - 4.2 * s
            x = rng.uniform(-4, 0)
            while x < right:
                if abs(y - SIGNPOST[1]) < 7 and x > 17:
                    break  # leave the shipyard open
                w = rng.uniform(3.0, 4.8) * s
                h = rng.uniform(5.0, 8.5) * s
                if x + w > right:
                    break
                self.house(P(x, y), w * W / 100, h * H / 100, rng)
                x += w + rng.uniform(0.1, 0.6) * s
            # trees between the rows
            for _ in range(3):
                tx = rng.uniform(0, max(1, right - 2))
                self.tree(P(tx, y - 0.5), 26 * s, rng)
            y += 6.5 * s
        # a church tower rising among the roofs
        cx, cy = P(10, 38)
        s = depth_scale(38)
        self.tower(cx, cy, 60 * s, 240 * s)

    def house(self, base, w, h, rng):
        p = self.p
        x, y = base
        wall = rng.choice(WALLS)
        roof = rng.choice(ROOF_TONES)
        gable = rng.random() < 0.65
        lw = max(1.0, w / 70)
        p.shape([(x, y - h), (x + w, y - h), (x + w, y), (x, y)], wall, width=lw * 1.6, wob=0.4, pool=0.2)
        if rng.random() < 0.6:  # half-timbering
            for k in range(1, 3):
                xx = x + w * k / 3
                p.line_([(xx, y - h), (xx, y)], hexrgb("#5a3519"), lw * 1.6, 0.85)
            p.line_([(x, y - h * 0.5), (x + w, y - h * 0.5)], hexrgb("#5a3519"), lw * 1.6, 0.85)
        rows = 2 if h > w * 1.2 else 1
        for r in range(rows):
            for k in range(2):
                wx = x + w * (0.22 + 0.4 * k)
                wy = y - h * (0.82 - 0.42 * r)
                lit = rng.random() < 0.15
                p.shape([(wx, wy), (wx + w * 0.18, wy), (wx + w * 0.18, wy + h * 0.2), (wx, wy + h * 0.2)],
                        hexrgb("#f2c85a") if lit else hexrgb("#3a2a22"), width=lw, wob=0, pool=0)
        if gable:
            rh = w * rng.uniform(0.7, 0.95)
            p.shape([(x - w * 0.06, y - h + 2), (x + w / 2, y - h - rh), (x + w * 1.06, y - h + 2)], roof,
                    width=lw * 1.6, wob=0.4, angle=0.0, pool=0.2)
        else:
            rh = w * 0.45
            p.shape([(x - w * 0.06, y - h + 2), (x + w * 0.12, y - h - rh), (x + w * 0.88, y - h - rh),
                     (x + w * 1.06, y - h + 2)], roof, width=lw * 1.6, wob=0.4, angle=math.pi / 2, pool=0.2)
        if rng.random() < 0.35:
            cx = x + w * rng.uniform(0.55, 0.75)
            p.shape([(cx, y - h - rh * 0.45), (cx + w * 0.1, y - h - rh * 0.45), (cx + w * 0.1, y - h - rh * 0.75),
                     (cx, y - h - rh * 0.75)], hexrgb("#a9503c"), width=lw, wob=0)

    def tree(self, base, r, rng):
        p = self.p
        x, y = base
        p.line_([(x, y), (x, y - r)], hexrgb("#5a3519"), max(2, r / 5), 1.0)
        for k in range(3):
            p.ellipse(x + (k - 1) * r * 0.45, y - r * 1.3 - (k % 2) * r * 0.3, r * 0.6, r * 0.55,
                      mix(hexrgb("#5e8a45"), hexrgb("#3f6434"), rng.random() * 0.5), width=1.4)

    def tower(self, x, y, w, h):
        p = self.p
        p.shape([(x, y - h), (x + w, y - h), (x + w, y), (x, y)], hexrgb("#e6d8b8"), width=2.0, angle=0.0)
        for k in range(3):
            wy = y - h + 20 + k * h / 4
            p.shape([(x + w * 0.38, wy), (x + w * 0.62, wy), (x + w * 0.62, wy + h / 8), (x + w * 0.38, wy + h / 8)],
                    hexrgb("#3a2a22"), width=1.4, wob=0)
        p.shape([(x - 4, y - h + 2), (x + w / 2, y - h - w * 1.6), (x + w + 4, y - h + 2)], hexrgb("#6C8FB8"), width=2.0, angle=0.0)
        p.line_([(x + w / 2, y - h - w * 1.6), (x + w / 2, y - h - w * 1.6 - 18)], hexrgb("#d4af5a"), 2.4, 1.0)

    def quay(self):
        """A stone quay wall along the shore, with bollards and mooring rings."""
        p = self.p
        top, bottom = [], []
        y = HORIZON * 100 + 6
        while y <= 101:
            s = depth_scale(y)
            x = coast_x(y)
            top.append(P(x - 3.6 * s, y))
            bottom.append(P(x, y))
            y += 1.0
        road = [(x - 90 * depth_scale(yy * 100 / H), yy) for x, yy in top]
        p.shape(road + top[::-1], COBBLE, width=1.5, wob=0.6, pool=0.2)
        p.shape(top + bottom[::-1], STONE, width=2.2, wob=0.4, pool=0.25)
        for (x0, y0), (x1, y1) in zip(top[::3], bottom[::3]):
            p.line_([(x0, y0), (x1, y1)], STONE_DARK, 1.0, 0.5)
        for (x0, y0) in bottom[::5]:
            p.dot(x0 - 8 * depth_scale(y0 * 100 / H), y0 - 4, 4 * depth_scale(y0 * 100 / H) + 1.5, INK, 0.85)

    def pier(self, y, x0, x1, thick):
        """A long wooden pier on posts, running out to sea."""
        p = self.p
        ya, yb = P(0, y)[1], P(0, y)[1] + thick
        for x in range(int(P(x0, 0)[0]) + 10, int(P(x1, 0)[0]), 46):
            p.shape([(x - 5, yb - 4), (x + 5, yb - 4), (x + 5, yb + 38), (x - 5, yb + 38)], PLANK_DARK, width=1.4, wob=0)
            p.line_([(x - 5, yb + 46), (x + 5, yb + 46)], lighten(SEA, 0.5), 2.0, 0.7)
        deck = [P(x0, 0)[0], ya, P(x1, 0)[0], yb]
        p.soft_shadow([(deck[0], yb), (deck[2], yb), (deck[2], yb + 26), (deck[0], yb + 26)], 0, 6, 0.35)
        p.shape([(deck[0], ya), (deck[2], ya), (deck[2], yb), (deck[0], yb)], PLANK, width=2.4, wob=0.3, pool=0.2)
        p.shape([(deck[0], yb), (deck[2], yb), (deck[2], yb + 12), (deck[0], yb + 12)], PLANK_DARK, width=1.8, wob=0.3)
        for k in range(int((deck[2] - deck[0]) / 14)):
            x = deck[0] + k * 14
            p.line_([(x, ya + 2), (x + 3, yb - 2)], warm_dark(PLANK, 0.3), 1.0, 0.5)
        return deck

    def pier_life(self, deck):
        p = self.p
        rng = self.rng
        x0, ya, x1, yb = deck
        for k in range(9):
            x = x0 + 60 + k * (x1 - x0 - 120) / 8 + rng.uniform(-10, 10)
            if k % 3 == 0:
                self.barrel(x, ya + 6)
            elif k % 3 == 1:
                self.crate(x, ya + 6, 20)
            else:
                self.figure(x, ya + 8, rng)
        # lamp at the pier head
        p.line_([(x1 - 16, ya + 4), (x1 - 16, ya - 60)], INK, 3.0, 1.0)
        p.shape([(x1 - 24, ya - 74), (x1 - 8, ya - 74), (x1 - 8, ya - 58), (x1 - 24, ya - 58)], hexrgb("#f2c85a"), width=1.6)

    def barrel(self, x, y):
        p = self.p
        p.shape([(x - 9, y), (x - 11, y - 12), (x - 9, y - 24), (x + 9, y - 24), (x + 11, y - 12), (x + 9, y)],
                hexrgb("#9a6a3c"), width=1.6, smooth=True)
        p.line_([(x - 10, y - 7), (x + 10, y - 7)], INK, 1.2, 0.7)
        p.line_([(x - 10, y - 17), (x + 10, y - 17)], INK, 1.2, 0.7)

    def crate(self, x, y, s):
        p = self.p
        p.shape([(x - s / 2, y), (x + s / 2, y), (x + s / 2, y - s), (x - s / 2, y - s)], hexrgb("#c9a46a"), width=1.6)
        p.line_([(x - s / 2, y), (x + s / 2, y - s)], PLANK_DARK, 1.2, 0.6)

    def figure(self, x, y, rng, s=1.0):
        p = self.p
        coat = rng.choice([hexrgb(h) for h in ("#b4462f", "#3f6f8f", "#6b4fa0", "#5f8a45", "#c9803e")])
        p.shape([(x - 8 * s, y), (x - 6 * s, y - 26 * s), (x + 6 * s, y - 26 * s), (x + 8 * s, y)], coat, width=1.4)
        p.ellipse(x, y - 32 * s, 6 * s, 6 * s, hexrgb("#e8c39e"), width=1.2)

    def shipyard(self):
        """The yard on the shore: a hull in frame on the slipway, timber and sheer legs."""
        p = self.p
        x, y = P(*SIGNPOST)
        s = depth_scale(SIGNPOST[1])
        slip = [(x - 300 * s, y + 40 * s), (x + 120 * s, y + 40 * s), (x + 170 * s, y + 70 * s), (x - 260 * s, y + 70 * s)]
        p.shape(slip, PLANK, width=2.0, wob=0.4)
        for k in range(12):
            xx = x - 290 * s + k * 38 * s
            p.line_([(xx, y + 42 * s), (xx + 14 * s, y + 68 * s)], PLANK_DARK, 1.4, 0.7)
        # the hull in frame: keel, stem, stern and ribs
        kx0, kx1, ky = x - 250 * s, x + 60 * s, y + 36 * s
        ribs = 11
        for k in range(ribs + 1):
            t = k / ribs
            xx = kx0 + (kx1 - kx0) * t
            hh = (70 + 40 * math.sin(math.pi * t)) * s
            p.line_([(xx, ky), (xx - 8 * s, ky - hh * 0.6), (xx - 4 * s, ky - hh)], hexrgb("#b07a45"), 5 * s, 1.0, smooth=True)
            p.line_([(xx, ky), (xx - 8 * s, ky - hh * 0.6), (xx - 4 * s, ky - hh)], INK, 1.4, 0.7, smooth=True)
        p.line_([(kx0 - 30 * s, ky - 110 * s), (kx0, ky), (kx1, ky), (kx1 + 40 * s, ky - 120 * s)], hexrgb("#6e4424"), 8 * s, 1.0)
        for k in range(3):  # first strakes
            p.line_([(kx0 - 10 * s, ky - 30 * s - k * 16 * s), ((kx0 + kx1) / 2, ky - 8 * s - k * 18 * s),
                     (kx1 + 16 * s, ky - 36 * s - k * 16 * s)], hexrgb("#c9a46a"), 6 * s, 1.0, smooth=True)
        # sheer legs with a hanging beam
        p.line_([(kx1 + 60 * s, ky + 20 * s), (kx1 + 10 * s, ky - 230 * s)], hexrgb("#6e4424"), 6 * s, 1.0)
        p.line_([(kx1 - 30 * s, ky + 20 * s), (kx1 + 10 * s, ky - 230 * s)], hexrgb("#6e4424"), 6 * s, 1.0)
        p.line_([(kx1 + 10 * s, ky - 230 * s), (kx1 - 40 * s, ky - 110 * s)], INK, 1.6, 0.9)
        # timber piles
        for k in range(4):
            p.shape([(x - 380 * s, y + 36 * s - k * 14 * s), (x - 290 * s, y + 36 * s - k * 14 * s),
                     (x - 290 * s, y + 24 * s - k * 14 * s), (x - 380 * s, y + 24 * s - k * 14 * s)],
                    hexrgb("#b58a5a"), width=1.4, wob=0.2)

    def moored_ships(self):
        """Merchantmen tied up along the left shore and the pier root."""
        im = self.p.image()
        rng = self.rng
        for plan, width, (bx, by) in ((ships.caravel(), 170, (20.5, 23.5)), (ships.cog(), 190, (35.5, 31.5)),
                                      (ships.hulk(), 250, (28.5, 41.4))):
            for m in plan["masts"]:  # tied up: sails furled, only the yards show
                m["sails"] = [("square", sl[1], sl[1] + 14, sl[3] * 0.9) if sl[0] == "square" else sl for sl in m["sails"]
                              if sl[0] == "square"]
            sprite = ships.render(plan, seed=rng.randrange(1000))
            sw = width
            sh = int(sprite.height * sw / sprite.width)
            sprite = sprite.resize((sw, sh), Image.LANCZOS)
            x, y = P(bx, by)
            im.alpha_composite(sprite, (int(x - sw / 2), int(y - sh)))
        return im

    def boats(self):
        p = self.p
        rng = self.rng
        for bx, by in ((36, 70), (44, 12), (60, 96), (78, 52), (33, 50)):
            x, y = P(bx, by)
            s = depth_scale(by)
            hull = [(x - 40 * s, y - 12 * s), (x + 40 * s, y - 12 * s), (x + 30 * s, y), (x - 30 * s, y)]
            p.shape(hull, hexrgb("#9a6a3c"), width=1.8, wob=0.3)
            self.figure(x, y - 12 * s, rng, s * 0.8)
            p.line_([(x - 10 * s, y - 20 * s), (x - 46 * s, y + 10 * s)], hexrgb("#6e4424"), 2.4, 1.0)
            p.line_([(x - 50 * s, y + 4 * s), (x - 30 * s, y + 6 * s)], lighten(SEA, 0.6), 2.0, 0.7)
        for _ in range(14):  # gulls
            x, y = rng.uniform(W * 0.3, W), rng.uniform(H * 0.02, H * 0.5)
            s = rng.uniform(6, 11)
            p.line_([(x - s, y - s * 0.4), (x - s * 0.4, y - s * 0.6), (x, y), (x + s * 0.4, y - s * 0.6), (x + s, y - s * 0.4)],
                    hexrgb("#f7f2e6"), 2.2, 0.9, smooth=True)


def render():
    h = Harbour()
    h.sky_and_sea()
    h.headland()
    h.land()
    h.town_rows()
    h.quay()
    h.shipyard()
    deck = h.pier(42.6, 27, 60, 26)
    h.pier_life(deck)
    h.boats()
    im = h.moored_ships()
    return paper_finish(im, seed=33, mottle=0.06, grain=0.03, warmth=0.03, vignette=0.2)


def main():
    save_jpeg(render(), f"{ASSETS}/harbour.jpg", quality=84)


if __name__ == "__main__":
    main()
