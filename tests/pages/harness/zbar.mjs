// Reading printed barcodes back the way a shop's scanner does: zbarimg set to the
// symbologies the labels print (EAN-13, EAN-8, Code 128). Left with every
// symbology on, zbar now and then reads a line of label text as an Interleaved
// 2 of 5 or DataBar code that no label carries.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

export const PRINTED_SYMBOLOGIES = ['-Sdisable', '-Sean13.enable', '-Sean8.enable', '-Scode128.enable'];

// The codes found in one image, as their data.
export function decodeImage(file) {
  let out = '';
  try {
    out = execFileSync('zbarimg', ['--nodbus', '-q', '--raw', ...PRINTED_SYMBOLOGIES, file],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 16 << 20 });
  } catch (e) {
    out = e.stdout || ''; // exit status 4: nothing found
  }
  return out.split('\n').filter(Boolean);
}

// Every code on every page of a PDF rasterised at `dpi` in one-bit dots with no
// smoothing, as a printer driver makes them.
export function decodePdf(file, dpi) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-tarama-'));
  try {
    execFileSync('pdftoppm', ['-mono', '-aa', 'no', '-aaVector', 'no', '-r', String(dpi), '-png', file, path.join(dir, 's')]);
    return fs.readdirSync(dir).sort().flatMap((f) => decodeImage(path.join(dir, f)));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
