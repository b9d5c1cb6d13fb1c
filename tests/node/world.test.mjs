// Checks the known world: the engine's lane table against the travel-day table,
// the frame every lane keeps, and the lanes against the coasts of the world model
// (assets/world) they were drawn from.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const read = (p) => readFileSync(path.join(root, p));
const readJson = (p) => JSON.parse(read(p).toString("utf8"));

const PORTS = ["varenne", "lumeth", "kesh", "ostrava", "saffron", "tirek", "skarholm", "greywater",
  "thornwick", "highcape", "pinehaven", "marrow", "jadeport", "sarn", "qasr", "ember"];

// Base sailing days between the ports, symmetric, in catalogue order.
const TRAVEL_DAYS = [
  [0, 4, 8, 3, 5, 8, 12, 10, 7, 6, 8, 6, 9, 7, 4, 2],
  [4, 0, 6, 5, 4, 6, 15, 12, 4, 4, 5, 3, 7, 5, 4, 5],
  [8, 6, 0, 8, 5, 3, 19, 16, 6, 5, 2, 3, 3, 3, 6, 9],
  [3, 5, 8, 0, 4, 8, 13, 10, 7, 7, 8, 6, 8, 7, 3, 3],
  [5, 4, 5, 4, 0, 5, 15, 13, 6, 5, 6, 5, 5, 3, 2, 5],
  [8, 6, 3, 8, 5, 0, 19, 17, 8, 6, 4, 4, 2, 3, 6, 9],
  [12, 15, 19, 13, 15, 19, 0, 3, 18, 17, 19, 17, 19, 18, 14, 12],
  [10, 12, 16, 10, 13, 17, 3, 0, 15, 14, 16, 14, 17, 15, 12, 9],
  [7, 4, 6, 7, 6, 8, 18, 15, 0, 3, 5, 4, 8, 7, 6, 7],
  [6, 4, 5, 7, 5, 6, 17, 14, 3, 0, 3, 2, 6, 6, 6, 7],
  [8, 5, 2, 8, 6, 4, 19, 16, 5, 3, 0, 3, 4, 5, 7, 8],
  [6, 3, 3, 6, 5, 4, 17, 14, 4, 2, 3, 0, 5, 4, 5, 6],
  [9, 7, 3, 8, 5, 2, 19, 17, 8, 6, 4, 5, 0, 3, 6, 9],
  [7, 5, 3, 7, 3, 3, 18, 15, 7, 6, 5, 4, 3, 0, 5, 8],
  [4, 4, 6, 3, 2, 6, 14, 12, 6, 6, 7, 5, 6, 5, 0, 4],
  [2, 5, 9, 3, 5, 9, 12, 9, 7, 7, 8, 6, 9, 8, 4, 0],
];

// The surveyed lanes, with their lengths.
const GIVEN = [
  ["varenne>lumeth", [28.5, 60, 29.8, 61.9, 44.8, 60.9, 46.2, 57.5, 45.8, 55.5, 42.8, 53.5, 42, 51], 39.03, 4],
  ["varenne>ember", [28.5, 60, 29.8, 61.9, 27.8, 66.9, 25.2, 69.9, 24.5, 71], 14.99, 2],
  ["kesh>skarholm", [76.5, 38.5, 74.5, 40, 60.8, 56.5, 23.5, 77.9, 15.5, 73.9, 7.2, 63.4, 6.5, 61.9, 5.5, 49.5,
    7.2, 34.6, 16.2, 16.2, 25.8, 18.7, 26.5, 18.7, 27, 15.5], 189.76, 19],
];

const ROW = /^\{"([a-z]+)", "([a-z]+)", (\d+), \{([^}]*)\}\},$/;

function laneTable() {
  const lines = read("core/catalogue/lane_points.inc").toString("utf8").split("\n");
  return lines.filter((l) => l.startsWith("{")).map((line) => {
    const m = ROW.exec(line);
    assert.ok(m, `malformed row: ${line}`);
    const texts = m[4].split(", ");
    return { key: `${m[1]}>${m[2]}`, a: m[1], b: m[2], count: Number(m[3]), texts, xy: texts.map(Number) };
  });
}

const points = (xy) => Array.from({ length: xy.length / 2 }, (_, i) => [xy[2 * i], xy[2 * i + 1]]);

