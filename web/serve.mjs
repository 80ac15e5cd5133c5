// A small static server for the web build, on 127.0.0.1 only.
//   node web/serve.mjs [DIR] [PORT]     (DIR default build-web, PORT default 8080; 0 picks a free one)
// The end-to-end test imports startServer.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // streaming compilation needs exactly this
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.txt', '.json', '.webmanifest']);

// Each file is compressed once (again when it changes), as a host serves
// files compressed ahead of time.
const gzipCache = new Map();
async function gzipped(file, mtimeMs) {
  const hit = gzipCache.get(file);
  if (hit && hit.mtimeMs === mtimeMs) return hit.bytes;
  const bytes = gzipSync(await fs.readFile(file), { level: 9 });
  gzipCache.set(file, { mtimeMs, bytes });
  return bytes;
}

export function startServer(dir, port = 0) {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://localhost');
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith('/')) rel += 'index.html';
      const file = path.resolve(root, '.' + rel);
      if (file !== root && !file.startsWith(root + path.sep)) {
        res.writeHead(403).end('forbidden');
        return;
      }
      const st = await fs.stat(file).catch(() => null);
      if (!st || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      // Revalidated on every load: a rebuild shows on the next reload, and
      // an unchanged file costs one round trip.
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        res.writeHead(304, { 'Cache-Control': 'no-cache' }).end();
        return;
      }
      // Compressed as any web host would send it; PNGs are compressed already.
      const gzip = COMPRESSED.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const packed = gzip ? await gzipped(file, st.mtimeMs) : null;
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        ...(gzip ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' } : {}),
        'Content-Length': gzip ? packed.length : st.size,
        'Cache-Control': 'no-cache',
        'Last-Modified': modified.toUTCString(),
      });
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      if (gzip) res.end(packed);
      else createReadStream(file).pipe(res);
    } catch (e) {
      res.writeHead(500).end(String(e));
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: actual } = server.address();
      resolve({ server, url: `http://127.0.0.1:${actual}/`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web';
  const first = process.argv[3] !== undefined ? Number(process.argv[3]) : 8080;
  // A taken port moves on to the next few.
  for (let port = first; ; ++port) {
    try {
      const { url } = await startServer(dir, port);
      console.log(`Vandro on ${url}  (serving ${path.resolve(dir)}; Ctrl+C stops)`);
      break;
    } catch (e) {
      if (e.code !== 'EADDRINUSE' || port === 0 || port >= first + 20) throw e;
    }
  }
}
