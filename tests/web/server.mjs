// A static server for the built page on 127.0.0.1 only, on a free port. Under /damaged/ it serves
// the same page with the Game scene's bytes broken inside the data package, as a damaged download
// or a bad edit would leave them.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// The package's table of contents (in glyph-run.js) says where each file's bytes are.
function damage(data, script, file) {
  const entry = new RegExp(`"filename":\\s*"${file.replace(/[.]/g, '\\.')}",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)`).exec(script);
  if (!entry) throw new Error(`${file} is not in the data package`);
  const copy = Buffer.from(data);
  const start = Number(entry[1]);
  copy.write('{ "objects": [ {"name": ', start, 'latin1');  // cut off: not JSON any more
  copy.fill(' ', start + 24, Number(entry[2]));
  return copy;
}

export function servePage(folder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const damaged = name.startsWith('/damaged/');
    if (damaged) name = name.slice('/damaged'.length);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (damaged && name === '/glyph-run.data')
      body = damage(body, fs.readFileSync(path.join(folder, 'glyph-run.js'), 'utf8'), '/assets/scenes/Game.scene.json');
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}
