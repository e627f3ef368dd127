// Draws the game's icons from code at build time: a red car sliding across a dark square,
// its skid marks behind it and a cyan drift arc, in the sizes phones ask for (180 for the
// home screen of some, 192 and 512 for the manifest, 512 maskable with the picture inside the
// middle 80% that every mask keeps). `node Icons.mjs FOLDER`.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {deflateSync} from 'node:zlib';

const BACKGROUND = [20, 23, 31];
const CYAN = [51, 217, 255];
const RED = [230, 51, 51];
const GLASS = [25, 30, 45];
const SKID = [70, 74, 86];

// Shapes in the picture's own square (0 to 1, y down), drawn in order.
const rotate = (x, y, cx, cy, turn) => {
  const c = Math.cos(turn), s = Math.sin(turn);
  return [(x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c];
};
const roundedBox = (cx, cy, w, h, r, turn) => (x, y) => {
  const [u, v] = rotate(x, y, cx, cy, turn);
  const dx = Math.max(Math.abs(u) - w / 2 + r, 0), dy = Math.max(Math.abs(v) - h / 2 + r, 0);
  return Math.abs(u) <= w / 2 && Math.abs(v) <= h / 2 && dx * dx + dy * dy <= r * r;
};
const ring = (cx, cy, inner, outer, from, to) => (x, y) => {
  const d = Math.hypot(x - cx, y - cy);
  const angle = Math.atan2(y - cy, x - cx);
  return d >= inner && d <= outer && angle >= from && angle <= to;
};
const TURN = -0.6;
const SHAPES = [
  [ring(0.5, 0.5, 0.33, 0.39, -Math.PI, 0.35), CYAN],
  [roundedBox(0.33, 0.66, 0.05, 0.34, 0.02, TURN + 0.5), SKID],
  [roundedBox(0.44, 0.73, 0.05, 0.34, 0.02, TURN + 0.5), SKID],
  [roundedBox(0.56, 0.47, 0.24, 0.42, 0.07, TURN), RED],
  [roundedBox(0.545, 0.43, 0.18, 0.1, 0.03, TURN), GLASS],
  [roundedBox(0.585, 0.555, 0.18, 0.07, 0.02, TURN), GLASS],
];

function draw(size, maskable) {
  // The maskable icon's picture keeps to the middle 80%; the plain one has rounded corners.
  const inset = maskable ? 0.1 : 0;
  const square = maskable ? () => true : roundedBox(0.5, 0.5, 1, 1, 0.18, 0);
  const pixels = Buffer.alloc(size * size * 4);
  const N = 4;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < N; sy++) {
        for (let sx = 0; sx < N; sx++) {
          const x = (px + (sx + 0.5) / N) / size, y = (py + (sy + 0.5) / N) / size;
          if (!square(x, y)) continue;
          let colour = BACKGROUND;
          const u = (x - inset) / (1 - 2 * inset), v = (y - inset) / (1 - 2 * inset);
          for (const [inside, c] of SHAPES) {
            if (inside(u, v)) colour = c;
          }
          r += colour[0];
          g += colour[1];
          b += colour[2];
          a += 255;
        }
      }
      const at = (py * size + px) * 4, n = N * N;
      // Stored straight (not premultiplied): the colour of the covered samples.
      const covered = a / 255;
      pixels[at] = covered ? Math.round(r / covered) : 0;
      pixels[at + 1] = covered ? Math.round(g / covered) : 0;
      pixels[at + 2] = covered ? Math.round(b / covered) : 0;
      pixels[at + 3] = Math.round(a / n);
    }
  }
  return png(size, pixels);
}

const CRC = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  let c = 0xffffffff;
  for (const byte of body) c = CRC[(c ^ byte) & 0xff] ^ (c >>> 8);
  const out = Buffer.alloc(body.length + 8);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE((c ^ 0xffffffff) >>> 0, body.length + 4);
  return out;
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, no interlace
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
for (const [name, size, maskable] of [['icon-180.png', 180, false], ['icon-192.png', 192, false],
                                      ['icon-512.png', 512, false], ['icon-maskable-512.png', 512, true]]) {
  writeFileSync(join(folder, name), draw(size, maskable));
}
