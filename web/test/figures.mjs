// Figures of the web build: gzip sizes of what a phone downloads first and
// of what comes during play, and the time from navigation to the first
// drawn frame (median of 5 cold loads from a local server, in headless
// Chromium with software WebGL).
//   node web/test/figures.mjs [BUILD_DIR]   (default build-web)
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { launchBrowser, newPhoneContext, waitFirstFrame } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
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
  const group = rel.startsWith('CutScene/') ? 'CutScene/' : rel.replace(/^(location\d+_).*/, '$1').replace(/\.png$/, '');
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
const level1 = ['SkaterFrames/SkaterFrames_0_HD', 'location3_', 'location1_'].reduce((n, k) => n + (groups.get(k) || 0), 0);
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
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${times[2].toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(', ')} ms)`);
