// A page of the game opened on a saved voyage, with the errors it throws.
import { browser, server } from './browser-session.mjs';
import { openWithSave } from './game.mjs';

export async function openPage(path, state, viewport = { width: 1440, height: 900 }, stored = {}) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state, undefined, stored);
  return { page, errors };
}
