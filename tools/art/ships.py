"""Ships under sail, bow to the left, on a transparent ground: the four
ship classes for the fleet screens and the small marker ship of the map."""
import math
import sys

from style import (ASSETS, BANNER_RED, GOLD, INK, SAIL, Painter, darken, ellipse_pts, hexrgb,
                   lighten, mix, paper_finish, path_poly, save_png, warm_dark)

HULL = hexrgb("#8a5a32")
HULL_DARK = hexrgb("#5a3519")
DECK = hexrgb("#b07a45")
MAST = hexrgb("#6e4424")
SHIELD_GOLD = hexrgb("#f2c85a")


def hull_outline(s):
    """Sheer line along the top, a rounded belly below; raked stem and stern."""
    xb, xs, yd, yk = s["xb"], s["xs"], s["yd"], s["yk"]
    L = xs - xb
    top, bottom = [], []
    n = 40
    for i in range(n + 1):
        t = i / n
        x = xb + L * t
        up = s["bow_up"] * max(0.0, 1 - t / 0.3) ** 2 + s["stern_up"] * max(0.0, (t - 0.7) / 0.3) ** 2
        top.append((x, yd - up))
        u = abs(2 * t - 1)
        depth = (yk - yd) * max(0.0, 1 - u ** s.get("belly", 2.6)) ** 0.5
        bottom.append((x, yd + depth))
    top[0] = (xb - s["rake_b"], top[0][1])
    top[-1] = (xs + s["rake_s"], top[-1][1])
    return top, bottom


def sheer_y(s, x, lift=0.0):
    xb, xs, yd = s["xb"], s["xs"], s["yd"]
    t = min(1, max(0, (x - xb) / (xs - xb)))
    up = s["bow_up"] * max(0.0, 1 - t / 0.3) ** 2 + s["stern_up"] * max(0.0, (t - 0.7) / 0.3) ** 2
    return yd - up - lift


def square_sail(p, s, xm, y0, y1, hw, emblem=False):
    lw = s["lw"]
    belly = (y1 - y0) * 0.12
    pts = [(xm - hw, y0)]
    for i in range(1, 10):  # leading edge bellies forward (to the left)
        t = i / 10
        pts.append((xm - hw - math.sin(t * math.pi) * hw * 0.10, y0 + (y1 - y0) * t))
    pts.append((xm - hw * 0.92, y1))
    for i in range(1, 10):  # foot curves down in the middle
        t = i / 10
        pts.append((xm - hw * 0.92 + hw * 1.84 * t, y1 + math.sin(t * math.pi) * belly))
    pts.append((xm + hw * 0.92, y1))
    for i in range(1, 10):
        t = 1 - i / 10
        pts.append((xm + hw - math.sin(t * math.pi) * hw * 0.05, y0 + (y1 - y0) * t))
    pts.append((xm + hw, y0))
    p.shape(pts, SAIL, width=lw * 2, shade=0.28, light=0.1, angle=0.2, pool=0.3)
    for k in (-2, -1, 1, 2):  # seams
        x = xm + hw * 0.33 * k
        p.line_([(x, y0 + 3), (x - hw * 0.03, y1 + belly * (1 - (k / 3) ** 2) - 3)],
                warm_dark(SAIL, 0.35), lw * 0.9, 0.55, smooth=False)
    # shadow along the belly
    p.line_([(xm - hw * 0.8, y0 + (y1 - y0) * 0.55), (xm, y0 + (y1 - y0) * 0.7), (xm + hw * 0.8, y0 + (y1 - y0) * 0.55)],
            warm_dark(SAIL, 0.2), lw * 5, 0.18, smooth=True)
    # yard
    p.shape([(xm - hw - 8 * lw, y0 - 2.5 * lw), (xm + hw + 8 * lw, y0 - 2.5 * lw),
             (xm + hw + 8 * lw, y0 + 2.5 * lw), (xm - hw - 8 * lw, y0 + 2.5 * lw)], MAST, width=lw * 1.4, wob=0)
    if emblem:
        cy = y0 + (y1 - y0) * 0.5
        r = min(hw, (y1 - y0)) * 0.34
        shield = [(xm - r, cy - r), (xm + r, cy - r), (xm + r, cy + r * 0.1), (xm + r * 0.55, cy + r * 0.75),
                  (xm, cy + r * 1.1), (xm - r * 0.55, cy + r * 0.75), (xm - r, cy + r * 0.1)]
        p.shape(shield, BANNER_RED, width=lw * 1.8, smooth=False, light=0.15)
        # a gold chevron for House Aurel
        p.line_([(xm - r * 0.6, cy + r * 0.35), (xm, cy - r * 0.3), (xm + r * 0.6, cy + r * 0.35)],
                SHIELD_GOLD, lw * 3.2, 1.0)


