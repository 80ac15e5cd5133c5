// End to end: the web build in headless Chromium held like a phone in
// landscape. Loads the page, plays with taps, two fingers and a swipe,
// checks what the game reports and what the screen shows, rotates, hides
// and shows the page, loses the WebGL context, and reloads (and reopens) to
// see that saved progress stays.
//   node web/test/e2e.mjs [BUILD_DIR] [--scene NAME]
// BUILD_DIR defaults to build-web (build it with web/build.sh); the scene,
// passed to the game as ?arg=--scene&arg=NAME, defaults to the engine demo.
// Prints one line per check and "N passed, M failed"; exits 1 on a failure.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { Fingers, PHONE, launchBrowser, newPhoneContext, report, sleep, until, waitFirstFrame, within } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let sceneName = 'SceneDemo';
const sceneFlag = args.indexOf('--scene');
if (sceneFlag >= 0) {
  sceneName = args[sceneFlag + 1];
  args.splice(sceneFlag, 2);
}
const buildDir = path.resolve(args[0] || path.join(here, '../../build-web'));
if (!existsSync(path.join(buildDir, 'index.html'))) {
  console.error(`no web build in ${buildDir}: run web/build.sh first`);
  process.exit(2);
}

// What each scene shows, so the same run drives the game's scenes as they
// come. `tapped(report, n)` is true once the scene has seen n touches begin.
const SCENES = {
  SceneDemo: {
    startLabels: { demoLabel: 'VANDRO\nTOUCH ANYWHERE' },
    tapped: (r, n) => r.labels.demoLabel === `TOUCHES: ${n}`,
    // The quad follows the last finger: its tint (128 grey x (1.9, 0.5, 0.4)) sits under it.
    followsFinger: { rgb: [243, 64, 51], tolerance: 24 },
  },
};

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

const server = await startServer(buildDir, 0);
const pageUrl = `${server.url}?arg=--scene&arg=${encodeURIComponent(sceneName)}`;
const browser = await launchBrowser();
const problems = [];  // page errors and error lines from the game, any time
function watch(page) {
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && /^error: |Aborted|exception/i.test(m.text())) problems.push(`console: ${m.text()}`);
  });
}

