// The browser edition in headless Chromium: the deployable folder and its download, hub, a
// reader page with an equation and a widget, addresses and the browser's history, the labs of
// experiments 1, 3 and 6 with their menus and lists, progress across a reload, touch, narrow
// pages, a page resize, start-up time, a browser without WebGL 2 or storage, a page opened as a
// file, and the course offline after a first visit.
// Screenshots are judged by numbers (not blank, key colours where they belong, close to the
// desktop's picture of the same route) and kept in the output folder for a look.
//   node web_test.mjs --web=build/web/site --desktop=build/dev/src/orlamund --chromium=PATH --out=DIR
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser } from './cdp.mjs';
import { check, delay, serve, settled as settled_, tally } from './common.mjs';
import { blockDifference, changedBox, changedShare, decodePng, distinctColours, hex, share } from './image.mjs';

const args = Object.fromEntries(process.argv.slice(2).map((a) => a.replace(/^--/, '').split(/=(.*)/s).slice(0, 2)));
const WEB = resolve(args.web ?? 'build/web/site');
const DESKTOP = args.desktop ? resolve(args.desktop) : null;
const OUT = resolve(args.out ?? 'build/web-test');
const CHROMIUM = args.chromium ?? 'chromium';
const WIDTH = 1600, HEIGHT = 900;

const BG = hex('#0f1020');
const TEXT = hex('#e8e4ff');
const ACCENT = hex('#8b5cf6');
const ACCENT_SOFT = hex('#a78bfa');

// The first WebGL draw of the page is the first frame the compositor puts on screen.
const FIRST_DRAW = `
  (() => { const proto = WebGL2RenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements']) { const original = proto[name];
      proto[name] = function (...a) { if (window.__firstDraw === undefined) window.__firstDraw = performance.now(); return original.apply(this, a); }; } })();`;

const settled = (page, name, options) => settled_(() => page.screenshot(), OUT, name, options);

