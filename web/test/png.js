// Reads an 8-bit indexed PNG (the shots of both editions) into its palette
// and colour indices, so that two shots can be compared pixel by pixel
// however each was compressed.
'use strict';
const zlib = require('zlib');

function readIndexedPng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let at = 8;
  let width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const kind = buf.toString('latin1', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      type = data[9];
    } else if (kind === 'PLTE') palette = Buffer.from(data);
    else if (kind === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  if (type !== 3 || depth !== 8) throw new Error('not an 8-bit indexed PNG');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const pixels = Buffer.alloc(width * height);
  let prev = Buffer.alloc(width);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (width + 1)];
    const row = Buffer.from(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    for (let x = 0; x < width; x++) {
      const a = x > 0 ? row[x - 1] : 0, b = prev[x], c = x > 0 ? prev[x - 1] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (row[x] + p) & 0xff;
    }
    row.copy(pixels, y * width);
    prev = row;
  }
  return { width, height, palette, pixels };
}

// Where two shots differ: null when they show the same picture (size,
// palette and every index), else what differs first.
function shotDifference(a, b) {
  const p = readIndexedPng(a), q = readIndexedPng(b);
  if (p.width !== q.width || p.height !== q.height) return `size ${p.width}x${p.height} against ${q.width}x${q.height}`;
  if (!p.palette.equals(q.palette)) return 'the palette';
  for (let i = 0; i < p.pixels.length; i++)
    if (p.pixels[i] !== q.pixels[i]) return `pixel (${i % p.width}, ${Math.floor(i / p.width)}): ${p.pixels[i]} against ${q.pixels[i]}`;
  return null;
}

module.exports = { readIndexedPng, shotDifference };
