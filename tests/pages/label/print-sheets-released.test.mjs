// The sheets of the last print and of the preview are let go when the print screen is left, so a
// day of prints does not keep them all day; a print the host is still making keeps its sheets until
// the host answers. The WebView2 printer cannot run here: the stand-in host answers for it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, toastOf } from './fixture.mjs';
import { bindPrintFunctions } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const PRINTERS = [{ ad: 'Zebra GK420d', varsayilan: true, dpi: 203 }];
const LIST = [product(1), product(2, { fiyatTarih: 5000 }), product(3), product(4)];
const sheets = (page, id) => page.$$eval('#' + id + ' .sayfa', (s) => s.length);
const go = (page, screen) => page.click(`.nav[data-ekran="${screen}"]`);

test('leaving the print screen lets the printed and previewed sheets go; coming back draws the preview again', async () => {
  const { page } = await openLabel(bench, {
    urunler: LIST, ayar: { sablon: 't-50x30' },
    bind: (h) => bindPrintFunctions(h, { printers: PRINTERS, print: () => 'tamam' }),
  });
  await go(page, 'yazdir');
  await page.check('input[name="kaynak"][value="hepsi"]', { force: true });
  await page.waitForFunction(() => document.querySelectorAll('#onizleme .sayfa').length === 4);
  await toastOf(page, () => page.click('#btnYazdir'));
  assert.equal(await sheets(page, 'baski'), 4, 'the printed sheets stay while the screen is open');

  for (const screen of ['urunler', 'ayarlar']) {
    await go(page, screen);
    assert.deepEqual([await sheets(page, 'baski'), await sheets(page, 'onizleme')], [0, 0], 'left for ' + screen);
    await go(page, 'yazdir');
    await page.waitForFunction(() => document.querySelectorAll('#onizleme .sayfa').length === 4);
    assert.match(await page.textContent('#pOzet'), /4 ürün · 4 etiket/);
  }
  await page.close();
});

test('a print the host is still making keeps its sheets when the screen is left, until the host answers', async () => {
  let answer, asked;
  const printing = new Promise((r) => { asked = r; });
  const { page } = await openLabel(bench, {
    urunler: LIST, ayar: { sablon: 't-50x30' },
    bind: (h) => bindPrintFunctions(h, { printers: PRINTERS, print: () => new Promise((r) => { answer = r; asked(); }) }),
  });
  await go(page, 'yazdir');
  await page.check('input[name="kaynak"][value="hepsi"]', { force: true });
  await page.waitForFunction(() => document.querySelectorAll('#onizleme .sayfa').length === 4);
  await page.click('#btnYazdir');
  await printing;
  await go(page, 'urunler');
  assert.equal(await sheets(page, 'baski'), 4, 'the host is still printing them');
  assert.equal(await sheets(page, 'onizleme'), 0);
  const toast = await toastOf(page, () => answer('tamam'));
  assert.equal(await sheets(page, 'baski'), 0, 'gone once the host answered');
  assert.equal(await sheets(page, 'onizleme'), 0, 'the hidden preview is not drawn again');
  assert.match(toast.text, /4 etiket yazdırmaya gönderildi/);
  await page.close();
});
