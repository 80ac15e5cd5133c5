// Figures of the web build: gzip sizes of what a phone downloads first and
// of what comes during play, and the times from navigation to the start
// scene, to the menu and to level 1 (tapped through as a player would),
// medians of 5 cold loads from a local server, in headless Chromium with
// software WebGL: as it is, with the CPU slowed 4×, and over two phone
// networks (9 Mbit/s with 60 ms round trips, 1.6 Mbit/s with 150 ms).
//   node web/test/figures.mjs [BUILD_DIR] [--runs N] [--only local|cpu4|9mbit|1.6mbit]
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { Fingers, launchBrowser, newPhoneContext, report, until, waitFirstFrame } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args.splice(i, 2)[1] : fallback;
};
const runs = Number(option('--runs', 5));
const only = option('--only', null);
const buildDir = path.resolve(args[0] || path.join(here, '../../build-web'));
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
const menu = ['Menu/', 'Sounds/', 'Ghosts/', 'MORE_GAMES_POSTER.png'].reduce((n, k) => n + (groups.get(k) || 0), 0);
const level1 = ['SkaterFrames/SkaterFrames_0_HD', 'location3_'].reduce((n, k) => n + (groups.get(k) || 0), 0);
console.log(`the menu adds ${menu}, level 1 with the first skater ${level1}: ${total + menu + level1} gzipped in all`);

const CONDITIONS = [
  { name: 'local', label: 'local server' },
  { name: 'cpu4', label: '4x CPU throttling', cpu: 4 },
  { name: '9mbit', label: '9 Mbit/s, 60 ms', net: { latency: 60, down: 9e6, up: 3e6 } },
  { name: '1.6mbit', label: '1.6 Mbit/s, 150 ms', net: { latency: 150, down: 1.6e6, up: 0.75e6 } },
];
const MENU = { main: 1, selectControls: 6, levelSelect: 12 };
const limit = 600000;
const sceneAt = (page, fn) => until('a scene', async () => {
  const r = await report(page);
  return r && fn(r) && page.evaluate(() => performance.now());
}, limit);
async function tapItem(page, fingers, name) {
  const p = await until(`"${name}"`, () => page.evaluate((n) => {
    const q = Module.engineItemPoint(n);
    if (!q) return null;
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + q.x * r.width, y: r.top + q.y * r.height };
  }, name), limit);
  await fingers.tap(p.x, p.y);
}

// One cold load: times (ms) from navigation to the start scene, the menu
// and level 1, and from the level's tap to its start.
async function oneRun(browser, server, c) {
  const context = await newPhoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (c.cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: c.cpu });
  if (c.net) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: c.net.latency, downloadThroughput: c.net.down / 8, uploadThroughput: c.net.up / 8,
    });
  }
  await page.goto(server.url);
  const start = await until('the first frame', () => page.evaluate(() => window.vandroFirstFrameMs), limit);
  const fingers = await Fingers.on(page);
  const menuAt = await sceneAt(page, (r) => r.scene === 'SceneMenu' && r.menuMode === MENU.main);
  await tapItem(page, fingers, 'buttonStartGame');
  await sceneAt(page, (r) => r.menuMode === MENU.selectControls);
  await tapItem(page, fingers, 'selectControlsManualPanelTex');
  await sceneAt(page, (r) => r.menuMode === MENU.levelSelect);
  const tapAt = await page.evaluate(() => performance.now());
  await tapItem(page, fingers, 'levelSelectButtons[0]');
  const levelAt = await sceneAt(page, (r) => r.scene === 'SceneGame' && typeof r.x === 'number');
  await context.close();
  return { start, menu: menuAt, level: levelAt, afterTap: levelAt - tapAt };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const s = (ms) => (ms / 1000).toFixed(2);
const server = await startServer(buildDir, 0);
const browser = await launchBrowser();
try {
  console.log(`navigation to the start scene / the menu / level 1, and level 1 after its tap (s), medians of ${runs}:`);
  for (const c of CONDITIONS.filter((c) => !only || c.name === only)) {
    const all = [];
    for (let i = 0; i < runs; ++i) all.push(await oneRun(browser, server, c));
    const m = (k) => s(median(all.map((r) => r[k])));
    console.log(`  ${c.label.padEnd(22)} ${m('start')} / ${m('menu')} / ${m('level')}, after the tap ${m('afterTap')}` +
      `   (menu runs: ${all.map((r) => s(r.menu)).join(', ')})`);
  }
} finally {
  await browser.close();
  await server.close();
}
