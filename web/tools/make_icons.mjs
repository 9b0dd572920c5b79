// The page's icons from the game's own title picture, as the game's loader draws it (chidon picture):
// the whole title in a square, its top and bottom rows carried on above and below it, scaled to each size.
// Usage: node make_icons.mjs TITLE.png OUT_DIRECTORY  (writes chidon-192.png and chidon-512.png)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';

import { readIndexedPng } from '../tests/lib/png.mjs';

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
// An 8-bit indexed PNG of the colours the icon uses: a quarter of the bytes of RGBA before deflate, and a
// third fewer after. Its rows unfiltered, which deflates smallest here (the others take 10 to 30% more).
function indexedPng(width, height, pixels, palette) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;   // bits an index
  header[9] = 3;   // indexed
  const rows = Buffer.alloc((width + 1) * height);  // each row after its filter byte, 0 (none)
  for (let y = 0; y < height; y += 1) pixels.copy(rows, y * (width + 1) + 1, y * width, (y + 1) * width);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('PLTE', palette), chunk('IDAT', deflateSync(rows, { level: 9 })),
                        chunk('IEND', Buffer.alloc(0))]);
}

const title = readIndexedPng(input);
// The title's colours that the icon shows, numbered anew in the order they first appear.
const used = new Map();
for (const index of title.pixels) if (!used.has(index)) used.set(index, used.size);
const palette = Buffer.alloc(used.size * 3);
for (const [index, at] of used) title.palette.copy(palette, at * 3, index * 3, index * 3 + 3);
const side = title.width;
const left = 0;
const top = Math.round((title.height - side) / 2);
for (const size of [192, 512]) {
  const icon = Buffer.alloc(size * size);
  for (let y = 0; y < size; y += 1) {
    const sourceY = Math.min(title.height - 1, Math.max(0, top + Math.floor((y * side) / size)));
    for (let x = 0; x < size; x += 1) {
      icon[y * size + x] = used.get(title.pixels[sourceY * title.width + left + Math.floor((x * side) / size)]);
    }
  }
  writeFileSync(path.join(outDirectory, `chidon-${size}.png`), indexedPng(size, size, icon, palette));
}
