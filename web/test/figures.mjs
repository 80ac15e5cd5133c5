// Figures of the web build: gzip sizes of what a phone downloads, and the
// time from navigation to the first drawn frame (median of 5 cold loads
// from a local server, in headless Chromium with software WebGL).
//   node web/test/figures.mjs [BUILD_DIR]   (default build-web)
import { readFileSync, existsSync } from 'node:fs';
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

let total = 0;
for (const name of ['vandro.wasm', 'vandro.js', 'vandro.data', 'vandro-data.js', 'index.html']) {
  const bytes = readFileSync(path.join(buildDir, name));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`${name.padEnd(15)} ${String(bytes.length).padStart(9)} bytes  ${String(gz).padStart(9)} gzipped`);
}
console.log(`${'all'.padEnd(15)} ${''.padStart(9)}        ${String(total).padStart(9)} gzipped`);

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
