// Export of the product list and the settings that survive a reload.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBench, openLabel, product, stored, lastToast, settleList, toastOf } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

test('export just after local midnight carries the UTC date, holds the whole list and is announced', async () => {
  const list = [product(1, { ad: 'Çay; siyah', kategori: 'İçecek' }), product(2, { ad: 'Su', fiyat: 2345.6, eski: 3000 })];
  const { page, host } = await openLabel(bench, { urunler: list });
  // Istanbul is UTC+3: 00:30 on 1 March locally is still 28 February in UTC.
  await page.clock.setFixedTime(new Date('2026-02-28T21:30:00Z'));
  assert.equal(await page.evaluate(() => new Date().getDate()), 1);
  await page.fill('#ara', 'su');
  await settleList(page);
  await page.click('#btnDis');
  await page.waitForFunction(() => document.querySelector('#bildirim .bld'));
  await host.settle();
  const file = path.join(host.documentsDir, 'VERNOK', 'urunler-2026-02-28.csv');
  assert.deepEqual(await lastToast(page), { text: 'Kaydedildi: ' + file, cls: 'bld ok' });
  assert.deepEqual(host.explorer, [['/select,', file]]);
  const bytes = fs.readFileSync(file);
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const lines = bytes.subarray(3).toString('utf8').split('\r\n');
  assert.deepEqual(lines, [
    'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori',
    list[0].barkod + ';"Çay; siyah";11,00;;adet;;;;İçecek',
    list[1].barkod + ';Su;2.345,60;3.000,00;adet;;;;',
  ]);
  // the settings screen's backup button does the same
  await page.click('.nav[data-ekran="ayarlar"]');
  await toastOf(page, () => page.click('#sYedek'));
  assert.equal(host.explorer.length, 2);
  await page.close();
});

test('an export the host refuses shows nothing', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: [product(1)],
    bind: (h) => h.bind('vnDisaKaydet', ['text', 'text'], () => ''),
  });
  await page.click('#btnDis');
  await host.settle();
  await page.waitForTimeout(50);
  assert.equal(await lastToast(page), null);
  await page.close();
});

test('settings and print choices survive a reload through the store; unknown fields are kept', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1)], ayar: { fazla: { x: 1 }, magaza: 'Eski' } });
  assert.equal(await page.inputValue('#sMagaza'), 'Eski');
  await page.click('.nav[data-ekran="ayarlar"]');
  await page.fill('#sMagaza', '  Yıldız Market  ');
  await page.fill('#sMensei', ' Türkiye ');
  await page.selectOption('#sYuv', '0.99');
  await page.click('.nav[data-ekran="yazdir"]');
  await page.selectOption('#pSablon', 't-58x40');
  await page.fill('#pBosluk', '3.5');
  await page.uncheck('#gBarkod');
  await page.check('#gRaf');
  await page.uncheck('#gCer');
  await page.selectOption('#pRenk', '#15803d');
  const s = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(s, {
    sablon: 't-58x40', gBarkod: false, gBirim: true, gIndirim: true, gMagaza: true, gTarih: true,
    gMensei: false, gRaf: true, gCer: false, renk: '#15803d', bosluk: 3.5,
    magaza: 'Yıldız Market', mensei: 'Türkiye', yuv: '0.99', fazla: { x: 1 },
  });
  await page.reload();
  await page.waitForSelector('html[data-hazir]');
  assert.equal(await page.inputValue('#sMagaza'), 'Yıldız Market');
  assert.equal(await page.inputValue('#sMensei'), 'Türkiye');
  assert.equal(await page.inputValue('#sYuv'), '0.99');
  assert.equal(await page.inputValue('#pSablon'), 't-58x40');
  assert.equal(await page.inputValue('#pBosluk'), '3.5');
  assert.equal(await page.isChecked('#gBarkod'), false);
  assert.equal(await page.isChecked('#gRaf'), true);
  assert.equal(await page.isChecked('#gCer'), false);
  assert.equal(await page.inputValue('#pRenk'), '#15803d');
  // the default origin goes into a new product
  await page.keyboard.press('Control+n');
  assert.equal(await page.inputValue('#uMensei'), 'Türkiye');
  // unstored choices start afresh
  assert.equal(await page.inputValue('#pAtla'), '0');
  assert.equal(await page.$eval('input[name=kaynak]:checked', (r) => r.value), 'secili');
  await page.close();
});

test('missing or broken documents give the empty list and the defaults; a stored colour is never markup', async () => {
  const cases = [
    { urunler: undefined, ayar: undefined },
    { urunler: '{bozuk', ayar: '[1,2]' },
    { urunler: { a: 1 }, ayar: { renk: 'red;"><img src=x onerror="window.__hack=1">', bosluk: 'abc', sablon: 'yok' } },
  ];
  for (const c of cases) {
    const { page } = await openLabel(bench, c);
    assert.equal(await page.textContent('#cUrun'), '0');
    assert.equal(await page.isVisible('#bos'), true);
    assert.equal(await page.inputValue('#pSablon'), 'a4-3x8');
    assert.equal(await page.inputValue('#pRenk'), '#e11d2e');
    assert.equal(await page.inputValue('#pBosluk'), c.ayar && c.ayar.bosluk === 'abc' ? '0' : '2');
    assert.equal(await page.isChecked('#gBarkod'), true);
    assert.equal(await page.isChecked('#gMensei'), false);
    assert.equal(await page.evaluate(() => window.__hack), undefined);
    await page.close();
  }
});

test('in a plain browser the list lives in local storage and the export is a download', async () => {
  const { page } = await bench.load((await import('./fixture.mjs')).LABEL_HTML, { kind: 'browser' });
  await page.waitForSelector('html[data-hazir]');
  await page.keyboard.press('Control+n');
  await page.fill('#uAd', 'Tarayıcı ürünü');
  await page.fill('#uFiyat', '5');
  await page.click('#uKaydet');
  await page.evaluate(() => VN.bekleyenleriYaz());
  const saved = await page.evaluate(() => JSON.parse(localStorage.getItem('vn.urunler')));
  assert.equal(saved[0].ad, 'Tarayıcı ürünü');
  const download = page.waitForEvent('download');
  await page.click('#btnDis');
  assert.match((await download).suggestedFilename(), /^urunler-\d{4}-\d{2}-\d{2}\.csv$/);
  await page.close();
});