try {
  const context = await newPhoneContext(browser);
  let page = await context.newPage();
  watch(page);
  let expectations = null;
  const scene = () => {
    if (!expectations) throw new Error(`no checks for scene "${sceneName}" in e2e.mjs`);
    return expectations;
  };

  await check('the page loads and draws its first frame', async () => {
    await page.goto(pageUrl);
    const ms = await waitFirstFrame(page);
    expect(ms > 0, `first frame at ${ms} ms`);
    await until('the loading screen going away', () => page.evaluate(() => getComputedStyle(document.getElementById('loading')).display === 'none'));
  });

  await check('the canvas is its CSS size times the device pixel ratio', async () => {
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    expect(size[0] === PHONE.width * PHONE.deviceScaleFactor && size[1] === PHONE.height * PHONE.deviceScaleFactor,
      `canvas ${size.join('x')}`);
  });

  await check('the report names a known scene and its labels', async () => {
    const r = await report(page);
    expect(r && typeof r.frames === 'number', `report ${JSON.stringify(r)}`);
    expect(r.scene === sceneName, `the game shows ${r.scene}, not ${sceneName} (?arg=--scene)`);
    expectations = SCENES[r.scene];
    for (const [name, text] of Object.entries(scene().startLabels))
      expect(r.labels[name] === text, `label ${name} is ${JSON.stringify(r.labels[name])}, not ${JSON.stringify(text)}`);
  });

  const fingers = await Fingers.on(page);
  await page.evaluate(() => {
    window.e2eMouseEvents = 0;
    for (const t of ['mousedown', 'mouseup', 'click']) window.addEventListener(t, () => ++window.e2eMouseEvents, true);
  });

  await check('sound waits for a touch', async () => {
    const state = await page.evaluate(() => Module.vandroAudioState());
    expect(state === 'suspended', `before any touch the sound is ${state}`);
  });

  await check('a tap is one touch, and sends no mouse events', async () => {
    expect(!(await page.evaluate(() => document.fullscreenElement)), 'full screen before any tap');
    await fingers.tap(600, 200);
    await until('the first tap in the report', async () => scene().tapped(await report(page), 1));
    const mouse = await page.evaluate(() => window.e2eMouseEvents);
    expect(mouse === 0, `${mouse} mouse events came from the touch`);
  });

  await check('the first tap goes full screen', async () => {
    await until('full screen', () => page.evaluate(() => !!document.fullscreenElement));
  });

  await check('sound runs after the first touchend', async () => {
    await until('a running audio context', () => page.evaluate(() => Module.vandroAudioState() === 'running'));
  });

  await check('two fingers at once are two touches', async () => {
    await fingers.press(1, 200, 300);
    await fingers.press(2, 650, 120);
    await sleep(80);
    await fingers.release(1);
    await fingers.release(2);
    await until('two more touches', async () => scene().tapped(await report(page), 3));
  });

  const swipeEnd = { x: 300, y: 250 };
  await check('a swipe drags and the game keeps stepping', async () => {
    const before = (await report(page)).frames;
    for (let i = 0; i < 4; ++i) await fingers.tap(120 + 150 * i, 90 + 40 * i, 10 + i);
    await fingers.swipe(7, { x: 700, y: 100 }, swipeEnd, 12);
    await until('the taps and the swipe', async () => scene().tapped(await report(page), 8));
    await sleep(1500);
    const after = (await report(page)).frames;
    expect(after > before, `frames ${before} -> ${after}`);
  });

  await check('the screen shows the scene, not a blank canvas', async () => {
    const png = await page.screenshot();
    const pic = await pictureOf(page, png, [swipeEnd]);
    expect(pic.width === PHONE.width * PHONE.deviceScaleFactor, `screenshot ${pic.width}x${pic.height}`);
    expect(pic.colours >= 8 && pic.dominantShare < 0.97, `${pic.colours} colours, the commonest covers ${(pic.dominantShare * 100).toFixed(1)}%`);
    const f = scene().followsFinger;
    if (f) expect(near(pic.at[0], f.rgb, f.tolerance), `under the last finger: rgb(${pic.at[0]}), want about rgb(${f.rgb})`);
  });

  await check('portrait asks to turn the phone, and the canvas follows the rotation', async () => {
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await until('the portrait canvas', () => page.evaluate(
      ([w, h]) => document.getElementById('canvas').width === w && document.getElementById('canvas').height === h,
      [PHONE.height * PHONE.deviceScaleFactor, PHONE.width * PHONE.deviceScaleFactor]));
    const shown = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
    expect(shown, 'no "turn your phone" overlay in portrait');
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    await until('the landscape canvas', () => page.evaluate(
      ([w, h]) => document.getElementById('canvas').width === w && document.getElementById('canvas').height === h,
      [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]));
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display === 'none');
    expect(hidden, 'the overlay stays in landscape');
  });

  await check('hiding the page pauses the sound and showing it resumes', async () => {
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
    await until('suspended sound', () => page.evaluate(() => Module.vandroAudioState() === 'suspended'));
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true })));
    // A phone may want a new touch before the sound goes on again.
    await fingers.tap(20, 20, 30);
    await until('running sound', () => page.evaluate(() => Module.vandroAudioState() === 'running'));
  });

  await check('drawing comes back after the WebGL context is lost', async () => {
    await page.evaluate(() => {
      const ext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.e2eLoseContext = ext;
      ext.loseContext();
    });
    await sleep(200);
    await page.evaluate(() => window.e2eLoseContext.restoreContext());
    await sleep(300);
    await fingers.tap(swipeEnd.x, swipeEnd.y, 20);
    await until('a touch after the restore', async () => scene().tapped(await report(page), 10));
    await sleep(1200);  // the tap's sparks die out
    const pic = await pictureOf(page, await page.screenshot(), [swipeEnd]);
    expect(pic.colours >= 8 && pic.dominantShare < 0.97, `after the restore: ${pic.colours} colours`);
    const f = scene().followsFinger;
    if (f) expect(near(pic.at[0], f.rgb, f.tolerance), `after the restore, under the finger: rgb(${pic.at[0]})`);
  });

  const marker = `kept-${process.pid}-${Date.now()}`;
  await check('a flushed save survives a reload', async () => {
    expect(await page.evaluate((m) => Module.vandroStoreSet('e2e.reload', m), marker), 'the save failed');
    await within('the saves reaching IndexedDB', page.evaluate(() => Module.vandroSavesSettled()));
    await page.reload();
    await waitFirstFrame(page);
    const store = JSON.parse(await page.evaluate(() => Module.vandroStore()));
    expect(store['e2e.reload'] && store['e2e.reload'].string === marker, `after the reload: ${JSON.stringify(store)}`);
  });

  await check('a flushed save survives a closed tab', async () => {
    expect(await page.evaluate((m) => Module.vandroStoreSet('e2e.closed', m), marker), 'the save failed');
    await within('the saves reaching IndexedDB', page.evaluate(() => Module.vandroSavesSettled()));
    await page.close();
    page = await context.newPage();
    watch(page);
    await page.goto(pageUrl);
    await waitFirstFrame(page);
    const store = JSON.parse(await page.evaluate(() => Module.vandroStore()));
    expect(store['e2e.closed'] && store['e2e.closed'].string === marker, `in a new tab: ${JSON.stringify(store)}`);
  });
  await context.close();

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
    await p.goto(pageUrl);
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
    await ctx.route('**/vandro.data', (route) => route.abort('connectionreset'));
    const p = await ctx.newPage();
    await p.goto(pageUrl);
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
