// The page's icons from the game's own title picture, as the game's loader draws it (chidon picture):
// the whole title in a square, its top and bottom rows carried on above and below it, scaled to each size.
// Usage: node make_icons.mjs TITLE.png OUT_DIRECTORY  (writes chidon-192.png and chidon-512.png)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';

import { readIndexedPng, rgbaOf } from '../tests/lib/png.mjs';

const [input, outDirectory] = process.argv.slice(2);
if (!input || !outDirectory) {
  console.error('usage: node make_icons.mjs TITLE.png OUT_DIRECTORY');
  process.exit(2);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}
function rgbaPng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;   // bits a channel
  header[9] = 6;   // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y += 1) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const title = readIndexedPng(input);
const pixels = rgbaOf(title);
const side = title.width;
const left = 0;
const top = Math.round((title.height - side) / 2);
for (const size of [192, 512]) {
  const icon = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y += 1) {
    const sourceY = Math.min(title.height - 1, Math.max(0, top + Math.floor((y * side) / size)));
    for (let x = 0; x < size; x += 1) {
      const sourceX = left + Math.floor((x * side) / size);
      pixels.copy(icon, (y * size + x) * 4, (sourceY * title.width + sourceX) * 4, (sourceY * title.width + sourceX) * 4 + 4);
    }
  }
  writeFileSync(path.join(outDirectory, `chidon-${size}.png`), rgbaPng(size, size, icon));
}