// ---- the desktop application, for pictures and start-up time of the same run -------------
function runDesktop(argv, dataHome) {
  return new Promise((done) => {
    const started = process.hrtime.bigint();
    const child = spawn(DESKTOP, argv, { env: { ...process.env, XDG_DATA_HOME: dataHome }, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const stamps = {};
    child.stdout.on('data', (chunk) => {
      out += chunk;
      for (const key of ['BOOT', 'PERF', 'screenshot'])
        if (!stamps[key] && out.includes(key)) stamps[key] = Number(process.hrtime.bigint() - started) / 1e6;
    });
    child.stderr.on('data', () => {});
    const timer = setTimeout(() => child.kill('SIGKILL'), 120000);
    child.on('error', (error) => { clearTimeout(timer); done({ code: -1, out: String(error), stamps }); });
    child.on('exit', (code) => { clearTimeout(timer); done({ code, out, stamps }); });
  });
}

// ---- helpers on the page ---------------------------------------------------------------------
async function storageIdle(page) {
  for (let i = 0; i < 100; ++i) {
    const s = await page.evaluate('JSON.stringify(window.orlamund && window.orlamund.orlamundStorage)');
    const storage = s ? JSON.parse(s) : null;
    if (storage && storage.ready && !storage.busy && storage.saves > 0) return storage;
    await delay(100);
  }
  return null;
}

async function progressFile(page) {
  return page.evaluate(`(() => { try { return window.orlamund.FS.readFile('/home/web_user/.local/share/orlamund/progress.json', { encoding: 'utf8' }); } catch (e) { return null; } })()`);
}

function warnings(page) {
  return page.console.filter((c) => c.type === 'warning' || c.type === 'error').map((c) => c.text)
    // Chromium's own remarks on the software GL are not the application's; Qt's wasm window
    // says this when a GL view first joins the page's window, and makes it full-screen.
    .filter((t) => !/GPU stall|WebGL: |swiftshader|GroupMarkerNotSet/i.test(t));
}

const address = (page) => page.evaluate('location.search');

// A popup must show over the lab's GL view and stay there while the view draws new frames:
// most of its area changes from the picture before, the text colour is in it, and the rest of
// the lab is as it was.
async function popupDrawn(page, name, before, rect, elsewhere) {
  const first = await settled(page, name, { tolerance: 4, timeout: 120000 });
  await delay(1500);
  const later = decodePng(await page.screenshot());
  for (const [when, image] of [['at once', first], ['after more frames', later]]) {
    const changed = changedShare(before, image, rect);
    const text = share(image, rect, TEXT, 60);
    check(`${name}: drawn over the 3D view ${when}`, changed > 0.15 && text > 0.005,
          `${(changed * 100).toFixed(0)} % of its area changed, ${(text * 100).toFixed(1)} % text`);
  }
  const rest = changedShare(before, later, elsewhere);
  check(`${name}: the rest of the lab unchanged`, rest < 0.05, `${(rest * 100).toFixed(1)} % changed`);
}

// ---- the run --------------------------------------------------------------------------------
mkdirSync(OUT, { recursive: true });
const SITE_FILES = ['index.html', 'orlamund.js', 'orlamund.wasm', 'orlamund.data', 'sw.js', 'favicon.svg'];
for (const file of SITE_FILES)
  if (!existsSync(join(WEB, file))) { console.error(`web-test: ${join(WEB, file)} is missing (scripts/web-build)`); process.exit(1); }

// 0. The deployable folder: the site's files, a gzip and a brotli copy of each, the example
//    server configuration, and nothing else (no build tree, no absolute build path).
{
  const expected = new Set(['.htaccess', ...SITE_FILES.flatMap((f) => [f, `${f}.gz`, `${f}.br`])]);
  const present = readdirSync(WEB);
  const stray = present.filter((f) => !expected.has(f));
  const absent = [...expected].filter((f) => !present.includes(f));
  check('site: exactly the deployable files, each with .gz and .br', stray.length === 0 && absent.length === 0, `stray ${stray.join(' ')} missing ${absent.join(' ')}`);
  const script = readFileSync(join(WEB, 'orlamund.js'), 'utf8');
  check('site: the script names no build folder', !script.includes(resolve(WEB, '..')), resolve(WEB, '..'));
}

const { server, traffic } = await serve(WEB);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = Browser.launch(CHROMIUM, { width: WIDTH, height: HEIGHT });
const desktopData = mkdtempSync(join(tmpdir(), 'orlamund-desktop-'));
const desktop = {};
try {
  const page = await browser.newPage();
  await page.open();
  await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: FIRST_DRAW });

  if (DESKTOP) {
    for (const [name, route] of [['hub', 'hub'], ['reader', 'chapter:exp1:2'], ['lab', 'lab:exp1']]) {
      const file = join(OUT, `desktop_${name}.png`);
      const run = await runDesktop([`--go=${route}`, `--shot=${file}`], mkdtempSync(join(desktopData, 'x')));
      desktop[name] = existsSync(file) ? decodePng(readFileSync(file)) : null;
      check(`desktop ${name} screenshot for comparison`, desktop[name] && desktop[name].width === WIDTH, run.out.trim().split('\n').pop());
    }
  }

  // 1. The hub of a first visit: the download, its progress bar, the software rasteriser.
  traffic.bytes = 0;
  await page.navigate(base);
  const boot = await page.waitForConsole(/^BOOT /, 120000);
  check('BOOT line names the browser platform', /^BOOT platform=web renderer=\S*webgl2 orvane=\S+$/.test(boot.text), boot.text);
  const hub = await settled(page, 'hub');
  const firstVisit = traffic.bytes;
  check('download: a first visit transfers at most 8 MB', firstVisit <= 8e6, `${(firstVisit / 1e6).toFixed(2)} MB`);
  const filled = await page.evaluate(`document.getElementById('fill').style.width`);
  check('download: the progress bar reached its end', filled === '100%', filled);
  const software = page.console.find((c) => /^software rendering detected/.test(c.text));
  check('software WebGL: SwiftShader found behind WebGL, the labs at Low quality', software && /SwiftShader/i.test(software.text) && /Low quality/.test(software.text), software?.text);
  const firstDraw = await page.evaluate('window.__firstDraw');
  check('hub: not blank', distinctColours(hub) > 200, `${distinctColours(hub)} colours`);
  check('hub: page background in the margins', share(hub, { x: 0, y: 0, w: 120, h: HEIGHT }, BG, 6) > 0.97);
  check('hub: title text in the top left', share(hub, { x: 190, y: 110, w: 640, h: 100 }, TEXT, 40) > 0.03);
  check('hub: card titles in the soft accent colour', share(hub, { x: 380, y: 510, w: 400, h: 40 }, ACCENT_SOFT, 30) > 0.03 && share(hub, { x: 980, y: 510, w: 400, h: 40 }, ACCENT_SOFT, 30) > 0.03);
  const webgl2 = await page.evaluate(`(() => { const c = document.querySelector('#screen canvas'); return !!c && !!c.getContext('webgl2'); })()`);
  check('the canvas holds a WebGL 2 context', webgl2);
  if (desktop.hub) {
    const d = blockDifference(hub, desktop.hub);
    check('hub: the same picture as the desktop', d < 3, `mean block difference ${d.toFixed(2)}`);
  }
  check('hub: no warnings', warnings(page).length === 0, warnings(page).join(' | '));

  // 2. A reader page with an equation and a widget.
  await page.navigate(`${base}?go=chapter:exp1:2`);
  await page.waitForConsole(/^BOOT /, 120000);
  const reader = await settled(page, 'reader');
  check('address: the page opened keeps its address', (await address(page)) === '?go=chapter:exp1:2', await address(page));
  check('reader: not blank', distinctColours(reader) > 200, `${distinctColours(reader)} colours`);
  if (desktop.reader) {
    const d = blockDifference(reader, desktop.reader);
    check('reader: the same page as the desktop (text, equation, widget)', d < 4, `mean block difference ${d.toFixed(2)}`);
  }
  check('reader: no warnings (no missing equation, figure or widget)', warnings(page).length === 0, warnings(page).join(' | '));
  const storage = await storageIdle(page);
  check('reader: the page shown was stored in IndexedDB', storage !== null, JSON.stringify(storage));
  const saved = JSON.parse((await progressFile(page)) ?? 'null');
  check('reader: progress records page 2 of exp1', saved?.progress?.exp1?.page === 2 && saved?.progress?.exp1?.pages_seen === 3, JSON.stringify(saved?.progress));

  // 2b. Addresses and history: the next page gets an address of its own and a history entry;
  //     Back returns to the page before it, and a reload reopens the page being read.
  await page.click(1533, 864); // Next
  const next = await settled(page, 'reader_next');
  check('address: the next page has its own address', (await address(page)) === '?go=chapter:exp1:3' && blockDifference(next, reader) > 3, await address(page));
  await page.evaluate('history.back()');
  const back = await settled(page, 'reader_back');
  check('history: Back shows the page before again, at its address', (await address(page)) === '?go=chapter:exp1:2' && blockDifference(back, reader) < 1.5, `${await address(page)}, difference ${blockDifference(back, reader).toFixed(2)}`);
  await page.evaluate('history.forward()');
  await settled(page, 'reader_forward');
  check('history: Forward goes on to the next page', (await address(page)) === '?go=chapter:exp1:3', await address(page));
  await page.send('Page.reload', {});
  await page.waitForConsole(/^BOOT /, 120000);
  const reloaded = await settled(page, 'reader_reload');
  check('reload: reopens the page being read', (await address(page)) === '?go=chapter:exp1:3' && blockDifference(reloaded, next) < 1.5, `difference ${blockDifference(reloaded, next).toFixed(2)}`);
  await page.navigate(`${base}?go=chapter:exp1:2`);
  await page.waitForConsole(/^BOOT /, 120000);
  await settled(page, 'reader_again');

  // 3. Labs: 3D with their beams, each in a window of its own (the software GL keeps a tab
  //    that ran a lab busy for a long while after it navigated away). Software GL on a busy
  //    machine takes long for a frame of a whole lab, hence the long wait.
  // The 405 nm beams are violet: strong blue, some red, little green; the 810 nm idler is red.
  const violet = (p) => p[2] > 110 && p[1] < 90 && p[0] > 50 && p[2] > p[0] + 20;
  const red = (p) => p[0] > 90 && p[0] > p[1] + 50 && p[0] > p[2] + 40;
  // exp1 opens its Share menu, exp3 its list of lab data: each must show over the 3D view.
  const SHARE = { x: 1533, y: 32 };
  const click = (x, y) => (p) => p.click(x, y);
  const labs = [
    { route: 'lab:exp1', name: 'lab', beams: [['violet', violet]], desktop: 'lab',
      popups: [{ name: 'share_menu', open: click(SHARE.x, SHARE.y), rect: { x: 1440, y: 65, w: 130, h: 160 }, elsewhere: { x: 30, y: 620, w: 500, h: 250 } }] },
    { route: 'lab:exp3', name: 'lab_exp3', beams: [['violet', violet]],
      popups: [{ name: 'lab_data_list', open: click(776, 484), rect: { x: 700, y: 510, w: 155, h: 140 }, elsewhere: { x: 1250, y: 260, w: 300, h: 300 } }] },
    { route: 'lab:exp6', name: 'lab_exp6', beams: [['violet', violet], ['red', red]] },
  ];
  for (const spec of labs) {
    const labPage = await browser.newPage();
    await labPage.open();
    await labPage.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await labPage.navigate(`${base}?go=${encodeURIComponent(spec.route)}`);
    await labPage.waitForConsole(/^BOOT /, 120000);
    const lab = await settled(labPage, spec.name, { tolerance: 4, timeout: 900000 });
    check(`${spec.route}: not blank`, distinctColours(lab) > 500, `${distinctColours(lab)} colours`);
    check(`${spec.route}: the title in the top bar`, share(lab, { x: 260, y: 15, w: 400, h: 35 }, TEXT, 40) > 0.03);
    for (const [colour, test] of spec.beams) {
      const beamShare = share(lab, { x: 100, y: 150, w: 1100, h: 450 }, test);
      check(`${spec.route}: a ${colour} beam crosses the table`, beamShare > 0.001, `${(beamShare * 100).toFixed(2)} % ${colour} pixels`);
    }
    if (spec.desktop && desktop[spec.desktop]) {
      const d = blockDifference(lab, desktop[spec.desktop]);
      check(`${spec.route}: the same scene as the desktop`, d < 8, `mean block difference ${d.toFixed(2)}`);
    }
    for (const popup of spec.popups ?? []) {
      await popup.open(labPage);
      await popupDrawn(labPage, popup.name, lab, popup.rect, popup.elsewhere);
    }
    check(`${spec.route}: no warnings`, warnings(labPage).length === 0, warnings(labPage).join(' | '));
    await labPage.close();
  }

  // 3b. A lab opened set up: its address keeps the set-up, and Copy link copies an address
  //     another reader can open.
  {
    const setupPage = await browser.newPage();
    await setupPage.open();
    await setupPage.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await browser.send('Browser.grantPermissions', { origin: base.slice(0, -1), permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    await setupPage.navigate(`${base}?go=lab:exp1&P2.enabled=1`);
    await setupPage.waitForConsole(/^BOOT /, 120000);
    await settled(setupPage, 'lab_setup', { tolerance: 4, timeout: 900000 });
    check('address: a lab opened set up keeps its set-up', (await address(setupPage)) === '?go=lab:exp1&P2.enabled=1', await address(setupPage));
    await setupPage.click(SHARE.x, SHARE.y);
    await settled(setupPage, 'lab_setup_share', { tolerance: 4, timeout: 120000 });
    await setupPage.click(1485, 150); // Copy link
    await delay(1500);
    const copied = await setupPage.evaluate('navigator.clipboard.readText()').catch((e) => `unreadable: ${e.message}`);
    check('Copy link: a full address of the lab and its set-up', copied.startsWith(`${base}?go=lab:exp1&`) && copied.includes('P2.enabled=1'), copied);
    check('Copy link: nothing logged at warning level', warnings(setupPage).length === 0, warnings(setupPage).join(' | '));
    await setupPage.close();
  }
  await page.bringToFront();

  // 4. Reload: the hub shows the progress kept in the browser, and its card opens the page
  //    where the reader left off.
  page.console = [];
  await page.send('Page.reload', { ignoreCache: true });
  await page.waitForConsole(/^BOOT /, 120000);
  await settled(page, 'reader_reloaded');
  await page.navigate(base);
  await page.waitForConsole(/^BOOT /, 120000);
  const hubAgain = await settled(page, 'hub_after_reload');
  const box = changedBox(hub, hubAgain);
  check('reload: the hub changed only in the right-hand card of exp1', box !== null && box.x > WIDTH / 2 && box.y > 400 && box.h < 200, JSON.stringify(box));
  if (box) {
    const bar = share(hubAgain, box, ACCENT, 40);
    check('reload: the exp1 progress bar is partly filled in the accent colour', bar > 0.05, `${(bar * 100).toFixed(1)} % accent`);
    await page.click(Math.round(box.x + box.w / 2), Math.round(box.y + box.h / 2));
    const restored = await settled(page, 'restored_page');
    const same = blockDifference(restored, reader), hubDiff = blockDifference(restored, hubAgain);
    check('reload: the card opens the saved page 2 again', same < 1.5 && hubDiff > 5, `difference to page 2 ${same.toFixed(2)}, to the hub ${hubDiff.toFixed(2)}`);
  }

  // 5. Touch: a tap on the introduction card opens that chapter.
  await page.navigate(base);
  await page.waitForConsole(/^BOOT /, 120000);
  const hubTouch = await settled(page, 'hub_touch');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.tap(400, 500);
  const tapped = await settled(page, 'after_tap');
  check('touch: a tap on a card opens its chapter', blockDifference(tapped, hubTouch) > 5, `difference ${blockDifference(tapped, hubTouch).toFixed(2)}`);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });

  // 6. The window follows the page: a narrow page gets the compact layout at its own size.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 800, deviceScaleFactor: 1, mobile: false });
  await page.navigate(base);
  await page.waitForConsole(/^BOOT /, 120000);
  await settled(page, 'hub_narrow_start');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 700, height: 800, deviceScaleFactor: 1, mobile: false });
  const narrow = await settled(page, 'hub_narrow');
  const canvas = JSON.parse(await page.evaluate(`JSON.stringify((() => { const c = document.querySelector('#screen canvas'); return [c.width, c.height]; })())`));
  check('resize: the canvas follows the page size', canvas[0] === 700 && canvas[1] === 800, canvas.join('x'));
  check('resize: the narrow hub fills the page', narrow.width === 700 && distinctColours(narrow) > 100 && share(narrow, { x: 40, y: 100, w: 620, h: 600 }, BG, 6) < 0.9);
  // A reader page and a lab opened in a narrow page take their compact layouts.
  for (const [route, name, options] of [['chapter:exp1:2', 'reader_narrow', {}], ['lab:exp1', 'lab_narrow', { tolerance: 4, timeout: 900000 }]]) {
    const narrowPage = await browser.newPage();
    await narrowPage.open();
    await narrowPage.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 800, deviceScaleFactor: 1, mobile: false });
    await narrowPage.navigate(`${base}?go=${encodeURIComponent(route)}`);
    await narrowPage.waitForConsole(/^BOOT /, 120000);
    const shot = await settled(narrowPage, name, options);
    check(`narrow ${route}: fills the page`, shot.width === 900 && shot.height === 800 && distinctColours(shot) > 200, `${shot.width}x${shot.height}, ${distinctColours(shot)} colours`);
    check(`narrow ${route}: no warnings`, warnings(narrowPage).length === 0, warnings(narrowPage).join(' | '));
    await narrowPage.close();
  }
  await page.bringToFront();
  await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });

  // 7. Start-up: the first hub frame, and the PERF line of ?perf, against the desktop.
  const t0 = Date.now();
  await page.navigate(`${base}?perf`);
  const perf = await page.waitForConsole(/^PERF /, 180000);
  const browserPerf = perf.time - t0;
  const first = await page.evaluate('window.__firstDraw');
  check('perf: the browser prints the PERF line', /^PERF route=\S+ objects=\d+ primitives=\d+ draw_calls=\d+ vram_mb=[\d.]+ nodes=\d+ frame_ms=[\d.]+$/.test(perf.text), perf.text);
  const frameMs = Number(/frame_ms=([\d.]+)/.exec(perf.text)?.[1] ?? 0);
  const report = { browser_first_hub_frame_ms: Math.round(first ?? firstDraw), browser_perf_line_ms: browserPerf, browser_frame_ms: frameMs };
  if (DESKTOP) {
    const run = await runDesktop(['--perf'], mkdtempSync(join(desktopData, 'x')));
    const desktopFrame = Number(/frame_ms=([\d.]+)/.exec(run.out)?.[1] ?? 0);
    Object.assign(report, { desktop_perf_line_ms: Math.round(run.stamps.PERF ?? -1), desktop_frame_ms: desktopFrame,
      desktop_startup_ms: Math.round((run.stamps.PERF ?? 0) - 80 * desktopFrame) });
    report.ratio_first_hub_frame_to_desktop_startup = +(report.browser_first_hub_frame_ms / report.desktop_startup_ms).toFixed(2);
    report.ratio_perf_line = +(browserPerf / run.stamps.PERF).toFixed(2);
  }
  // Each lab's first frame (its page's first WebGL draw) and its frame time from the PERF line
  // of ?perf, for the record: no target here, benchmarks live in bench/.
  report.labs = {};
  for (let n = 1; n <= 7; ++n) {
    const labPage = await browser.newPage();
    await labPage.open();
    await labPage.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    await labPage.send('Page.addScriptToEvaluateOnNewDocument', { source: FIRST_DRAW });
    await labPage.navigate(`${base}?go=lab:exp${n}&perf`);
    const line = await labPage.waitForConsole(/^PERF /, 900000);
    report.labs[`exp${n}`] = { first_frame_ms: Math.round(await labPage.evaluate('window.__firstDraw')),
                               frame_ms: Number(/frame_ms=([\d.]+)/.exec(line.text)?.[1] ?? 0) };
    await labPage.close();
  }
  await page.bringToFront();
  console.log(`timing ${JSON.stringify(report)}`);
  writeFileSync(join(OUT, 'timing.json'), JSON.stringify(report, null, 1));

  // 8. A browser that refuses storage: the course still runs, and the failed save is reported.
  const refusing = await browser.newPage();
  await refusing.open();
  await refusing.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await refusing.send('Page.addScriptToEvaluateOnNewDocument', { source: `Object.defineProperty(window, 'indexedDB', { get: () => undefined });` });
  await refusing.navigate(`${base}?go=chapter%3Aexp1%3A1`);
  await refusing.waitForConsole(/^BOOT /, 120000);
  const without = await settled(refusing, 'no_storage');
  check('no storage: the page is still shown', distinctColours(without) > 200);
  const refused = await refusing.waitForConsole(/progress could not be stored in this browser/, 30000).catch(() => null);
  check('no storage: the failed save is reported on the warning channel', refused !== null && refused.type === 'warning', refused?.text);

  // 9. Without WebGL 2: the chapters read as before (drawn through WebGL 1), a lab says it
  //    needs WebGL 2.
  const plain = await browser.newPage();
  await plain.open();
  await plain.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  await plain.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    (() => { const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : original.call(this, kind, ...rest); }; })();` });
  await plain.navigate(`${base}?go=chapter:exp1:2`);
  const plainBoot = await plain.waitForConsole(/^BOOT /, 120000);
  check('no WebGL 2: the course starts, drawn through WebGL 1', /renderer=\S*webgl1 /.test(plainBoot.text), plainBoot.text);
  const plainReader = await settled(plain, 'no_webgl2_reader');
  check('no WebGL 2: the chapter page reads as with it', blockDifference(plainReader, reader) < 1.5, `difference ${blockDifference(plainReader, reader).toFixed(2)}`);
  check('no WebGL 2: reading gives no warnings', warnings(plain).length === 0, warnings(plain).join(' | '));
  await plain.navigate(`${base}?go=lab:exp1`);
  await plain.waitForConsole(/^BOOT /, 120000);
  const plainLab = await settled(plain, 'no_webgl2_lab');
  const said = share(plainLab, { x: 400, y: 300, w: 800, h: 200 }, ACCENT_SOFT, 30);
  const empty = share(plainLab, { x: 0, y: 0, w: WIDTH, h: HEIGHT }, BG, 6);
  check('no WebGL 2: the lab says it needs WebGL 2 instead of a table', said > 0.005 && empty > 0.9, `${(said * 100).toFixed(2)} % title colour, ${(empty * 100).toFixed(0)} % background`);
  await plain.close();

  // 10. Opened as a file: a plain message instead of a failed load.
  const asFile = await browser.newPage();
  await asFile.open();
  await asFile.navigate(`file://${join(WEB, 'index.html')}`);
  await delay(1500);
  const message = await asFile.evaluate(`document.getElementById('status').textContent`);
  check('file://: the page says it needs a web server', /web server/.test(message) && !/object/.test(message), message);
  await asFile.close();

  // 11. Offline after a visit: the service worker keeps the files and the page opens without
  //     a network (once it controls the page, the next visit fills its cache).
  await page.bringToFront();
  const controlled = await page.evaluate(`navigator.serviceWorker.ready.then(() => new Promise((done) => {
    if (navigator.serviceWorker.controller) done(true);
    else navigator.serviceWorker.addEventListener('controllerchange', () => done(true)); setTimeout(() => done(false), 10000); }))`);
  check('offline: a service worker controls the page', controlled === true);
  await page.navigate(`${base}?go=chapter:exp1:1`);
  await page.waitForConsole(/^BOOT /, 120000);
  await settled(page, 'before_offline');
  traffic.offline = true;
  const served = traffic.bytes;
  await page.navigate(`${base}?go=chapter:exp1:1`);
  const offlineBoot = await page.waitForConsole(/^BOOT /, 120000).catch(() => null);
  const offline = offlineBoot ? await settled(page, 'offline') : null;
  check('offline: the course opens without a network', offlineBoot !== null && distinctColours(offline) > 200 && traffic.bytes === served, `${traffic.bytes - served} bytes from the server`);
  traffic.offline = false;

  check('server: no request for a missing file (favicon included)', traffic.missing.length === 0, traffic.missing.join(' '));
} catch (error) {
  check('web test ran to the end', false, error.stack ?? String(error));
} finally {
  await browser.close();
  server.close();
  rmSync(desktopData, { recursive: true, force: true });
}
console.log(`web-test: ${tally.passed} passed, ${tally.failed} failed`);
process.exit(tally.failed ? 1 : 0);
