// The page's own small web server (`make serve-web`): the built page folder as static files, each
// sent from its precompressed copy (written by the build: FILE.br to a browser that takes brotli,
// else FILE.gz to one that takes gzip), with an ETag and `Cache-Control: no-cache`, so a browser keeps every file and asks again
// only with a cheap conditional request (304 Not Modified). Files are not named after their
// contents, so none may be kept unasked: a game script from one build and a wasm from another
// would not start. The installed page needs none of this: its service worker answers offline.
//
//   node web/serve.mjs --dir build-web/page [--host 127.0.0.1] [--port 8080]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves `folder`. The tests' hooks: `rewrite(name)` maps an address's path to the file's, and
// `transform(name, read)` may return other bytes for a path (a damaged data file), sent as they
// are, without the gzip copy.
export function createPageServer(folder, { rewrite, transform } = {}) {
  const root = path.resolve(folder);
  return http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(rewrite ? rewrite(name) : name));
    if (!file.startsWith(root + path.sep) || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const changed = transform && transform(name, () => fs.readFileSync(file));
    const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
    // A copy older than its file is stale (the file was rebuilt or edited since): the file goes plain.
    const fresh = (copy) => (fs.statSync(copy, { throwIfNoEntry: false })?.mtimeMs ?? -1) >= fs.statSync(file).mtimeMs;
    const encoding = changed ? null : [['br', '.br'], ['gzip', '.gz']].find(([e, suffix]) =>
      accepted.includes(e) && fresh(file + suffix));
    const sent = encoding ? file + encoding[1] : file;
    const stat = fs.statSync(sent);
    const etag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${changed ? '-x' : ''}"`;  // per encoding
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding[0];
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = changed || fs.readFileSync(sent);
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const option = (flag, fallback) => {
    const at = process.argv.indexOf(flag);
    return at > 0 ? process.argv[at + 1] : fallback;
  };
  const folder = option('--dir', 'build-web/page');
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: no page in ${folder} (make web builds it)`);
    process.exit(2);
  }
  createPageServer(folder).listen(port, host, () => console.log(`Glyph Run: http://${host}:${port}/ (Ctrl-C stops)`));
}
