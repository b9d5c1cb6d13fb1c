"""The crowded market square behind the market screen: gabled houses round
the square, striped stalls piled with cloth and spice, and townsfolk.

The screen lays a shade over it that darkens towards the bottom, so the most
colourful part (awnings, hanging cloth, bunting) sits in the upper half."""
import math

from style import (ASSETS, COBBLE, COBBLE_DARK, INK, Painter, darken, ellipse_pts, hexrgb, lighten,
                   mix, paper_finish, save_jpeg, warm_dark)

W, H = 1920, 1072
BEAM = hexrgb("#5a3519")
WALLS = [hexrgb(h) for h in ("#f1ddb4", "#eedb9e", "#edcdaa", "#e6d8b8", "#f3e6c6", "#e9c9a0", "#d8c4a0")]
ROOFS = [hexrgb(h) for h in ("#c4603f", "#b8553a", "#a94c35", "#8f4a34", "#6f7f8c", "#d07a4a")]
CLOTH = [hexrgb(h) for h in ("#B98BD9", "#D25A7A", "#7FA7E0", "#3f8f8a", "#d4af5a", "#b4462f", "#6b4fa0", "#f3e6c6")]
SPICE = [hexrgb(h) for h in ("#E0913F", "#c9492f", "#e0b43f", "#8e4f2a", "#b8702a", "#d9d4c7")]
AWNINGS = [(hexrgb("#b4462f"), hexrgb("#f3e6c6")), (hexrgb("#3f8f8a"), hexrgb("#f3e6c6")),
           (hexrgb("#d4af5a"), hexrgb("#8a5a32")), (hexrgb("#6c8fb8"), hexrgb("#f3e6c6")),
           (hexrgb("#5f8a45"), hexrgb("#eedb9e")), (hexrgb("#B98BD9"), hexrgb("#f3e6c6"))]
SKIN = [hexrgb(h) for h in ("#e8c39e", "#d9a87e", "#b98a64", "#f0d2b0", "#a8764f")]


