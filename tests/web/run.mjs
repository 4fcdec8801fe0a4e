// The browser build's page tests: Debian's chromium, headless, driven by puppeteer-core. A recorded
// input file is played as real touches (the DevTools protocol's touch events), frame by frame under
// the page's step clock, and the page's frame is compared with the native game's --screenshot of
// the same frame. Also: settings survive a reload, a damaged data file shows its error on the page,
// the page installs and plays offline, pauses when hidden or turned sideways, keeps clear of the
// phone's safe-area insets; and the figures: the first screen's download, its first frame under a
// phone network's throttling, a second visit, and a gameplay frame against the native game's on the
// same software renderer.
//
//   node tests/web/run.mjs --page build-web/page --native build/bin/glyph-run [--out DIR]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { servePage } from './server.mjs';
import { loadRecording } from './recording.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const pageDir = path.resolve(option('--page', path.join(root, 'build-web/page')));
const nativeGame = path.resolve(option('--native', path.join(root, 'build/bin/glyph-run')));
const outDir = path.resolve(option('--out', path.join(root, 'tests/web/out')));
// Debian's chromium, found on PATH (CHROMIUM names another).
const chromiumPath = process.env.CHROMIUM ||
  (process.env.PATH || '').split(path.delimiter).map((dir) => path.join(dir, 'chromium')).find((file) => fs.existsSync(file)) ||
  '/usr/bin/chromium';

// The desktop window's default size, so page and native frames have the same pixels.
const desktopViewport = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const phoneViewport = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const MB = 1024 * 1024;
const mb = (n) => (n / MB).toFixed(2) + ' MB';
const verdict = (met) => (met ? 'met' : 'NOT MET');
// A phone's network as DevTools throttles it: 4 Mbit/s down, 150 ms round trip.
const phoneNetwork = { offline: false, latency: 150, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 };
// Chromium draws WebGL with ANGLE over Mesa's llvmpipe, the software renderer the native game uses
// without a graphics card, so the two frame times compare like with like.
const softwareGl = { LIBGL_ALWAYS_SOFTWARE: '1', GALLIUM_DRIVER: 'llvmpipe' };

let server;
let browser;

