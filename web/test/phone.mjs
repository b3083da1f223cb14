// The browser build on a phone, end to end: node web/test/phone.mjs <folder with trevane.html>
// Checks the first load's size, then in headless Chromium emulating a phone (touch; portrait
// 412x839 at DPR 2.6, then landscape) taps from the menu through a purchase-free merge into
// the level, holds and drags the joystick while enemies are close until the coins rise, reloads
// and finds the coins kept. Fails on any page error, any error line of the game's log or a
// black canvas; screenshots go next to the page. Prints the timings the build notes quote.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { startServer } from '../serve.mjs';

const folder = process.argv[2];
if (!folder) { console.error('usage: node web/test/phone.mjs <page folder>'); process.exit(2); }
// scripts/web.sh installs playwright-core into the build folder, above the page's folder.
const { chromium } = createRequire(join(process.env.WEB_NODE_MODULES_FROM || folder, 'phone.cjs'))('playwright-core');
const budgetBytes = 4 * 1000 * 1000;
const failures = [];
const report = {};
const fail = (text) => { failures.push(text); console.error(`FAIL: ${text}`); };

// --- the first load: every file the page fetches before its first frame, gzipped
let firstLoad = 0;
for (const name of ['trevane.html', 'trevane.js', 'trevane.wasm', 'trevane.data']) {
  const raw = readFileSync(join(folder, name));
  const gz = gzipSync(raw, { level: 9 }).length;
  report[name] = { bytes: raw.length, gzipped: gz };
  firstLoad += gz;
}
report.firstLoadGzipped = firstLoad;
console.log(`first load: ${(firstLoad / 1e6).toFixed(2)} MB gzipped (budget ${(budgetBytes / 1e6).toFixed(1)} MB)`);
if (firstLoad > budgetBytes) fail(`first load ${firstLoad} bytes gzipped, over the ${budgetBytes} budget`);

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const server = await startServer(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/trevane.html`;
const launch = () => chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // Software WebGL 2 in headless mode; no calls home on this closed network.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
});
let browser = await launch();

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function probe(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._trevane_web_probe
    ? JSON.parse(Module.UTF8ToString(Module._trevane_web_probe())) : null));
}

// Canvas pixels (origin bottom left) to page coordinates.
async function toPage(page, [x, y]) {
  return page.evaluate(([px, py]) => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + px * r.width / c.width, r.top + (c.height - py) * r.height / c.height];
  }, [x, y]);
}

async function waitFor(page, what, cond, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const p = await probe(page);
    if (p && cond(p)) return p;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last state ${JSON.stringify(p)})`);
    await sleep(100);
  }
}

async function tap(page, name) {
  const p = await waitFor(page, `the ${name} button`, (s) => s.buttons[name], 20000);
  const [x, y] = await toPage(page, p.buttons[name]);
  await page.touchscreen.tap(x, y);
}

// Taps a button again (a tap during a fade is not taken) until the game shows the effect.
async function tapUntil(page, name, done, ms) {
  const end = Date.now() + ms;
  for (;;) {
    await tap(page, name);
    const t = Date.now() + 1500;
    while (Date.now() < t) {
      const p = await probe(page);
      if (p && done(p)) return p;
      await sleep(100);
    }
    if (Date.now() > end) throw new Error(`tapping ${name} had no effect`);
    if (!(await probe(page)).buttons[name]) return waitFor(page, `the effect of ${name}`, done, ms);
  }
}

// Not black: some pixel of the canvas differs from black (read from a screenshot, as the
// WebGL buffer itself is cleared after each frame).
async function shot(page, name) {
  const file = join(folder, `phone-${name}.png`);
  const png = await page.locator('#canvas').screenshot({ path: file });
  const lit = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 16) if (d[i] + d[i + 1] + d[i + 2] > 30) ++n;
    return n / (d.length / 16);
  }, png.toString('base64'));
  if (lit < 0.02) fail(`${name}: the canvas is black`);
  return file;
}

// The thumb, driven every animation frame inside the page: while the game reports a target,
// hold the stick and drag it by the reported aim; otherwise let go. Counts frames meanwhile.
async function startThumb(page) {
  await page.evaluate(() => {
    const canvas = Module.canvas;
    let holding = false;
    const state = { frames: 0, started: performance.now() };
    window.trevaneThumb = state;
    function touch(type, x, y) {
      const r = canvas.getBoundingClientRect();
      const t = new Touch({ identifier: 7, target: canvas, clientX: r.left + x * r.width / canvas.width,
                            clientY: r.top + (canvas.height - y) * r.height / canvas.height });
      const list = type === 'touchend' ? [] : [t];
      canvas.dispatchEvent(new TouchEvent(type, { touches: list, targetTouches: list, changedTouches: [t],
                                                  bubbles: true, cancelable: true }));
    }
    function step() {
      if (state.stop) { if (holding) touch('touchend', ...state.at); return; }
      ++state.frames;
      const p = JSON.parse(Module.UTF8ToString(Module._trevane_web_probe()));
      if (p.joystick && p.aim) {
        if (!holding) { touch('touchstart', ...p.joystick); holding = true; state.at = p.joystick; }
        else { state.at = [p.joystick[0] + p.aim[0], p.joystick[1] + p.aim[1]]; touch('touchmove', ...state.at); }
      } else if (holding) {
        touch('touchend', ...state.at);
        holding = false;
      }
      requestAnimationFrame(step);
    }
    requestAnimationFrame(step);
  });
}

