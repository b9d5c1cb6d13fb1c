// The quaymark executable as a player starts it: its window on a virtual
// display as the window system sees it, and its answers without a display.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { quaymark, root, run, shellBuilt, startXvfb, tempHome } from './support.mjs';

const skip = shellBuilt ? false : `no desktop shell at ${quaymark} (tools/build.sh shell)`;
let xvfb;
before(async () => {
  if (!skip) xvfb = await startXvfb();
});
after(() => xvfb?.stop());

/** Ends a started game and waits until it has gone, window and all. */
async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  await gone;
}

const x11 = (program, args) => run(program, args, { env: { ...process.env, DISPLAY: xvfb.display } });

test('opens its titled, centred window with its icon, class and smallest size', { skip, timeout: 60000 }, async () => {
  const home = tempHome();
  const env = { ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache') };
  const app = spawn(quaymark, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  try {
    const found = await x11('xdotool', ['search', '--sync', '--onlyvisible', '--name', '^Quaymark: Tidewrit$']);
    const id = found.stdout.trim().split('\n')[0];
    assert.ok(id, 'no window titled "Quaymark: Tidewrit"');
    const info = (await x11('xwininfo', ['-id', id])).stdout;
    const number = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
    const [width, height, left, top] = [number('Width'), number('Height'), number('Absolute upper-left X'), number('Absolute upper-left Y')];
    // The page is 1440 × 900; the frame adds the title bar and a thin border.
    assert.ok(width >= 1440 && width <= 1460, `width ${width}`);
    assert.ok(height >= 900 + 30 && height <= 900 + 80, `height ${height}`);
    assert.equal(left, (1920 - width) / 2);
    assert.equal(top, (1080 - height) / 2);

    const props = (await x11('xprop', ['-id', id, 'WM_CLASS', 'WM_NORMAL_HINTS', '_NET_WM_ICON', 'WM_WINDOW_ROLE'])).stdout;
    assert.match(props, /WM_CLASS\(STRING\) = "com\.fernhollow\.quaymark", "Quaymark"/);
    assert.match(props, /WM_WINDOW_ROLE\(STRING\) = "main"/);
    assert.match(props, /_NET_WM_ICON\(CARDINAL\) = \s*Icon \(32 x 32\):/);
    const [, minWidth, minHeight] = props.match(/minimum size: (\d+) by (\d+)/);
    assert.ok(Number(minWidth) >= 1024 && Number(minWidth) < 1024 + 20, `minimum width ${minWidth}`);
    assert.ok(Number(minHeight) >= 680 && Number(minHeight) < 680 + 80, `minimum height ${minHeight}`);
    assert.ok(existsSync(join(home, 'data', 'com.fernhollow.quaymark')), 'storage under the user data folder');
    assert.equal(app.exitCode, null, 'still running');
  } finally {
    await stop(app);
  }
});

test('a second start brings the open window forward and leaves; another player’s storage has its own game', { skip, timeout: 90000 }, async () => {
  const homeEnv = (home) => ({ ...process.env, DISPLAY: xvfb.display, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache') });
  const env = homeEnv(tempHome());
  const first = spawn(quaymark, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let firstSaid = '';
  first.stderr.on('data', (chunk) => (firstSaid += chunk));
  const others = [];
  try {
    const windows = async () => {
      const found = await x11('xdotool', ['search', '--onlyvisible', '--name', '^Quaymark: Tidewrit$']);
      return found.stdout.trim().split('\n').filter(Boolean);
    };
    // This start's own window (not one a test before left closing).
    await x11('xdotool', ['search', '--sync', '--onlyvisible', '--pid', String(first.pid), '--name', '^Quaymark: Tidewrit$']);
    const second = await run(quaymark, [], { env, timeout: 30000 });
    assert.equal(second.status, 0, second.stderr);
    assert.match(second.stdout, /already open/);
    for (let i = 0; i < 100 && !firstSaid.includes('bringing the window forward'); i++) await new Promise((r) => setTimeout(r, 100));
    assert.match(firstSaid, /started again; bringing the window forward/);
    assert.equal((await windows()).length, 1, 'one window');
    assert.equal(first.exitCode, null, 'the first plays on');

    const other = spawn(quaymark, [], { env: homeEnv(tempHome()), stdio: 'ignore' });
    others.push(other);
    for (let i = 0; i < 300 && (await windows()).length < 2; i++) await new Promise((r) => setTimeout(r, 100));
    assert.equal((await windows()).length, 2, 'a second storage folder opens its own window');
  } finally {
    await stop(first);
    for (const other of others) await stop(other);
  }
});

test('without a display it stops with status 101 and says how to play in a browser', { skip }, async () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = await run(quaymark, [], { env });
  assert.equal(result.status, 101);
  assert.match(result.stderr, /an error occurred while building the application: cannot open a display/);
  assert.match(result.stderr, /quaymark --serve/);
});

test('names its version and refuses unknown options', { skip }, async () => {
  assert.deepEqual(await run(quaymark, ['--version']), { status: 0, stdout: 'quaymark 0.1.0\n', stderr: '' });
  const unknown = await run(quaymark, ['--fullscreen']);
  assert.equal(unknown.status, 2);
  assert.match(unknown.stderr, /Usage: quaymark/);
});

test('cmake --install puts the program, its menu entry and its icon sizes in place', { skip }, async () => {
  const prefix = tempHome();
  const result = await run('cmake', ['--install', join(root, 'build'), '--prefix', prefix]);
  assert.equal(result.status, 0, result.stderr);
  assert.ok(existsSync(join(prefix, 'bin/quaymark')));
  const entry = readFileSync(join(prefix, 'share/applications/com.fernhollow.quaymark.desktop'), 'utf8');
  assert.match(entry, /^Exec=quaymark$/m);
  assert.match(entry, /^Icon=com\.fernhollow\.quaymark$/m);
  for (const size of [16, 24, 32, 48, 64, 128, 256]) {
    const icon = readFileSync(join(prefix, `share/icons/hicolor/${size}x${size}/apps/com.fernhollow.quaymark.png`));
    assert.equal(icon.readUInt32BE(16), size, `${size} wide`);
    assert.equal(icon.readUInt32BE(20), size, `${size} high`);
  }
});
