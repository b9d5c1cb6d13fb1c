// The pages' import graph runs one way: the route table in app/ names every
// screen, so nothing below it may import app/ back.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const src = fileURLToPath(new URL('../../web/src', import.meta.url));
const top = new Set(['app', 'main.tsx']);

function* sources(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.tsx?$/.test(entry.name)) yield path;
  }
}

test('no module below app/ imports app/', () => {
  const upward = [];
  for (const file of sources(src)) {
    const from = relative(src, file).split('/')[0];
    if (top.has(from)) continue;
    for (const [, spec] of readFileSync(file, 'utf8').matchAll(/(?:from|import)\s+['"](\.[^'"]+)['"]/g)) {
      const to = relative(src, resolve(dirname(file), spec)).split('/')[0];
      if (top.has(to)) upward.push(`${relative(src, file)} -> ${spec}`);
    }
  }
  assert.deepEqual(upward, []);
});
