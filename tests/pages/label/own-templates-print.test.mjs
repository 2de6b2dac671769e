// Own templates as printers see them: every barcode decodes from one-bit
// rasters at the printer's resolutions, and the printer offset moves every
// label outline of the alignment page by exactly its amount.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBench, openLabel, products, stored } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, pdfPages, removePdf } from './print-pdf.mjs';
import { rasterMono } from './print-raster.mjs';
import { bindPrintFunctions, printToPdf } from '../harness/index.mjs';
import { decodePdf } from '../harness/zbar.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const sheet = (k, ad, w, h, s, r, x, y, px, py) => ({ k, ad, kagit: 'a4', w, h, s, r, x, y, px, py, duzen: 'standart', rakam: h >= 25 });
const roll = (k, w, h) => ({ k, ad: 'Rulo ' + w + '×' + h, kagit: 'rulo', w, h, s: 1, r: 1, x: 0, y: 0, px: w, py: h, duzen: 'standart', rakam: h >= 25 });
const OWN = [
  sheet('oz-65', 'A4 · 65', 38.1, 21.2, 5, 13, 4.75, 10.7, 40.6, 21.2),
  sheet('oz-21', 'A4 · 21', 63.5, 38.1, 3, 7, 7.25, 15.15, 66, 38.1),
  sheet('oz-40', 'A4 · 40', 45.7, 25.4, 4, 10, 9.7, 21.5, 48.3, 25.4),
  roll('oz-38x25', 38, 25),
  roll('oz-30x20', 30, 20),
];

// Every barcode of every page, rasterised in black and white at dpi.
const scanMono = (file, dpi) => decodePdf(file, dpi).sort();

async function printScreen(page) {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
}

test('every barcode decodes on own sheets at 300 and 600 dpi and own rolls at 203 and 300 dpi, in black and white', async () => {
  for (const t of OWN) {
    const n = t.kagit === 'rulo' ? 3 : t.s * t.r;
    const list = products(n, (i) => ({ fiyat: 9.5 + i, eski: i % 3 ? 0 : 30, birim: 'g', miktar: 500 }));
    const { page } = await openLabel(bench, { urunler: list, ayar: { sablon: t.k, sablonlarim: OWN } });
    await installPrintDouble(page);
    await printScreen(page);
    assert.equal(await page.inputValue('#pSablon'), t.k);
    await pressPrint(page, { evet: false });
    const file = await printedPdf(page);
    assert.equal(pdfPages(file).length, t.kagit === 'rulo' ? n : 1, t.ad);
    const want = list.map((p) => p.barkod).sort();
    for (const dpi of t.kagit === 'rulo' ? [203, 300] : [300, 600]) {
      assert.deepEqual(scanMono(file, dpi), want, `${t.ad} at ${dpi} dpi`);
    }
    removePdf(file);
    await page.close();
  }
});

// Left and top edges of every label outline on an alignment page, in mm,
// found along a line a quarter into each label (clear of the centre cross).
function outlineEdges(pg, dpi, t, k) {
  const px = (mm) => Math.round((mm * dpi) / 25.4), toMm = (p) => (p * 25.4) / dpi;
  const edges = [];
  for (let j = 0; j < t.r; j++) {
    for (let i = 0; i < t.s; i++) {
      const x = k.x + t.x + i * t.px, y = k.y + t.y + j * t.py;
      let left = -1, top = -1;
      const row = px(y + t.h / 4), col = px(x + t.w / 4);
      for (let p = px(x - 1); p <= px(x + 1); p++) if (pg.black(p, row)) { left = p; break; }
      for (let p = px(y - 1); p <= px(y + 1); p++) if (pg.black(col, p)) { top = p; break; }
      edges.push([left < 0 ? NaN : toMm(left), top < 0 ? NaN : toMm(top)]);
    }
  }
  return edges;
}

