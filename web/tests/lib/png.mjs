// Reads the PNG files chidon writes (8-bit indexed, one IDAT stream, no interlace) into their pixels and
// palette, with node's own inflate, so a test can compare screens whatever encoder wrote them.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function readIndexedPng(file) {
  const bytes = readFileSync(file);
  if (bytes.toString('latin1', 1, 4) !== 'PNG') throw new Error(`${file}: not a PNG`);
  let width = 0;
  let height = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error(`${file}: not 8-bit indexed`);
    } else if (type === 'PLTE') {
      palette = Buffer.from(body);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(width * height);
  const stride = width + 1;
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * stride];
    const row = raw.subarray(y * stride + 1, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * width, y * width) : Buffer.alloc(width);
    for (let x = 0; x < width; x += 1) {
      const left = x > 0 ? pixels[y * width + x - 1] : 0;
      const up = above[x];
      const corner = x > 0 && y > 0 ? above[x - 1] : 0;
      pixels[y * width + x] = (row[x] + predict(filter, left, up, corner)) & 0xff;
    }
  }
  return { width, height, palette, pixels };
}

function predict(filter, left, up, corner) {
  switch (filter) {
    case 0: return 0;
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
      const p = left + up - corner;
      const pa = Math.abs(p - left);
      const pb = Math.abs(p - up);
      const pc = Math.abs(p - corner);
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
    }
    default: throw new Error(`unknown PNG filter ${filter}`);
  }
}

// The screen as RGBA, each index through the palette: what a canvas shows of it.
export function rgbaOf(png) {
  const rgba = Buffer.alloc(png.width * png.height * 4);
  for (let i = 0; i < png.pixels.length; i += 1) {
    const index = png.pixels[i];
    rgba[i * 4] = png.palette[index * 3];
    rgba[i * 4 + 1] = png.palette[index * 3 + 1];
    rgba[i * 4 + 2] = png.palette[index * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}
