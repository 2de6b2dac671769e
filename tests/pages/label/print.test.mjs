// The print screen: templates printed to PDF at the sheet's size, sheet
// counts, skipped cells, copies, the shelf strip, cut lines, the marks cleared
// by printing, and product text kept as text in the preview and printout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, products, stored, lastToast } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, pdfPages, removePdf } from './print-pdf.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const TEMPLATES = [
  ['a4-3x8', 210, 297, 24], ['a4-3x7', 210, 297, 21], ['a4-4x10', 210, 297, 40], ['a4-2x5', 210, 297, 10],
  ['a4-raf', 210, 297, 30], ['t-58x40', 58, 40, 1], ['t-50x30', 50, 30, 1], ['t-40x30', 40, 30, 1], ['t-100x50', 100, 50, 1],
];

async function printScreen(page, kaynak = 'hepsi') {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check(`input[name=kaynak][value="${kaynak}"]`, { force: true });
}

test('print through the dialog double: every template prints at its sheet size, one page per sheet', async () => {
  const list = products(25, (n) => ({ adet: n === 1 ? 6 : 1, fiyat: 10 + n, eski: n % 3 ? 0 : 40, birim: 'g', miktar: 250 }));
  const { page } = await openLabel(bench, { urunler: list });
  await installPrintDouble(page);
  await printScreen(page);
  // 30 labels: 25 products, the first one six times
  assert.deepEqual(await page.$$eval('#pSablon option', (o) => o.map((x) => x.textContent)), [
    'A4 · 3×8 (70×37 mm) — 24 etiket', 'A4 · 3×7 (70×42,3 mm) — 21 etiket', 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket',
    'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', 'A4 · Raf şeridi 3×10 (70×29,7 mm)', 'Termal rulo · 58×40 mm',
    'Termal rulo · 50×30 mm', 'Termal rulo · 40×30 mm', 'Termal rulo · 100×50 mm (raf)',
  ]);
  for (const [key, w, h, cells] of TEMPLATES) {
    await page.selectOption('#pSablon', key);
    const sheets = Math.ceil(30 / cells);
    // a roll counts labels, each its own page
    assert.equal(await page.textContent('#pOzet'), cells === 1 ? '25 ürün · 30 etiket' : `25 ürün · 30 etiket · ${sheets} sayfa`, key);
    assert.equal(await page.$$eval('#onizleme .sayfa', (s) => s.length), sheets, key + ' preview');
    assert.equal(await pressPrint(page), '30 etiket yazdırmaya gönderildi.');
    assert.equal(await page.textContent('#sayfaStil'), `@page { size: ${w}mm ${h}mm; margin: 0 }`);
    const file = await printedPdf(page);
    const pages = pdfPages(file);
    removePdf(file);
    assert.equal(pages.length, sheets, key + ' page count');
    for (const p of pages) {
      assert.ok(Math.abs(p.w - w) <= 0.5 && Math.abs(p.h - h) <= 0.5, `${key} page ${p.w.toFixed(2)} × ${p.h.toFixed(2)} mm`);
    }
    assert.equal(await page.$$eval('#baski .et', (e) => e.length), 30);
  }
  assert.equal(await page.evaluate(() => window.__baskilar), TEMPLATES.length);
  await page.close();
});

test('skipped cells: 5 starts in the third column of the second row, 30 is limited to 23, one-cell templates ignore it', async () => {
  const { page } = await openLabel(bench, { urunler: products(2) });
  await installPrintDouble(page);
  await printScreen(page);
  const firstCell = () => page.$eval('#baski .et', (e) => [e.style.left, e.style.top]);
  await page.fill('#pAtla', '5');
  assert.equal(await page.textContent('#pOzet'), '2 ürün · 2 etiket · 1 sayfa');
  await pressPrint(page);
  assert.deepEqual(await firstCell(), ['140mm', '37.125mm']);
  await page.fill('#pAtla', '30');
  assert.equal(await page.textContent('#pOzet'), '2 ürün · 2 etiket · 2 sayfa');
  await pressPrint(page);
  assert.deepEqual(await firstCell(), ['140mm', '259.875mm']);
  let file = await printedPdf(page);
  assert.equal(pdfPages(file).length, 2);
  removePdf(file);
  for (const bad of ['', '-4', '2.7']) {
    await page.fill('#pAtla', bad);
    await pressPrint(page);
    assert.deepEqual(await firstCell(), bad === '2.7' ? ['140mm', '0mm'] : ['0mm', '0mm'], JSON.stringify(bad));
  }
  await page.fill('#pAtla', '5');
  await page.selectOption('#pSablon', 't-50x30');
  assert.equal(await page.isDisabled('#pAtla'), true, 'nothing to skip on a roll');
  assert.equal(await page.textContent('#pOzet'), '2 ürün · 2 etiket');
  await pressPrint(page);
  file = await printedPdf(page);
  assert.equal(pdfPages(file).length, 2);
  removePdf(file);
  // the third template (3×7) starts 0.45 mm down
  await page.selectOption('#pSablon', 'a4-3x7');
  await page.fill('#pAtla', '4');
  await pressPrint(page);
  assert.deepEqual(await firstCell(), ['70mm', '42.75mm']);
  await page.close();
});