before(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  server = await servePage(pageDir);
  browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'glyph-run-chromium-')),
    env: { ...process.env, ...softwareGl },
    // The sandbox needs user namespaces, which a root process (a CI container) is not given.
    args: ['--headless=new', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
           '--use-angle=gl-egl', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required',
           '--no-first-run', '--no-default-browser-check'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page of the game, started and waiting at frame 0 under the step clock. `lines` collects what the
// game wrote to the browser's console.
async function openGame({ scene = 'Game', viewport = desktopViewport, prefix = '', context, origin = server.url,
                          beforeLoad } = {}) {
  const page = await (context || browser).newPage();
  await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const lines = [];
  const errors = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  await page.goto(`${origin}${prefix}/?scene=${scene}&step=1`);
  await waitForStart(page);
  return { page, lines, errors, touch: await page.createCDPSession() };
}

async function waitForStart(page) {
  await page.waitForFunction(
    () => (window.Module && Module.calledRun) || document.getElementById('error').textContent !== '',
    { timeout: 60000 });
}

function errorText(page) {
  return page.$eval('#error', (panel) => panel.textContent);
}

// Recorded positions are engine pixels from the bottom-left of a `screen`-sized drawable; touches
// are CSS pixels from the top-left. The inverse of the page's own mapping (pixel centres).
function cssPoint(position, screen, viewport) {
  const ratio = viewport.deviceScaleFactor;
  const scale = (viewport.width * ratio) / screen.width;
  const x = position.x * scale, y = position.y * scale;
  return { x: Math.round((x + 0.5) / ratio - 0.5), y: Math.round((viewport.height * ratio - y - 0.5) / ratio - 0.5) };
}

// Plays frames 1..lastFrame: each frame's touches and buttons are delivered first, then the frame
// runs, so a touch reaches the game in the frame it belongs to.
async function play(game, recording, lastFrame, viewport = desktopViewport, firstFrame = 1) {
  const screen = { width: 540, height: 960 };
  for (let frame = firstFrame; frame <= lastFrame; ++frame) {
    for (const event of recording.eventsAt(frame)) {
      if (event.kind === 'button') {
        await game.page.evaluate((name) => Module.ccall('glyph_press_button', null, ['string'], [name]),
                                 event.name);
        continue;
      }
      const point = cssPoint(event, screen, viewport);
      const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[event.kind];
      const touchPoints = event.kind === 'up' ? [] : [{ x: point.x, y: point.y, id: 1 }];
      await game.touch.send('Input.dispatchTouchEvent', { type, touchPoints });
    }
    await game.page.evaluate(() => Module.ccall('glyph_step', null, ['number'], [1]));
  }
}

// The frame drawn last, as the game's own screenshot of it.
async function pageFrame(page) {
  const base64 = await page.evaluate(() => {
    if (!Module.ccall('glyph_screenshot', 'number', ['string'], ['/frame.png'])) return null;
    const bytes = FS.readFile('/frame.png');
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  assert.ok(base64, 'the page could not read back its frame');
  return PNG.sync.read(Buffer.from(base64, 'base64'));
}

function nativeFrame(args, file) {
  const env = { ...process.env, ...softwareGl, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen' };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  execFileSync(nativeGame, [...args, '--screenshot', file], { env, stdio: 'pipe', cwd: root });
  return PNG.sync.read(fs.readFileSync(file));
}

// Pixels whose channels differ by more than `tolerance` (the two GL rasterisers round edges a
// little differently), outside the masked rectangles (top-left origin, CSS = image pixels here).
function compare(a, b, masks = [], tolerance = 48) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  const diff = new PNG({ width: a.width, height: a.height });
  let differing = 0, compared = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      const masked = masks.some((m) => x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height);
      let worst = 0;
      for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
      const bad = !masked && worst > tolerance;
      if (!masked) ++compared;
      if (bad) ++differing;
      diff.data[i] = bad ? 255 : a.data[i] / 3;
      diff.data[i + 1] = masked ? 96 : a.data[i + 1] / 3;
      diff.data[i + 2] = a.data[i + 2] / 3;
      diff.data[i + 3] = 255;
    }
  }
  return { share: differing / compared, differing, diff };
}

// Counts the page's requests for full screen instead of leaving the test's fixed viewport.
function spyOnFullScreen() {
  window.fullScreenAsked = 0;
  Element.prototype.requestFullscreen = function () {
    window.fullScreenAsked += 1;
    return Promise.resolve();
  };
}

// The page's test hooks (apps/glyph-run-web/main.cpp).
const call = (page, name, returns = null, types = [], args = []) =>
  page.evaluate((n, r, t, a) => Module.ccall(n, r, t, a), name, returns, types, args);
const step = (page, frames) => call(page, 'glyph_step', null, ['number'], [frames]);
const press = (page, button) => call(page, 'glyph_press_button', null, ['string'], [button]);
const stateOf = (page) => call(page, 'glyph_state', 'string');
const pausePanelShown = async (page) => (await call(page, 'glyph_pause_panel_shown', 'number')) === 1;
const waitForSound = (page, state) =>
  page.waitForFunction((s) => Module.glyphSound.context && Module.glyphSound.context.state === s, { timeout: 10000 }, state);
const waitForWorker = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return Boolean(registration && registration.active && registration.active.state === 'activated');
}, { timeout: 60000 });

// A game page with a level in play: past the menu's first frames, the play button, half a second.
async function openLevel(options) {
  const game = await openGame(options);
  await step(game.page, 5);
  await press(game.page, 'PlayButton');
  await step(game.page, 30);
  assert.equal(await stateOf(game.page), 'Gameplay');
  return game;
}

const drawV = loadRecording(path.join(root, 'assets/replays/draw-v.txt'));
const shellTour = loadRecording(path.join(root, 'assets/replays/shell-tour.txt'));

// Mid-stroke the board shows the line; after the release the read-out shows the letter, the
// similarity matrices and the recognition time, which is measured on the real-time clock in both
// games and so is masked.
const drawVFrames = [
  { name: 'halfway down the second leg', frame: 30, masks: [] },
  { name: 'after the release, read out', frame: 50, masks: [{ x: 258, y: 536, width: 150, height: 20 }] },
];

for (const { name, frame, masks } of drawVFrames) {
  test(`touches drawing a V give the native frame: ${name} (frame ${frame})`, async () => {
    const native = nativeFrame(['--scene', 'DrawPlayground', '--replay', 'assets/replays/draw-v.txt',
                                '--at-frame', String(frame)], path.join(outDir, `draw-v-${frame}-native.png`));
    const game = await openGame({ scene: 'DrawPlayground' });
    assert.equal(await errorText(game.page), '');
    await play(game, drawV, frame);
    const shot = await pageFrame(game.page);
    fs.writeFileSync(path.join(outDir, `draw-v-${frame}-page.png`), PNG.sync.write(shot));
    const { share, diff } = compare(shot, native, masks);
    fs.writeFileSync(path.join(outDir, `draw-v-${frame}-diff.png`), PNG.sync.write(diff));
    console.log(`draw-v frame ${frame}: ${(share * 100).toFixed(3)} % of the unmasked pixels differ from native`);
    assert.ok(share < 0.005, `${(share * 100).toFixed(2)} % of the pixels differ (see ${outDir}/draw-v-${frame}-diff.png)`);
    await game.page.close();
  });
}

