#!/usr/bin/env node
// Runs a command with one Chromium shared by every browser test it starts:
//   node tests/support/shared-browser.mjs node --test tests/e2e/
// The browser is started once and offered on a local WebSocket named in
// QM_BROWSER_WS; launchBrowser() connects to it instead of starting its own,
// and closing a connected browser only drops that test's pages.
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';
import { chromiumOptions } from './browser.mjs';

const [command, ...args] = process.argv.slice(2);
if (!command) {
  console.error('usage: shared-browser.mjs COMMAND [ARG...]');
  process.exit(2);
}
const server = await chromium.launchServer({ ...chromiumOptions(), host: '127.0.0.1' });
const child = spawn(command, args, { stdio: 'inherit', env: { ...process.env, QM_BROWSER_WS: server.wsEndpoint() } });
const forward = (signal) => child.kill(signal);
process.on('SIGINT', forward);
process.on('SIGTERM', forward);
const code = await new Promise((resolve) => child.on('exit', (status, signal) => resolve(status ?? (signal ? 1 : 0))));
await server.close();
process.exit(code);
