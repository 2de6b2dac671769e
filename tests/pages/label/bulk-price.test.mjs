// The bulk-price dialog: every operation under every rounding setting, the
// discount sequence, the preview, and operations that change nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, stored, lastToast } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

async function setRounding(page, yuv) {
  await page.click('.nav[data-ekran="ayarlar"]');
  await page.selectOption('#sYuv', yuv);
  await page.click('.nav[data-ekran="urunler"]');
}

async function bulk(page, ids, islem, deger) {
  await page.uncheck('#hepsi').catch(() => {});
  for (const id of ids) await page.check(`#liste tr[data-id="${id}"] .sec`);
  await page.click('#btnToplu');
  await page.selectOption('#tIslem', islem);
  if (deger !== undefined && islem !== 'indirimBitir') await page.fill('#tDeger', deger);
  await page.click('#tUygula');
  const t = await lastToast(page);
  // the toast's own "Geri al" button is not part of its message
  t.text = t.text.replace(/Geri al$/, '');
  for (const id of ids) await page.uncheck(`#liste tr[data-id="${id}"] .sec`);
  return t;
}

// Price 12.34 with old price 15.00, value 10: [operation, rounding, new price, new old price]
const TABLE = [
  ['yuzde', '', 13.57, 15], ['yuzde', '0.5', 13.5, 15], ['yuzde', '1', 14, 15], ['yuzde', '0.9', 13.9, 15], ['yuzde', '0.99', 13.99, 15],
  ['yuzdeAz', '', 11.11, 15], ['yuzdeAz', '0.5', 11, 15], ['yuzdeAz', '1', 11, 15], ['yuzdeAz', '0.9', 11.9, 15], ['yuzdeAz', '0.99', 11.99, 15],
  ['tutar', '', 22.34, 15], ['tutar', '0.5', 22.5, 15], ['tutar', '1', 22, 15], ['tutar', '0.9', 22.9, 15], ['tutar', '0.99', 22.99, 15],
  ['indirim', '', 13.5, 15], ['indirim', '0.5', 13.5, 15], ['indirim', '1', 14, 15], ['indirim', '0.9', 13.9, 15], ['indirim', '0.99', 13.99, 15],
  ['indirimBitir', '', 15, 0], ['indirimBitir', '0.5', 15, 0], ['indirimBitir', '1', 15, 0], ['indirimBitir', '0.9', 15, 0], ['indirimBitir', '0.99', 15, 0],
];

test('every operation under every rounding setting', async () => {
  const list = TABLE.map((_, i) => product(i + 1, { fiyat: 12.34, eski: 15 }));
  const { page, host } = await openLabel(bench, { urunler: list });
  let current = null;
  for (let i = 0; i < TABLE.length; i++) {
    const [islem, yuv] = TABLE[i];
    if (yuv !== current) { await setRounding(page, yuv); current = yuv; }
    const t = await bulk(page, ['p' + (i + 1)], islem, '10');
    assert.equal(t.text, '1 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', islem + ' ' + yuv);
  }
  const after = await stored(page, host);
  TABLE.forEach(([islem, yuv, fiyat, eski], i) => {
    assert.deepEqual([after[i].fiyat, after[i].eski], [fiyat, eski], `${islem} with rounding "${yuv}"`);
    assert.ok(after[i].fiyatTarih > after[i].basildi, 'marked as changed');
  });
  assert.equal(await page.textContent('#cDegisen'), String(TABLE.length));
  await page.close();
});

test('"0.9" rounding turns 10.95 and 10.05 into 10.90, going down as well as up', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: [product(1, { fiyat: 10.95 }), product(2, { fiyat: 10.05 }), product(3, { fiyat: 10.9 })],
    ayar: { yuv: '0.9' },
  });
  const t = await bulk(page, ['p1', 'p2', 'p3'], 'tutar', '0');
  assert.match(t.text, /^2 ürünün fiyatı güncellendi\./, 'the product already at 10.90 does not count');
  const l = await stored(page, host);
  assert.deepEqual(l.map((p) => p.fiyat), [10.9, 10.9, 10.9]);
  assert.equal(l[2].fiyatTarih, 1000);
  await page.close();
});

test('discount on, again and off: 100 → 80/100 → 90/100 → 100/0', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1, { fiyat: 100, eski: 0 })] });
  await bulk(page, ['p1'], 'indirim', '20');
  let p = (await stored(page, host))[0];
  assert.deepEqual([p.fiyat, p.eski], [80, 100]);
  assert.match(await page.textContent('#liste tr[data-id="p1"]'), /%20 indirim/);
  await bulk(page, ['p1'], 'indirim', '10');
  p = (await stored(page, host))[0];
  assert.deepEqual([p.fiyat, p.eski], [90, 100]);
  await bulk(page, ['p1'], 'indirimBitir');
  p = (await stored(page, host))[0];
  assert.deepEqual([p.fiyat, p.eski], [100, 0]);
  await page.close();
});

test('"yuzdeAz" at 100 changes no product and reports 0; the selection stays', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1), product(2)] });
  await page.check('#hepsi');
  await page.click('#btnToplu');
  await page.selectOption('#tIslem', 'yuzdeAz');
  await page.fill('#tDeger', '100');
  await page.click('#tUygula');
  assert.deepEqual(await lastToast(page),
    { text: '0 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', cls: 'bld ok' });
  const l = await stored(page, host);
  assert.deepEqual(l.map((x) => [x.fiyat, x.fiyatTarih]), [[11, 1000], [12, 1000]]);
  assert.equal(await page.textContent('#cSecili'), '2');
  assert.equal(await page.isHidden('#dToplu'), true);
  await page.close();
});

test('the preview shows the first four selected products and follows operation and value', async () => {
  const list = [1, 2, 3, 4, 5].map((n) => product(n, { ad: '<i>Ürün ' + n + '</i>', fiyat: 100, eski: n === 2 ? 120 : 0 }));
  const { page } = await openLabel(bench, { urunler: list });
  assert.equal(await page.isDisabled('#btnToplu'), true);
  await page.check('#liste tr[data-id="p1"] .sec');
  await page.check('#liste tr[data-id="p2"] .sec');
  await page.click('#btnToplu');
  assert.equal(await page.textContent('#dToplu .aciklama'), '2 seçili ürünün fiyatı değişecek.');
  assert.equal(await page.inputValue('#tDeger'), '10');
  assert.equal(await page.innerText('#tOnizle'),
    '<i>Ürün 1</i>: ₺100,00 → ₺110,00\n<i>Ürün 2</i>: ₺100,00 → ₺110,00 (eski ₺120,00)');
  await page.selectOption('#tIslem', 'indirim');
  await page.fill('#tDeger', '25');
  assert.equal(await page.innerText('#tOnizle'),
    '<i>Ürün 1</i>: ₺100,00 → ₺75,00 (eski ₺100,00)\n<i>Ürün 2</i>: ₺100,00 → ₺90,00 (eski ₺120,00)');
  await page.selectOption('#tIslem', 'indirimBitir');
  assert.equal(await page.isDisabled('#tDeger'), true);
  await page.keyboard.press('Escape');
  await page.check('#hepsi');
  await page.click('#btnToplu');
  const lines = (await page.innerText('#tOnizle')).split('\n');
  assert.equal(lines.length, 5);
  assert.equal(lines[4], '…');
  assert.equal(await page.$('#tOnizle i'), null, 'product names are text');
  await page.close();
});