test('a +1.5 / −0.8 mm offset kept for one printer moves every outline of the alignment page by that, ±0.1 mm', async () => {
  const PRINTERS = [{ ad: 'Ofis Lazer', varsayilan: true, dpi: 600 }, { ad: 'Eski Mürekkep', varsayilan: false, dpi: 300 }];
  const dir = fs.mkdtempSync(path.join(bench.tmp ?? '/tmp', 'vn-hiz-'));
  const bind = (h) => bindPrintFunctions(h, { printers: PRINTERS, print: printToPdf(dir) });
  const { page, host } = await openLabel(bench, { urunler: products(2), ayar: { sablon: 'oz-65', sablonlarim: OWN }, bind });
  await printScreen(page);
  await page.waitForFunction(() => document.querySelectorAll('#pYazici option').length > 1);
  await page.click('#pKaydirma summary');
  const printAlignment = async () => {
    const n = host.printed.length;
    await page.click('#pHizala');
    await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent.startsWith('Hizalama sayfası yazdırmaya gönderildi')));
    await page.evaluate(() => { for (const b of document.querySelectorAll('#bildirim .bld')) b.remove(); });
    assert.equal(host.printed.length, n + 1);
    return rasterMono(host.pdfs[host.pdfs.length - 1], 600)[0];
  };
  const t = OWN[0];
  const before = outlineEdges(await printAlignment(), 600, t, { x: 0, y: 0 });
  assert.ok(before.every(([l, tp]) => Number.isFinite(l) && Number.isFinite(tp)), 'every outline found');
  await page.fill('#pKayX', '1.5');
  await page.dispatchEvent('#pKayX', 'change');
  await page.fill('#pKayY', '-0.8');
  await page.dispatchEvent('#pKayY', 'change');
  assert.equal(await page.textContent('#pKayOzet'), '(1,5 / -0,8 mm)');
  const after = outlineEdges(await printAlignment(), 600, t, { x: 1.5, y: -0.8 });
  after.forEach(([l, tp], i) => {
    assert.ok(Math.abs(l - before[i][0] - 1.5) <= 0.1, `label ${i}: moved ${(l - before[i][0]).toFixed(3)} mm across`);
    assert.ok(Math.abs(tp - before[i][1] + 0.8) <= 0.1, `label ${i}: moved ${(tp - before[i][1]).toFixed(3)} mm down`);
  });
  // kept for the Windows default only; another printer prints where the template says
  let ayar = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(ayar.kaydirma, { 'Windows varsayılanı': { x: 1.5, y: -0.8 } });
  await page.selectOption('#pYazici', 'Eski Mürekkep');
  assert.equal(await page.inputValue('#pKayX'), '0');
  assert.equal(await page.textContent('#pKayYazici'), 'Eski Mürekkep');
  // the labels themselves move too, and a printed alignment page clears no mark
  await page.selectOption('#pYazici', '');
  assert.equal(await page.inputValue('#pKayX'), '1.5');
  await page.click('#btnYazdir');
  await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent === '2 etiket yazdırmaya gönderildi.'));
  assert.deepEqual(await page.$$eval('#baski .et', (e) => e.map((x) => [x.style.left, x.style.top])),
    [['6.25mm', '10.7mm'], ['46.85mm', '10.7mm']]);
  assert.equal(await page.$eval('#baski .sayfa > .kay', (k) => k.style.transform), 'translateY(-0.8mm)');
  assert.deepEqual(await page.$$eval('#onizleme .et', (e) => e.map((x) => [x.style.left, x.style.top])).then((l) => l.slice(0, 1)),
    [['4.75mm', '10.7mm']], 'the preview shows the design, not the printer\'s shift');
  // out of range values are held to ±5 mm
  await page.fill('#pKayY', '-9');
  await page.dispatchEvent('#pKayY', 'change');
  assert.equal(await page.inputValue('#pKayY'), '-5');
  ayar = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(ayar.kaydirma, { 'Windows varsayılanı': { x: 1.5, y: -5 } });
  fs.rmSync(dir, { recursive: true, force: true });
  await page.close();
});

test('through the print dialog the offset of the chosen printer applies as well', async () => {
  const { page } = await openLabel(bench, {
    urunler: products(1), ayar: { sablon: 'oz-38x25', sablonlarim: OWN, kaydirma: { 'Windows varsayılanı': { x: -0.5, y: 1 }, Başka: { x: 3, y: 3 } } },
  });
  await installPrintDouble(page);
  await printScreen(page);
  await pressPrint(page, { evet: false });
  assert.equal(await page.$eval('#baski .et', (x) => x.style.left), '-0.5mm');
  assert.equal(await page.$eval('#baski .sayfa > .kay', (k) => k.style.transform), 'translateY(1mm)');
  // moved down past the paper's edge, the label still prints whole on its own page: bars included
  const file = await printedPdf(page);
  assert.deepEqual(pdfPages(file).length, 1);
  assert.deepEqual(scanMono(file, 203), [products(1)[0].barkod]);
  removePdf(file);
  await page.close();
});
