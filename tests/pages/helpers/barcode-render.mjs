// Renders barkodSvg drawings to PNG in Chromium and decodes them with zbarimg.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { PRINTED_SYMBOLOGIES } from '../harness/zbar.mjs';

// In the page: each SVG drawn on a white canvas at `scale` pixels per module
// with a white border of `border` modules; returns base64 PNGs.
export async function renderPngs(page, codes, { scale = 3, border = 10, text = true } = {}) {
  return page.evaluate(async ({ codes, scale, border, text }) => {
    const out = [];
    for (const k of codes) {
      const svg = VN.barkodSvg(k, text);
      if (!svg) { out.push(null); continue; }
      const [, , w, h] = svg.match(/viewBox="([^"]+)"/)[1].split(' ').map(Number);
      const sized = svg.replace('<svg ', '<svg width="' + w * scale + '" height="' + h * scale + '" ');
      const img = new Image();
      img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(sized);
      await img.decode();
      const c = document.createElement('canvas');
      c.width = (w + 2 * border) * scale;
      c.height = (h + 2 * border) * scale;
      const g = c.getContext('2d');
      g.fillStyle = '#fff';
      g.fillRect(0, 0, c.width, c.height);
      g.drawImage(img, border * scale, border * scale);
      out.push(c.toDataURL('image/png').split(',')[1]);
    }
    return out;
  }, { codes, scale, border, text });
}

// Decodes PNGs (base64) with zbarimg; gives per image the list of
// "TYPE:data" symbols found.
export function zbarDecode(pngs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-zbar-'));
  try {
    const files = pngs.map((b64, i) => {
      const f = path.join(dir, 'b' + i + '.png');
      fs.writeFileSync(f, Buffer.from(b64, 'base64'));
      return f;
    });
    let xml = '';
    try {
      xml = execFileSync('zbarimg', ['--nodbus', '--xml', '-q', ...PRINTED_SYMBOLOGIES, ...files], { encoding: 'utf8', maxBuffer: 64 << 20 });
    } catch (e) {
      xml = e.stdout || ''; // exit status 4 when some image held no symbol
    }
    const found = new Map();
    for (const m of xml.matchAll(/<source href='([^']+)'>([\s\S]*?)<\/source>/g)) {
      const symbols = [...m[2].matchAll(/<symbol type='([^']+)'[\s\S]*?<data><!\[CDATA\[([\s\S]*?)\]\]><\/data>/g)]
        .map((s) => s[1] + ':' + s[2]);
      found.set(m[1], symbols);
    }
    return files.map((f) => found.get(f) ?? []);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
