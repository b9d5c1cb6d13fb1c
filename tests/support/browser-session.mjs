// The served game and a browser for one browser test file: importing this
// module starts both before the file's first test and stops them after its
// last. `server` and `browser` are live bindings, set once the tests begin.
import { after, before } from 'node:test';
import { launchBrowser, startServer } from './browser.mjs';

/** The game's pages on loopback: { url, stop }. */
export let server;
/** Chromium: the shared browser when one is offered, else this file's own. */
export let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});
