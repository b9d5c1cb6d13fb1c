// Checks the committed pictures and icons: every path exists, is the format its
// name says (by signature), has the exact pixel size the screens lay out for, and
// pictures meant to float over the scene really have a transparent ground.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import path from "node:path";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const served = (p) => path.join(root, "assets/public", p);
const shell = (p) => path.join(root, "shell/icons", p);

const GOODS = ["bricks", "dyes", "glass", "grain", "iron", "porcelain", "salt", "silk", "spice", "stone", "timber", "wine"];
const BUILDINGS = ["cathedral", "chapel", "crane", "house", "kontor", "market", "shop", "windmill"];

// [file, format, width, height, transparent ground]
const PICTURES = [
  [served("/assets/town.jpg"), "jpeg", 1920, 1071, false],
  [served("/assets/market.jpg"), "jpeg", 1920, 1072, false],
  [served("/assets/harbour.jpg"), "jpeg", 2632, 1430, false],
  [served("/assets/ship.png"), "png", 152, 164, true],
  [served("/assets/ships/cog.png"), "png", 420, 525, true],
  [served("/assets/ships/hulk.png"), "png", 420, 463, true],
  [served("/assets/ships/caravel.png"), "png", 420, 488, true],
  [served("/assets/ships/carrack.png"), "png", 420, 423, true],
  ...GOODS.map((id) => [served(`/assets/goods/${id}.png`), "png", 160, 160, true]),
  ...BUILDINGS.map((id) => [served(`/assets/buildings/${id}.jpg`), "jpeg", 240, 240, false]),
  // The icons are square tiles: RGBA, but painted to the edge.
  [shell("32x32.png"), "png", 32, 32, false],
  [shell("128x128.png"), "png", 128, 128, false],
  [shell("128x128@2x.png"), "png", 256, 256, false],
  [shell("window.png"), "png", 32, 32, false],
];

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function pngChunks(buf) {
  assert.ok(buf.subarray(0, 8).equals(PNG_SIGNATURE), "PNG signature");
  const chunks = [];
  for (let at = 8; at < buf.length; ) {
    const len = buf.readUInt32BE(at);
    chunks.push({ type: buf.toString("latin1", at + 4, at + 8), data: buf.subarray(at + 8, at + 8 + len) });
    at += 12 + len;
  }
  return chunks;
}

function pngInfo(buf) {
  const ihdr = pngChunks(buf)[0];
  assert.equal(ihdr.type, "IHDR");
  return {
    width: ihdr.data.readUInt32BE(0),
    height: ihdr.data.readUInt32BE(4),
    depth: ihdr.data[8],
    colourType: ihdr.data[9],
    interlace: ihdr.data[12],
  };
}

// Decodes an 8-bit, non-interlaced RGBA PNG into its raw pixel bytes.
function pngRgba(buf) {
  const info = pngInfo(buf);
  assert.equal(info.colourType, 6, "RGBA colour type");
  assert.equal(info.depth, 8);
  assert.equal(info.interlace, 0);
  const idat = Buffer.concat(pngChunks(buf).filter((c) => c.type === "IDAT").map((c) => c.data));
  const raw = inflateSync(idat);
  const stride = info.width * 4;
  const out = Buffer.alloc(stride * info.height);
  for (let y = 0; y < info.height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? out[y * stride + x - 4] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? out[(y - 1) * stride + x - 4] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 0xff;
    }
  }
  return { ...info, pixels: out };
}

function jpegSize(buf) {
  assert.ok(buf[0] === 0xff && buf[1] === 0xd8, "JPEG start-of-image marker");
  for (let at = 2; at < buf.length; ) {
    assert.equal(buf[at], 0xff, "JPEG marker");
    const marker = buf[at + 1];
    const len = buf.readUInt16BE(at + 2);
    if (marker >= 0xc0 && marker <= 0xc3) {
      return { height: buf.readUInt16BE(at + 5), width: buf.readUInt16BE(at + 7) };
    }
    at += 2 + len;
  }
  throw new Error("no JPEG frame header");
}

function icoSizes(buf) {
  assert.equal(buf.readUInt16LE(0), 0, "ICO reserved word");
  assert.equal(buf.readUInt16LE(2), 1, "ICO type is icon");
  const sizes = [];
  for (let i = 0; i < buf.readUInt16LE(4); i++) {
    const e = 6 + i * 16;
    const w = buf[e] || 256;
    const h = buf[e + 1] || 256;
    const size = buf.readUInt32LE(e + 8);
    const offset = buf.readUInt32LE(e + 12);
    assert.ok(offset + size <= buf.length, "ICO image lies inside the file");
    sizes.push(`${w}x${h}`);
  }
  return sizes.sort();
}

test("every picture has its format and exact pixel size", () => {
  for (const [file, format, width, height] of PICTURES) {
    const buf = readFileSync(file);
    const got = format === "png" ? pngInfo(buf) : jpegSize(buf);
    assert.deepEqual([got.width, got.height], [width, height], file);
    if (format === "png") assert.equal(got.colourType, 6, `${file}: PNG with an alpha channel`);
  }
});

test("floating pictures have a transparent ground and an opaque subject", () => {
  for (const [file, format, , , transparent] of PICTURES) {
    if (format !== "png" || !transparent) continue;
    const { width, height, pixels } = pngRgba(readFileSync(file));
    const alpha = (x, y) => pixels[(y * width + x) * 4 + 3];
    assert.equal(alpha(0, 0), 0, `${file}: top-left corner is transparent`);
    assert.equal(alpha(width - 1, 0), 0, `${file}: top-right corner is transparent`);
    let opaque = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] >= 200) opaque++;
    assert.ok(opaque > (width * height) / 10, `${file}: something solid is drawn`);
  }
});

test("the window icon is 32 x 32 RGBA, also as 4,096 raw bytes", () => {
  const png = pngRgba(readFileSync(shell("window.png")));
  const raw = readFileSync(shell("window.rgba"));
  assert.equal(raw.length, 4096);
  assert.ok(raw.equals(png.pixels), "raw bytes match the PNG");
});

test("icon files carry the sizes the page and the bundle need", () => {
  assert.deepEqual(icoSizes(readFileSync(served("/favicon.ico"))), ["16x16", "32x32", "48x48"]);
  const appIco = icoSizes(readFileSync(shell("icon.ico")));
  for (const size of ["16x16", "32x32", "48x48", "256x256"]) assert.ok(appIco.includes(size), size);
  const icns = readFileSync(shell("icon.icns"));
  assert.equal(icns.toString("latin1", 0, 4), "icns");
  assert.equal(icns.readUInt32BE(4), icns.length, "ICNS length field");
});

test("the picture set stays small enough to embed", () => {
  const total = PICTURES.reduce((sum, [file]) => sum + statSync(file).size, 0);
  assert.ok(total < 6 * 1024 * 1024, `pictures take ${total} bytes`);
});
