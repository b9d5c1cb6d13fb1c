// `quaymark --serve`: the embedded game over HTTP on loopback, byte for byte,
// and nothing else.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { networkInterfaces } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { quaymark, root, run, shellBuilt, startServe } from './support.mjs';

const skip = shellBuilt ? false : `no desktop shell at ${quaymark} (tools/build.sh shell)`;
let server;

before(async () => {
  if (!skip) server = await startServe('0');
});
after(() => server?.stop());

/** A raw request, for paths that fetch would tidy up first; resolves to the whole answer. */
function rawRequest(url, requestLine) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname, () => {
      socket.write(`${requestLine}\r\nHost: ${hostname}:${port}\r\nConnection: close\r\n\r\n`);
    });
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk.toString('latin1')));
    socket.on('end', () => resolve(answer));
    socket.on('error', reject);
    socket.setTimeout(5000, () => socket.destroy(new Error('no answer')));
  });
}

test('prints its loopback address and serves the game there', { skip }, async () => {
  assert.match(server.line, /^Quaymark: Tidewrit is served at http:\/\/127\.0\.0\.1:\d+\/$/);
  const page = await fetch(server.url);
  assert.equal(page.status, 200);
  assert.equal(page.headers.get('content-type'), 'text/html; charset=utf-8');
  assert.equal(await page.text(), readFileSync(join(root, 'dist/web/index.html'), 'utf8'));
});

test('screen routes, with and without a trailing slash, answer with the page', { skip }, async () => {
  const page = readFileSync(join(root, 'dist/web/index.html'), 'utf8');
  for (const route of ['game', 'game/', 'game/map', 'game/map/', 'game/fleet/shipyard/', 'game/account?x=1']) {
    const response = await fetch(server.url + route);
    assert.equal(response.status, 200, route);
    assert.equal(await response.text(), page, route);
  }
});

test('files come back byte for byte with their media types, whole, in ranges and as HEAD', { skip }, async () => {
  const files = [['favicon.ico', 'image/x-icon']];
  const assets = readFileSync(join(root, 'dist/web/index.html'), 'utf8').match(/\/app\/[^"]+\.(?:js|css)/g) ?? [];
  for (const path of assets) files.push([path.slice(1), path.endsWith('.js') ? 'text/javascript; charset=utf-8' : 'text/css; charset=utf-8']);
  for (const [path, type] of files) {
    const response = await fetch(server.url + path);
    assert.equal(response.status, 200, path);
    assert.equal(response.headers.get('content-type'), type, path);
    assert.deepEqual(Buffer.from(await response.arrayBuffer()), readFileSync(join(root, 'dist/web', path)), path);
  }
  const icon = readFileSync(join(root, 'dist/web/favicon.ico'));
  const part = await fetch(`${server.url}favicon.ico`, { headers: { range: 'bytes=10-19' } });
  assert.equal(part.status, 206);
  assert.deepEqual(Buffer.from(await part.arrayBuffer()), icon.subarray(10, 20));
  const head = await fetch(`${server.url}favicon.ico`, { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(head.headers.get('content-length'), String(icon.length));
  assert.equal((await head.arrayBuffer()).byteLength, 0);
});

test('odd and hostile paths are not found, other methods not allowed, and the server lives on', { skip }, async () => {
  for (const path of ['nowhere.png', 'assets/goods/gold.png', 'game/map.js', 'x'.repeat(10000)]) {
    assert.equal((await fetch(server.url + path)).status, 404, path.slice(0, 40));
  }
  // The HTTP library refuses malformed escapes itself.
  for (const path of ['%00', 'a%zz.png', 'game%']) {
    assert.ok([400, 404].includes((await fetch(server.url + path)).status), path);
  }
  const refused = [
    'GET /../../etc/passwd HTTP/1.1',
    'GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1',
    'GET /assets/..%2f..%2fetc%2fpasswd HTTP/1.1',
    'GET /assets/%2e%2e%5c%2e%2e%5cetc%5cpasswd HTTP/1.1',
    'GET //etc/passwd HTTP/1.1',
    'GET /index.html%00.png HTTP/1.1',
    'GET /assets/..%252f..%252fetc/passwd.png HTTP/1.1',
  ];
  // Each is refused, or tidied by the HTTP library into a screen route and
  // answered with the game's page: never a file from outside the game.
  const page = readFileSync(join(root, 'dist/web/index.html'), 'latin1');
  for (const line of refused) {
    const answer = await rawRequest(server.url, line);
    const [head, body] = answer.split('\r\n\r\n');
    assert.match(head, /^HTTP\/1\.1 (200|400|404) /, line);
    if (head.includes(' 200 ')) assert.equal(body, page, line);
    assert.doesNotMatch(answer, /root:/, line);
  }
  // A climb, written out or with encoded dots, is a bad request, never the page.
  for (const target of ['/../../etc/passwd', '/game/../map', '/game/./map', '/%2e%2e/%2e%2e/etc/passwd', '/assets/%2E%2e/x.png',
    '/game/%2e%2e']) {
    assert.match(await rawRequest(server.url, `GET ${target} HTTP/1.1`), /^HTTP\/1\.1 400 /, target);
  }
  for (const line of ['GARBAGE', 'GET', 'GET * HTTP/1.1', 'GET http://evil.example/ HTTP/1.1', 'GET / HTTP/9.9']) {
    await rawRequest(server.url, line).catch(() => 'closed');
  }
  const post = await fetch(server.url, { method: 'POST', body: 'x' });
  assert.equal(post.status, 405);
  assert.equal((await fetch(server.url)).status, 200, 'still serving');
});

test('listens on loopback only', { skip }, async () => {
  const { port } = new URL(server.url);
  const outside = Object.values(networkInterfaces()).flat().find((address) => address.family === 'IPv4' && !address.internal);
  if (!outside) return;
  const reached = await new Promise((resolve) => {
    const socket = connect(Number(port), outside.address, () => (socket.destroy(), resolve(true)));
    socket.on('error', () => resolve(false));
  });
  assert.equal(reached, false, `reachable on ${outside.address}`);
});

test('a taken port is never swapped for another: another program’s is named, the game’s own is reused', { skip }, async () => {
  const blocker = createServer();
  await new Promise((resolve) => blocker.listen(0, '127.0.0.1', resolve));
  const taken = blocker.address().port;
  try {
    const refused = await run(quaymark, ['--serve', '--port', String(taken)]);
    assert.notEqual(refused.status, 0);
    assert.equal(refused.stdout, '');
    assert.equal(refused.stderr, `quaymark: port ${taken} is taken by another program; choose another with --port N\n`);
  } finally {
    blocker.close();
  }
  const { port } = new URL(server.url);
  const again = await run(quaymark, ['--serve', '--port', port]);
  assert.deepEqual(again, { status: 0, stdout: `Quaymark: Tidewrit is served at http://127.0.0.1:${port}/\n`, stderr: '' });
  assert.equal((await fetch(server.url)).status, 200, 'the first one serves on');
  for (const args of [['--serve', 'eighty'], ['--serve', '--port'], ['--serve', '--port', '70000'], ['--serve', '80', '81']]) {
    const bad = await run(quaymark, args);
    assert.equal(bad.status, 2, args.join(' '));
    assert.match(bad.stderr, /Usage: quaymark/);
  }
});
