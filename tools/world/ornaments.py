"""The chart's decorations: compass rose and rhumb lines, waves, the cartouche,
the neat-line border, a sea serpent and a ship under sail.

Everything drawn on the sea uses sea inks (teals and indigo), so that the water
still reads as water wherever a lane crosses a decoration.
"""
import math

import cairo

INK = (0.2, 0.13, 0.07)
SEA_INK = (0.17, 0.31, 0.33)
INDIGO = (0.16, 0.22, 0.34)
AQUA = (0.83, 0.92, 0.9)
GOLD = (0.72, 0.56, 0.25)
RED = (0.56, 0.2, 0.13)


def rhumb_lines(ctx, cx, cy, length, s, water_clip):
    """Thirty-two faint lines out of the rose, drawn only over the sea."""
    ctx.save()
    water_clip(ctx)
    for k in range(32):
        a = k * math.pi / 16
        ctx.move_to(cx, cy)
        ctx.line_to(cx + length * math.cos(a), cy + length * math.sin(a))
        main = k % 4 == 0
        ctx.set_source_rgba(*SEA_INK, 0.3 if main else 0.17)
        ctx.set_line_width((1.2 if main else 0.8) * s)
        ctx.stroke()
    ctx.restore()


def _point(ctx, cx, cy, ang, length, half, dark, light):
    tip = (cx + length * math.cos(ang), cy + length * math.sin(ang))
    left = (cx + half * math.cos(ang - math.pi / 2), cy + half * math.sin(ang - math.pi / 2))
    right = (cx + half * math.cos(ang + math.pi / 2), cy + half * math.sin(ang + math.pi / 2))
    for side, col in ((left, light), (right, dark)):
        ctx.move_to(cx, cy)
        ctx.line_to(*tip)
        ctx.line_to(*side)
        ctx.close_path()
        ctx.set_source_rgba(*col, 0.95)
        ctx.fill_preserve()
        ctx.set_source_rgba(*INDIGO, 0.9)
        ctx.set_line_width(max(0.7, half / 9))
        ctx.stroke()


def fleur(ctx, x, y, size, colour):
    """A fleur-de-lis standing on (x, y), pointing up."""
    s = size
    ctx.save()
    ctx.translate(x, y)
    ctx.move_to(0, -s)
    ctx.curve_to(s * 0.22, -s * 0.7, s * 0.2, -s * 0.35, 0, -s * 0.2)
    ctx.curve_to(-s * 0.2, -s * 0.35, -s * 0.22, -s * 0.7, 0, -s)
    for side in (-1, 1):
        ctx.move_to(0, -s * 0.22)
        ctx.curve_to(side * s * 0.25, -s * 0.55, side * s * 0.62, -s * 0.55, side * s * 0.5, -s * 0.78)
        ctx.curve_to(side * s * 0.72, -s * 0.6, side * s * 0.55, -s * 0.18, side * s * 0.12, -s * 0.14)
        ctx.close_path()
    ctx.rectangle(-s * 0.3, -s * 0.2, s * 0.6, s * 0.1)
    ctx.move_to(-s * 0.08, -s * 0.1)
    ctx.line_to(0, s * 0.12)
    ctx.line_to(s * 0.08, -s * 0.1)
    ctx.close_path()
    ctx.set_source_rgba(*colour, 0.95)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INDIGO, 0.9)
    ctx.set_line_width(max(0.7, s / 30))
    ctx.stroke()
    ctx.restore()