test('"adet" 3 gives three labels in a row; a stored 0 or 500 prints once or 99 times', async () => {
  const list = [product(1, { adet: 3 }), product(2, { adet: 0 }), product(3, { adet: 500 })];
  const { page } = await openLabel(bench, { urunler: list });
  await installPrintDouble(page);
  await printScreen(page);
  assert.equal(await page.textContent('#pOzet'), '3 ürün · 103 etiket · 5 sayfa');
  await pressPrint(page);
  const names = await page.$$eval('#baski .et .ad', (e) => e.map((x) => x.textContent));
  assert.deepEqual(names.slice(0, 5), ['Ürün 1', 'Ürün 1', 'Ürün 1', 'Ürün 2', 'Ürün 3']);
  assert.equal(names.length, 103);
  await page.close();
});

test('label content: price split, unit price, old price, discount badge, footer order and the shelf strip without footer', async () => {
  const p = product(1, {
    ad: 'Zeytinyağı', fiyat: 2345.6, eski: 2932, birim: 'ml', miktar: 500, raf: 'B-12', mensei: 'Ayvalık',
    fiyatTarih: Date.UTC(2026, 1, 14, 9),
  });
  const { page } = await openLabel(bench, {
    urunler: [p], ayar: { magaza: 'Yıldız Market', gRaf: true, gMensei: true },
  });
  await installPrintDouble(page);
  await printScreen(page);
  await pressPrint(page);
  const label = await page.$eval('#baski .et', (e) => ({
    cls: e.className,
    price: e.querySelector('.fy').textContent,
    cents: e.querySelector('.fy i:not(.tl)').textContent,
    unit: e.querySelector('.bf').textContent,
    old: e.querySelector('.es').textContent,
    badge: e.querySelector('.roz').textContent,
    footer: [...e.querySelectorAll('.alt span')].map((s) => s.textContent),
    colour: getComputedStyle(e.querySelector('.fy')).color,
    digits: [...e.querySelectorAll('svg.bkb text')].map((t) => t.textContent).join(''),
  }));
  const today = await page.evaluate(() => new Date().toLocaleDateString('tr-TR'));
  assert.match(today, /^\d{2}\.\d{2}\.\d{4}$/);
  assert.deepEqual(label, {
    cls: 'et ind', price: '₺2.345,60', cents: ',60', unit: '500 ml · ₺4.691,20 / lt', old: '₺2.932,00', badge: 'İNDİRİM %20',
    footer: ['Yıldız Market', 'Raf B-12', 'Menşe: Ayvalık', '14.02.2026'], colour: 'rgb(225, 29, 46)', digits: '8690000000012',
  });
  // the shelf strip: no footer items at all, bars without digits
  await page.selectOption('#pSablon', 'a4-raf');
  await pressPrint(page);
  const strip = await page.$eval('#baski .et', (e) => ({
    cls: e.className, footer: e.querySelectorAll('.alt').length, text: e.textContent, digits: e.querySelectorAll('svg.bkb text').length,
  }));
  assert.equal(strip.cls, 'et raf ind');
  assert.equal(strip.footer, 0);
  for (const t of ['Yıldız Market', 'B-12', 'Ayvalık', '14.02.2026', today]) assert.ok(!strip.text.includes(t), t);
  assert.equal(strip.digits, 0);
  // discount off: no badge, strip or old price, black price
  await page.selectOption('#pSablon', 'a4-3x8');
  await page.uncheck('#gIndirim');
  await pressPrint(page);
  const plain = await page.$eval('#baski .et', (e) => ({
    cls: e.className, n: e.querySelectorAll('.roz,.ser,.es').length, colour: getComputedStyle(e.querySelector('.fy')).color,
  }));
  assert.deepEqual(plain, { cls: 'et', n: 0, colour: 'rgb(0, 0, 0)' });
  // nothing optional: no barcode, unit price or footer
  for (const id of ['#gBarkod', '#gBirim', '#gMagaza', '#gTarih', '#gMensei', '#gRaf']) await page.uncheck(id);
  await pressPrint(page);
  assert.equal(await page.$$eval('#baski .et svg, #baski .et .alt', (e) => e.length), 0);
  // the pack size is not the unit price: it stays
  assert.equal(await page.textContent('#baski .et .bf'), '500 ml');
  await page.close();
});

