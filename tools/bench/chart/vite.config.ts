import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const root = fileURLToPath(new URL('../../..', import.meta.url));

// The benchmark page: the fortunes chart on the real engine's texts,
// built like the game's pages into dist/bench-chart.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  publicDir: `${root}assets/public`,
  resolve: {
    alias: { '@wasm': process.env.QM_WASM_DIR ?? `${root}build-wasm/api` },
  },
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: `${root}dist/bench-chart`,
    emptyOutDir: true,
    target: 'es2022',
    assetsDir: 'app',
    assetsInlineLimit: 0,
  },
  logLevel: 'warn',
});
