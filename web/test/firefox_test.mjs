// The browser edition in headless Firefox ESR, driven over WebDriver BiDi: the hub, a reader
// page and the exp1 lab open, look as they do in Chromium (the web test's pictures), and the
// software rasteriser behind WebGL is found. Needs node's --experimental-websocket.
//   node --experimental-websocket firefox_test.mjs --web=build/web/site --firefox=PATH --out=DIR
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { check, delay, serve, settled, tally, waitForConsole } from './common.mjs';
import { blockDifference, decodePng, distinctColours, share } from './image.mjs';

const args = Object.fromEntries(process.argv.slice(2).map((a) => a.replace(/^--/, '').split(/=(.*)/s).slice(0, 2)));
const WEB = resolve(args.web ?? 'build/web/site');
const OUT = resolve(args.out ?? 'build/web-test');
const FIREFOX = args.firefox ?? 'firefox-esr';
const WIDTH = 1600, HEIGHT = 900;

class Firefox {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'orlamund-firefox-'));
    const child = spawn(FIREFOX, ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0', 'about:blank'],
                        { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, MOZ_HEADLESS_WIDTH: `${WIDTH}`, MOZ_HEADLESS_HEIGHT: `${HEIGHT}` } });
    const address = await new Promise((done, fail) => {
      let text = '';
      const timer = setTimeout(() => fail(new Error(`Firefox gave no WebDriver BiDi address:\n${text}`)), 60000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(text);
        if (found) { clearTimeout(timer); done(found[1]); }
      });
    });
    const socket = new WebSocket(`${address}/session`);
    await new Promise((done, fail) => { socket.onopen = done; socket.onerror = () => fail(new Error('no BiDi connection')); });
    const browser = new Firefox(child, profile, socket);
    await browser.send('session.new', { capabilities: {} });
    await browser.send('session.subscribe', { events: ['log.entryAdded'] });
    const tree = await browser.send('browsingContext.getTree', {});
    browser.context = tree.contexts[0].context;
    await browser.send('browsingContext.setViewport', { context: browser.context, viewport: { width: WIDTH, height: HEIGHT } });
    return browser;
  }

  constructor(child, profile, socket) {
    Object.assign(this, { child, profile, socket, nextId: 1, pending: new Map(), console: [] });
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id !== undefined) {
        const waiter = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.type === 'error') waiter?.reject(new Error(`${message.error}: ${message.message}`));
        else waiter?.resolve(message.result);
      } else if (message.method === 'log.entryAdded') {
        this.console.push({ text: message.params.text ?? '', level: message.params.level });
      }
    };
  }

  send(method, params) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  async navigate(url) {
    this.console = [];
    await this.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' });
  }

  async evaluate(expression) {
    const result = await this.send('script.evaluate', { expression, target: { context: this.context }, awaitPromise: true });
    return result.result?.value;
  }

  async screenshot() {
    const { data } = await this.send('browsingContext.captureScreenshot', { context: this.context });
    return Buffer.from(data, 'base64');
  }

  waitForConsole(pattern, ms) { return waitForConsole(this, pattern, ms); }


  async close() {
    try { await Promise.race([this.send('browser.close', {}), delay(3000)]); } catch { /* already gone */ }
    this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

mkdirSync(OUT, { recursive: true });
const { server } = await serve(WEB);
const base = `http://127.0.0.1:${server.address().port}/`;
const chromium = (name) => (existsSync(join(OUT, `${name}.png`)) ? decodePng(readFileSync(join(OUT, `${name}.png`))) : null);
let browser = null;
try {
  browser = await Firefox.launch();
  const webgl2 = await browser.evaluate(`!!document.createElement('canvas').getContext('webgl2')`);
  check('firefox: WebGL 2 in headless Firefox ESR', webgl2 === true);
  const shoot = () => browser.screenshot();
  const routes = [
    { go: '', name: 'hub', chromium: 'hub', tolerance: 0.4 },
    { go: '?go=chapter:exp1:2', name: 'reader', chromium: 'reader', tolerance: 0.4 },
    { go: '?go=lab:exp1', name: 'lab', tolerance: 4 },
  ];
  for (const route of routes) {
    await browser.navigate(base + route.go);
    const boot = await browser.waitForConsole(/^BOOT /, 180000);
    check(`firefox ${route.name}: starts`, /^BOOT platform=web renderer=\S*webgl2 /.test(boot.text), boot.text);
    const image = await settled(shoot, OUT, `firefox_${route.name}`, { tolerance: route.tolerance, timeout: 600000 });
    check(`firefox ${route.name}: not blank`, image.width === WIDTH && distinctColours(image) > 200, `${image.width}x${image.height}, ${distinctColours(image)} colours`);
    const other = route.chromium && chromium(route.chromium);
    if (other) {
      const d = blockDifference(image, other);
      check(`firefox ${route.name}: the same picture as in Chromium`, d < 3, `mean block difference ${d.toFixed(2)}`);
    }
    const search = await browser.evaluate('location.search');
    check(`firefox ${route.name}: its address`, search === route.go, search);
    if (route.name === 'lab') {
      const violet = (p) => p[2] > 110 && p[1] < 90 && p[0] > 50 && p[2] > p[0] + 20;
      const beam = share(image, { x: 100, y: 150, w: 1100, h: 450 }, violet);
      check('firefox lab: a violet beam crosses the table', beam > 0.001, `${(beam * 100).toFixed(2)} % violet pixels`);
      const software = browser.console.find((c) => /^software rendering detected/.test(c.text));
      check('firefox lab: the software rasteriser found, the labs at Low quality', !!software, software?.text ?? 'no note');
    }
    const warnings = browser.console.filter((c) => c.level === 'warn' || c.level === 'error').map((c) => c.text)
      .filter((t) => !/WebGL|GPU|WEBGL_debug_renderer_info/i.test(t));
    check(`firefox ${route.name}: no warnings`, warnings.length === 0, warnings.join(' | '));
  }
} catch (error) {
  check('firefox test ran to the end', false, error.stack ?? String(error));
} finally {
  if (browser) await browser.close();
  server.close();
}
console.log(`firefox-test: ${tally.passed} passed, ${tally.failed} failed`);
process.exit(tally.failed ? 1 : 0);