class Market:
    def __init__(self):
        self.p = Painter(W, H, seed=5, line=1.4)
        self.rng = self.p.rng

    def sky(self):
        p = self.p
        p.gradient_rect(0, 0, W, H * 0.6, [(0, hexrgb("#9cc3cf")), (0.7, hexrgb("#e9e0c4")), (1, hexrgb("#f3d9a8"))])
        for _ in range(7):
            cx, cy = self.rng.uniform(0, W), self.rng.uniform(30, 180)
            for k in range(6):
                p.fill(ellipse_pts(cx + (k - 3) * 30, cy + abs(k - 3) * 5, 42 - abs(k - 3) * 7, 18, 18), (1, 1, 1), 0.4, smooth=True)
        # the cathedral's towers rising behind the houses
        for tx in (1180, 1290):
            p.shape([(tx, 420), (tx, 150), (tx + 80, 150), (tx + 80, 420)], hexrgb("#e6ddc8"), width=2.4, angle=0.0)
            p.shape([(tx - 8, 152), (tx + 40, 30), (tx + 88, 152)], hexrgb("#6C8FB8"), width=2.4, angle=0.0)
            p.line_([(tx + 40, 30), (tx + 40, 4)], hexrgb("#d4af5a"), 3, 1.0)
            p.line_([(tx + 32, 14), (tx + 48, 14)], hexrgb("#d4af5a"), 3, 1.0)
            for k in range(2):
                p.shape([(tx + 28, 190 + k * 80), (tx + 52, 190 + k * 80), (tx + 52, 236 + k * 80), (tx + 28, 236 + k * 80)],
                        hexrgb("#3a2a22"), width=1.6, wob=0)

    def ground(self):
        p = self.p
        top = H * 0.58
        p.gradient_rect(0, top, W, H - top, [(0, lighten(COBBLE, 0.1)), (1, darken(COBBLE, 0.15))])
        rng = self.rng
        y = top + 6
        row = 0
        while y < H:  # cobble courses widening towards the viewer
            s = (y - top) / (H - top)
            hgt = 6 + 26 * s
            wdt = 12 + 50 * s
            x = -rng.uniform(0, wdt)
            while x < W:
                w = wdt * rng.uniform(0.8, 1.2)
                p.shape(ellipse_pts(x + w / 2, y + hgt / 2, w / 2 - 1.5, hgt / 2 - 1, 12),
                        mix(COBBLE, COBBLE_DARK, rng.random() * 0.6), smooth=True, width=1.0, wob=0, pool=0.15,
                        ink_alpha=0.35)
                x += w
            y += hgt
            row += 1

    def house(self, x, base, w, h, rng):
        p = self.p
        wall = rng.choice(WALLS)
        roof = rng.choice(ROOFS)
        p.shape([(x, base - h), (x + w, base - h), (x + w, base), (x, base)], wall, width=2.6, wob=0.6)
        floors = max(2, int(h / 120))
        fh = h / floors
        for f in range(floors):
            y0 = base - h + f * fh
            p.line_([(x, y0), (x + w, y0)], BEAM, 6, 0.95)  # jetty beam
            bays = max(2, int(w / 70))
            for k in range(bays + 1):
                xx = x + w * k / bays
                p.line_([(xx, y0), (xx, y0 + fh)], BEAM, 5, 0.9)
            for k in range(bays):
                x0 = x + w * k / bays
                ww = w / bays
                if f < floors - 1:
                    wx, wy = x0 + ww * 0.28, y0 + fh * 0.25
                    lit = rng.random() < 0.2
                    p.shape([(wx, wy), (wx + ww * 0.44, wy), (wx + ww * 0.44, wy + fh * 0.48), (wx, wy + fh * 0.48)],
                            hexrgb("#f2c85a") if lit else hexrgb("#3a2a22"), width=2.0, wob=0, pool=0)
                    p.line_([(wx + ww * 0.22, wy), (wx + ww * 0.22, wy + fh * 0.48)], hexrgb("#e8d8b0"), 2.0, 0.9)
                    if rng.random() < 0.4:  # a flower box
                        p.shape([(wx - 4, wy + fh * 0.48), (wx + ww * 0.44 + 4, wy + fh * 0.48),
                                 (wx + ww * 0.44 + 4, wy + fh * 0.48 + 10), (wx - 4, wy + fh * 0.48 + 10)], BEAM, width=1.4, wob=0)
                        for j in range(4):
                            p.dot(wx + j * ww * 0.13, wy + fh * 0.48 - 3, 5, rng.choice([hexrgb("#db5c43"), hexrgb("#f2c85a"), hexrgb("#d25a7a")]))
                if k % 2 == 0:
                    p.line_([(x0, y0 + fh), (x0 + ww * 0.3, y0 + fh * 0.55)], BEAM, 4, 0.8)
        rh = w * rng.uniform(0.6, 0.85)
        p.shape([(x - 14, base - h + 4), (x + w / 2, base - h - rh), (x + w + 14, base - h + 4)], roof, width=2.6,
                angle=0.0, wob=0.6)
        for k in range(1, 6):  # tile courses
            t = k / 6
            y = base - h - rh + (rh + 4) * t
            hw = (w / 2 + 14) * t
            p.line_([(x + w / 2 - hw, y), (x + w / 2 + hw, y)], warm_dark(roof, 0.3), 1.6, 0.5)
        p.shape([(x + w / 2 - 14, base - h - rh * 0.45), (x + w / 2 + 14, base - h - rh * 0.45),
                 (x + w / 2 + 14, base - h - rh * 0.45 + 34), (x + w / 2 - 14, base - h - rh * 0.45 + 34)],
                hexrgb("#3a2a22"), width=2.0, wob=0)
        return base - h - rh

    def houses(self):
        rng = self.rng
        x = -60
        base = H * 0.6
        tops = []
        while x < W + 40:
            w = rng.uniform(170, 250)
            h = rng.uniform(300, 420)
            tops.append(self.house(x, base + rng.uniform(-6, 6), w, h, rng))
            x += w + rng.uniform(-6, 8)
        # bunting strung across the square
        p = self.p
        for y0, sag in ((250, 60), (330, 70)):
            pts = [(x, y0 + sag * math.sin(math.pi * ((x / 480.0) % 1.0))) for x in range(-20, W + 40, 20)]
            p.line_(pts, INK, 2.0, 0.8)
            for i in range(0, len(pts) - 1, 2):
                (xa, ya), (xb, yb) = pts[i], pts[i + 1]
                col = AWNINGS[(i // 2) % len(AWNINGS)][0]
                p.shape([(xa, ya), (xb, yb), ((xa + xb) / 2, (ya + yb) / 2 + 30)], col, width=1.4, wob=0, pool=0.1)

    def cloth_bolt(self, x, y, w, col):
        p = self.p
        p.shape([(x, y - 22), (x + w, y - 22), (x + w, y), (x, y)], col, width=2.0, wob=0.2, angle=math.pi / 2, light=0.25)
        p.ellipse(x + w, y - 11, 6, 11, lighten(col, 0.2), width=1.6)
        p.line_([(x + 4, y - 16), (x + w - 6, y - 16)], lighten(col, 0.55), 2.4, 0.7)

    def sack(self, x, y, r, spice):
        p = self.p
        burlap = hexrgb("#b99867")
        p.shape([(x - r, y), (x - r * 1.1, y - r * 0.9), (x - r * 0.9, y - r * 1.4), (x + r * 0.9, y - r * 1.4),
                 (x + r * 1.1, y - r * 0.9), (x + r, y)], burlap, width=2.0, smooth=True)
        p.shape(ellipse_pts(x, y - r * 1.4, r * 0.95, r * 0.25, 20), lighten(burlap, 0.15), smooth=True, width=1.6)
        p.shape([(x - r * 0.85, y - r * 1.38), (x, y - r * 2.1), (x + r * 0.85, y - r * 1.38)], spice, width=1.8,
                smooth=True, light=0.25)

    def stall(self, x, base, w, scale, rng, kind):
        p = self.p
        s = scale
        stripe, ground = rng.choice(AWNINGS)
        top = base - 300 * s
        # posts
        for px in (x + 8 * s, x + w - 8 * s):
            p.shape([(px - 5 * s, top + 20 * s), (px + 5 * s, top + 20 * s), (px + 5 * s, base), (px - 5 * s, base)],
                    BEAM, width=1.8, wob=0)
        # cloth hanging from the awning bar
        if kind == "cloth":
            n = int(w / (40 * s))
            for k in range(n):
                cx = x + 20 * s + k * (w - 40 * s) / max(1, n - 1)
                col = rng.choice(CLOTH)
                L = rng.uniform(90, 140) * s
                drape = [(cx - 14 * s, top + 40 * s), (cx + 14 * s, top + 40 * s), (cx + 16 * s, top + 40 * s + L),
                         (cx + 4 * s, top + 40 * s + L - 10 * s), (cx - 6 * s, top + 40 * s + L + 4 * s), (cx - 16 * s, top + 40 * s + L)]
                p.shape(drape, col, width=1.8, wob=0.3, angle=0.0, light=0.2)
                p.line_([(cx - 4 * s, top + 44 * s), (cx - 4 * s, top + 36 * s + L)], lighten(col, 0.45), 2.0, 0.6)
        # counter
        ctop = base - 110 * s
        p.shape([(x - 6 * s, ctop), (x + w + 6 * s, ctop), (x + w + 6 * s, base), (x - 6 * s, base)], hexrgb("#8a5a32"),
                width=2.2, wob=0.3)
        for k in range(1, 4):
            p.line_([(x - 4 * s, ctop + k * 26 * s), (x + w + 4 * s, ctop + k * 26 * s)], darken(hexrgb("#8a5a32"), 0.3), 1.6, 0.6)
        p.shape([(x - 12 * s, ctop - 10 * s), (x + w + 12 * s, ctop - 10 * s), (x + w + 12 * s, ctop + 4 * s), (x - 12 * s, ctop + 4 * s)],
                hexrgb("#b07a45"), width=2.0, wob=0)
        # wares on the counter
        if kind == "cloth":
            xx = x + 6 * s
            for row in range(3):
                xx = x + (6 + row * 14) * s
                while xx < x + w - 90 * s:
                    self.cloth_bolt(xx, ctop - 10 * s - row * 22 * s, 70 * s, rng.choice(CLOTH))
                    xx += 84 * s
        else:
            xx = x + 34 * s
            while xx < x + w - 20 * s:
                self.sack(xx, ctop - 8 * s, 26 * s, rng.choice(SPICE))
                xx += 60 * s
        # the striped awning, tilted towards the viewer
        aw = [(x - 24 * s, top + 60 * s), (x + 10 * s, top), (x + w - 10 * s, top), (x + w + 24 * s, top + 60 * s)]
        p.shape(aw, ground, width=2.4, wob=0.3, angle=math.pi / 2)
        n = 8
        for k in range(0, n, 2):
            t0, t1 = k / n, (k + 1) / n
            xa0 = x + 10 * s + (w - 20 * s) * t0
            xa1 = x + 10 * s + (w - 20 * s) * t1
            xb0 = x - 24 * s + (w + 48 * s) * t0
            xb1 = x - 24 * s + (w + 48 * s) * t1
            p.fill([(xa0, top), (xa1, top), (xb1, top + 60 * s), (xb0, top + 60 * s)], stripe, 0.95)
        scal = []
        for k in range(n * 2 + 1):  # scalloped valance
            t = k / (n * 2)
            scal.append((x - 24 * s + (w + 48 * s) * t, top + 60 * s + (14 * s if k % 2 else 0)))
        p.shape([(x - 24 * s, top + 60 * s)] + scal + [(x + w + 24 * s, top + 60 * s)], stripe, width=2.0, smooth=False, wob=0)
        p.line_(aw + [aw[0]], INK, 2.4, 0.9)

    def person(self, x, base, h, rng):
        p = self.p
        coat = rng.choice(CLOTH[:7] + [hexrgb("#8a5a32"), hexrgb("#5f8a45"), hexrgb("#3f6f8f")])
        hw = h * 0.2
        body = [(x - hw, base), (x - hw * 0.7, base - h * 0.62), (x - hw * 0.45, base - h * 0.74), (x + hw * 0.45, base - h * 0.74),
                (x + hw * 0.7, base - h * 0.62), (x + hw, base)]
        p.shape(body, coat, width=2.0, smooth=True, angle=0.0)
        p.line_([(x - hw * 0.7, base - h * 0.45), (x + hw * 0.7, base - h * 0.45)], warm_dark(coat, 0.35), 3, 0.7)  # belt
        hx, hy, hr = x, base - h * 0.84, h * 0.085
        p.ellipse(hx, hy, hr, hr * 1.08, rng.choice(SKIN), width=1.8)
        if rng.random() < 0.6:  # facing us: eyes and rosy cheeks
            for sx in (-1, 1):
                p.dot(hx + sx * hr * 0.38, hy - hr * 0.05, max(1.5, hr * 0.1), INK, 0.9)
                p.dot(hx + sx * hr * 0.55, hy + hr * 0.35, hr * 0.16, hexrgb("#e08a7a"), 0.5)
        else:  # turned away: a head of hair
            p.shape(ellipse_pts(hx, hy - hr * 0.1, hr * 0.95, hr * 0.9, 16), rng.choice(
                [hexrgb("#5a3519"), hexrgb("#2e1b0d"), hexrgb("#b58a5a"), hexrgb("#8e4f2a")]), smooth=True, width=1.6)
        hat = rng.random()
        if hat < 0.35:  # a hood
            p.shape([(x - h * 0.11, base - h * 0.8), (x - h * 0.09, base - h * 0.93), (x, base - h * 0.96),
                     (x + h * 0.09, base - h * 0.93), (x + h * 0.11, base - h * 0.8)], warm_dark(coat, 0.15), width=1.8, smooth=True)
        elif hat < 0.6:  # a brimmed hat
            p.shape(ellipse_pts(x, base - h * 0.93, h * 0.16, h * 0.035, 16), hexrgb("#5a3519"), smooth=True, width=1.6)
            p.shape([(x - h * 0.08, base - h * 0.93), (x - h * 0.07, base - h * 1.0), (x + h * 0.07, base - h * 1.0),
                     (x + h * 0.08, base - h * 0.93)], hexrgb("#5a3519"), width=1.6)
        elif hat < 0.8:  # a kerchief
            p.shape([(x - h * 0.11, base - h * 0.86), (x, base - h * 0.97), (x + h * 0.11, base - h * 0.86)],
                    rng.choice(CLOTH), width=1.6)
        if rng.random() < 0.3:  # a basket on the arm
            p.shape([(x + hw * 0.6, base - h * 0.5), (x + hw * 1.5, base - h * 0.5), (x + hw * 1.3, base - h * 0.36),
                     (x + hw * 0.8, base - h * 0.36)], hexrgb("#c9a46a"), width=1.6)

    def crowd(self, base_min, base_max, n, hmin, hmax, rng):
        people = [(rng.uniform(-40, W + 40), rng.uniform(base_min, base_max)) for _ in range(n)]
        for x, b in sorted(people, key=lambda q: q[1]):
            t = (b - base_min) / max(1, base_max - base_min)
            self.person(x, b, hmin + (hmax - hmin) * t, rng)


def render():
    m = Market()
    rng = m.rng
    m.sky()
    m.houses()
    m.ground()
    # far row of stalls along the houses
    x = -30
    k = 0
    while x < W:
        w = rng.uniform(220, 280)
        m.stall(x, H * 0.7, w, 0.72, rng, "cloth" if k % 2 == 0 else "spice")
        x += w + rng.uniform(30, 70)
        k += 1
    m.crowd(H * 0.72, H * 0.8, 34, 150, 190, rng)
    # the near stalls at both sides frame the square
    m.stall(-60, H * 0.98, 460, 1.15, rng, "cloth")
    m.stall(W - 420, H * 0.98, 470, 1.15, rng, "spice")
    m.crowd(H * 0.86, H * 1.05, 12, 230, 300, rng)
    return paper_finish(m.p.image(), seed=44, mottle=0.06, grain=0.03, warmth=0.03, vignette=0.2)


def main():
    save_jpeg(render(), f"{ASSETS}/market.jpg", quality=85)


if __name__ == "__main__":
    main()