function laneLength(pts) {
  let len = 0;
  for (let i = 1; i < pts.length; i++) len += Math.hypot(1.5 * (pts[i][0] - pts[i - 1][0]), pts[i][1] - pts[i - 1][1]);
  return len;
}

const travelDays = (len) => Math.max(2, Math.floor(len / 10 + 0.5));

const rows = laneTable();
const model = readJson("assets/world/model.json");
const port = Object.fromEntries(model.ports.map((p) => [p.id, p]));

test("the lane table holds every pair once, in catalogue order, first port first", () => {
  const expected = [];
  for (let i = 0; i < PORTS.length; i++) for (let j = i + 1; j < PORTS.length; j++) expected.push(`${PORTS[i]}>${PORTS[j]}`);
  assert.deepEqual(rows.map((r) => r.key), expected);
  for (const r of rows) {
    assert.equal(r.xy.length, 2 * r.count, `${r.key}: count ${r.count} for ${r.xy.length} numbers`);
    assert.ok(r.count >= 4 && r.count <= 14, `${r.key}: ${r.count} points`);
    for (const t of r.texts) assert.match(t, /^-?\d+(\.\d{1,2})?$/, `${r.key}: ${t} has more than two decimals`);
  }
});

test("every lane runs town, harbour point, open water, harbour point, town", () => {
  for (const r of rows) {
    const pts = points(r.xy);
    const [a, b] = [port[r.a], port[r.b]];
    assert.deepEqual(pts[0], [a.x, a.y], `${r.key} starts at ${r.a}`);
    assert.deepEqual(pts[1], a.harbour, `${r.key} leaves from ${r.a}'s harbour point`);
    assert.deepEqual(pts.at(-2), b.harbour, `${r.key} comes in at ${r.b}'s harbour point`);
    assert.deepEqual(pts.at(-1), [b.x, b.y], `${r.key} ends at ${r.b}`);
  }
});

test("the surveyed lanes are exactly as given", () => {
  for (const [key, xy, len, days] of GIVEN) {
    const row = rows.find((r) => r.key === key);
    assert.deepEqual(row.xy, xy, key);
    assert.equal(Number(laneLength(points(row.xy)).toFixed(2)), len, key);
    assert.equal(travelDays(laneLength(points(row.xy))), days, key);
  }
});

const tabled = (r) => TRAVEL_DAYS[PORTS.indexOf(r.a)][PORTS.indexOf(r.b)];

test("lane lengths give the whole travel-day table", () => {
  const wrong = [];
  for (const r of rows) {
    const len = laneLength(points(r.xy));
    if (travelDays(len) !== tabled(r)) wrong.push(`${r.key}: ${len.toFixed(2)} → ${travelDays(len)}, table ${tabled(r)}`);
    // Clear of the day boundaries, so no rounding in another language can tip it.
    if (travelDays(len) > 2) assert.ok(Math.abs(((len / 10) % 1) - 0.5) > 0.004, `${r.key}: ${len} sits on a boundary`);
  }
  assert.deepEqual(wrong, []);
});

test("winter closes the 27 passages of ten days or more, as in the table", () => {
  const closed = rows.filter((r) => travelDays(laneLength(points(r.xy))) >= 10).map((r) => r.key);
  assert.equal(closed.length, 27);
  assert.deepEqual(closed, rows.filter((r) => tabled(r) >= 10).map((r) => r.key));
});

test("lanes.json carries the same lanes as the engine's table", () => {
  const lanes = readJson("assets/world/lanes.json");
  assert.deepEqual(lanes.ports, PORTS);
  assert.deepEqual(lanes.lanes.map((l) => l.key), rows.map((r) => r.key));
  for (const [k, l] of lanes.lanes.entries()) {
    assert.deepEqual(l.points.flat(), rows[k].xy, l.key);
    assert.equal(l.days, travelDays(laneLength(l.points)), l.key);
  }
});

// --- the lanes against the coasts --------------------------------------------------

const W = 2528, H = 1696;
const px = ([x, y]) => [x * W / 100, y * H / 100];
const coast = readJson("assets/world/coastline.json");
const rings = [...coast.lands, ...coast.shoals].map((l) => l.outline.map(px));

