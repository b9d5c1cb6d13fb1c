#!/usr/bin/env node
// Start-up to first paint and memory of the game's window against a bare
// WebKitGTK window on a blank page, in the same run on the same virtual display.
//
//   node tools/bench/shell-startup.mjs [rounds]     (after tools/build.sh shell)
//
// Each round starts both (alternating, one at a time) through
// build/shell/quaymark_shell_probe, times the first frame the page draws, then
// after the page has settled sums the memory of the whole process tree (the
// window's process and WebKit's web and network processes): proportional set
// size (shared pages split between the processes that map them) and resident size.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const probe = join(root, 'build/shell/quaymark_shell_probe');
const rounds = Number(process.argv[2] ?? 5);
const settleMs = 3000;

function startXvfb() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: `:${text.trim()}`, stop: () => child.kill() });
    });
    child.on('error', reject);
  });
}

function descendants(pid) {
  const parentOf = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) {
    for (const [child, parent] of parentOf) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

function memoryOf(pid) {
  let pss = 0;
  let rss = 0;
  const names = [];
  for (const process of descendants(pid)) {
    try {
      const rollup = readFileSync(`/proc/${process}/smaps_rollup`, 'utf8');
      pss += Number(rollup.match(/^Pss:\s+(\d+)/m)[1]);
      rss += Number(rollup.match(/^Rss:\s+(\d+)/m)[1]);
      names.push(readFileSync(`/proc/${process}/comm`, 'utf8').trim());
    } catch {
      // gone meanwhile
    }
  }
  return { pssMiB: pss / 1024, rssMiB: rss / 1024, processes: names };
}

function once(kind, display) {
  const home = mkdtempSync(join(tmpdir(), 'quaymark-bench-'));
  const args = kind === 'shell' ? ['shell', home] : ['bare'];
  const started = performance.now();
  const child = spawn(probe, args, {
    env: { ...process.env, DISPLAY: display, XDG_DATA_HOME: join(home, 'xdg-data'), XDG_CACHE_HOME: join(home, 'xdg-cache') },
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  return new Promise((resolve, reject) => {
    let paintMs;
    let readyMs;
    const finish = () => {
      setTimeout(() => {
        const memory = memoryOf(child.pid);
        child.kill('SIGTERM');
        child.once('exit', () => {
          rmSync(home, { recursive: true, force: true });
          resolve({ kind, paintMs, readyMs, ...memory });
        });
      }, settleMs);
    };
    createInterface({ input: child.stdout }).on('line', (line) => {
      if (line === 'painted' && paintMs === undefined) {
        paintMs = performance.now() - started;
        if (kind === 'bare') finish();
      }
      if (line === 'ready' && readyMs === undefined) {
        readyMs = performance.now() - started;
        finish();
      }
    });
    child.on('error', reject);
    setTimeout(() => reject(new Error(`${kind}: no paint within 30 s`)), 30000).unref();
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const xvfb = await startXvfb();
try {
  const results = { bare: [], shell: [] };
  await once('bare', xvfb.display); // warm the disk cache for both
  await once('shell', xvfb.display);
  for (let round = 0; round < rounds; round++) {
    for (const kind of round % 2 ? ['shell', 'bare'] : ['bare', 'shell']) {
      const result = await once(kind, xvfb.display);
      results[kind].push(result);
      console.log(
        `${kind.padEnd(5)} paint ${result.paintMs.toFixed(0)} ms` +
          (result.readyMs ? `, game ready ${result.readyMs.toFixed(0)} ms` : '') +
          `, PSS ${result.pssMiB.toFixed(1)} MiB, RSS ${result.rssMiB.toFixed(1)} MiB (${result.processes.join(', ')})`,
      );
    }
  }
  const summary = (kind, field) => median(results[kind].map((r) => r[field]));
  const [bare, shell] = ['bare', 'shell'];
  console.log(`\nmedians over ${rounds} rounds (WEBKIT_DISABLE_COMPOSITING_MODE=${process.env.WEBKIT_DISABLE_COMPOSITING_MODE ?? 'unset'})`);
  for (const [field, unit] of [['paintMs', 'ms'], ['pssMiB', 'MiB'], ['rssMiB', 'MiB']]) {
    const a = summary(bare, field);
    const b = summary(shell, field);
    console.log(`${field.padEnd(8)} bare ${a.toFixed(1)} ${unit}  shell ${b.toFixed(1)} ${unit}  ratio ${(b / a).toFixed(2)}`);
  }
  console.log(`game ready (shell only): ${summary(shell, 'readyMs').toFixed(0)} ms`);
} finally {
  xvfb.stop();
}
