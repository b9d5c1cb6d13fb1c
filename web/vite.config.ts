import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const root = fileURLToPath(new URL('..', import.meta.url));

// The engine module comes from the WebAssembly build; pictures, sounds and the
// favicon are served as they are from assets/public.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  publicDir: `${root}assets/public`,
  resolve: {
    alias: { '@wasm': process.env.QM_WASM_DIR ?? `${root}build-wasm/api` },
  },
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: `${root}dist/web`,
    emptyOutDir: true,
    target: 'es2022',
    assetsDir: 'app',
    assetsInlineLimit: 0,
  },
  server: { host: '127.0.0.1', fs: { allow: [root] } },
});