test('settings survive a reload of the page', async () => {
  const context = await browser.createBrowserContext();
  const game = await openGame({ context });
  await play(game, shellTour, shellTour.lastFrame - 1);
  const starts = (lines) => lines.map((l) => /VANTA Level start :(\d+)/.exec(l)).filter(Boolean).map((m) => m[1]);
  const reached = starts(game.lines).at(-1);
  assert.ok(reached && reached !== '1', `the tour should leave a level beyond 1, printed ${starts(game.lines)}`);
  // Every button pressed, and the console is quiet: no debug log (only the resume button's own
  // plain line, which the game always writes), no terminal colours.
  const noisy = game.lines.filter((l) => /state entered|Kelvo SDK|<color=|<b>|Log: |\u001b\[/i.test(l));
  assert.deepEqual(noisy, [], 'the shipped page writes no debug lines');

  // The level was stored at the tour's last button; the page saves the settings to IndexedDB as
  // they change. A player reloads later than a test can: wait for that save, then reload.
  await game.page.waitForFunction(() => Module.savesPending() === 0, { timeout: 10000 });
  game.lines.length = 0;
  await game.page.reload();
  await waitForStart(game.page);
  await game.page.evaluate(() => Module.ccall('glyph_step', null, ['number'], [2]));
  assert.equal(starts(game.lines)[0], reached, `after the reload: ${game.lines.slice(0, 5).join(' | ')}`);
  await context.close();
});

test('the music plays in the page once the game starts', async () => {
  const game = await openGame();
  await game.page.evaluate(() => Module.ccall('glyph_step', null, ['number'], [5]));
  const voices = await game.page.evaluate(() => Module.ccall('glyph_sound_voices', 'number', [], []));
  assert.ok(voices >= 1, `the page is playing ${voices} voices`);
  await game.page.close();
});

test('a damaged data file shows its error on the page', async () => {
  const game = await openGame({ prefix: '/damaged' });
  const text = await errorText(game.page);
  assert.match(text, /Game\.scene\.json/, `the page showed: "${text}"`);
  const shown = await game.page.$eval('#error', (panel) => getComputedStyle(panel).display);
  assert.equal(shown, 'block');
  assert.ok(game.errors.some((line) => /Game\.scene\.json/.test(line)), `the console's errors: ${game.errors.join(' | ')}`);
  await game.page.close();
});

test('a phone-sized page draws a stroke made by touch', async () => {
  const game = await openGame({ scene: 'DrawPlayground', viewport: phoneViewport, beforeLoad: spyOnFullScreen });
  await play(game, drawV, 9, phoneViewport);  // the last frame before the finger comes down
  const before = await pageFrame(game.page);
  await play(game, drawV, 40, phoneViewport, 10);
  const during = await pageFrame(game.page);
  assert.deepEqual([during.width, during.height], [1080, 1920], 'the canvas follows the device pixel ratio');
  await game.page.screenshot({ path: path.join(outDir, 'phone-draw-v.png') });
  const { share } = compare(before, during);
  assert.ok(share > 0.002, `the stroke changed only ${(share * 100).toFixed(3)} % of the board`);
  // The finger lifts at frame 46: the first tap, once it ends, asks for full screen, once.
  assert.equal(await game.page.evaluate(() => window.fullScreenAsked), 0);
  await play(game, drawV, 46, phoneViewport, 41);
  assert.equal(await game.page.evaluate(() => window.fullScreenAsked), 1);
  await game.page.close();
});

// ---------------------------------------------------------------------------------------------
// A phone's page: installed, offline, hidden, turned, inset

test('the page installs, plays offline, and a new build replaces its cache', async () => {
  // A copy of the page of its own, on a server of its own, which this test stops and changes.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'glyph-run-page-'));
  fs.cpSync(pageDir, folder, { recursive: true, filter: (file) => !/imagesets\.data/.test(file) });
  let own = await servePage(folder);
  const port = own.address().port;
  // Not a private window, which chromium never offers to install from; the page's own port keeps
  // its worker and caches apart from the other tests'.
  const game = await openGame({ origin: own.url });
  await step(game.page, 1);  // the worker is asked for after the first frame
  await waitForWorker(game.page);

  const cdp = await game.page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'chromium would offer to install the page');
  const { data, errors } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Glyph Run');
  assert.equal(manifest.short_name, 'Glyph Run');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
  // Each icon is a PNG of the size it claims; one is for launchers that cut their own shape.
  for (const icon of manifest.icons) {
    const png = PNG.sync.read(fs.readFileSync(path.join(folder, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort(),
                   ['192x192 any', '512x512 any', '512x512 maskable']);
  const favicon = await game.page.evaluate(() => fetch('favicon.ico').then((r) => r.arrayBuffer()).then((b) => [...new Uint8Array(b, 0, 4)]));
  assert.deepEqual(favicon, [0, 0, 1, 0], 'favicon.ico is an icon file');
  const firstCache = await game.page.evaluate(() => caches.keys());
  assert.equal(firstCache.length, 1);

  // Offline for real: the server is gone and the browser is told it has no network.
  await new Promise((resolve) => { own.close(resolve); own.closeAllConnections(); });
  await game.page.setOfflineMode(true);
  await game.page.reload();
  await waitForStart(game.page);
  assert.equal(await errorText(game.page), '');
  await step(game.page, 5);
  await press(game.page, 'PlayButton');
  await step(game.page, 60);
  assert.equal(await stateOf(game.page), 'Gameplay', 'the level plays offline');
  const unkept = await game.page.evaluate(() => fetch('imagesets.js').then(() => 'fetched', () => 'failed'));
  assert.equal(unkept, 'failed', 'a file the worker did not keep is out of reach: the page really is offline');

  // A new build: another version in the worker, which takes over and leaves one cache, its own.
  const worker = path.join(folder, 'sw.js');
  // (Its gzip and brotli copies are now older than it: the server must send it plain.)
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));
  own = await servePage(folder, port);
  await game.page.setOfflineMode(false);
  await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await game.page.waitForFunction(() => caches.keys().then((keys) => keys.join() === 'glyph-run-next-build'), { timeout: 30000 });
  await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.unregister()));
  await game.page.close();
  own.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// Out of sight (another tab in front): the sound holds, and a level in play pauses, so the player
// comes back to the pause panel; the menu is no level and stays as it is.
const hiddenCases = [
  { name: 'a level in play pauses and shows the pause panel on return', play: true, state: 'Pause', panel: true },
  { name: 'the main menu stays the main menu', play: false, state: 'MainMenu', panel: false },
];
for (const { name, play: inPlay, state, panel } of hiddenCases) {
  test(`a hidden page holds its sound: ${name}`, async () => {
    const game = inPlay ? await openLevel() : await openGame();
    if (!inPlay) await step(game.page, 5);
    await waitForSound(game.page, 'running');
    assert.ok(await call(game.page, 'glyph_sound_voices', 'number') >= 1, 'the music plays before');

    const other = await browser.newPage();
    await other.bringToFront();
    await game.page.waitForFunction(() => document.visibilityState === 'hidden');
    await waitForSound(game.page, 'suspended');
    assert.equal(await stateOf(game.page), state);

    await other.close();
    await game.page.bringToFront();
    await waitForSound(game.page, 'running');
    await step(game.page, 2);
    assert.equal(await stateOf(game.page), state, 'only the player ends the pause');
    assert.equal(await pausePanelShown(game.page), panel);
    await game.page.close();
  });
}

test('a phone turned sideways shows the turn card over the paused game', async () => {
  const game = await openLevel({ viewport: phoneViewport });
  await game.page.screenshot({ path: path.join(outDir, 'phone-gameplay.png') });
  await game.page.setViewport({ ...phoneViewport, width: phoneViewport.height, height: phoneViewport.width });
  await game.page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.match(await game.page.$eval('#turn', (card) => card.textContent), /Turn your phone/);
  assert.equal(await stateOf(game.page), 'Pause');
  await waitForSound(game.page, 'suspended');
  await game.page.screenshot({ path: path.join(outDir, 'phone-landscape.png') });

  await game.page.setViewport(phoneViewport);
  await game.page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  await waitForSound(game.page, 'running');
  await step(game.page, 2);
  assert.equal(await stateOf(game.page), 'Pause');
  assert.ok(await pausePanelShown(game.page));
  await game.page.screenshot({ path: path.join(outDir, 'phone-paused.png') });
  await game.page.close();
});

// A notched phone: the canvas (and the HUD drawn in it) stays inside the safe area.
test('the canvas keeps inside the safe-area insets', async () => {
  const notched = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const game = await openGame({ viewport: notched });
  await game.touch.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await step(game.page, 1);
  const box = await game.page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, width: r.width, buffer: c.height }; });
  assert.equal(box.top, 47);
  assert.equal(box.bottom, notched.height - 34);
  assert.equal(box.buffer, Math.round((notched.height - 47 - 34) * notched.deviceScaleFactor), 'the drawing buffer follows');
  await game.page.close();
});

