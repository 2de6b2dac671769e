// Reading what the development host's stand-in printers made: the PDF's page sizes, and its
// barcodes as a printer driver would rasterise them (black and white, no smoothing).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

export function pdfPagesMm(file) {
  const out = execFileSync('pdfinfo', ['-f', '1', '-l', '1000', file], { encoding: 'utf8' });
  return [...out.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)]
    .map((m) => [Math.round((Number(m[1]) * 25.4) / 72), Math.round((Number(m[2]) * 25.4) / 72)]);
}

// Every barcode on every page, rasterised at `dpi`.
export function decodePdf(file, dpi) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-baski-tarama-'));
  try {
    execFileSync('pdftoppm', ['-mono', '-aa', 'no', '-aaVector', 'no', '-r', String(dpi), file, path.join(dir, 's')]);
    const found = [];
    for (const f of fs.readdirSync(dir).sort()) {
      let out = '';
      try {
        out = execFileSync('zbarimg', ['-q', '--raw', path.join(dir, f)], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      } catch (e) {
        out = e.stdout || ''; // nothing found on this page
      }
      found.push(...out.split('\n').filter(Boolean));
    }
    return found;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

export function ean13(first12) {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(first12[i]) * (i % 2 ? 3 : 1);
  return first12 + ((10 - (sum % 10)) % 10);
}