def compass_rose(ctx, cx, cy, R, s):
    # Rings with the degree ticks.
    ctx.arc(cx, cy, R, 0, 2 * math.pi)
    ctx.set_source_rgba(*AQUA, 0.55)
    ctx.fill()
    for r, w in ((R, 2.0), (R * 0.9, 1.0), (R * 0.62, 0.9)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*INDIGO, 0.85)
        ctx.set_line_width(w * s)
        ctx.stroke()
    for k in range(128):
        a = k * math.pi / 64
        inner = R * (0.93 if k % 4 else 0.9)
        ctx.move_to(cx + inner * math.cos(a), cy + inner * math.sin(a))
        ctx.line_to(cx + R * math.cos(a), cy + R * math.sin(a))
    ctx.set_source_rgba(*INDIGO, 0.7)
    ctx.set_line_width(0.8 * s)
    ctx.stroke()
    dark_c, dark_i, dark_m = INDIGO, SEA_INK, (0.3, 0.47, 0.5)
    for k in range(16):
        a = -math.pi / 2 + k * math.pi / 8
        if k % 4 == 0:
            continue
        if k % 2 == 1:
            _point(ctx, cx, cy, a, R * 0.58, R * 0.07, dark_m, AQUA)
    for k in range(4):
        _point(ctx, cx, cy, -math.pi / 4 + k * math.pi / 2, R * 0.74, R * 0.1, dark_i, AQUA)
    for k in range(4):
        _point(ctx, cx, cy, -math.pi / 2 + k * math.pi / 2, R * 0.97, R * 0.13, dark_c, AQUA)
    ctx.arc(cx, cy, R * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgba(*AQUA, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INDIGO, 0.9)
    ctx.set_line_width(1.2 * s)
    ctx.stroke()
    fleur(ctx, cx, cy - R * 1.02, R * 0.3, (0.36, 0.55, 0.58))


def waves(ctx, points, s, rng):
    """Little wave marks: two or three shallow crests side by side."""
    for x, y in points:
        w = 11 * s * rng.uniform(0.8, 1.25)
        n = rng.integers(2, 4)
        ctx.set_source_rgba(*SEA_INK, rng.uniform(0.28, 0.42))
        ctx.set_line_width(1.0 * s)
        for k in range(n):
            x0 = x + (k - n / 2) * w
            ctx.move_to(x0, y)
            ctx.curve_to(x0 + w * 0.25, y - w * 0.42, x0 + w * 0.55, y - w * 0.42, x0 + w, y)
        ctx.stroke()


def border(ctx, W, H, s):
    """A neat-line frame with a chequered scale, as on a surveyed chart."""
    m = 16 * s
    band = 9 * s
    ctx.rectangle(0, 0, W, H)
    ctx.rectangle(m, m, W - 2 * m, H - 2 * m)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source_rgba(0.55, 0.4, 0.2, 0.22)
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for inset, width in ((m, 2.4), (m + band, 1.2)):
        ctx.rectangle(inset, inset, W - 2 * inset, H - 2 * inset)
        ctx.set_source_rgba(*INK, 0.85)
        ctx.set_line_width(width * s)
        ctx.stroke()
    step = 64 * s
    ctx.set_source_rgba(*INK, 0.6)
    k = 0
    x = m
    while x < W - m:
        if k % 2 == 0:
            ctx.rectangle(x, m, min(step, W - m - x), band)
            ctx.rectangle(x, H - m - band, min(step, W - m - x), band)
        x += step
        k += 1
    k = 0
    y = m
    while y < H - m:
        if k % 2 == 0:
            ctx.rectangle(m, y, band, min(step, H - m - y))
            ctx.rectangle(W - m - band, y, band, min(step, H - m - y))
        y += step
        k += 1
    ctx.fill()


def cartouche(ctx, x, y, w, h, s):
    """A parchment scroll with curled ends and a double frame; text is set on it separately."""
    curl = h * 0.42
    ctx.save()
    # Shadow
    ctx.translate(4 * s, 5 * s)
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgba(0.3, 0.2, 0.1, 0.18)
    ctx.fill()
    ctx.restore()
    ctx.rectangle(x, y, w, h)
    grad = cairo.LinearGradient(x, y, x, y + h)
    grad.add_color_stop_rgba(0, 0.97, 0.91, 0.76, 1)
    grad.add_color_stop_rgba(1, 0.9, 0.8, 0.6, 1)
    ctx.set_source(grad)
    ctx.fill()
    for inset, lw in ((6 * s, 2.0), (12 * s, 1.0)):
        ctx.rectangle(x + inset, y + inset, w - 2 * inset, h - 2 * inset)
        ctx.set_source_rgba(*INK, 0.85)
        ctx.set_line_width(lw * s)
        ctx.stroke()
    # Scroll ends: rolled parchment at left and right.
    for side in (-1, 1):
        ex = x if side < 0 else x + w
        ctx.save()
        ctx.translate(ex, y + h / 2)
        ctx.scale(side, 1)
        ctx.move_to(0, -h / 2)
        ctx.curve_to(-curl * 0.9, -h / 2, -curl * 1.1, -h * 0.1, -curl * 0.55, -h * 0.05)
        ctx.curve_to(-curl * 0.2, 0, -curl * 0.25, h * 0.25, -curl * 0.6, h * 0.28)
        ctx.curve_to(-curl * 1.1, h * 0.32, -curl * 0.9, h / 2, 0, h / 2)
        ctx.close_path()
        ctx.set_source_rgba(0.88, 0.77, 0.56, 1)
        ctx.fill_preserve()
        ctx.set_source_rgba(*INK, 0.85)
        ctx.set_line_width(1.6 * s)
        ctx.stroke()
        ctx.arc(-curl * 0.52, h * 0.12, curl * 0.17, 0, 2 * math.pi)
        ctx.set_source_rgba(0.76, 0.62, 0.4, 1)
        ctx.fill_preserve()
        ctx.set_source_rgba(*INK, 0.8)
        ctx.stroke()
        ctx.restore()
    # Corner flourishes.
    for cxx, cyy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        ctx.save()
        ctx.translate(cxx, cyy)
        ctx.scale(sx, sy)
        ctx.move_to(14 * s, 14 * s)
        ctx.curve_to(30 * s, 16 * s, 34 * s, 28 * s, 24 * s, 30 * s)
        ctx.curve_to(18 * s, 31 * s, 18 * s, 24 * s, 23 * s, 24 * s)
        ctx.set_source_rgba(*RED, 0.8)
        ctx.set_line_width(1.4 * s)
        ctx.stroke()
        ctx.restore()


def scale_bar(ctx, x, y, length, s):
    """Alternating blocks of a scale of leagues."""
    n = 5
    h = 7 * s
    for k in range(n):
        ctx.rectangle(x + k * length / n, y, length / n, h)
        if k % 2 == 0:
            ctx.set_source_rgba(*INK, 0.85)
            ctx.fill_preserve()
        ctx.set_source_rgba(*INK, 0.85)
        ctx.set_line_width(1.0 * s)
        ctx.stroke()
    for k in range(n + 1):
        ctx.move_to(x + k * length / n, y - 4 * s)
        ctx.line_to(x + k * length / n, y)
    ctx.stroke()


def serpent(ctx, x, y, size, s):
    """A sea serpent: three coils above the waves and a horned head."""
    body = (0.32, 0.5, 0.47)
    belly = (0.72, 0.78, 0.62)
    ink = INDIGO
    coils = [(-1.9, 0.55), (-1.0, 0.8), (-0.1, 0.65)]
    for k, (cx, ht) in enumerate(coils):
        bx = x + cx * size
        w = size * 0.62
        hgt = size * ht
        ctx.move_to(bx - w / 2, y)
        ctx.curve_to(bx - w / 2, y - hgt * 1.3, bx + w / 2, y - hgt * 1.3, bx + w / 2, y)
        ctx.line_to(bx + w / 2 - size * 0.16, y)
        ctx.curve_to(bx + w / 2 - size * 0.16, y - hgt * 0.85, bx - w / 2 + size * 0.16, y - hgt * 0.85,
                     bx - w / 2 + size * 0.16, y)
        ctx.close_path()
        ctx.set_source_rgba(*body, 0.95)
        ctx.fill_preserve()
        ctx.set_source_rgba(*ink, 0.9)
        ctx.set_line_width(1.6 * s)
        ctx.stroke()
        # Scales along the coil.
        for j in range(6):
            t = (j + 0.5) / 6
            a = math.pi * (1 - t)
            sx = bx + (w / 2 - size * 0.08) * math.cos(a)
            sy = y - (hgt * 0.98) * math.sin(a)
            ctx.arc(sx, sy, size * 0.035, 0, math.pi)
            ctx.new_sub_path()
        ctx.set_source_rgba(*ink, 0.55)
        ctx.set_line_width(0.9 * s)
        ctx.stroke()
        # Dorsal fin on the middle coil.
        if k == 1:
            ctx.move_to(bx - size * 0.18, y - hgt * 0.98)
            ctx.line_to(bx - size * 0.05, y - hgt * 1.32)
            ctx.line_to(bx + size * 0.05, y - hgt * 1.0)
            ctx.line_to(bx + size * 0.14, y - hgt * 1.22)
            ctx.line_to(bx + size * 0.2, y - hgt * 0.93)
            ctx.set_source_rgba(0.55, 0.28, 0.2, 0.9)
            ctx.fill_preserve()
            ctx.set_source_rgba(*ink, 0.9)
            ctx.stroke()
    # Neck and head rising at the right.
    hx = x + size * 0.75
    ctx.move_to(hx - size * 0.2, y)
    ctx.curve_to(hx - size * 0.15, y - size * 0.9, hx + size * 0.1, y - size * 1.1, hx + size * 0.45, y - size * 1.05)
    ctx.curve_to(hx + size * 0.7, y - size * 1.0, hx + size * 0.78, y - size * 0.85, hx + size * 0.6, y - size * 0.78)
    ctx.curve_to(hx + size * 0.35, y - size * 0.8, hx + size * 0.1, y - size * 0.6, hx + size * 0.1, y)
    ctx.close_path()
    ctx.set_source_rgba(*body, 0.95)
    ctx.fill_preserve()
    ctx.set_source_rgba(*ink, 0.9)
    ctx.set_line_width(1.6 * s)
    ctx.stroke()
    # Belly stripe, eye, horn and tongue.
    ctx.move_to(hx + size * 0.05, y - size * 0.05)
    ctx.curve_to(hx + size * 0.05, y - size * 0.5, hx + size * 0.2, y - size * 0.72, hx + size * 0.45, y - size * 0.8)
    ctx.set_source_rgba(*belly, 0.9)
    ctx.set_line_width(4 * s)
    ctx.stroke()
    ctx.arc(hx + size * 0.42, y - size * 0.96, size * 0.045, 0, 2 * math.pi)
    ctx.set_source_rgba(0.95, 0.85, 0.4, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(*ink, 1)
    ctx.set_line_width(1.0 * s)
    ctx.stroke()
    ctx.move_to(hx + size * 0.3, y - size * 1.06)
    ctx.line_to(hx + size * 0.18, y - size * 1.3)
    ctx.line_to(hx + size * 0.4, y - size * 1.08)
    ctx.set_source_rgba(0.85, 0.78, 0.6, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(*ink, 0.9)
    ctx.stroke()
    ctx.move_to(hx + size * 0.7, y - size * 0.86)
    ctx.curve_to(hx + size * 0.85, y - size * 0.9, hx + size * 0.9, y - size * 0.8, hx + size * 1.0, y - size * 0.86)
    ctx.set_source_rgba(*RED, 0.9)
    ctx.set_line_width(1.4 * s)
    ctx.stroke()
    # Water breaking round the coils.
    for cx, _ in coils + [(0.72, 0)]:
        bx = x + cx * size
        for side in (-1, 1):
            ctx.move_to(bx + side * size * 0.32, y + size * 0.04)
            ctx.curve_to(bx + side * size * 0.42, y - size * 0.06, bx + side * size * 0.5, y - size * 0.02,
                         bx + side * size * 0.58, y + size * 0.05)
    ctx.set_source_rgba(*SEA_INK, 0.7)
    ctx.set_line_width(1.1 * s)
    ctx.stroke()


def ship(ctx, x, y, size, s):
    """A three-masted ship under full sail, heading west."""
    hull = (0.42, 0.27, 0.14)
    sail = (0.96, 0.92, 0.82)
    ink = INDIGO
    L = size
    # Hull
    ctx.move_to(x - L * 0.55, y - L * 0.2)
    ctx.line_to(x + L * 0.5, y - L * 0.24)
    ctx.curve_to(x + L * 0.45, y - L * 0.05, x + L * 0.35, y + L * 0.05, x + L * 0.2, y + L * 0.06)
    ctx.line_to(x - L * 0.35, y + L * 0.06)
    ctx.curve_to(x - L * 0.45, y + L * 0.02, x - L * 0.52, y - L * 0.1, x - L * 0.55, y - L * 0.2)
    ctx.close_path()
    ctx.set_source_rgba(*hull, 1)
    ctx.fill_preserve()
    ctx.set_source_rgba(*ink, 0.95)
    ctx.set_line_width(1.3 * s)
    ctx.stroke()
    ctx.move_to(x - L * 0.48, y - L * 0.12)
    ctx.line_to(x + L * 0.44, y - L * 0.15)
    ctx.set_source_rgba(0.85, 0.72, 0.4, 1)
    ctx.set_line_width(1.2 * s)
    ctx.stroke()
    # Masts and sails
    for mx, mh, sw in ((-0.28, 0.95, 0.34), (0.05, 1.1, 0.4), (0.32, 0.8, 0.3)):
        bx = x + mx * L
        ctx.move_to(bx, y - L * 0.22)
        ctx.line_to(bx, y - L * (0.22 + mh))
        ctx.set_source_rgba(*ink, 0.95)
        ctx.set_line_width(1.3 * s)
        ctx.stroke()
        for tier, (t0, t1, wf) in enumerate(((0.3, 0.62, 1.0), (0.66, 0.92, 0.78))):
            top = y - L * (0.22 + mh * t1)
            bot = y - L * (0.22 + mh * t0)
            half = L * sw * wf / 2
            ctx.move_to(bx - half, top)
            ctx.line_to(bx + half, top)
            ctx.curve_to(bx + half * 0.9, (top + bot) / 2, bx + half * 1.05, bot - 2 * s, bx + half * 0.95, bot)
            ctx.line_to(bx - half * 0.95, bot)
            ctx.curve_to(bx - half * 0.8, bot - 2 * s, bx - half * 0.6, (top + bot) / 2, bx - half, top)
            ctx.close_path()
            ctx.set_source_rgba(*sail, 1)
            ctx.fill_preserve()
            ctx.set_source_rgba(*ink, 0.85)
            ctx.set_line_width(1.0 * s)
            ctx.stroke()
        # Pennant
        ctx.move_to(bx, y - L * (0.22 + mh))
        ctx.line_to(bx - L * 0.14, y - L * (0.22 + mh) + 3 * s)
        ctx.line_to(bx, y - L * (0.22 + mh) + 6 * s)
        ctx.set_source_rgba(*RED, 0.95)
        ctx.fill()
    # Bowsprit and wake
    ctx.move_to(x - L * 0.55, y - L * 0.2)
    ctx.line_to(x - L * 0.78, y - L * 0.34)
    ctx.set_source_rgba(*ink, 0.9)
    ctx.set_line_width(1.2 * s)
    ctx.stroke()
    for k in range(3):
        ctx.move_to(x + L * (0.35 + 0.22 * k), y + L * (0.07 + 0.02 * k))
        ctx.curve_to(x + L * (0.45 + 0.22 * k), y + L * 0.02, x + L * (0.55 + 0.22 * k), y + L * 0.12,
                     x + L * (0.65 + 0.22 * k), y + L * 0.07)
    ctx.set_source_rgba(*SEA_INK, 0.6)
    ctx.set_line_width(1.0 * s)
    ctx.stroke()
