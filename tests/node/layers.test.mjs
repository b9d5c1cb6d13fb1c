// The pages' import graph runs one way: the route table in app/ names every
// screen, so nothing below it may import app/ back, and no two folders
// import each other.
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

/** Every relative import between two top-level folders: [from, to, file, specifier]. */
function crossings() {
  const found = [];
  for (const file of sources(src)) {
    const from = relative(src, file).split('/')[0];
    for (const [, specifier] of readFileSync(file, 'utf8').matchAll(/(?:from|import)\s+['"](\.[^'"]+)['"]/g)) {
      const to = relative(src, resolve(dirname(file), specifier)).split('/')[0];
      if (to !== from) found.push([from, to, relative(src, file), specifier]);
    }
  }
  return found;
}

test('no module below app/ imports app/', () => {
  const upward = crossings().filter(([from, to]) => !top.has(from) && top.has(to));
  assert.deepEqual(upward.map(([, , file, specifier]) => `${file} -> ${specifier}`), []);
});

test('no two folders of web/src import each other', () => {
  const all = crossings();
  const pairs = new Set(all.map(([from, to]) => `${from} -> ${to}`));
  const both = all.filter(([from, to]) => pairs.has(`${to} -> ${from}`));
  assert.deepEqual(both.map(([, , file, specifier]) => `${file} -> ${specifier}`), []);
});
