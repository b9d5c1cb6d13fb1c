// The Debian package as a player's machine sees it: installed with its
// dependencies by apt, started from its menu entry on a virtual display,
// closed, and removed without a trace. Needs root (or sudo without a password)
// and the package built by tools/build.sh package.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, readlinkSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { root, run, startXvfb, tempHome } from '../shell/support.mjs';

const entryPath = '/usr/share/applications/com.fernhollow.quaymark.desktop';
const iconSizes = [16, 24, 32, 48, 64, 128, 256];
const asRoot = process.getuid() === 0 ? [] : ['sudo', '-n'];
const aptEnv = { ...process.env, DEBIAN_FRONTEND: 'noninteractive' };
// Another apt run on this machine holds the lock for a while; wait for it.
const aptOptions = ['-y', '-q', '-o', 'DPkg::Lock::Timeout=300'];

function newestPackage() {
  const dir = join(root, 'build');
  const debs = existsSync(dir) ? readdirSync(dir).filter((name) => /^quaymark_.+\.deb$/.test(name)) : [];
  debs.sort((a, b) => statSync(join(dir, b)).mtimeMs - statSync(join(dir, a)).mtimeMs);
  return process.env.QM_PACKAGE ?? (debs[0] && join(dir, debs[0]));
}

const sudo = (program, args, options) =>
  asRoot.length ? run(asRoot[0], [...asRoot.slice(1), program, ...args], options) : run(program, args, options);

async function installedStatus() {
  const query = await run('dpkg-query', ['-W', '-f=${db:Status-Status}', 'quaymark']);
  return query.status === 0 ? query.stdout : 'not-installed';
}

const deb = newestPackage();
const canAdmin = asRoot.length === 0 || (await run('sudo', ['-n', 'true']).catch(() => ({ status: 1 }))).status === 0;
const alreadyInstalled = deb && canAdmin && (await installedStatus()) !== 'not-installed';
const skip =
  (!deb && 'no package in build/ (tools/build.sh package)') ||
  (!canAdmin && 'installing a package needs root or sudo without a password') ||
  (alreadyInstalled && 'quaymark is already installed here; apt-get remove quaymark to test the package') ||
  false;

// The files the package puts in place, as dpkg-deb lists them (folders left out).
const packagedFiles = deb
  ? (await run('dpkg-deb', ['-c', deb])).stdout
      .split('\n')
      .filter((line) => line.startsWith('-'))
      .map((line) => line.slice(line.indexOf('./') + 1))
  : [];

let xvfb;
let app;
let home;
let installed = false;

before(async () => {
  if (skip) return;
  const result = await sudo('apt-get', ['install', ...aptOptions, deb], { env: aptEnv });
  assert.equal(result.status, 0, `apt-get install failed:\n${result.stdout}\n${result.stderr}`);
  installed = true;
  xvfb = await startXvfb();
  home = tempHome();
});

// Whatever failed above, the machine is left as it was found.
after(async () => {
  app?.kill('SIGKILL');
  xvfb?.stop();
  if (home) rmSync(home, { recursive: true, force: true });
  if (installed && (await installedStatus()) !== 'not-installed') {
    await sudo('apt-get', ['remove', ...aptOptions, 'quaymark'], { env: aptEnv });
  }
});

test('the package holds only the program, its menu entry and its icons', { skip: !deb }, () => {
  const icons = iconSizes.map((size) => `/usr/share/icons/hicolor/${size}x${size}/apps/com.fernhollow.quaymark.png`);
  assert.deepEqual([...packagedFiles].sort(), ['/usr/bin/quaymark', entryPath, ...icons].sort());
});