// Edges bucketed on a grid so that the distance to the nearest coast is cheap.
const CELL = 64;
const grid = new Map();
for (const ring of rings) {
  for (let i = 0; i < ring.length; i++) {
    const p = ring[i], q = ring[(i + 1) % ring.length];
    for (let cx = Math.floor(Math.min(p[0], q[0]) / CELL); cx <= Math.floor(Math.max(p[0], q[0]) / CELL); cx++)
      for (let cy = Math.floor(Math.min(p[1], q[1]) / CELL); cy <= Math.floor(Math.max(p[1], q[1]) / CELL); cy++) {
        const k = `${cx},${cy}`;
        if (!grid.has(k)) grid.set(k, []);
        grid.get(k).push([p, q]);
      }
  }
}

function inside(pt, ring) {
  let hit = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i], [xj, yj] = ring[j];
    if ((yi > pt[1]) !== (yj > pt[1]) && pt[0] < ((xj - xi) * (pt[1] - yi)) / (yj - yi) + xi) hit = !hit;
  }
  return hit;
}

const onLand = (pt) => rings.some((ring) => inside(pt, ring));

// The same answer as onLand, from each ring's crossings on scanlines 2 pixels
// apart, for the many points sampled along the lanes.
const STEP = 2;
const crossings = rings.map((ring) => {
  const rowsOfRing = [];
  for (let y = STEP / 2; y < H; y += STEP) {
    const xs = [];
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      const [xi, yi] = ring[i], [xj, yj] = ring[j];
      if ((yi > y) !== (yj > y)) xs.push(((xj - xi) * (y - yi)) / (yj - yi) + xi);
    }
    rowsOfRing.push(xs);
  }
  return rowsOfRing;
});
function onLandFast(pt) {
  const row = Math.min(H / STEP - 1, Math.max(0, Math.floor(pt[1] / STEP)));
  return crossings.some((rowsOfRing) => rowsOfRing[row].filter((x) => x < pt[0]).length % 2 === 1);
}

// Distance in pixels to the nearest coast, looked for within one grid cell.
function coastDistance(pt) {
  let best = CELL;
  const cx = Math.floor(pt[0] / CELL), cy = Math.floor(pt[1] / CELL);
  for (let dx = -1; dx <= 1; dx++) for (let dy = -1; dy <= 1; dy++) {
    for (const [p, q] of grid.get(`${cx + dx},${cy + dy}`) ?? []) {
      const vx = q[0] - p[0], vy = q[1] - p[1];
      const t = Math.max(0, Math.min(1, ((pt[0] - p[0]) * vx + (pt[1] - p[1]) * vy) / (vx * vx + vy * vy || 1)));
      best = Math.min(best, Math.hypot(pt[0] - p[0] - t * vx, pt[1] - p[1] - t * vy));
    }
  }
  return best;
}

// Water along every leg between the harbour points, sampled every few pixels:
// [lane key, leg, point in map percent, distance to the nearest harbour point in pixels]
function waterSamples() {
  const out = [];
  for (const r of rows) {
    const pts = points(r.xy);
    for (let k = 1; k < pts.length - 2; k++) {
      const A = px(pts[k]), B = px(pts[k + 1]);
      const L = Math.hypot(B[0] - A[0], B[1] - A[1]);
      const n = Math.max(2, Math.ceil(L / 3));
      for (let s = 0; s <= n; s++) {
        const t = s / n;
        const near = Math.min(k === 1 ? t * L : Infinity, k === pts.length - 3 ? (1 - t) * L : Infinity);
        out.push([r.key, k, [A[0] + (B[0] - A[0]) * t, A[1] + (B[1] - A[1]) * t], near]);
      }
    }
  }
  return out;
}

test("towns stand on land, harbour points and sea marks lie on open water", () => {
  for (const p of model.ports) {
    assert.ok(onLand(px([p.x, p.y])), `${p.id} stands on land`);
    assert.ok(!onLand(px(p.harbour)) && coastDistance(px(p.harbour)) >= 4, `${p.id}'s harbour point is on the water`);
  }
  for (const [name, pt] of Object.entries(model.waypoints))
    assert.ok(!onLand(px(pt)) && coastDistance(px(pt)) >= 10, `sea mark ${name} is on open water`);
});

test("between the harbour points every lane keeps to open water", () => {
  const bad = [];
  for (const [key, leg, pt, near] of waterSamples()) {
    const need = near < 45 ? 3 : 10;
    if (coastDistance(pt) < need || onLandFast(pt)) bad.push(`${key} leg ${leg} at ${pt.map(Math.round)}`);
  }
  assert.deepEqual(bad.slice(0, 10), []);
});