async function phoneRun(label, viewport, cpuSlowdown) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => fail(`${label}: page error: ${e.message}`));
  if (cpuSlowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  const t0 = Date.now();
  await page.goto(base);
  await page.waitForFunction(() => window.trevaneFirstFrameMs !== undefined, null, { timeout: 120000 });
  const firstFrameMs = await page.evaluate(() => window.trevaneFirstFrameMs);
  console.log(`${label}: first frame after ${firstFrameMs.toFixed(0)} ms (page time; ${Date.now() - t0} ms wall)`);
  return { context, page, lines, firstFrameMs };
}

function checkLog(label, p, lines) {
  if (p && p.errors > 0) fail(`${label}: the game logged ${p.errors} error line(s); its log:\n  ${lines.slice(-40).join('\n  ')}`);
}

try {
  // Portrait: the whole round.
  const run = await phoneRun('portrait', { width: 412, height: 839 }, 1);
  report.firstFrameMs = run.firstFrameMs;
  const { page } = run;
  let p = await waitFor(page, 'the menu', (s) => s.buttons.Item0, 30000);
  report.canvasPortrait = [p.width, p.height];
  await shot(page, 'portrait-menu');
  // The pistol and the fire booster are owned from the start: no purchase. Taps during the
  // title card and the fade into the menu are not taken, and a second tap on a chosen item
  // lets it go again, so tapping both each round can stay out of step for good (one chosen,
  // the other not). One tap at a time, looking after each, reaches both chosen.
  for (let i = 0, end = Date.now() + 30000; !(await probe(page)).buttons.Merge; ++i) {
    if (Date.now() > end) throw new Error('Merge never showed after choosing the pistol and fire');
    await tap(page, i % 2 === 0 ? 'Item0' : 'Item3');
    await sleep(500);
  }
  await tapUntil(page, 'Merge', (s) => s.buttons.Next || !s.buttons.Merge, 20000);
  const menuScene = p.scene;
  await tapUntil(page, 'Next', (s) => s.scene !== menuScene, 30000);
  p = await waitFor(page, 'the level', (s) => s.scene !== menuScene && s.joystick, 60000);
  await sleep(1000);
  p = await probe(page);
  if (p.buttons.Play) await tap(page, 'Play');
  const coinsAtStart = p.coins;
  await shot(page, 'portrait-level');
  await startThumb(page);
  const fightStart = Date.now();
  p = await waitFor(page, 'a kill paying coins', (s) => s.coins > coinsAtStart || s.errors > 0, 240000);
  console.log(`portrait: coins ${coinsAtStart} -> ${p.coins} after ${((Date.now() - fightStart) / 1000).toFixed(1)} s`);
  // Frames per second in the level: five seconds of the fight going on.
  const before = await page.evaluate(() => [window.trevaneThumb.frames, performance.now()]);
  await sleep(5000);
  const after = await page.evaluate(() => { window.trevaneThumb.stop = true; return [window.trevaneThumb.frames, performance.now()]; });
  report.levelFps = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
  console.log(`portrait: ${report.levelFps.toFixed(1)} frames per second in the level`);
  p = await probe(page);
  await shot(page, 'portrait-coins');
  checkLog('portrait', p, run.lines);
  // The save reaches IndexedDB after the rename; give the write-back a moment, then reload.
  const coinsEarned = p.coins;
  await sleep(1500);
  await page.reload();
  await page.waitForFunction(() => window.trevaneFirstFrameMs !== undefined, null, { timeout: 120000 });
  p = await waitFor(page, 'the game after the reload', (s) => s.scene >= 0, 30000);
  if (p.coins !== coinsEarned) fail(`after the reload the coins are ${p.coins}, not the ${coinsEarned} earned`);
  else console.log(`reload: coins kept (${p.coins})`);
  checkLog('portrait after reload', p, run.lines);
  // Turning the phone: the same page follows to landscape.
  await page.setViewportSize({ width: 839, height: 412 });
  p = await waitFor(page, 'the menu turned to landscape', (s) => s.width > s.height && s.buttons.Item0, 30000);
  await shot(page, 'turned-landscape');
  checkLog('turned to landscape', p, run.lines);
  await run.context.close();

  // Landscape: the page fills the other way round and still draws.
  const wide = await phoneRun('landscape', { width: 839, height: 412 }, 1);
  p = await waitFor(wide.page, 'the menu', (s) => s.buttons.Item0, 30000);
  report.canvasLandscape = [p.width, p.height];
  if (!(p.width > p.height)) fail(`landscape canvas is ${p.width}x${p.height}`);
  await shot(wide.page, 'landscape-menu');
  checkLog('landscape', p, wide.lines);
  await wide.context.close();

  // A slow phone: the CPU four times slower, in a fresh browser (no compiled code kept).
  await browser.close();
  browser = await launch();
  const slow = await phoneRun('cpu 4x slower', { width: 412, height: 839 }, 4);
  report.firstFrameMsCpu4x = slow.firstFrameMs;
  await slow.context.close();
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  server.close();
}

writeFileSync(join(folder, 'phone-report.json'), JSON.stringify(report, null, 2) + '\n');
if (failures.length) {
  console.error(`phone test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log('phone test: passed');
