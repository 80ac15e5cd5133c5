// End to end: the web build in headless Chromium held like a phone in
// landscape. First the download sizes against their goals. Then the game as
// a player plays it: from the start scene through the menu into level 1
// (which waits, on a throttled CPU, for its skater's sheet, held back as on
// a slow network), pushing, swiping a trick and tapping an ollie; then
// leaving mid-ride in four ways (upright, a hidden page, a page put away, a
// lost focus), each stopping the ride, its drawing and its sound and coming
// back in the pause menu; a reload right after a change; the WebGL context
// lost; the sound turned off and kept over a reload; a closed tab; and that
// no other skater's sheet was fetched. The engine demo for what the game
// does not show: every touch counted, two fingers at once, the quad under
// the last finger. A download that fails or stalls while a scene waits; the
// manifest; a second visit with no connection, from the service worker's
// cache, through to level 1; the safe-area insets. The page players get:
// no address flags, no store calls, no log chatter on the console. Then the
// page without WebGL and with a failed download.
//   node web/test/e2e.mjs [BUILD_DIR [RELEASE_DIR]]
// BUILD_DIR defaults to build-web: a test build (VANDRO_WEB_TEST=1
// web/build.sh). RELEASE_DIR, the page players get (web/build.sh), is
// checked for what it must not do and for the download sizes. The game's
// screenshot mid-run is left in BUILD_DIR/e2e-game.png.
// Prints one line per check and "N passed, M failed"; exits 1 on a failure.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { Fingers, PHONE, launchBrowser, newPhoneContext, report, until, waitFirstFrame, within } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const releaseDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
for (const dir of [buildDir, releaseDir].filter(Boolean)) {
  if (!existsSync(path.join(dir, 'index.html'))) {
    console.error(`no web build in ${dir}: run web/build.sh first`);
    process.exit(2);
  }
}

// The menu's screens, as the report's menuMode names them.
const MENU = { main: 1, options: 5, selectControls: 6, levelSelect: 12 };
// The skater's state as the report gives it (SkaterControl's moves and tricks).
const MOVE_ROLLING = 5;
const TRICK_NONE = 0;
// The demo counts the touches that began; its quad follows the last finger
// with its tint (128 grey x (1.9, 0.5, 0.4)).
const DEMO = { tapped: (r, n) => r.labels.demoLabel === `TOUCHES: ${n}`, quadRgb: [243, 64, 51], tolerance: 24 };

