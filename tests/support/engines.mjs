// Drives the two builds of the engine with the same JSON lines: the native
// quaymark-engine program and the WebAssembly module the pages load.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
export const paths = {
  root,
  native: process.env.QM_NATIVE_ENGINE ?? `${root}build/api/quaymark-engine`,
  wasmDir: process.env.QM_WASM_DIR ?? `${root}build-wasm/api`,
};

/** Sends every line to a fresh native engine and collects its answers. */
export async function runNative(lines) {
  const child = spawn(paths.native, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const answers = [];
  const reader = createInterface({ input: child.stdout });
  reader.on('line', (line) => answers.push(line));
  const done = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', (code) => (code === 0 ? resolve() : reject(new Error(`engine exited with ${code}`))));
  });
  child.stdin.end(lines.map((l) => `${l}\n`).join(''));
  await done;
  return answers;
}

/** Loads the WebAssembly engine and returns its call function. */
export async function loadWasm() {
  const { default: create } = await import(`${paths.wasmDir}/quaymark-engine.mjs`);
  const module = await create({ wasmBinary: readFileSync(`${paths.wasmDir}/quaymark-engine.wasm`) });
  return module.cwrap('quaymark_call', 'string', ['string']);
}

/** Sends every line to a fresh WebAssembly engine and collects its answers. */
export async function runWasm(lines) {
  const call = await loadWasm();
  return lines.map((line) => call(line));
}
