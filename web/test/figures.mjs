// Figures of the web build: gzip sizes of what a phone downloads first and
// of what comes during play, and the time from navigation to the first
// drawn frame (median of 5 cold loads from a local server, in headless
// Chromium with software WebGL).
//   node web/test/figures.mjs [BUILD_DIR] [--slow]   (default build-web)
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { launchBrowser, newPhoneContext, until, waitFirstFrame } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
// --slow: one more load over a slow phone network (1.6 Mbit/s down, 150 ms
// round trips): the page's own time to its first frame and to the menu.
const slow = args.includes('--slow');
const buildDir = path.resolve(args.filter((a) => a !== '--slow')[0] || path.join(here, '../../build-web'));
if (!existsSync(path.join(buildDir, 'index.html'))) {
  console.error(`no web build in ${buildDir}: run web/build.sh first`);
  process.exit(2);
}

const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
let total = 0;
console.log('the first download:');
for (const name of ['index.html', 'vandro.js', 'vandro.wasm', 'vandro-data.js', 'vandro.data']) {
  const bytes = statSync(path.join(buildDir, name)).size;
  const g = gz(path.join(buildDir, name));
  total += g;
  console.log(`  ${name.padEnd(20)} ${String(bytes).padStart(9)} bytes  ${String(g).padStart(9)} gzipped`);
}
console.log(`  ${'all'.padEnd(20)} ${''.padStart(9)}        ${String(total).padStart(9)} gzipped`);

// The files fetched during play, in the groups the game asks for.
const lazyDir = path.join(buildDir, 'lazy');
const groups = new Map();
const walk = (dir) => readdirSync(dir, { withFileTypes: true }).forEach((e) => {
  const p = path.join(dir, e.name);
  if (e.isDirectory()) return walk(p);
  const rel = path.relative(lazyDir, p);
  // A skater's sheet and a location's pictures go alone; a folder goes whole.
  const group = rel.startsWith('SkaterFrames/') ? rel.replace(/\.png$/, '')
    : rel.includes('/') ? rel.replace(/\/.*/, '/') : rel.replace(/^(location\d+_).*/, '$1');
  groups.set(group, (groups.get(group) || 0) + gz(p));
});
if (existsSync(lazyDir)) walk(lazyDir);
let lazyTotal = 0;
console.log('fetched during play (gzipped):');
for (const [group, g] of [...groups].sort()) {
  lazyTotal += g;
  console.log(`  ${group.padEnd(36)} ${String(g).padStart(9)}`);
}
console.log(`  ${'all'.padEnd(36)} ${String(lazyTotal).padStart(9)}`);
const level1 = ['Menu/', 'MORE_GAMES_POSTER.png', 'SkaterFrames/SkaterFrames_0_HD', 'location3_']
  .reduce((n, k) => n + (groups.get(k) || 0), 0);
console.log(`to ride level 1 with the first skater: ${total + level1} gzipped in all`);

const server = await startServer(buildDir, 0);
const browser = await launchBrowser();
const times = [];
try {
  for (let i = 0; i < 5; ++i) {
    const context = await newPhoneContext(browser);  // a new context: an empty cache
    const page = await context.newPage();
    await page.goto(server.url);
    times.push(await waitFirstFrame(page));
    await context.close();
  }
  if (slow) {
    const context = await newPhoneContext(browser);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
    await page.goto(server.url);
    const ms = await until('the first frame', () => page.evaluate(() => window.vandroFirstFrameMs), 600000);
    console.log(`first frame over 1.6 Mbit/s: ${(ms / 1000).toFixed(1)} s`);
    const menuMs = await until('the menu', () => page.evaluate(() => {
      const r = window.vandro_report();
      return r && JSON.parse(r).scene === 'SceneMenu' && performance.now();
    }), 600000);
    console.log(`the menu over 1.6 Mbit/s: ${(menuMs / 1000).toFixed(1)} s`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${times[2].toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