test("the western ocean reaches the inner sea only through the strait by Cape Ember", () => {
  assert.deepEqual(coast.size, [W, H]);
  // Flood the water on a 4-pixel grid from the middle of the inner sea.
  const G = 4, gw = Math.ceil(W / G), gh = Math.ceil(H / G);
  const flood = (blocked) => {
    const seen = new Uint8Array(gw * gh);
    const start = px([60, 60]).map((v) => Math.floor(v / G));
    const queue = [start[1] * gw + start[0]];
    seen[queue[0]] = 1;
    while (queue.length) {
      const cell = queue.pop();
      const cx = cell % gw, cy = (cell - cx) / gw;
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const nx = cx + dx, ny = cy + dy, k = ny * gw + nx;
        if (nx < 0 || ny < 0 || nx >= gw || ny >= gh || seen[k]) continue;
        const pt = [(nx + 0.5) * G, (ny + 0.5) * G];
        if (onLandFast(pt) || blocked(pt)) continue;
        seen[k] = 1;
        queue.push(k);
      }
    }
    return (p) => seen[Math.floor(px(p)[1] / G) * gw + Math.floor(px(p)[0] / G)] === 1;
  };
  const open = flood(() => false);
  for (const p of [[5.5, 49.5], [16.2, 16.2], [25.8, 18.7]]) assert.ok(open(p), `${p} is reached by sea`);
  const strait = px([23.5, 77.9]);
  const closed = flood((pt) => Math.hypot(pt[0] - strait[0], pt[1] - strait[1]) < 150);
  for (const p of [[5.5, 49.5], [16.2, 16.2], [25.8, 18.7]]) assert.ok(!closed(p), `${p} is cut off with the strait closed`);
  assert.ok(closed([42.8, 53.5]) && closed([73.2, 68.4]), "the inner sea itself stays whole");
});

// --- the lanes against the painted picture --------------------------------------

function jpegSize(buf) {
  assert.equal(buf.readUInt16BE(0), 0xffd8, "JPEG signature");
  for (let at = 2; at < buf.length; ) {
    const marker = buf.readUInt16BE(at);
    const len = buf.readUInt16BE(at + 2);
    if (marker >= 0xffc0 && marker <= 0xffc2) return { height: buf.readUInt16BE(at + 5), width: buf.readUInt16BE(at + 7) };
    at += 2 + len;
  }
  throw new Error("no frame header");
}

// Decodes the 8-bit grey water mask (white = the picture shows water).
function greyPng(buf) {
  let width = 0, height = 0;
  const idat = [];
  for (let at = 8; at < buf.length; ) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString("latin1", at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.deepEqual([data[8], data[9], data[12]], [8, 0, 0], "8-bit grey, not interlaced");
    }
    if (type === "IDAT") idat.push(data);
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const px = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    for (let x = 0; x < width; x++) {
      const v = raw[y * (width + 1) + 1 + x];
      const a = x > 0 ? px[y * width + x - 1] : 0;
      const b = y > 0 ? px[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? px[(y - 1) * width + x - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      px[y * width + x] = (v + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
  }
  return { width, height, px };
}

test("the map pictures have the sizes the screens lay out", () => {
  assert.deepEqual(jpegSize(read("assets/public/assets/world.jpg")), { width: 2528, height: 1696 });
  assert.deepEqual(jpegSize(read("assets/public/assets/worldmap.jpg")), { width: 1920, height: 1072 });
});

test("on the painted chart the lanes cross water and the towns stand on land", () => {
  const mask = greyPng(read("assets/world/watermask.png"));
  assert.deepEqual([mask.width * 2, mask.height * 2], [W, H], "the mask is the chart at half size");
  const water = ([x, y]) => mask.px[Math.min(mask.height - 1, Math.floor(y / 2)) * mask.width + Math.min(mask.width - 1, Math.floor(x / 2))] > 127;
  for (const p of model.ports) {
    assert.ok(!water(px([p.x, p.y])), `${p.id} stands on painted land`);
    assert.ok(water(px(p.harbour)), `${p.id}'s harbour point is on painted water`);
  }
  const bad = waterSamples().filter(([, , pt]) => !water(pt)).map(([key, leg, pt]) => `${key} leg ${leg} at ${pt.map(Math.round)}`);
  assert.deepEqual(bad.slice(0, 10), []);
  // The mask really tells land from sea: the heart of the inner sea is water, the far east land.
  assert.ok(water(px([60, 62])) && !water(px([92, 30])));
});
