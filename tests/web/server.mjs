// The page's own server (web/serve.mjs) on 127.0.0.1 only, on a free port. Under /damaged/ it serves
// the same page with the Game scene's bytes broken inside the data package, as a damaged download
// or a bad edit would leave them.
import fs from 'node:fs';
import path from 'node:path';
import { createPageServer } from '../../web/serve.mjs';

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

export function servePage(folder, port = 0) {
  const server = createPageServer(folder, {
    rewrite: (name) => (name.startsWith('/damaged/') ? name.slice('/damaged'.length) : name),
    transform: (name, read) => {
      if (name !== '/damaged/glyph-run.data') return null;
      return damage(read(), fs.readFileSync(path.join(folder, 'glyph-run.js'), 'utf8'), '/assets/scenes/Game.scene.json');
    },
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}`;
      resolve(server);
    });
  });
}
