// Serves the built game on loopback and opens it in Debian's Chromium.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('../..', import.meta.url));

/** Starts tools/serve.mjs on a free port; resolves to { url, stop }. */
export function startServer() {
  const child = spawn(process.execPath, [`${root}tools/serve.mjs`, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      const match = line.match(/https?:\/\/\S+/);
      if (match) resolve({ url: match[0], stop: () => child.kill() });
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

/** How the tests start Debian's Chromium. */
export function chromiumOptions() {
  return {
    executablePath: process.env.QM_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  };
}

/** The shared browser when tests/support/shared-browser.mjs offers one, else a browser of its own. */
export async function launchBrowser() {
  const shared = process.env.QM_BROWSER_WS;
  return shared ? chromium.connect(shared) : chromium.launch(chromiumOptions());
}