test('which templates draw barcode digits: at least 33 mm high only', async () => {
  const { page } = await openLabel(bench, { urunler: [product(1)] });
  await installPrintDouble(page);
  await printScreen(page);
  for (const [key] of TEMPLATES) {
    await page.selectOption('#pSablon', key);
    const withDigits = await page.$eval('#onizleme svg.bkb', (s) => s.querySelectorAll('text').length > 0);
    assert.equal(withDigits, !['a4-4x10', 'a4-raf', 't-50x30', 't-40x30'].includes(key), key);
  }
  await page.close();
});

test('cut lines show in the preview only, never in the printout', async () => {
  const { page } = await openLabel(bench, { urunler: products(3) });
  await installPrintDouble(page);
  await printScreen(page);
  assert.equal(await page.$$eval('#onizleme .cer', (e) => e.length), 3);
  await pressPrint(page);
  assert.equal(await page.$$eval('#baski .cer', (e) => e.length), 0);
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.$$eval('.cer', (e) => e.filter((x) => getComputedStyle(x).display !== 'none').length), 0);
  assert.equal(await page.isVisible('#baski'), true);
  assert.equal(await page.isVisible('#ana'), false);
  await page.emulateMedia({ media: 'screen' });
  await page.uncheck('#gCer');
  assert.equal(await page.$$eval('#onizleme .cer', (e) => e.length), 0);
  await page.close();
});

test('through the print dialog the marks clear only when the user says the labels came out', async () => {
  const list = [
    product(1, { basildi: undefined }), product(2, { fiyatTarih: 5000 }), product(3),
    product(4, { basildi: undefined, fiyat: 5, eski: 8 }),
  ];
  const { page, host } = await openLabel(bench, { urunler: list });
  await installPrintDouble(page);
  assert.equal(await page.textContent('#cDegisen'), '3');
  // nothing selected and prices changed: the changed products are chosen
  await page.click('.nav[data-ekran="yazdir"]');
  assert.equal(await page.$eval('input[name=kaynak]:checked', (r) => r.value), 'degisen');
  assert.equal(await page.textContent('#pOzet'), '3 ürün · 3 etiket · 1 sayfa');
  // a cancelled dialog, or labels that came out wrong: "Hayır" keeps every mark
  assert.equal(await pressPrint(page, { evet: false }), '');
  assert.equal(await page.textContent('#bBaslik'), 'Etiketler düzgün basıldı mı?');
  assert.equal(await page.textContent('#cDegisen'), '3');
  // Escape closes the question as a no
  await page.click('#btnYazdir');
  await page.waitForSelector('#dBasildi.acik');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#dBasildi'), false);
  assert.equal(await page.textContent('#cDegisen'), '3');
  assert.ok((await stored(page, host)).filter((p) => !p.basildi).length === 2);
  await page.check('input[name=kaynak][value="indirim"]', { force: true });
  assert.equal(await page.textContent('#pOzet'), '1 ürün · 1 etiket · 1 sayfa');
  await page.keyboard.press('Control+p'); // on the print screen Ctrl+P prints
  await page.waitForSelector('#dBasildi.acik');
  assert.deepEqual(await page.$$eval('#dBasildi footer button', (b) => b.map((x) => x.textContent)),
    ['Hayır, işaretler kalsın', 'Evet, işaretleri kaldır']);
  await page.click('#bEvet');
  assert.equal(await page.textContent('#cDegisen'), '2');
  await page.check('input[name=kaynak][value="degisen"]', { force: true });
  assert.equal(await pressPrint(page), '2 etiket yazdırmaya gönderildi.');
  assert.equal(await page.evaluate(() => window.__baskilar), 4);
  const s = await stored(page, host);
  assert.ok(s.every((p) => p.basildi >= p.fiyatTarih));
  assert.equal(s[2].basildi, 2000, 'an unprinted product keeps its print time');
  assert.equal(await page.textContent('#cDegisen'), '0');
  assert.equal(await page.isHidden('#nDegisen'), true);
  // the preview is redrawn: nothing is changed any more
  assert.equal(await page.textContent('#pOzet'), '0 ürün · 0 etiket · 0 sayfa');
  assert.equal(await page.textContent('#onizleme .yok'),
    'Basılacak etiket yokÜrünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.');
  await page.close();
});

