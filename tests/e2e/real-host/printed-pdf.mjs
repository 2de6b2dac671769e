// Reading what the development host's stand-in printers made: the PDF's page sizes, and its
// barcodes as a printer driver would rasterise them (black and white, no smoothing).
import { execFileSync } from 'node:child_process';

export function pdfPagesMm(file) {
  const out = execFileSync('pdfinfo', ['-f', '1', '-l', '1000', file], { encoding: 'utf8' });
  return [...out.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)]
    .map((m) => [Math.round((Number(m[1]) * 25.4) / 72), Math.round((Number(m[2]) * 25.4) / 72)]);
}

// Every barcode on every page, rasterised at a printer's `dpi` in black and white.
export { decodePdf } from '../../pages/harness/zbar.mjs';

export function ean13(first12) {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(first12[i]) * (i % 2 ? 3 : 1);
  return first12 + ((10 - (sum % 10)) % 10);
}