def lateen_sail(p, s, xm, ytop, yfoot, reach):
    """Triangular sail on a raked yard, the low end forward (to the left)."""
    lw = s["lw"]
    yard_a = (xm - reach, yfoot - (yfoot - ytop) * 0.28)
    yard_b = (xm + reach * 0.55, ytop)
    foot = (xm + reach * 0.35, yfoot)
    pts = [yard_a]
    for i in range(1, 12):  # the sail's belly below the yard
        t = i / 12
        x = yard_a[0] + (foot[0] - yard_a[0]) * t
        y = yard_a[1] + (foot[1] - yard_a[1]) * t + math.sin(t * math.pi) * reach * 0.12
        pts.append((x - math.sin(t * math.pi) * reach * 0.12, y))
    pts.append(foot)
    pts.append(yard_b)
    p.shape(pts, SAIL, width=lw * 2, shade=0.28, light=0.1, angle=0.3, pool=0.3)
    for k in (0.3, 0.55, 0.78):
        a = (yard_a[0] + (yard_b[0] - yard_a[0]) * k, yard_a[1] + (yard_b[1] - yard_a[1]) * k)
        b = (yard_a[0] + (foot[0] - yard_a[0]) * k, yard_a[1] + (foot[1] - yard_a[1]) * k)
        p.line_([a, (b[0] - reach * 0.04, b[1])], warm_dark(SAIL, 0.35), lw * 0.9, 0.5)
    p.line_([(yard_a[0] - 10 * lw, yard_a[1] + 5 * lw), (yard_b[0] + 6 * lw, yard_b[1] - 3 * lw)], MAST, lw * 4, 1.0)
    p.line_([(yard_a[0] - 10 * lw, yard_a[1] + 5 * lw), (yard_b[0] + 6 * lw, yard_b[1] - 3 * lw)], INK, lw * 1.0, 0.8)


def pennant(p, s, x, y, length):
    lw = s["lw"]
    pts = [(x, y - 4 * lw), (x - length * 0.5, y - 2 * lw), (x - length, y + 1 * lw),
           (x - length * 0.5, y + 4 * lw), (x, y + 4 * lw)]
    p.shape(pts, GOLD, width=lw * 1.4, smooth=False, wob=0.3)


