// The stand-in Tidelink service for browser tests: started on a free loopback
// port with its own data folder, and reached by the page through the address
// the game was built with (requests to it are carried to the test's service).
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));

/** Starts the service; `data` reuses a folder (to bring a stopped service back). */
export function startTidelink({ data = mkdtempSync(join(tmpdir(), 'tidelink-test-')), args = [] } = {}) {
  const child = spawn('python3', [`${root}tidelink/serve.py`, '--port', '0', '--data', data, '--test-control', '--password-cost', '10', ...args], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      const match = line.match(/listening on (http:\/\/\S+) \(project (\w+)/);
      if (!match) return;
      const [, url, project] = match;
      const exited = new Promise((done) => child.once('exit', done));
      resolve({
        url,
        project,
        data,
        api: `${url}/v1/${project}`,
        /** Stops the service; resolves once it has gone. */
        stop: async () => {
          if (child.exitCode === null) child.kill();
          await exited;
        },
        removeData: () => rmSync(data, { recursive: true, force: true }),
      });
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`tidelink exited with ${code}`)));
  });
}

/** The one-time code of the newest mail to `email` in the service's outbox. */
export function mailCode(service, email) {
  const folder = join(service.data, 'outbox');
  const names = readdirSync(folder).filter((name) => name.endsWith('.txt')).sort().reverse();
  for (const name of names) {
    const text = readFileSync(join(folder, name), 'utf8');
    if (text.startsWith(`To: ${email}\n`)) return text.match(/^X-Tidelink-Code: (\S+)$/m)[1];
  }
  throw new Error(`no mail to ${email}`);
}

/** A JSON request straight to the service (not through a page). */
export async function serviceCall(service, method, path, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const response = await fetch(`${service.api}${path}`, { method, headers, body: body && JSON.stringify(body) });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

/** Ages every access token the service handed out. */
export async function expireAccessTokens(service) {
  await fetch(`${service.url}/_control/expire-access-tokens`, { method: 'POST' });
}

/** A confirmed account made through the service itself; resolves to its tokens. */
export async function makeAccount(service, email, password, displayName) {
  await serviceCall(service, 'POST', '/actions/register', { email, password, displayName });
  await serviceCall(service, 'POST', '/actions/verifyEmail', { token: mailCode(service, email) });
  return (await serviceCall(service, 'POST', '/auth/login', { email, password })).body;
}

/**
 * Carries the page's requests for the built-in service address to `target()`
 * (the test's current service; it may be stopped and replaced). A stopped
 * service is unreachable, as a real one would be.
 */
export async function routeToTidelink(context, builtInApiBase, target) {
  await context.route(`${builtInApiBase}/**`, async (route) => {
    const request = route.request();
    const service = target();
    const url = request.url().replace(builtInApiBase, service.url);
    try {
      const response = await route.fetch({ url });
      await route.fulfill({ response });
    } catch {
      await route.abort('connectionrefused');
    }
  });
}
