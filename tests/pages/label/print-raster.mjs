// What a printer sees of a printed PDF: the words with their boxes
// (pdftotext -bbox) and each page as one-bit dots (pdftoppm -mono, no
// smoothing), as a one-colour label printer would put them on paper.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

// Words of every page, boxes in millimetres from the page's top left corner.
export function pdfWords(file) {
  const xml = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  const pages = [];
  for (const pm of xml.matchAll(/<page[^>]*>([\s\S]*?)<\/page>/g)) {
    const words = [];
    for (const m of pm[1].matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)) {
      const k = 25.4 / 72;
      words.push({ x0: m[1] * k, y0: m[2] * k, x1: m[3] * k, y1: m[4] * k, text: unescapeXml(m[5]) });
    }
    pages.push(words);
  }
  return pages;
}

function unescapeXml(s) {
  return s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, '&');
}

// Overlap of two boxes in mm² (0 when they only touch).
export function overlap(a, b) {
  const w = Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0);
  const h = Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// Every page at `dpi` in black and white: { w, h, black(x, y) }.
export function rasterMono(file, dpi) {
  const dir = fs.mkdtempSync(path.join(path.dirname(file), 'mono-'));
  execFileSync('pdftoppm', ['-r', String(dpi), '-mono', '-aa', 'no', '-aaVector', 'no', file, path.join(dir, 's')]);
  const pages = fs.readdirSync(dir).filter((n) => n.endsWith('.pbm')).sort().map((n) => readPbm(path.join(dir, n)));
  fs.rmSync(dir, { recursive: true, force: true });
  return pages;
}

// Binary PBM (P4): a header of magic, width and height, then rows padded to whole bytes, 1 = black.
export function readPbm(file) {
  const buf = fs.readFileSync(file);
  let pos = 0;
  const token = () => {
    for (;;) {
      while (/\s/.test(String.fromCharCode(buf[pos]))) pos++;
      if (buf[pos] !== 0x23) break;
      while (buf[pos] !== 0x0a) pos++;
    }
    const start = pos;
    while (!/\s/.test(String.fromCharCode(buf[pos]))) pos++;
    return buf.toString('latin1', start, pos);
  };
  if (token() !== 'P4') throw new Error('not a binary PBM: ' + file);
  const w = Number(token()), h = Number(token());
  pos++;
  const row = Math.ceil(w / 8), data = buf.subarray(pos);
  const black = (x, y) => x >= 0 && y >= 0 && x < w && y < h && ((data[y * row + (x >> 3)] >> (7 - (x & 7))) & 1) === 1;
  return { w, h, black };
}
