// Shared by the end-to-end test and the figures: the machine's Chromium
// (never a downloaded one), a phone held in landscape, and touches through
// the DevTools protocol.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3 };

// VANDRO_CHROMIUM, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.VANDRO_CHROMIUM) return process.env.VANDRO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set VANDRO_CHROMIUM)');
}

export async function launchBrowser() {
  const isRoot = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    // Chromium's sandbox cannot start as root; everyone else keeps it.
    chromiumSandbox: !isRoot,
    args: [
      // WebGL on the CPU: there is no GPU here.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // The machine has no network: no background connections that fail.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--no-default-browser-check',
    ],
  });
}

// Service workers are blocked unless asked for: requests a worker answers
// are not seen by the test's routes.
export async function newPhoneContext(browser, { serviceWorkers = 'block' } = {}) {
  const context = await browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    hasTouch: true,
    isMobile: true,
    serviceWorkers,
  });
  await context.addInitScript(phoneAudioPolicy);
  // Only the local server is reached: a link the game opens never leaves the machine.
  await context.route(/^(?!http:\/\/127\.0\.0\.1[:/])/, (route) => route.abort('blockedbyclient'));
  return context;
}

// Headless Chromium lets sound start without a gesture (and counts a
// touchstart as one); a phone's browser is stricter. Here, as on a phone, an
// audio context starts suspended and resume() works only while a touchend, a
// click or a key or mouse button event is being handled, never a touchstart.
function phoneAudioPolicy() {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  const gestures = new Set(['touchend', 'click', 'keydown', 'keyup', 'mousedown', 'mouseup']);
  class PhoneAudioContext extends Real {
    constructor(...args) {
      super(...args);
      Real.prototype.suspend.call(this);
    }
    resume() {
      return window.event && gestures.has(window.event.type) ? Real.prototype.resume.call(this) : Promise.resolve();
    }
  }
  window.AudioContext = PhoneAudioContext;
  window.webkitAudioContext = PhoneAudioContext;
}

// Touches as a phone sends them: trusted events with their own identifiers,
// several fingers at once. Positions are CSS pixels from the top-left.
export class Fingers {
  constructor(cdp, page) {
    this.cdp = cdp;
    this.page = page;
    this.down = new Map();  // id -> {x, y}
  }
  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page), page);
  }
  // Waits for the page's next n animation frames. The game steps once a
  // frame, so input paced in frames reaches it the same on a busy machine as
  // on an idle one. The time limit only bounds a hidden page, which draws no
  // frames.
  async frames(n = 1) {
    await this.page.evaluate((count) => new Promise((done) => {
      const limit = setTimeout(done, 1000 * count);
      let left = count;
      const next = () => {
        if (--left <= 0) {
          clearTimeout(limit);
          done();
        } else requestAnimationFrame(next);
      };
      requestAnimationFrame(next);
    }), n);
  }
  points() {
    return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async release(id) {
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }
  async tap(x, y, id = 1) {
    await this.press(id, x, y);
    await this.frames(3);
    await this.release(id);
  }
  // A straight swipe in `steps` moves.
  async swipe(id, from, to, steps = 8) {
    await this.press(id, from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await this.frames(1);
      await this.move(id, from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    }
    await this.release(id);
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls until fn() gives a truthy value; the limit only bounds a failure.
export async function until(what, fn, limitMs = 60000) {
  const end = Date.now() + limitMs;
  let last;
  for (;;) {
    try {
      last = await fn();
      if (last) return last;
    } catch (e) {
      if (e && e.final) throw e;  // fn has seen enough to know it never will
      last = e;
    }
    if (Date.now() > end) throw new Error(`${what}: not seen (last: ${last instanceof Error ? last.message : JSON.stringify(last)})`);
    await sleep(50);
  }
}

export async function waitFirstFrame(page) {
  return until('the first frame', () => page.evaluate(() => window.vandroFirstFrameMs));
}

// A promise that gives up after limitMs, so a hang fails a check instead of the run.
export function within(what, promise, limitMs = 60000) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer`)), limitMs);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

export async function report(page) {
  const text = await page.evaluate(() => window.vandro_report());
  return text ? JSON.parse(text) : null;
}
