// The tarball as a user meets it: installed offline into an empty project, imported by name
// from an ES module under Node.js and from a page in headless Chromium, converting the golden
// inputs to the native library's bits.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { CHROMIUM_FLAGS } from '../../e2e/web/support/chromium_flags.mjs';
import { CHROMIUM, CONVERSIONS, GOLDEN_FOLDER, TARBALL_FOLDER, assertSameBits, golden } from './support.mjs';

// One conversion of each kind of colour: triples, to quads and from quads.
const TRIED = CONVERSIONS.filter(({ name }) => ['RGBToHSL', 'LabToRGB', 'RGBToCMYK', 'CMYKToRGB'].includes(name));
const CHROMIUM_SECONDS = 60;

const USER_SCRIPT = `import fs from 'node:fs';
import * as pigmora from 'pigmora';

const [camel, inputFile, outputFile] = process.argv.slice(2);
await pigmora.init();
const bytes = fs.readFileSync(inputFile);
const colors = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
fs.writeFileSync(outputFile, pigmora[camel](colors));
`;

const USER_PAGE = `<!doctype html>
<script type="importmap">{"imports": {"pigmora": "./node_modules/pigmora/pigmora.mjs"}}</script>
<script type="module">
  import * as pigmora from 'pigmora';
  const tried = ${JSON.stringify(TRIED.map(({ name, camel }) => ({ name, camel })))};
  try {
    await pigmora.init();
    for (const { name, camel } of tried) {
      const colors = new Float32Array(await (await fetch('golden/' + name + '.in.f32')).arrayBuffer());
      await fetch('result/' + name, { method: 'POST', body: pigmora[camel](colors) });
    }
    await fetch('done', { method: 'POST' });
  } catch (error) {
    await fetch('failed', { method: 'POST', body: String(error && error.stack || error) });
  }
</script>
`;

let project;

before(() => {
  const tarballs = fs.readdirSync(TARBALL_FOLDER).filter((file) => /^pigmora-.*\.tgz$/.test(file));
  assert.equal(tarballs.length, 1, `one tarball in ${TARBALL_FOLDER}: ${tarballs.join(' ')}`);
  project = fs.mkdtempSync(path.join(os.tmpdir(), 'pigmora-user-'));
  fs.writeFileSync(path.join(project, 'package.json'), '{"name": "trying-pigmora", "private": true, "type": "module"}\n');
  const install = spawnSync('npm', ['install', '--offline', '--no-audit', '--no-fund', path.join(TARBALL_FOLDER, tarballs[0])], {
    cwd: project,
    encoding: 'utf8',
  });
  assert.equal(install.status, 0, install.stdout + install.stderr);
});

after(() => fs.rmSync(project, { recursive: true, force: true }));

test('an ES module under Node.js imports the installed package by name and gets the native bits', () => {
  fs.writeFileSync(path.join(project, 'convert.mjs'), USER_SCRIPT);
  for (const { name, camel, inWidth, outWidth } of TRIED) {
    const outputFile = path.join(project, `${name}.out`);
    const run = spawnSync(process.execPath, ['convert.mjs', camel, path.join(GOLDEN_FOLDER, `${name}.in.f32`), outputFile], {
      cwd: project,
      encoding: 'utf8',
    });
    assert.equal(run.status, 0, run.stderr);
    const { input, expected } = golden(name);
    const bytes = fs.readFileSync(outputFile);
    assertSameBits(new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4), expected, input, inWidth, outWidth, camel);
  }
});

// Serves the project and the golden inputs on the loopback, and takes the page's results.
function serveProject(results) {
  const types = { '.html': 'text/html', '.mjs': 'text/javascript', '.wasm': 'application/wasm' };
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (request.method === 'POST') {
      const chunks = [];
      request.on('data', (chunk) => chunks.push(chunk));
      request.on('end', () => {
        results.post(url.pathname.slice(1), Buffer.concat(chunks));
        response.writeHead(204).end();
      });
      return;
    }
    const file = url.pathname.startsWith('/golden/')
      ? path.join(GOLDEN_FOLDER, path.basename(url.pathname))
      : path.join(project, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(project) && !file.startsWith(GOLDEN_FOLDER)) return response.writeHead(403).end();
    if (!fs.existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
}

test('a page in headless Chromium imports the installed package and gets the native bits', async () => {
  fs.writeFileSync(path.join(project, 'index.html'), USER_PAGE);
  const posted = new Map();
  let finish;
  const finished = new Promise((resolve) => (finish = resolve));
  const server = serveProject({
    post: (what, body) => {
      posted.set(what, body);
      if (what === 'done' || what === 'failed') finish(what);
    },
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pigmora-chromium-'));
  const browser = spawn(
    CHROMIUM,
    [
      '--headless',
      ...CHROMIUM_FLAGS,
      `--user-data-dir=${profile}`,
      `http://127.0.0.1:${server.address().port}/`,
    ],
    // Its own process group, so that its helper processes end with it.
    { stdio: 'ignore', detached: true },
  );
  let timer;
  try {
    const outcome = await Promise.race([
      finished,
      new Promise((resolve) => (timer = setTimeout(() => resolve('timed out'), CHROMIUM_SECONDS * 1000))),
    ]);
    assert.equal(outcome, 'done', posted.get('failed')?.toString() ?? outcome);
    for (const { name, camel, inWidth, outWidth } of TRIED) {
      const { input, expected } = golden(name);
      const bytes = posted.get(`result/${name}`);
      assertSameBits(new Float32Array(new Uint8Array(bytes).buffer), expected, input, inWidth, outWidth, `${camel} in Chromium`);
    }
  } finally {
    clearTimeout(timer);
    const exited = browser.exitCode !== null ? null : new Promise((resolve) => browser.once('exit', resolve));
    if (exited) process.kill(-browser.pid);
    await exited;
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
});
