// Writes beside each of the page's files that shrinks a gzip copy (FILE.gz, for every browser) and a
// brotli copy (FILE.br, a fifth smaller again, for browsers that take it), which web/serve.mjs sends
// instead of the file. Both at their strongest setting: they are made once, at build time.
//
//   node precompress.mjs PAGE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.ico']);
const folder = process.argv[2];

for (const entry of fs.readdirSync(folder, { recursive: true })) {
  const file = path.join(folder, entry);
  if (!compressed.has(path.extname(file)) || !fs.statSync(file).isFile()) continue;
  const plain = fs.readFileSync(file);
  const copies = {
    '.gz': zlib.gzipSync(plain, { level: 9 }),
    '.br': zlib.brotliCompressSync(plain, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
                [zlib.constants.BROTLI_PARAM_SIZE_HINT]: plain.length },
    }),
  };
  for (const [suffix, bytes] of Object.entries(copies)) {
    if (bytes.length < plain.length)
      fs.writeFileSync(file + suffix, bytes);
    else
      fs.rmSync(file + suffix, { force: true });
  }
}