// ---------------------------------------------------------------------------------------------
// Figures (printed with their targets; not asserted)

test('first screen, first frame and second visit on a phone network (printed)', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phoneViewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', phoneNetwork);
  const received = new Map();  // request id: [path, bytes over the wire]
  const paths = new Map();
  const encodings = new Map();
  cdp.on('Network.requestWillBeSent', (e) => paths.set(e.requestId, new URL(e.request.url).pathname));
  cdp.on('Network.responseReceived', (e) => encodings.set(new URL(e.response.url).pathname, e.response.headers['content-encoding'] || e.response.headers['Content-Encoding']));
  cdp.on('Network.loadingFinished', (e) => received.set(e.requestId, [paths.get(e.requestId), e.encodedDataLength]));
  const firstFrame = async () => {
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 60000 });
    return page.evaluate(() => Module.firstFrameAt / 1000);
  };
  await page.goto(`${server.url}/`);
  const first = await firstFrame();
  const downloads = [...received.values()];
  const bytes = downloads.reduce((sum, [, n]) => sum + n, 0);
  assert.equal(encodings.get('/glyph-run.wasm'), 'br');
  assert.equal(encodings.get('/glyph-run.data'), 'br');
  // The same files as gzip sends them, to a browser without brotli.
  const gzipped = downloads.reduce((sum, [file, n]) => {
    const copy = path.join(pageDir, file === '/' ? 'index.html' : file) + '.gz';
    return sum + (fs.existsSync(copy) ? fs.statSync(copy).size : n);
  }, 0);
  // The loading bar counted the wasm and the data together, and filled.
  const counted = await page.evaluate(() => firstScreen);
  assert.deepEqual(counted, { 'glyph-run.wasm': fs.statSync(path.join(pageDir, 'glyph-run.wasm')).size,
                              'glyph-run.data': fs.statSync(path.join(pageDir, 'glyph-run.data')).size });
  assert.equal(await page.$eval('#fill', (f) => parseFloat(f.style.width)), 100);

  await waitForWorker(page);
  await page.reload();
  const second = await firstFrame();
  console.log(`first screen: ${mb(gzipped)} gzipped (target <= 1.20 MB gzipped) ${verdict(gzipped <= 1.2 * MB)}; ` +
              `${mb(bytes)} over the wire as brotli: ` + downloads.map(([file, n]) => `${file} ${(n / 1024).toFixed(0)} KB`).join(', '));
  console.log(`first frame at 4 Mbit/s, 150 ms: ${first.toFixed(2)} s (target <= 3.5 s) ${verdict(first <= 3.5)}`);
  console.log(`second visit (cached): ${second.toFixed(2)} s to the first frame (target <= 1 s) ${verdict(second <= 1)}`);
  // The ceiling the first screen had before it was cut down: a build past it is a fault, not a figure.
  assert.ok(gzipped <= 3 * MB, `the first screen needs ${mb(gzipped)} gzipped`);
  await context.close();
});

