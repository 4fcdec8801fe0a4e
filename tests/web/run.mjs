// The browser build's page tests: Debian's chromium, headless, driven by puppeteer-core. A recorded
// input file is played as real touches (the DevTools protocol's touch events), frame by frame under
// the page's step clock, and the page's frame is compared with the native game's --screenshot of
// the same frame. Also: settings survive a reload, a damaged data file shows its error on the page,
// the first screen's download size, and a frame's time against the native offscreen frame.
//
//   node tests/web/run.mjs --page build-web/page --native build/bin/glyph-run [--out DIR]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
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
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// The desktop window's default size, so page and native frames have the same pixels.
const desktopViewport = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const phoneViewport = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FIRST_SCREEN_LIMIT = 3 * 1024 * 1024;

let server;
let browser;

before(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  server = await servePage(pageDir);
  browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'glyph-run-chromium-')),
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page of the game, started and waiting at frame 0 under the step clock. `lines` collects what the
// game wrote to the browser's console.
async function openGame({ scene = 'Game', viewport = desktopViewport, prefix = '', context } = {}) {
  const page = await (context || browser).newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  await page.goto(`${server.url}${prefix}/?scene=${scene}&step=1`);
  await waitForStart(page);
  return { page, lines, touch: await page.createCDPSession() };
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
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen' };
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

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

const drawV = loadRecording(path.join(root, 'assets/replays/draw-v.txt'));
const shellTour = loadRecording(path.join(root, 'assets/replays/shell-tour.txt'));

test('the first screen downloads within 3 MB gzipped', () => {
  const files = ['index.html', 'glyph-run.js', 'glyph-run.wasm', 'glyph-run.data'];
  const sizes = Object.fromEntries(files.map((f) => [f, gzipSize(path.join(pageDir, f))]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const later = gzipSize(path.join(pageDir, 'imagesets.data')) + gzipSize(path.join(pageDir, 'imagesets.js'));
  const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
  console.log(`download, gzipped: ${mb(total)} for the first screen (target <= ${mb(FIRST_SCREEN_LIMIT)}): ` +
              files.map((f) => `${f} ${mb(sizes[f])}`).join(', ') +
              `; the image sets, fetched by the draw playground only: ${mb(later)}`);
  assert.ok(total <= FIRST_SCREEN_LIMIT, `the first screen needs ${mb(total)}`);
});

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
  await game.page.close();
});

test('a frame of the Game scene takes at most about twice the native offscreen frame (printed)', async () => {
  const frames = 300;
  const time = (args) => {
    const start = process.hrtime.bigint();
    nativeFrame(args, path.join(outDir, 'timing-native.png'));
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const nativeMs = (time(['--at-frame', String(frames + 60)]) - time(['--at-frame', '60'])) / frames;
  const game = await openGame();
  await game.page.evaluate(() => Module.ccall('glyph_step', null, ['number'], [60]));
  const pageMs = await game.page.evaluate((n) => Module.ccall('glyph_time_frames', 'number', ['number'], [n]), frames);
  console.log(`Game scene frame at 540 x 960: page ${pageMs.toFixed(3)} ms, native offscreen ${nativeMs.toFixed(3)} ms, ` +
              `ratio ${(pageMs / Math.max(nativeMs, 1e-3)).toFixed(2)} (target <= 2)`);
  assert.ok(pageMs > 0);
  await game.page.close();
});

test('a phone-sized page draws a stroke made by touch', async () => {
  const game = await openGame({ scene: 'DrawPlayground', viewport: phoneViewport });
  await play(game, drawV, 9, phoneViewport);  // the last frame before the finger comes down
  const before = await pageFrame(game.page);
  await play(game, drawV, 40, phoneViewport, 10);
  const during = await pageFrame(game.page);
  assert.deepEqual([during.width, during.height], [1080, 1920], 'the canvas follows the device pixel ratio');
  await game.page.screenshot({ path: path.join(outDir, 'phone-draw-v.png') });
  const { share } = compare(before, during);
  assert.ok(share > 0.002, `the stroke changed only ${(share * 100).toFixed(3)} % of the board`);
  await game.page.close();
});