let passed = 0;
let failed = 0;
async function check(name, fn) {
  try {
    await fn();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL - ${name}: ${e && e.message ? e.message : e}`);
  }
}
function expect(cond, text) {
  if (!cond) throw new Error(text);
}

// Colour statistics of a screenshot, decoded by the browser itself, and the
// colours at the given CSS points.
async function pictureOf(page, png, points = []) {
  return page.evaluate(
    async ({ b64, points, scale }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4 * 7) {  // every 7th pixel is plenty
        const key = ((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      let top = 0;
      let total = 0;
      for (const n of counts.values()) {
        top = Math.max(top, n);
        total += n;
      }
      const at = points.map(({ x, y }) => {
        const i = (Math.round(y * scale) * c.width + Math.round(x * scale)) * 4;
        return [px[i], px[i + 1], px[i + 2]];
      });
      return { width: c.width, height: c.height, colours: counts.size, dominantShare: top / total, at };
    },
    { b64: png.toString('base64'), points, scale: PHONE.deviceScaleFactor },
  );
}

const near = (rgb, want, tol) => rgb.every((v, i) => Math.abs(v - want[i]) <= tol);

// What a phone downloads, gzipped as the server sends it, against the goals:
// the first download, then what the menu adds, then what any level adds (its
// skater's sheet and its location's pictures).
// The menu's goal is 1.5 MB; its music (0.41 MB) and the pictures of its
// other screens (0.9 MB), all read when the menu is built, keep it above
// that for now (web/README.md), and the bound keeps it from growing.
const GOALS = { first: 1.2e6, menu: 2.4e6, level: 2e6 };
function downloadSizes(dir) {
  const gz = (f) => gzipSync(readFileSync(path.join(dir, f)), { level: 9 }).length;
  const lazy = readdirSync(path.join(dir, 'lazy'), { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => path.relative(dir, path.join(e.parentPath || e.path, e.name)));
  const sum = (files) => files.reduce((n, f) => n + gz(f), 0);
  const under = (prefix) => lazy.filter((f) => f.startsWith(`lazy/${prefix}`));
  const sheets = under('SkaterFrames/').map((f) => gz(f));
  const locations = [1, 2, 3, 4, 5, 6].map((n) => sum(under(`location${n}_`)));
  return {
    first: sum(['index.html', 'vandro.js', 'vandro.wasm', 'vandro-data.js', 'vandro.data']),
    menu: sum([...under('Menu/'), ...under('Sounds/'), ...under('Ghosts/'), 'lazy/MORE_GAMES_POSTER.png']),
    level: Math.max(...sheets) + Math.max(...locations),
  };
}

const server = await startServer(buildDir, 0);
const browser = await launchBrowser();
const problems = [];  // page errors and error lines from the game, any time
function watch(page) {
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && /^error: |Aborted|exception/i.test(m.text())) problems.push(`console: ${m.text()}`);
  });
}

// Where a player would touch the named object, in CSS pixels of the page,
// once it is on screen (the game says where; the tap itself is a real touch).
async function itemPoint(page, name) {
  return until(`"${name}" on screen`, () => page.evaluate((n) => {
    const p = Module.engineItemPoint(n);
    if (!p) return null;
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + p.x * r.width, y: r.top + p.y * r.height };
  }, name));
}
async function tapItem(page, fingers, name) {
  const p = await itemPoint(page, name);
  await fingers.tap(p.x, p.y);
}
// The report once fn accepts it; a failure shows the last one seen. With
// `frames`, the game must get there within that many of its own frames: a
// loaded machine runs the game slower, never differently, so a real-time
// limit would decide nothing but how busy the machine was.
async function reportWhere(page, what, fn, frames) {
  let first = null;
  return until(what, async () => {
    const r = await report(page);
    if (r && fn(r)) return r;
    if (r && frames !== undefined) {
      if (first === null) first = r.frames;
      if (r.frames > first + frames) {
        const e = new Error(`${what}: not within ${frames} frames: ${JSON.stringify({ ...r, labels: undefined })}`);
        e.final = true;
        throw e;
      }
    }
    throw new Error(JSON.stringify(r && { ...r, labels: undefined }));
  }, 180000);
}
const menuShows = (page, mode) => reportWhere(page, `menu screen ${mode}`, (r) => r.scene === 'SceneMenu' && r.menuMode === mode);
// From the main menu, as a player goes: START, the manual scheme, the level grid.
async function toTheLevelGrid(page, fingers) {
  await menuShows(page, MENU.main);
  await tapItem(page, fingers, 'buttonStartGame');
  await menuShows(page, MENU.selectControls);
  await tapItem(page, fingers, 'selectControlsManualPanelTex');
  return menuShows(page, MENU.levelSelect);
}

async function openPage(context, url) {
  const page = await context.newPage();
  watch(page);
  await page.goto(url);
  await waitFirstFrame(page);
  return page;
}
const notBlank = (pic) => pic.colours >= 8 && pic.dominantShare < 0.97;

// Counts the WebGL draw calls of every canvas on the page.
function countDraws() {
  window.e2eDraws = 0;
  for (const name of ['drawElements', 'drawArrays']) {
    const real = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function (...args) {
      ++window.e2eDraws;
      return real.apply(this, args);
    };
  }
}
// The frame on the screen when the loading screen goes: read back from the
// canvas at once (the page marks that moment with vandroFirstFrameMs), as
// the number of colours on a 16 x 16 grid of it.
function watchFirstFrame() {
  let ms;
  Object.defineProperty(window, 'vandroFirstFrameMs', {
    configurable: true,
    get: () => ms,
    set: (v) => {
      ms = v;
      const c = document.getElementById('canvas');
      const gl = c.getContext('webgl');
      const seen = new Set();
      const px = new Uint8Array(4);
      for (let i = 0; i < 16; ++i) {
        for (let j = 0; j < 16; ++j) {
          gl.readPixels(Math.floor(((i + 0.5) * c.width) / 16), Math.floor(((j + 0.5) * c.height) / 16), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
          seen.add(px.join(','));
        }
      }
      window.e2eFirstFrameColours = seen.size;
    },
  });
}
// Resolves after the browser has run n animation frames: the game's own
// loop would have had n chances to step and draw.
const animationFrames = (page, n) => page.evaluate((n) => new Promise((resolve) => {
  const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
  next(n);
}), n);
const isLoading = (page) => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none');

try {
  await check('the downloads stay within their goals', async () => {
    const sizes = downloadSizes(releaseDir || buildDir);
    console.log(`# gzipped: first download ${sizes.first}, the menu ${sizes.menu} more, a level at most ${sizes.level} more`);
    const over = Object.keys(GOALS).filter((k) => !(sizes[k] <= GOALS[k]));
    expect(over.length === 0, over.map((k) => `${k}: ${sizes[k]} bytes, the goal is ${GOALS[k]}`).join('; '));
  });

  // --- the game ------------------------------------------------------------
  const context = await newPhoneContext(browser);  // a fresh context: no saves yet
  await context.addInitScript(countDraws);
  await context.addInitScript(watchFirstFrame);
  let page;
  let fingers;
  // Everything the game part asks the server for, and when; the skater
  // sheets are held back until the test lets them through, as a slow
  // network would.
  const requests = [];
  context.on('request', (r) => requests.push({ url: new URL(r.url()).pathname, at: Date.now() }));
  let releaseSheets;
  const sheetsHeld = new Promise((resolve) => { releaseSheets = resolve; });
  await context.route('**/lazy/SkaterFrames/**', async (route) => {
    await sheetsHeld;
    await route.continue();
  });

  await check('the page loads and draws the start scene', async () => {
    page = await openPage(context, server.url);
    await until('the loading screen going away', () => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
    const r = await report(page);
    expect(r && (r.scene === 'SceneStart' || r.scene === 'SceneMenu'), `the game opens on ${r && r.scene}`);
  });

  await check('the first frame shown is the start scene, not a black one', async () => {
    const colours = await page.evaluate(() => window.e2eFirstFrameColours);
    expect(colours >= 8, `the frame shown when the loading screen went had ${colours} colours`);
  });

  await check('the canvas is its CSS size times the device pixel ratio', async () => {
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    expect(size[0] === PHONE.width * PHONE.deviceScaleFactor && size[1] === PHONE.height * PHONE.deviceScaleFactor,
      `canvas ${size.join('x')}`);
  });

  fingers = await Fingers.on(page);
  await check('sound waits for a touch', async () => {
    const state = await page.evaluate(() => Module.engineAudioState());
    expect(state === 'suspended', `before any touch the sound is ${state}`);
  });

  await check('the first download leaves out the menu\'s pictures, the skater sheets, the locations and the cut scene', async () => {
    const firstFrameAt = await page.evaluate(() => performance.timeOrigin + window.vandroFirstFrameMs);
    const early = requests.filter((r) => r.at < firstFrameAt).map((r) => r.url);
    expect(early.some((u) => u.endsWith('/vandro.data')), `before the first frame: ${early.join(' ')}`);
    const lazy = early.filter((u) => u.includes('/lazy/'));
    expect(lazy.length === 0, `fetched before the first frame: ${lazy.join(' ')}`);
  });

  await check('the first tap goes full screen and starts the sound', async () => {
    expect(!(await page.evaluate(() => document.fullscreenElement)), 'full screen before any tap');
    await fingers.tap(422, 360);  // the bottom edge: nothing of the start scene or the menu is there
    await until('full screen', () => page.evaluate(() => !!document.fullscreenElement));
    await until('a running audio context', () => page.evaluate(() => Module.engineAudioState() === 'running'));
  });

  await check('the start scene gives way to the menu', async () => {
    await menuShows(page, MENU.main);
  });

  await check('START, then manual controls, lead to the level grid', async () => {
    await tapItem(page, fingers, 'buttonStartGame');
    await menuShows(page, MENU.selectControls);
    await tapItem(page, fingers, 'selectControlsManualPanelTex');
    const r = await menuShows(page, MENU.levelSelect);
    expect(/ACHIEVEMENTS: 0%/.test(r.labels.levelSelectAchievementsText || ''), `a fresh save shows ${JSON.stringify(r.labels)}`);
  });

  let atStart;
  await check('level 1 waits for the skater\'s sheet, with the loading bar, then starts', async () => {
    // A slow phone: several steps to a frame, so a scene asked for in one
    // step would be built in the next if only frames waited.
    await fingers.cdp.send('Emulation.setCPUThrottlingRate', { rate: 20 });
    try {
      await tapItem(page, fingers, 'levelSelectButtons[0]');
      await until('the loading bar', () => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none'));
      const waiting = await report(page);
      expect(waiting.scene === 'SceneMenu', `without its sheet the game went on to ${waiting.scene}`);
    } finally {
      await fingers.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      releaseSheets();
    }
    atStart = await reportWhere(page, 'the game scene', (r) => r.scene === 'SceneGame' && typeof r.x === 'number');
    expect(/LEVEL:1\b/.test(atStart.levelInfoText), `level info ${JSON.stringify(atStart.levelInfoText)}`);
    expect(atStart.score === 0 && atStart.slams === 0, `a new run: ${JSON.stringify(atStart)}`);
    await until('the loading bar going away', () => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
  });

  const push = { x: 150, y: 300 };  // the left half pushes
  await check('pushes on the left half speed the skater up', async () => {
    const before = await report(page);
    await fingers.tap(push.x, push.y);
    await fingers.frames(18);
    await fingers.tap(push.x, push.y);
    const r = await reportWhere(page, 'a faster skater', (r) => r.vx > before.vx + 1, 300);
    expect(r.x > atStart.x, `x ${atStart.x} -> ${r.x}`);
  });

  await check('a swipe up and right on the right half is a kickflip that scores', async () => {
    // Right after the pushes he may still be in the air over a bump, where
    // the swipe would be refused; the ollie below waits the same way.
    await reportWhere(page, 'the skater on the ground', (r) => r.currentTrick === TRICK_NONE && r.moveType === MOVE_ROLLING, 480);
    await fingers.swipe(2, { x: 600, y: 300 }, { x: 700, y: 150 }, 6);
    const r = await reportWhere(page, 'a scored kickflip', (r) => r.score > 0, 480);
    expect(/Kickflip/.test(r.trickText) || /Kickflip/.test(r.labels.GUI_tricks3DText || ''), `trick text ${JSON.stringify(r.trickText)}`);
    expect(r.labels.GUI_score3DText === String(r.score), `the score shows ${r.labels.GUI_score3DText}, the run has ${r.score}`);
  });

  await check('a tap on the right half is an ollie that adds to the score', async () => {
    const before = await reportWhere(page, 'the skater on the ground', (r) => r.currentTrick === TRICK_NONE && r.moveType === MOVE_ROLLING, 480);
    await fingers.tap(650, 250, 3);
    const r = await reportWhere(page, 'a scored ollie', (r) => r.score > before.score, 480);
    expect(r.slams === 0, `slams: ${r.slams}`);
  });

  const shot = path.join(buildDir, 'e2e-game.png');
  await check('the game scene is on the screen, not a blank canvas', async () => {
    const r = await report(page);
    expect(r.scene === 'SceneGame' && r.x > atStart.x, `the skater moved from ${atStart.x} to ${r.x}`);
    const pic = await pictureOf(page, await page.screenshot({ path: shot }));
    expect(pic.width === PHONE.width * PHONE.deviceScaleFactor, `screenshot ${pic.width}x${pic.height}`);
    expect(notBlank(pic) && pic.colours >= 64, `${pic.colours} colours, the commonest covers ${(pic.dominantShare * 100).toFixed(1)}%`);
  });

  // Ways a phone player leaves mid-ride. Each time the game must stop
  // stepping, drawing and sounding, and come back in the pause menu.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    if (hidden) Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    else delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const landscapeCanvas = () => until('the landscape canvas', () => page.evaluate(
    ([w, h]) => document.getElementById('canvas').width === w && document.getElementById('canvas').height === h,
    [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]));
  const away = [
    {
      name: 'held upright: the "turn your phone" overlay',
      go: async () => {
        await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
        await until('the "turn your phone" overlay', () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none'));
      },
      back: async () => {
        await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
        await landscapeCanvas();
        const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display === 'none');
        expect(hidden, 'the overlay stays in landscape');
      },
    },
    { name: 'a hidden page', go: () => setHidden(true), back: () => setHidden(false) },
    {
      name: 'a page put away (pagehide)',
      go: () => page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }))),
      back: () => page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }))),
    },
    {
      name: 'a lost focus',
      go: () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))),
      back: () => page.evaluate(() => window.dispatchEvent(new FocusEvent('focus'))),
    },
  ];
  const riding = (r) => r.scene === 'SceneGame' && !r.labels.ingameMenuResumeGame;
  for (const way of away) {
    await check(`${way.name} pauses the ride, its drawing and its sound, and it comes back in the pause menu`, async () => {
      await reportWhere(page, 'the ride going on', riding);
      await until('running sound', () => page.evaluate(() => Module.engineAudioState() === 'running'));
      await way.go();
      await until('suspended sound', () => page.evaluate(() => Module.engineAudioState() === 'suspended'));
      const before = await page.evaluate(() => [JSON.parse(window.vandro_report()).frames, window.e2eDraws]);
      await animationFrames(page, 30);
      const after = await page.evaluate(() => [JSON.parse(window.vandro_report()).frames, window.e2eDraws]);
      expect(after[0] === before[0], `${after[0] - before[0]} steps while away`);
      expect(after[1] === before[1], `${after[1] - before[1]} draw calls while away`);
      await way.back();
      const r = await reportWhere(page, 'the pause menu', (r) => r.labels.ingameMenuResumeGame === 'RESUME GAME', 120);
      await animationFrames(page, 10);
      const held = await report(page);
      expect(held.x === r.x, `the skater moved from ${r.x} to ${held.x} in the pause menu`);
      // The player resumes; the tap is also the touch a phone wants before the sound goes on.
      await tapItem(page, fingers, 'ingameMenuResumeGame');
      await reportWhere(page, 'the ride going on again', (q) => riding(q) && q.x > r.x, 600);
      await until('running sound', () => page.evaluate(() => Module.engineAudioState() === 'running'));
    });
  }

  await check('a reload right after a change keeps it', async () => {
    // A change the game holds only in memory when the page goes: the save
    // made then must outlive a reload that follows at once.
    const before = JSON.parse(await page.evaluate(() => Module.engineStore()));
    expect(before.ActualGamesPlayed && before.ActualGamesPlayed.int >= 1, `games played: ${JSON.stringify(before.ActualGamesPlayed)}`);
    const fresh = `fresh-${process.pid}-${Date.now()}`;
    expect(await page.evaluate((m) => Module.engineStoreSet('e2e.reload', m, false), fresh), 'the change was refused');
    await page.reload();
    await waitFirstFrame(page);
    fingers = await Fingers.on(page);
    const after = JSON.parse(await page.evaluate(() => Module.engineStore()));
    expect(after['e2e.reload'] && after['e2e.reload'].string === fresh, `after the reload: ${JSON.stringify(after['e2e.reload'])}`);
    expect(after.ActualGamesPlayed.int === before.ActualGamesPlayed.int, `games played ${before.ActualGamesPlayed.int} -> ${after.ActualGamesPlayed.int}`);
  });

  await check('the game is drawn again after the WebGL context is lost', async () => {
    await page.evaluate(() => {
      const ext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.e2eLoseContext = ext;
      // The game hears of the loss in the same dispatch as this listener.
      document.getElementById('canvas').addEventListener('webglcontextlost', () => { window.e2eContextLost = true; }, { once: true });
      ext.loseContext();
    });
    await until('the context lost', () => page.evaluate(() => window.e2eContextLost === true));
    await page.evaluate(() => window.e2eLoseContext.restoreContext());
    const frames = (await report(page)).frames;
    await reportWhere(page, 'frames after the restore', (r) => r.frames > frames + 30);
    const pic = await pictureOf(page, await page.screenshot());
    expect(notBlank(pic) && pic.colours >= 64, `after the restore: ${pic.colours} colours`);
  });

  await check('sound turned off in the options stays off after a reload', async () => {
    await page.reload();
    await waitFirstFrame(page);
    fingers = await Fingers.on(page);
    await menuShows(page, MENU.main);
    await tapItem(page, fingers, 'buttonOptions');
    await menuShows(page, MENU.options);
    await tapItem(page, fingers, 'soundOnCheckBox');
    await itemPoint(page, 'soundOffCheckBox');
    await within('the saves reaching IndexedDB', page.evaluate(() => Module.engineSavesSettled()));
    await page.reload();
    await waitFirstFrame(page);
    fingers = await Fingers.on(page);
    await menuShows(page, MENU.main);
    await tapItem(page, fingers, 'buttonOptions');
    await menuShows(page, MENU.options);
    await itemPoint(page, 'soundOffCheckBox');
    const on = await page.evaluate(() => Module.engineItemPoint('soundOnCheckBox'));
    expect(!on, 'the options show sound on after the reload');
  });

  const marker = `kept-${process.pid}-${Date.now()}`;
  await check('a flushed save survives a closed tab', async () => {
    expect(await page.evaluate((m) => Module.engineStoreSet('e2e.closed', m), marker), 'the save failed');
    await within('the saves reaching IndexedDB', page.evaluate(() => Module.engineSavesSettled()));
    await page.close();
    page = await openPage(context, server.url);
    const store = JSON.parse(await page.evaluate(() => Module.engineStore()));
    expect(store['e2e.closed'] && store['e2e.closed'].string === marker, `in a new tab: ${JSON.stringify(store)}`);
  });
  await check('only the chosen skater\'s sheet and the first one\'s were fetched', async () => {
    const sheets = new Set(requests.map((r) => r.url).filter((u) => u.includes('/lazy/SkaterFrames/')));
    expect(sheets.size >= 1 && sheets.size <= 2, `sheets fetched: ${[...sheets].join(' ')}`);
    expect([...sheets].some((u) => u.endsWith('SkaterFrames_0_HD.png')), `sheets fetched: ${[...sheets].join(' ')}`);
  });
  await context.close();

  // --- the engine demo: touches one by one --------------------------------
  const demo = await newPhoneContext(browser);
  page = await openPage(demo, `${server.url}?arg=--scene&arg=SceneDemo`);
  fingers = await Fingers.on(page);
  await page.evaluate(() => {
    window.e2eMouseEvents = 0;
    for (const t of ['mousedown', 'mouseup', 'click']) window.addEventListener(t, () => ++window.e2eMouseEvents, true);
  });

  await check('the demo: a tap is one touch, and sends no mouse events', async () => {
    const r = await report(page);
    expect(r.scene === 'SceneDemo', `?arg=--scene gave ${r.scene}`);
    await fingers.tap(600, 200);
    await until('the first tap in the report', async () => DEMO.tapped(await report(page), 1));
    const mouse = await page.evaluate(() => window.e2eMouseEvents);
    expect(mouse === 0, `${mouse} mouse events came from the touch`);
  });

  await check('the demo: two fingers at once are two touches', async () => {
    await fingers.press(1, 200, 300);
    await fingers.press(2, 650, 120);
    await fingers.frames(5);
    await fingers.release(1);
    await fingers.release(2);
    await until('two more touches', async () => DEMO.tapped(await report(page), 3));
  });

  const swipeEnd = { x: 300, y: 250 };
  await check('the demo: the quad follows a swipe to its end', async () => {
    await fingers.swipe(7, { x: 700, y: 100 }, swipeEnd, 12);
    const swiped = await until('the swipe', async () => { const r = await report(page); return DEMO.tapped(r, 4) && r; });
    // The touch's sparks die out within a second of game time.
    await reportWhere(page, 'the sparks gone', (r) => r.frames > swiped.frames + 90);
    const pic = await pictureOf(page, await page.screenshot(), [swipeEnd]);
    expect(notBlank(pic), `${pic.colours} colours, the commonest covers ${(pic.dominantShare * 100).toFixed(1)}%`);
    expect(near(pic.at[0], DEMO.quadRgb, DEMO.tolerance), `under the last finger: rgb(${pic.at[0]}), want about rgb(${DEMO.quadRgb})`);
  });
  await demo.close();

  // --- a connection that goes down while a scene waits ----------------------
  // The page says the connection is down and offers to try again or go
  // back. The start scene waits for the menu's pictures, which fail; with
  // the connection back, "Try again" gets to the menu. Level 1 waits for its
  // skater's sheet, which never comes; "Go back" ends the wait in the menu
  // again (started afresh, at the level grid the player came from), while
  // the sheet still has not come.
  const showsOffline = (p) => until('the "no connection" message', () => p.evaluate(() => {
    const e = document.getElementById('offline');
    return getComputedStyle(e).display !== 'none' && e.textContent;
  }), 120000);
  const choose = async (p, touch, choice) => {
    const b = await p.evaluate((c) => {
      const r = document.querySelector(`#offline .${c}`).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, choice);
    await touch.tap(b.x, b.y);
    await until('the message going away', () => p.evaluate(() => getComputedStyle(document.getElementById('offline')).display === 'none'));
  };
  await check('a download that fails says the connection is down, and "Try again" goes on once it is back', async () => {
    const ctx = await newPhoneContext(browser);
    let cut = true;
    await ctx.route('**/lazy/Menu/**', (route) => (cut ? route.abort('internetdisconnected') : route.continue()));
    const p = await openPage(ctx, server.url);
    const touch = await Fingers.on(p);
    const box = await showsOffline(p);
    expect(/connection/i.test(box) && /Try again/.test(box) && /Go back/.test(box), `message: ${box}`);
    const r = await report(p);
    expect(r.scene === 'SceneStart', `while the menu cannot load the game is in ${r.scene}`);
    cut = false;
    await choose(p, touch, 'retry');
    await menuShows(p, MENU.main);
    await until('the loading bar going away', () => p.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
    await ctx.close();
  });
  await check('a download that stalls says the connection is down, and "Go back" is the level grid again', async () => {
    const ctx = await newPhoneContext(browser);
    await ctx.route('**/lazy/SkaterFrames/**', () => new Promise(() => {}));
    const p = await openPage(ctx, server.url);
    const touch = await Fingers.on(p);
    await toTheLevelGrid(p, touch);
    await tapItem(p, touch, 'levelSelectButtons[0]');
    await showsOffline(p);
    await choose(p, touch, 'back');
    await until('the loading bar going away', () => p.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
    const r = await menuShows(p, MENU.levelSelect);
    expect(r.scene === 'SceneMenu', `after going back: ${r.scene}`);
    // The player can try the level again, and is told again.
    await tapItem(p, touch, 'levelSelectButtons[0]');
    await showsOffline(p);
    await ctx.close();
  });

  // --- kept on the phone ---------------------------------------------------
  await check('the game installs as an app: its manifest and icons', async () => {
    const ctx = await newPhoneContext(browser);
    const p = await openPage(ctx, server.url);
    const m = await p.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = await Promise.all(manifest.icons.map(async (i) => {
        const img = new Image();
        img.src = new URL(i.src, link.href).href;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}` === i.sizes;
      }));
      return { ...manifest, iconsRight: icons };
    });
    expect(m.display === 'fullscreen' && m.orientation === 'landscape' && m.name === 'Vandro' && m.theme_color && m.background_color,
      `manifest: ${JSON.stringify(m)}`);
    expect(m.iconsRight.length >= 2 && m.iconsRight.every(Boolean), `icons: ${JSON.stringify(m.icons)}`);
    await ctx.close();
  });

  await check('after one visit the game starts and plays level 1 with no connection', async () => {
    const ctx = await newPhoneContext(browser, { serviceWorkers: 'allow' });
    const p = await openPage(ctx, server.url);
    await until('the page kept by its service worker', () => p.evaluate(() => !!navigator.serviceWorker.controller));
    // What level 1 needs came in the background while the start scene played.
    const lazy = readdirSync(path.join(buildDir, 'lazy'), { recursive: true, withFileTypes: true })
      .filter((e) => e.isFile())
      .map((e) => '/' + path.relative(buildDir, path.join(e.parentPath || e.path, e.name)));
    const wanted = ['/vandro.data', '/vandro.wasm', ...lazy.filter((f) =>
      /^\/lazy\/(Menu\/|Sounds\/|Ghosts\/|MORE_GAMES_POSTER|SkaterFrames\/SkaterFrames_0_|location3_)/.test(f))];
    await until('level 1\'s files in the cache', () => p.evaluate(async (wanted) => {
      const kept = new Set();
      for (const name of await caches.keys()) {
        for (const r of await (await caches.open(name)).keys()) kept.add(new URL(r.url).pathname);
      }
      return wanted.every((w) => kept.has(w));
    }, wanted), 180000);
    await ctx.setOffline(true);
    await p.reload();
    await waitFirstFrame(p);
    const touch = await Fingers.on(p);
    await toTheLevelGrid(p, touch);
    await tapItem(p, touch, 'levelSelectButtons[0]');
    const r = await reportWhere(p, 'level 1 with no connection', (r) => r.scene === 'SceneGame' && typeof r.x === 'number');
    expect(/LEVEL:1\b/.test(r.levelInfoText), `level info ${JSON.stringify(r.levelInfoText)}`);
    await reportWhere(p, 'the ride going on', (q) => q.x > r.x, 600);
    await ctx.close();
  });

  await check('the game keeps out of the safe area\'s insets (a notch), and touches land where they are drawn', async () => {
    const ctx = await newPhoneContext(browser);
    const p = await openPage(ctx, `${server.url}?arg=--scene&arg=SceneDemo`);
    // A notch on the left as a phone's browser reports it.
    await p.addStyleTag({ content: ':root { --safe-left: 44px !important; --safe-right: 10px !important; }' });
    const rect = await until('the canvas inside the insets', () => p.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return r.left === 44 && Math.round(window.innerWidth - r.right) === 10 && r;
    }));
    const touch = await Fingers.on(p);
    const end = { x: rect.left + 40, y: 200 };
    await touch.swipe(3, { x: 600, y: 200 }, end, 8);
    const swiped = await until('the swipe in the report', async () => { const r = await report(p); return DEMO.tapped(r, 1) && r; });
    await reportWhere(p, 'the sparks gone', (r) => r.frames > swiped.frames + 90);
    const pic = await pictureOf(p, await p.screenshot(), [end, { x: 20, y: 200 }]);
    expect(near(pic.at[0], DEMO.quadRgb, DEMO.tolerance), `under the last finger: rgb(${pic.at[0]}), want about rgb(${DEMO.quadRgb})`);
    expect(near(pic.at[1], [26, 13, 51], 8), `in the inset: rgb(${pic.at[1]}), want the page's colour`);
    await ctx.close();
  });

  // --- the page players get ---------------------------------------------
  if (releaseDir) {
    const release = await startServer(releaseDir, 0);
    try {
      const ctx = await newPhoneContext(browser);
      const p = await ctx.newPage();
      const lines = [];
      p.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
      p.on('pageerror', (e) => problems.push(`release page error: ${e.message}`));
      await p.goto(`${release.url}?arg=--scene&arg=SceneDemo`);
      await waitFirstFrame(p);
      await check('the page players get follows no game flags from its address, and says so', async () => {
        const r = await report(p);
        expect(r.scene === 'SceneStart', `?arg=--scene&arg=SceneDemo opened ${r.scene}`);
        expect(lines.some((l) => l.type === 'warning' && /no game flags from its address; ignored: --scene SceneDemo/.test(l.text)),
          `no word of it on the console: ${JSON.stringify(lines.slice(0, 5))}`);
      });
      await check('the page players get gives its scripts no access to the save', async () => {
        const calls = await p.evaluate(() => [typeof Module.engineStore, typeof Module.engineStoreSet, typeof Module._engine_store_set]);
        expect(calls.every((t) => t === 'undefined'), `the page offers ${calls.join(', ')}`);
      });
      await check('the page players get keeps the game\'s log off the console, but keeps it', async () => {
        const kept = await p.evaluate(() => window.vandroLog.join('\n'));
        expect(/first frame with a scene presented/.test(kept), 'the log was not kept');
        const chatter = lines.filter((l) => l.type === 'log');
        expect(chatter.length === 0, `on the console: ${chatter.map((l) => l.text).slice(0, 3).join(' | ')}`);
      });
      await ctx.close();
    } finally {
      await release.close();
    }
  }

  // --- pages that cannot run ----------------------------------------------
  await check('without WebGL the page says so', async () => {
    const ctx = await newPhoneContext(browser);
    await ctx.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : get.call(this, type, ...rest);
      };
    });
    const p = await ctx.newPage();
    const requested = [];
    p.on('request', (r) => requested.push(r.url()));
    await p.goto(server.url);
    const text = await until('the message', () => p.evaluate(() => {
      const e = document.getElementById('error');
      return getComputedStyle(e).display !== 'none' && e.textContent;
    }), 5000);
    expect(/WebGL/.test(text), `message: ${text}`);
    expect(!requested.some((u) => u.endsWith('.wasm') || u.endsWith('.data')), 'the game downloaded anyway');
    await ctx.close();
  });

  await check('a download that fails says so', async () => {
    const ctx = await newPhoneContext(browser);
    await ctx.route('**/*.data', (route) => route.abort('connectionreset'));
    const p = await ctx.newPage();
    await p.goto(server.url);
    const text = await until('the message', () => p.evaluate(() => {
      const e = document.getElementById('error');
      return getComputedStyle(e).display !== 'none' && e.textContent;
    }), 10000);
    expect(/could not load/.test(text), `message: ${text}`);
    await ctx.close();
  });

  await check('no page errors and no error lines from the game', async () => {
    expect(problems.length === 0, problems.join('; '));
  });
} finally {
  await browser.close();
  await server.close();
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
