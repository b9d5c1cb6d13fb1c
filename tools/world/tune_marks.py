"""Moves the free sea marks after an edit of the model's coasts or routes.

Every lane must stay clear of land and land inside the day window of the
travel-day table.  This nudges the sea marks that are not part of a surveyed
lane until both hold for every lane with a little room to spare, staying as
close as it can to where the marks were.  Run it by hand, look at the result,
then regenerate:  /usr/bin/python3 tools/world/tune_marks.py --write
"""
import sys

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage, optimize

from geometry import HEIGHT, SX, SY, WIDTH, World, load_model, save_model
from travel_table import GIVEN_LANES, PORT_ORDER, TRAVEL_DAYS, day_window

# Aims a little stricter than the checks in lanes.py, so that the result passes them
# with room to spare.
C_SEG = 16.0     # px clearance of a lane from land, away from harbours
C_MARK = 20.0    # px clearance of a sea mark
C_HARB = 5.0     # px clearance right at a harbour point
R_HARB = 45.0
MARGIN = 0.35


def signed_distance(world):
    mask = Image.new("L", (WIDTH, HEIGHT), 0)
    d = ImageDraw.Draw(mask)
    for _, c in world.lands:
        d.polygon([tuple(p) for p in c], fill=255)
    for _, c in world.shoals:
        d.polygon([tuple(p) for p in c], fill=255)
    m = np.array(mask) > 0
    out = ndimage.distance_transform_edt(~m)
    inside = ndimage.distance_transform_edt(m)
    return out - inside


def sample(field, xs, ys):
    return ndimage.map_coordinates(field, [ys, xs], order=1, mode="nearest")


def run(iters=400, verbose=True):
    """Returns the model, the names of the free marks, their tuned positions and the lanes still out of bounds."""
    model = load_model()
    world = World(model)
    field = signed_distance(world)
    ids = PORT_ORDER
    # Marks on a surveyed lane stay where the survey put them.
    surveyed = {tuple(p) for pts in GIVEN_LANES.values() for p in pts}
    marks = [k for k in world.waypoints if tuple(world.waypoints[k]) not in surveyed]
    used = set()
    for via in model["routes"].values():
        used.update(via)
    marks = [k for k in marks if k in used]
    idx = {k: i for i, k in enumerate(marks)}
    x0 = np.array([world.waypoints[k] for k in marks], float).ravel()
    lanes = []
    for i in range(16):
        for j in range(i + 1, 16):
            a, b = ids[i], ids[j]
            via = model["routes"][f"{a}>{b}"]
            lo, hi = day_window(TRAVEL_DAYS[i][j])
            lanes.append((a, b, via, lo, hi))

    # Every lane as a list of point references: ("m", mark index) or ("f", fixed point).
    fixed_pts = []
    def ref_fixed(p):
        fixed_pts.append(tuple(p)); return ("f", len(fixed_pts) - 1)
    lane_refs = []
    for a, b, via, lo, hi in lanes:
        refs = [ref_fixed(world.town(a)), ref_fixed(world.harbour(a))]
        for v in via:
            refs.append(("m", idx[v]) if v in idx else ref_fixed(world.waypoints[v]))
        refs += [ref_fixed(world.harbour(b)), ref_fixed(world.town(b))]
        lane_refs.append(refs)
    FP = np.array(fixed_pts, float)
    # Flatten segments between the harbour points.
    seg_a, seg_b, seg_np, seg_nq, seg_lane = [], [], [], [], []
    for li, refs in enumerate(lane_refs):
        for k in range(1, len(refs) - 2):
            seg_a.append(refs[k]); seg_b.append(refs[k + 1])
            seg_np.append(k == 1); seg_nq.append(k == len(refs) - 3); seg_lane.append(li)
    all_refs = [r for refs in lane_refs for r in refs]
    lane_len_idx = np.cumsum([0] + [len(r) for r in lane_refs])
    NS = 48
    tt = np.linspace(0, 1, NS)
    seg_np = np.array(seg_np); seg_nq = np.array(seg_nq); seg_lane = np.array(seg_lane)
    LO = np.array([l[3] + MARGIN if l[3] > 0 else -1e9 for l in lanes]); HI = np.array([l[4] - MARGIN for l in lanes])
    def resolve(x, refs):
        M = x.reshape(-1, 2)
        return np.array([M[i] if kind == "m" else FP[i] for kind, i in refs])
    scale = np.array([SX, SY])

    def cost(x, detail=False):
        P = resolve(x, all_refs)
        lens = np.zeros(len(lanes))
        d = np.diff(P, axis=0); seglen = np.sqrt((1.5 * d[:, 0]) ** 2 + d[:, 1] ** 2)
        for li in range(len(lanes)):
            lens[li] = seglen[lane_len_idx[li]:lane_len_idx[li + 1] - 1].sum()
        pen = np.clip(LO - lens, 0, None) ** 2 + np.clip(lens - HI, 0, None) ** 2
        A = resolve(x, seg_a) * scale; B = resolve(x, seg_b) * scale
        pts = A[:, None, :] + (B - A)[:, None, :] * tt[None, :, None]
        dist = sample(field, pts[..., 0].ravel(), pts[..., 1].ravel()).reshape(len(A), NS)
        L = np.linalg.norm(B - A, axis=1)[:, None]
        s = tt[None, :] * L
        need = np.full_like(dist, C_SEG)
        need = np.where(seg_np[:, None], np.minimum(need, C_HARB + (C_SEG - C_HARB) * np.clip(s / R_HARB, 0, 1)), need)
        need = np.where(seg_nq[:, None], np.minimum(need, C_HARB + (C_SEG - C_HARB) * np.clip((L - s) / R_HARB, 0, 1)), need)
        segpen = (np.clip(need - dist, 0, None) ** 2).mean(axis=1) * 4
        lanepen = np.bincount(seg_lane, weights=segpen, minlength=len(lanes))
        c = 200 * pen.sum() + lanepen.sum()
        M = x.reshape(-1, 2) * scale
        md = sample(field, M[:, 0], M[:, 1])
        c += 4 * (np.clip(C_MARK - md, 0, None) ** 2).sum()
        c += 0.02 * np.sum(((x - x0) * np.tile(scale, len(marks))) ** 2) / 100
        if not detail:
            return c
        bad = [(f"{l[0]}>{l[1]}", round(lens[i], 2), (l[3], l[4]), round(lanepen[i], 2))
               for i, l in enumerate(lanes) if pen[i] > 1e-3 or lanepen[i] > 0.5]
        return c, bad

    c0, bad0 = cost(x0, True)
    if verbose:
        print("start", round(c0, 2)); [print(" ", b) for b in bad0]
    res = optimize.minimize(cost, x0, method="L-BFGS-B", options={"maxiter": iters, "eps": 1e-3})
    x = np.round(res.x, 2)
    c1, bad1 = cost(x, True)
    if verbose:
        print("end", round(c1, 2)); [print(" ", b) for b in bad1]
        for k in marks:
            o = world.waypoints[k]; n = x[2 * idx[k]:2 * idx[k] + 2]
            if abs(o[0] - n[0]) + abs(o[1] - n[1]) > 0.05:
                print(f"  {k}: {o} -> {tuple(n)}")
    return model, marks, x, bad1


if __name__ == "__main__":
    model, marks, x, bad = run()
    if "--write" in sys.argv:
        for i, k in enumerate(marks):
            model["waypoints"][k] = [float(x[2 * i]), float(x[2 * i + 1])]
        save_model(model)
        print("model written" + (" (some lanes still need attention)" if bad else ""))
