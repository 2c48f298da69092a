// What the browser tests share: the page's server, the tally of checks, and waiting for a page
// to stop changing.
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { blockDifference, decodePng, distinctColours } from './image.mjs';

export function delay(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// The first of a page's console lines (`page.console`, filled as they come) that matches,
// waiting at most `ms`; `said()` adds what the browser itself printed to the error.
export async function waitForConsole(page, pattern, ms, said = () => '') {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const line = page.console.find((entry) => pattern.test(entry.text));
    if (line) return line;
    await delay(100);
  }
  throw new Error(`no console line matching ${pattern} within ${ms} ms; seen:\n${page.console.map((c) => c.text).join('\n')}${said()}`);
}

export const tally = { passed: 0, failed: 0 };
export function check(name, ok, detail = '') {
  if (ok) ++tally.passed; else ++tally.failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `  (${detail})` : ''}`);
}

// The site folder on 127.0.0.1 only, like a static server configured as web/server/ shows: the
// gzip copy beside a file goes to a browser that takes gzip. Counts the bytes it sends and the
// requests it cannot answer; while `offline` it drops every connection.
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };
export function serve(folder) {
  const traffic = { bytes: 0, missing: [], offline: false };
  const server = createServer((request, response) => {
    if (traffic.offline) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(folder, path === '/' ? 'index.html' : path));
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      traffic.missing.push(path);
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
    let body = readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && existsSync(`${file}.gz`)) {
      body = readFileSync(`${file}.gz`);
      headers['Content-Encoding'] = 'gzip';
    }
    traffic.bytes += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, traffic })));
}

// Screenshots until two in a row differ by less than `tolerance`; keeps the last as NAME.png.
export async function settled(shoot, out, name, { timeout = 90000, tolerance = 0.4 } = {}) {
  const end = Date.now() + timeout;
  let last = null;
  let change = NaN;
  while (Date.now() < end) {
    await delay(500);
    const png = await shoot();
    const image = decodePng(png);
    change = last ? blockDifference(last.image, image) : NaN;
    if (last && distinctColours(image) > 20 && change < tolerance) {
      writeFileSync(join(out, `${name}.png`), png);
      return image;
    }
    last = { image, png };
  }
  if (last) writeFileSync(join(out, `${name}.png`), last.png);
  throw new Error(`${name}: the page did not settle within ${timeout} ms (last change ${change.toFixed(2)})`);
}
