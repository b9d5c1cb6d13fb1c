"""Land and sea as watercolour washes over the parchment, with the engraved
water-lines that follow every coast out to sea."""
import cairo
import numpy as np
from scipy import ndimage

from paper import hexrgb, noise

# Washes of the regions, lighter than the pigments so the paper shows through.
LAND_WASHES = {
    "meadow": "#c3c98f",
    "vale": "#b5c283",
    "heath": "#d2c693",
    "highland": "#cdb98f",
    "frost": "#d3d6c8",
    "jade": "#b2c898",
    "delta": "#c6cc8a",
    "scrub": "#d6c48c",
    "sand": "#e6cc8e",
    "isle": "#c9c48c",
}
SEA_SHALLOW = "#bcd7cd"
SEA_DEEP = "#98bec0"
WATER_INK = "#4f7373"


class Canvas:
    """A picture of the whole map at some scale: full size is 2528 x 1696."""

    def __init__(self, world, scale=1.0):
        self.world = world
        self.s = scale
        self.W, self.H = int(round(2528 * scale)), int(round(1696 * scale))

    def px(self, p):
        return (p[0] * self.W / 100.0, p[1] * self.H / 100.0)

    def fill_mask(self, curves):
        """Antialiased coverage (0..1) of closed curves given in full-size pixels."""
        surf = cairo.ImageSurface(cairo.FORMAT_A8, self.W, self.H)
        ctx = cairo.Context(surf)
        ctx.scale(self.s, self.s)
        for c in curves:
            ctx.move_to(*c[0])
            for p in c[1:]:
                ctx.line_to(*p)
            ctx.close_path()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        ctx.fill()
        surf.flush()
        stride = surf.get_stride()
        buf = np.frombuffer(surf.get_data(), np.uint8).reshape(self.H, stride)[:, :self.W]
        return buf.astype(float) / 255.0


def masks(cv):
    land = cv.fill_mask([c for _, c in cv.world.lands])
    shoal = cv.fill_mask([c for _, c in cv.world.shoals])
    hard = land > 0.5
    # Distances in canvas pixels from the coast, into the sea and into the land.
    d_sea = ndimage.distance_transform_edt(~hard)
    d_land = ndimage.distance_transform_edt(hard)
    return land, shoal, d_sea, d_land


def region_field(cv, rng):
    """Blends the region washes by distance to each region's anchor, with wandering borders."""
    regions = cv.world.model["regions"]
    H, W = cv.H, cv.W
    yy, xx = np.mgrid[0:H, 0:W].astype(float)
    warp = 90 * cv.s
    xx = xx + (noise((H, W), 260 * cv.s, rng, 3) - 0.5) * 2 * warp
    yy = yy + (noise((H, W), 260 * cv.s, rng, 3) - 0.5) * 2 * warp
    acc = np.zeros((H, W, 3))
    wsum = np.zeros((H, W))
    for r in regions:
        cx, cy = cv.px(r["at"])
        reach = r.get("reach", 18) * cv.W / 100.0
        d2 = ((xx - cx) ** 2 + (yy - cy) ** 2) / (reach ** 2)
        w = np.exp(-d2 * 1.6) + 1e-4 / (1 + d2)
        acc += w[..., None] * hexrgb(LAND_WASHES[r["wash"]])[None, None, :]
        wsum += w
    return acc / wsum[..., None]


def land_colour(cv, paper, land, d_land, rng):
    wash = region_field(cv, rng)
    mottle = noise((cv.H, cv.W), 140 * cv.s, rng, 4)
    wash = wash * (0.94 + 0.1 * mottle[..., None])
    # Hand tinting: a deeper band of colour just inside every coast, pooling at the edge.
    band = np.exp(-d_land / (22 * cv.s)) * 0.5 + np.exp(-d_land / (4 * cv.s)) * 0.5
    deeper = wash ** 1.35
    wash = wash * (1 - band[..., None] * 0.55) + deeper * band[..., None] * 0.55
    ref = hexrgb("#efdcae")
    return np.clip(paper * (wash / ref[None, None, :]) ** 0.85, 0, 1)


def sea_colour(cv, paper, d_sea, rng):
    shallow, deep = hexrgb(SEA_SHALLOW), hexrgb(SEA_DEEP)
    t = np.clip((d_sea - 14 * cv.s) / (190 * cv.s), 0, 1) ** 0.8
    swell = noise((cv.H, cv.W), 220 * cv.s, rng, 4)
    t = np.clip(t * (0.88 + 0.24 * swell), 0, 1)
    wash = shallow[None, None, :] * (1 - t[..., None]) + deep[None, None, :] * t[..., None]
    # The sea keeps the paper's light and shade but takes its own hue.
    light = paper.mean(axis=2) / 0.83
    return np.clip(wash * light[..., None], 0, 1)


def water_lines(cv, d_sea, rng, rings=((6, 0.5), (12, 0.36), (19, 0.26), (28, 0.17), (40, 0.1))):
    """Engraved lines following the coast out to sea, each a little wobbly."""
    out = np.zeros_like(d_sea)
    for k, (dist, alpha) in enumerate(rings):
        jitter = (noise(d_sea.shape, 70 * cv.s, rng, 2) - 0.5) * 2.6 * cv.s
        d = d_sea - dist * cv.s - jitter
        width = (0.75 + 0.1 * k) * max(cv.s, 0.6)
        out = np.maximum(out, alpha * np.exp(-(d / width) ** 2))
    return out * (d_sea > 0)