test('installs the program on the PATH, a valid menu entry and every icon size', { skip }, async () => {
  const found = await run('sh', ['-c', 'command -v quaymark']);
  assert.equal(found.stdout.trim(), '/usr/bin/quaymark');
  assert.deepEqual(await run('quaymark', ['--version']), { status: 0, stdout: 'quaymark 0.1.0\n', stderr: '' });

  const validator = await run('desktop-file-validate', [entryPath]).catch(() => null);
  if (validator) assert.equal(validator.status, 0, validator.stdout + validator.stderr);
  const entry = readFileSync(entryPath, 'utf8');
  assert.match(entry, /^Icon=com\.fernhollow\.quaymark$/m);
  for (const size of iconSizes) {
    const icon = readFileSync(`/usr/share/icons/hicolor/${size}x${size}/apps/com.fernhollow.quaymark.png`);
    assert.deepEqual([icon.readUInt32BE(16), icon.readUInt32BE(20)], [size, size], `${size}×${size} icon`);
  }
});

/** The command of a menu entry's Exec line, without its field codes (%f, %U, …). */
function execCommand(entry) {
  const line = entry.match(/^Exec=(.+)$/m)?.[1];
  assert.ok(line, 'the menu entry has an Exec line');
  return line.split(/\s+/).filter((word) => word && !/^%[a-zA-Z]$/.test(word));
}

/** Resolves with the id of the first visible window of that title, or rejects when the program ends first. */
function windowOf(program, title, x11) {
  const exited = new Promise((_, reject) =>
    program.once('exit', (code) => reject(new Error(`the game ended (status ${code}) before its window appeared`))),
  );
  const search = x11('timeout', ['40', 'xdotool', 'search', '--sync', '--onlyvisible', '--name', title]).then(
    ({ stdout }) => stdout.trim().split('\n')[0],
  );
  return Promise.race([search, exited]);
}

test('starts from its menu entry into the titled window, and closes from its close button', { skip, timeout: 90000 }, async () => {
  const [program, ...args] = execCommand(readFileSync(entryPath, 'utf8'));
  const env = {
    ...process.env,
    DISPLAY: xvfb.display,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
  };
  const x11 = (command, commandArgs) => run(command, commandArgs, { env });
  let stderr = '';
  app = spawn(program, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  app.stderr.on('data', (chunk) => (stderr += chunk));
  const ended = new Promise((resolve) => app.once('exit', (code, signal) => resolve({ code, signal })));

  const id = await windowOf(app, '^Quaymark: Tidewrit$', x11).catch((error) => assert.fail(`${error.message}\n${stderr}`));
  assert.ok(id, `no window titled "Quaymark: Tidewrit"\n${stderr}`);
  assert.equal(readlinkSync(`/proc/${app.pid}/exe`), '/usr/bin/quaymark', 'the installed program runs');
  assert.equal((await x11('xdotool', ['getwindowpid', id])).stdout.trim(), String(app.pid), 'the window is its own');

  // The close button sits at the right end of the window's own title bar.
  const width = Number((await x11('xwininfo', ['-id', id])).stdout.match(/Width:\s+(\d+)/)[1]);
  let end;
  for (let tries = 0; !end && tries < 10; tries++) {
    await x11('xdotool', ['mousemove', '--window', id, String(width - 28), '26', 'click', '1']);
    end = await Promise.race([ended, new Promise((resolve) => setTimeout(resolve, 1000))]);
  }
  assert.deepEqual(end, { code: 0, signal: null }, `the game did not end cleanly on its close button\n${stderr}`);
  app = undefined;
});

test('removes without a trace', { skip }, async () => {
  const result = await sudo('apt-get', ['remove', ...aptOptions, 'quaymark'], { env: aptEnv });
  assert.equal(result.status, 0, `apt-get remove failed:\n${result.stdout}\n${result.stderr}`);
  assert.equal(await installedStatus(), 'not-installed');
  assert.deepEqual(packagedFiles.filter((file) => existsSync(file)), [], 'files left behind');
  assert.deepEqual(readdirSync('/var/lib/dpkg/info').filter((name) => name.startsWith('quaymark.')), [], 'package records left behind');
  assert.equal((await run('sh', ['-c', 'command -v quaymark'])).stdout, '', 'still on the PATH');
});
