// Printed barcodes must scan: every label template at least 37 mm high is
// printed to PDF, rasterised at 300 dpi and decoded with zbarimg.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, scanPdf, removePdf } from './print-pdf.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const CODES = [
  '8690000000005', // EAN-13
  '8691234567892', // EAN-13
  '96385074', // EAN-8
  '8690000000001', // 13 digits, wrong check digit: Code 128
  '123456', // Code 128, code set C
  '12345', // Code 128, code set B
  'RAF-7A', // Code 128, code set B
];

for (const key of ['a4-3x8', 'a4-3x7', 'a4-2x5', 't-58x40', 't-100x50']) {
  test(`every printed barcode on "${key}" decodes to its product's code`, async () => {
    // the second product is discounted, so its column also holds the old price
    const list = CODES.map((k, i) => product(i + 1, { barkod: k, fiyat: 1234.5 + i, eski: i === 1 ? 1999 : 0 }));
    const { page } = await openLabel(bench, { urunler: list, ayar: { sablon: key, magaza: 'Yıldız Market' } });
    await installPrintDouble(page);
    await page.click('.nav[data-ekran="yazdir"]');
    await page.check('input[name=kaynak][value="hepsi"]', { force: true });
    await pressPrint(page);
    const file = await printedPdf(page);
    try {
      assert.deepEqual(scanPdf(file).sort(), [...CODES].sort());
    } finally {
      removePdf(file);
    }
    await page.close();
  });
}