test('with no labels the summary reads 0 sayfa and printing shows the error toast without printing', async () => {
  const { page } = await openLabel(bench, { urunler: products(2) });
  await installPrintDouble(page);
  await printScreen(page, 'secili');
  assert.equal(await page.textContent('#pOzet'), '0 ürün · 0 etiket · 0 sayfa');
  await page.click('#btnYazdir');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100))); // past the page's 60 ms print delay
  assert.deepEqual(await lastToast(page), { text: 'Basılacak etiket yok.', cls: 'bld h' });
  assert.equal(await page.evaluate(() => window.__baskilar), 0);
  await page.close();
});

test('product texts stay text in the preview and the printout', async () => {
  const bad = '<img src=x onerror="window.__hack=1"><b>kalın</b>';
  const list = [product(1, { ad: bad, raf: bad, mensei: bad, barkod: '<svg onload="window.__hack=2">' })];
  const { page } = await openLabel(bench, { urunler: list, ayar: { magaza: bad, gRaf: true, gMensei: true } });
  await installPrintDouble(page);
  await printScreen(page);
  await pressPrint(page);
  for (const where of ['#onizleme', '#baski']) {
    assert.equal(await page.$$eval(where + ' img, ' + where + ' b', (e) => e.length), 0, where);
    assert.equal(await page.textContent(where + ' .et .ad'), bad);
    assert.deepEqual(await page.$$eval(where + ' .et .alt span', (e) => e.slice(0, 3).map((x) => x.textContent)),
      [bad, 'Raf ' + bad, 'Menşe: ' + bad]);
  }
  assert.equal(await page.evaluate(() => window.__hack), undefined);
  await page.close();
});

test('the preview scales to the panel and follows a window resize', async () => {
  const { page } = await openLabel(bench, { urunler: products(1) });
  await printScreen(page);
  const zoom = () => page.$eval('#onizleme .sayfa', (s) => Number(s.style.zoom));
  const expected = () => page.$eval('#onizleme', (a) => Math.min(1.6, Math.max(0.3, (a.clientWidth - 44) / (210 * 3.78))));
  assert.ok(Math.abs((await zoom()) - (await expected())) < 0.002);
  await page.setViewportSize({ width: 1920, height: 1080 });
  await page.waitForFunction(() => {
    const a = document.getElementById('onizleme'), s = a.querySelector('.sayfa');
    return Math.abs(Number(s.style.zoom) - Math.min(1.6, (a.clientWidth - 44) / (210 * 3.78))) < 0.002;
  });
  assert.ok((await zoom()) > 1);
  await page.setViewportSize({ width: 1366, height: 860 });
  await page.close();
});

test('a long preview shows every sheet and fills each one as it is scrolled near', async () => {
  const { page } = await openLabel(bench, { urunler: products(1000) });
  await printScreen(page);
  assert.equal(await page.textContent('#pOzet'), '1000 ürün · 1000 etiket · 42 sayfa');
  assert.equal(await page.$$eval('#onizleme .sayfa', (s) => s.length), 42);
  assert.equal(await page.$$eval('#onizleme .sayfa:first-child .et', (e) => e.length), 24);
  const last = '#onizleme .sayfa:last-child';
  await page.$eval(last, (s) => s.scrollIntoView());
  await page.waitForFunction((sel) => document.querySelector(sel).children.length > 0, last);
  // 1000 = 41 full sheets of 24 and 16 on the last
  assert.deepEqual(await page.$$eval(last + ' .et .ad', (e) => [e.length, e[0].textContent]), [16, 'Ürün 985']);
  await page.close();
});