def draw_ship(p, s):
    lw = s["lw"]
    top, bottom = hull_outline(s)
    mast_x = [s["xb"] + (s["xs"] - s["xb"]) * m["at"] for m in s["masts"]]
    # rigging behind everything: stays from mastheads to stem and stern
    for x, m in zip(mast_x, s["masts"]):
        p.line_([(x, m["top"] + 8 * lw), (s["xb"] - s["rake_b"] - s.get("sprit", 0), sheer_y(s, s["xb"]) - 4 * lw)],
                INK, lw * 0.9, 0.6)
        p.line_([(x, m["top"] + 8 * lw), (s["xs"] + s["rake_s"] * 0.8, sheer_y(s, s["xs"]) - 2 * lw)], INK, lw * 0.9, 0.6)
        for k in range(3):  # shrouds
            p.line_([(x, m["top"] + 16 * lw), (x + (k - 1) * 12 * lw + 6 * lw, sheer_y(s, x) - 2 * lw)], INK, lw * 0.7, 0.45)
    # masts
    for x, m in zip(mast_x, s["masts"]):
        p.shape([(x - 3.2 * lw, m["top"]), (x + 3.2 * lw, m["top"]), (x + 3.8 * lw, s["yd"]), (x - 3.8 * lw, s["yd"])],
                MAST, width=lw * 1.5, wob=0)
        pennant(p, s, x, m["top"] - 2 * lw, m.get("pennant", 34 * lw))
        if m.get("nest"):
            y = m["nest"]
            p.shape([(x - 9 * lw, y), (x + 9 * lw, y), (x + 7 * lw, y + 10 * lw), (x - 7 * lw, y + 10 * lw)],
                    HULL, width=lw * 1.4, wob=0)
    # sails
    for x, m in zip(mast_x, s["masts"]):
        for sail in m["sails"]:
            if sail[0] == "square":
                square_sail(p, s, x, sail[1], sail[2], sail[3], emblem=len(sail) > 4 and sail[4])
            else:
                lateen_sail(p, s, x, sail[1], sail[2], sail[3])
    # bowsprit
    if s.get("sprit"):
        x0, y0 = s["xb"] + 10 * lw, sheer_y(s, s["xb"]) + 4 * lw
        p.line_([(x0, y0), (s["xb"] - s["rake_b"] - s["sprit"], y0 - s["sprit"] * 0.45)], MAST, lw * 5, 1.0)
        p.line_([(x0, y0), (s["xb"] - s["rake_b"] - s["sprit"], y0 - s["sprit"] * 0.45)], INK, lw * 1.2, 0.8)
    # hull
    hull = top + bottom[::-1]
    p.shape(hull, HULL, width=lw * 2.4, shade=0.35, light=0.08, angle=math.pi / 2, pool=0.25)
    ctx = p.ctx
    ctx.save()
    path_poly(ctx, hull)
    ctx.clip()
    # planking following the sheer
    depth = s["yk"] - s["yd"]
    for k in range(1, s.get("planks", 5)):
        off = depth * k / s.get("planks", 5)
        pts = [(x, y + off + (s["yd"] - y) * 0.35 * (k / 5)) for x, y in top]
        p.line_(pts, HULL_DARK, lw * 1.1, 0.55, smooth=True)
    # the painted wale
    band = s["band"]
    band_pts = [(x, y + 5 * lw) for x, y in top] + [(x, y + 5 * lw + s.get("band_h", 9) * lw) for x, y in top[::-1]]
    p.shape(band_pts, band, width=lw * 1.2, wob=0, pool=0.1)
    # waterline shading
    wl = s["yw"]
    p.gradient_rect(s["xb"] - 40, wl, s["xs"] - s["xb"] + 80, s["yk"] - wl + 20,
                    [(0, HULL_DARK, 0.0), (0.2, HULL_DARK, 0.35), (1, HULL_DARK, 0.6)])
    ctx.restore()
    # gun ports along the wale
    n = s.get("ports", 0)
    for k in range(n):
        x = s["xb"] + (s["xs"] - s["xb"]) * (0.2 + 0.6 * (k + 0.5) / n)
        y = sheer_y(s, x) + 5 * lw + s.get("band_h", 9) * lw + 6 * lw
        p.shape([(x - 4.5 * lw, y), (x + 4.5 * lw, y), (x + 4.5 * lw, y + 7 * lw), (x - 4.5 * lw, y + 7 * lw)],
                hexrgb("#2a170a"), width=lw * 1.2, wob=0, pool=0)
        p.line_([(x - 5.5 * lw, y - 1 * lw), (x + 5.5 * lw, y - 1 * lw)], SHIELD_GOLD, lw * 1.2, 0.8)
    # rail shields (a cog's defence) or a row of rail posts
    for x in range(int(s["xb"] + 30 * lw), int(s["xs"] - 20 * lw), int(s.get("post_step", 14) * lw)):
        y = sheer_y(s, x)
        p.line_([(x, y), (x, y - 6 * lw)], HULL_DARK, lw * 1.4, 0.8)
    # castles
    for c in s.get("castles", []):
        x0, x1, h = c
        y0 = min(sheer_y(s, x0), sheer_y(s, x1))
        box = [(x0, y0 - h), (x1, y0 - h), (x1, sheer_y(s, x1) + 3 * lw), (x0, sheer_y(s, x0) + 3 * lw)]
        p.shape(box, DECK, width=lw * 2, shade=0.3)
        p.shape([(x0 - 3 * lw, y0 - h - 5 * lw), (x1 + 3 * lw, y0 - h - 5 * lw), (x1 + 3 * lw, y0 - h + 1 * lw),
                 (x0 - 3 * lw, y0 - h + 1 * lw)], s["band"], width=lw * 1.5, wob=0)
        for x in range(int(x0 + 8 * lw), int(x1 - 4 * lw), int(12 * lw)):  # arched openings
            p.shape([(x, y0 - h + 6 * lw), (x + 6 * lw, y0 - h + 6 * lw), (x + 6 * lw, y0 - h + 15 * lw),
                     (x, y0 - h + 15 * lw)], hexrgb("#3a2211"), width=lw, wob=0, pool=0)
    # stern lantern and flag
    xs = s["xs"] + s["rake_s"]
    ys = sheer_y(s, s["xs"]) - (s["castles"][-1][2] if s.get("castles") else 0)
    p.line_([(xs - 6 * lw, ys), (xs + 4 * lw, ys - 38 * lw)], MAST, lw * 2.2, 1.0)
    flag = [(xs + 4 * lw, ys - 38 * lw), (xs + 26 * lw, ys - 34 * lw), (xs + 22 * lw, ys - 27 * lw),
            (xs + 26 * lw, ys - 20 * lw), (xs + 2 * lw, ys - 22 * lw)]
    p.shape(flag, BANNER_RED, width=lw * 1.4, wob=0.2)
    # bow wave and wake: a little white water where the hull meets the sea
    wl = s["yw"]
    below = [x for x, y in bottom if y >= wl]
    left, right = min(below), max(below)
    p.line_([(left - 22 * lw, wl + 3 * lw), (left - 8 * lw, wl - 2 * lw), (left + 4 * lw, wl - 1 * lw)],
            (1, 1, 1), lw * 2.6, 0.7, smooth=True)
    for k in range(3):
        x = right + 2 * lw + k * 15 * lw
        p.line_([(x, wl + k * 1.5 * lw), (x + 11 * lw, wl + 1 * lw + k * 1.5 * lw)], (1, 1, 1), lw * 2.0,
                0.6 - k * 0.15)


