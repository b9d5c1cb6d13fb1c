// Loads a self-contained TypeScript module of the pages in Node (types
// stripped by the bundler's own transform), for testing its logic directly.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { transformWithOxc } from 'vite';

const root = fileURLToPath(new URL('../..', import.meta.url));

/** Imports web/src/<path>; the module may import types only. */
export async function importPageModule(path) {
  const file = `${root}web/src/${path}`;
  const { code } = await transformWithOxc(readFileSync(file, 'utf8'), file);
  return import(`data:text/javascript,${encodeURIComponent(code)}`);
}