test('a gameplay frame in the page against the native game, both on llvmpipe (printed)', async () => {
  // The crowd-fight recording: the play button at frame 10, the crowd running from then on.
  const from = 70, frames = 300;
  const time = (args) => {
    const start = process.hrtime.bigint();
    nativeFrame(args, path.join(outDir, 'timing-native.png'));
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const replay = ['--replay', 'assets/replays/crowd-fight.txt'];
  const nativeMs = (time([...replay, '--at-frame', String(from + frames)]) - time([...replay, '--at-frame', String(from)])) / frames;
  const game = await openGame();
  await step(game.page, 9);
  await press(game.page, 'PlayButton');
  await step(game.page, from - 9);
  const pageMs = await call(game.page, 'glyph_time_frames', 'number', ['number'], [frames]);
  assert.equal(await stateOf(game.page), 'Gameplay', 'the frames timed are gameplay');
  const renderer = await game.page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  });
  const ratio = pageMs / Math.max(nativeMs, 1e-3);
  console.log(`gameplay frame at 540 x 960: page ${pageMs.toFixed(3)} ms (${renderer}), native ${nativeMs.toFixed(3)} ms ` +
              `(llvmpipe), ratio ${ratio.toFixed(2)} (target <= 1.5) ${verdict(ratio <= 1.5)}`);
  assert.ok(pageMs > 0);
  await game.page.close();
});