def cog(lw=1.0):
    return dict(W=420, H=525, lw=lw, xb=62, xs=350, yd=392, yk=478, yw=452, bow_up=34, stern_up=30,
                rake_b=30, rake_s=22, belly=2.3, band=hexrgb("#b4462f"), planks=5, post_step=13,
                castles=[(300, 372, 34)], ports=0,
                masts=[dict(at=0.47, top=22, nest=60,
                            sails=[("square", 84, 330, 128, True)])])


def hulk(lw=1.0):
    return dict(W=420, H=463, lw=lw, xb=46, xs=372, yd=300, yk=410, yw=378, bow_up=52, stern_up=58,
                rake_b=12, rake_s=14, belly=1.9, band=hexrgb("#3f8f8a"), band_h=11, planks=6,
                castles=[(318, 384, 30), (36, 82, 18)], ports=6,
                masts=[dict(at=0.5, top=20, nest=54,
                            sails=[("square", 78, 250, 142, True)])])


def caravel(lw=1.0):
    return dict(W=420, H=488, lw=lw, xb=58, xs=366, yd=372, yk=446, yw=424, bow_up=16, stern_up=34,
                rake_b=26, rake_s=16, belly=2.8, band=hexrgb("#d4af5a"), band_h=8, planks=4,
                castles=[(318, 382, 26)], ports=4, sprit=20,
                masts=[dict(at=0.38, top=24,
                            sails=[("lateen", 34, 330, 150)]),
                       dict(at=0.73, top=92, pennant=26,
                            sails=[("lateen", 104, 328, 98)])])


def carrack(lw=1.0):
    return dict(W=420, H=423, lw=lw, xb=44, xs=372, yd=300, yk=386, yw=362, bow_up=40, stern_up=44,
                rake_b=22, rake_s=14, belly=2.2, band=hexrgb("#6c8fb8"), band_h=9, planks=5,
                castles=[(304, 390, 40), (20, 84, 30)], ports=8, sprit=34,
                masts=[dict(at=0.17, top=70, pennant=26, nest=100,
                            sails=[("square", 116, 236, 58)]),
                       dict(at=0.47, top=12, nest=48,
                            sails=[("square", 66, 130, 66), ("square", 146, 266, 92, True)]),
                       dict(at=0.8, top=80, pennant=24,
                            sails=[("lateen", 92, 262, 78)])])


def marker():
    """The small ship of the map: bold lines and one big sail, to read at 48 pixels."""
    return dict(W=152, H=164, lw=0.85, xb=30, xs=128, yd=124, yk=156, yw=144, bow_up=12, stern_up=10,
                rake_b=12, rake_s=8, belly=2.2, band=hexrgb("#b4462f"), band_h=6, planks=3, post_step=10,
                castles=[(110, 134, 12)], ports=0,
                masts=[dict(at=0.47, top=8, pennant=22,
                            sails=[("square", 22, 106, 46, True)])])


def render(plan, seed):
    s = plan
    p = Painter(s["W"], s["H"], scale=2, seed=seed, transparent=True, line=s["lw"])
    draw_ship(p, s)
    return paper_finish(p.image(), seed=seed, mottle=0.05, grain=0.03, warmth=0.02)


CLASSES = {"cog": cog, "hulk": hulk, "caravel": caravel, "carrack": carrack}


def main(which):
    for i, (name, make) in enumerate(CLASSES.items()):
        if not which or name in which:
            save_png(render(make(), seed=40 + i), f"{ASSETS}/ships/{name}.png")
    if not which or "marker" in which:
        save_png(render(marker(), seed=77), f"{ASSETS}/ship.png")


if __name__ == "__main__":
    main(sys.argv[1:])
