// The label program printing through the host on the Linux development host: the relay
// prints vnYazdir with Chromium's print-to-PDF at the asked paper size into a folder per
// printer (a real printer cannot be used here), and the printed PDF is rasterised the
// way a printer driver does (black and white, no smoothing) and decoded with zbarimg.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost, readDocument } from '../../../tools/devhost/relay.mjs';
import { decodePdf, ean13, pdfPagesMm } from './printed-pdf.mjs';

// The stand-in printers of the development host (app/linux_main.cpp).
const PRINTERS = [
  { ad: 'Ofis Yazıcısı', varsayilan: true, dpi: 600 },
  { ad: 'Etiket Yazıcısı', varsayilan: false, dpi: 203 },
];

// 30 products, all with a changed price (never printed).
const PRODUCTS = Array.from({ length: 30 }, (_, i) => ({
  id: 'u' + i, barkod: ean13('869' + String(1000000 + i * 7919).padStart(9, '0')), ad: 'Ürün ' + (i + 1),
  fiyat: 10 + i, eski: 0, birim: 'adet', miktar: 1, adet: 1,
}));
const withProducts = ({ dataDir }) => {
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(PRODUCTS));
};

test('vnYazdir prints to PDF at the asked paper size in the printer\'s folder and answers the relay\'s outcome', async () => {
  let answer = '';
  const host = await startHost('ganel', [], { printAnswer: () => answer });
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    const list = await page.evaluate(() => window.vnYazicilar());
    assert.deepEqual(typeof list === 'string' ? JSON.parse(list) : list, PRINTERS);
    const results = await page.evaluate(async () => [
      await window.vnYazdir({ yazici: 'Etiket Yazıcısı', genislikMm: 58, yukseklikMm: 40 }),
      await window.vnYazdir({ yazici: '', genislikMm: 210, yukseklikMm: 297 }),
      await window.vnYazdir({ yazici: 'Olmayan', genislikMm: 58, yukseklikMm: 40 }),
      await window.vnYazdir({ genislikMm: 'kırk', yukseklikMm: 40 }),
    ]);
    assert.deepEqual(results, ['tamam', 'tamam', 'yazici-yok', 'hata: sayfa genişliği bir sayı değil']);
    // No name: the default printer's folder.
    assert.deepEqual(host.prints.map((p) => [p.yazici, p.sonuc, path.relative(host.printerDir, p.pdf)]), [
      ['Etiket Yazıcısı', 'tamam', path.join('Etiket Yazıcısı', 'baski-1.pdf')],
      ['Ofis Yazıcısı', 'tamam', path.join('Ofis Yazıcısı', 'baski-2.pdf')],
    ]);
    assert.deepEqual(pdfPagesMm(host.prints[0].pdf)[0], [58, 40]);
    assert.deepEqual(pdfPagesMm(host.prints[1].pdf)[0], [210, 297]);
    // A printer that reports an error: its answer reaches the page, nothing is printed.
    answer = 'hata: kağıt sıkıştı';
    assert.equal(await page.evaluate(() => window.vnYazdir({ yazici: 'Etiket Yazıcısı', genislikMm: 40, yukseklikMm: 30 })),
      'hata: kağıt sıkıştı');
    assert.equal(host.prints[2].pdf, '');
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});

// The sheet goes to the 203 dpi printer: the page sizes each bar in whole dots of the
// chosen printer, and the PDF is rasterised at that printer's resolution.
test('30 products on "a4-3x8" print as two A4 pages whose barcodes all decode at 203 dpi, and the marks clear', async () => {
  const host = await startHost('ganel', [], { before: withProducts });
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    await page.keyboard.press('Control+p');
    await page.waitForSelector('#ekYazdir.acik');
    await page.waitForSelector('#pYazici option[value="Etiket Yazıcısı"]', { state: 'attached' });
    await page.selectOption('#pYazici', 'Etiket Yazıcısı');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => /30 etiket/.test(b.textContent)));
    assert.equal(host.prints.length, 1);
    const { pdf, sonuc, yazici } = host.prints[0];
    assert.equal(sonuc, 'tamam');
    assert.equal(yazici, 'Etiket Yazıcısı');
    assert.deepEqual(pdfPagesMm(pdf), [[210, 297], [210, 297]]);
    const decoded = decodePdf(pdf, 203);
    console.log(`  [ info ] ${decoded.length} of ${PRODUCTS.length} barcodes decode at 203 dpi`);
    assert.deepEqual([...decoded].sort(), PRODUCTS.map((u) => u.barkod).sort());
    host.closeButton();
    assert.equal(await host.exit, 0);
    const saved = JSON.parse(readDocument(host.dataDir, 'urunler'));
    assert.equal(saved.filter((u) => !u.basildi).length, 0, 'every printed product lost its mark');
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});

test('a printer error keeps every mark and the toast names the printer and the reason', async () => {
  const host = await startHost('ganel', [], { before: withProducts, printAnswer: () => 'hata: kağıt sıkıştı' });
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    await page.keyboard.press('Control+p');
    await page.waitForSelector('#ekYazdir.acik');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => /kağıt sıkıştı/.test(b.textContent)));
    const toast = await page.$$eval('#bildirim .bld', (e) => e[e.length - 1].textContent);
    assert.match(toast, /Ofis Yazıcısı|Windows varsayılanı/);
    assert.equal(host.prints.length, 1);
    assert.equal(host.prints[0].pdf, '');
    host.closeButton();
    assert.equal(await host.exit, 0);
    const saved = JSON.parse(readDocument(host.dataDir, 'urunler') ?? '[]');
    assert.equal(saved.length, 30);
    assert.equal(saved.filter((u) => u.basildi).length, 0, 'no mark was cleared');
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
