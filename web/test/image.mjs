// Reading PNG screenshots (8-bit RGB or RGBA, not interlaced: what Chromium and Qt write) and
// the few measures the web test judges them by.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`unsupported PNG (depth ${depth}, colour ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 3 + k] = line[x * channels + k];
    previous = line;
  }
  return { width, height, pixels };
}

export function pixel(image, x, y) {
  const i = (y * image.width + x) * 3;
  return [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
}

export function hex(colour) { return [parseInt(colour.slice(1, 3), 16), parseInt(colour.slice(3, 5), 16), parseInt(colour.slice(5, 7), 16)]; }

function distance(a, b) { return Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2])); }

// Share of the pixels in `rect` ({x, y, w, h}) within `tolerance` of `colour` (or matching a
// predicate on [r, g, b]).
export function share(image, rect, colour, tolerance = 12) {
  const test = typeof colour === 'function' ? colour : (p) => distance(p, colour) <= tolerance;
  let hits = 0, all = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y)
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      ++all;
      if (test(pixel(image, x, y))) ++hits;
    }
  return all ? hits / all : 0;
}

// Number of distinct colours, quantised to 5 bits a channel: a blank or single-colour frame
// has one or two.
export function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length; i += 3)
    seen.add(((image.pixels[i] >> 3) << 10) | ((image.pixels[i + 1] >> 3) << 5) | (image.pixels[i + 2] >> 3));
  return seen.size;
}

// Mean absolute difference (0..255) of the block averages of two images of one size: small
// when both show the same layout, colours and text, whatever their antialiasing.
export function blockDifference(a, b, block = 25) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let total = 0, count = 0;
  for (let by = 0; by + block <= a.height; by += block)
    for (let bx = 0; bx + block <= a.width; bx += block) {
      const sa = [0, 0, 0], sb = [0, 0, 0];
      for (let y = by; y < by + block; ++y)
        for (let x = bx; x < bx + block; ++x) {
          const pa = pixel(a, x, y), pb = pixel(b, x, y);
          for (let k = 0; k < 3; ++k) { sa[k] += pa[k]; sb[k] += pb[k]; }
        }
      for (let k = 0; k < 3; ++k) total += Math.abs(sa[k] - sb[k]) / (block * block);
      count += 3;
    }
  return total / count;
}

// Bounding box of the pixels that differ by more than `tolerance` between two images.
export function changedBox(a, b, tolerance = 40) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1, n = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x)
      if (distance(pixel(a, x, y), pixel(b, x, y)) > tolerance) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y); ++n;
      }
  return n ? { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1, pixels: n } : null;
}

// Share of the pixels in `rect` that differ by more than `tolerance` between `a` and `b`.
export function changedShare(a, b, rect, tolerance = 40) {
  let changed = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y)
    for (let x = rect.x; x < rect.x + rect.w; ++x)
      if (distance(pixel(a, x, y), pixel(b, x, y)) > tolerance) ++changed;
  return changed / (rect.w * rect.h);
}
