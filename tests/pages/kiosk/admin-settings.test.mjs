// Kiosk administration: campaign slides, ticker, statistics and settings,
// on the stand-in host with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  openKioskBench, loadKiosk, screen, product, stored, advance, settle, openAdmin,
  withKiosk, tab, fill, writesOf,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

test('number fields keep whole seconds within their ranges', async () => {
  const cases = [
    ['#aSure', '2', 3, 'sure'], ['#aSure', '61', 60, 'sure'], ['#aSure', '12.7', 12, 'sure'], ['#aSure', '', 3, 'sure'],
    ['#aBos', '1000', 600, 'bos'], ['#aBos', '9', 10, 'bos'], ['#aBos', '-5', 10, 'bos'],
    ['#aSl', '', 3, 'sl'], ['#aSl', '60', 60, 'sl'], ['#aSl', '0', 3, 'sl'],
  ];
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    assert.deepEqual(await Promise.all(['#aSure', '#aBos', '#aSl'].map((s) => page.inputValue(s))), ['8', '45', '7']);
    for (const [field, typed, expected, key] of cases) {
      await fill(page, field, typed);
      assert.equal(await page.inputValue(field), String(expected), `${field} ${typed}`);
      await advance(page, host, 350);
      assert.equal(stored(host, 'fiyat-ayar')[key], expected, `${field} ${typed} stored`);
    }
    await page.fill('#aSure', '99');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#aSure'), '60', 'Enter confirms too');
  });
});

test('shop name, subtitle, colour and sound are stored as typed, on every edit', async () => {
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    assert.equal(await page.getAttribute('#aAlt', 'placeholder'), 'Fiyat gör');
    await page.fill('#aAd', '  Köşe Bakkal ');
    await page.fill('#aAlt', '');
    await page.selectOption('#aRenk', '#7c3aed');
    await page.selectOption('#aSes', '0');
    await advance(page, host, 350);
    const a = stored(host, 'fiyat-ayar');
    assert.deepEqual([a.ad, a.alt, a.renk, a.ses], ['  Köşe Bakkal ', '', '#7c3aed', '0']);
    assert.equal(writesOf(host, 'fiyat-ayar').length, 1, 'one write after the pause');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#aRenk option')].map((o) => [o.textContent, o.value])), [
      ['VERNOK kırmızı', '#e11d2e'], ['Yeşil', '#16a34a'], ['Mavi', '#2563eb'], ['Turuncu', '#ea580c'], ['Mor', '#7c3aed'],
    ]);
  });
});

test('campaign slides: add, type, remove; the box and the ticker text are stored', async () => {
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'kampanyalar');
    // a fresh kiosk has no slide of its own; the old default is offered as an example to start from
    assert.equal(await page.locator('.slaytSatir').count(), 0);
    await page.click('#slaytOrnek');
    assert.equal(await page.locator('.slaytSatir').count(), 1);
    await page.click('#slaytEkle');
    assert.equal(await page.locator('.slaytSatir').count(), 2);
    const row = page.locator('.slaytSatir').nth(1);
    await row.locator('input').nth(0).fill('Bahar indirimi');
    await row.locator('input').nth(1).fill('Tüm sebzelerde');
    await row.locator('input').nth(2).fill('Yeni');
    await page.uncheck('#kOto');
    await page.fill('#kMetin', 'Bir\nİki');
    await advance(page, host, 350);
    let a = stored(host, 'fiyat-ayar');
    assert.deepEqual(a.slaytlar, [
      { e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" },
      { e: 'Yeni', b: 'Bahar indirimi', a: 'Tüm sebzelerde' },
    ]);
    assert.equal(a.oto, false);
    assert.equal(a.kayan, 'Bir\nİki');
    await page.locator('.slaytSatir').nth(0).locator('button').click();
    assert.equal(await page.locator('.slaytSatir').count(), 1);
    assert.equal(await page.locator('.slaytSatir input').nth(0).inputValue(), 'Bahar indirimi');
    await advance(page, host, 350);
    a = stored(host, 'fiyat-ayar');
    assert.deepEqual(a.slaytlar, [{ e: 'Yeni', b: 'Bahar indirimi', a: 'Tüm sebzelerde' }]);
  });
});

test('statistics: the 30 most scanned with names, the not-found codes, and reset', async () => {
  const o = {};
  for (let i = 1; i <= 35; i++) o['10' + String(i).padStart(2, '0')] = i;
  const y = {};
  for (let i = 1; i <= 45; i++) y['9' + String(i).padStart(3, '0')] = 1;
  const list = [product({ barkod: '1035', ad: 'En çok bakılan', fiyat: 1 })];
  await withKiosk(bench, { documents: { urunler: list, 'fiyat-istatistik': { o, y } } }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    const rows = await page.$$eval('#istTablo tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.equal(rows.length, 30);
    assert.deepEqual(rows[0], ['En çok bakılan', '1035', '35']);
    assert.deepEqual(rows[1], ['—', '1034', '34']);
    assert.deepEqual(rows[29], ['—', '1006', '6']);
    const line = await page.textContent('#istYok');
    assert.equal(line, 'Bulunamayan barkodlar: ' + Object.keys(y).slice(0, 40).join(', '));
    page.answer = false;
    await page.click('#istSifirla');
    assert.equal((await page.$$('#istTablo tr')).length, 30, 'a "no" keeps them');
    page.answer = true;
    await page.click('#istSifirla');
    await settle(page, host);
    assert.deepEqual(page.dialogs, ['İstatistik sıfırlansın mı?', 'İstatistik sıfırlansın mı?']);
    assert.deepEqual(await page.$$eval('#istTablo tr', (trs) => trs.map((tr) => tr.textContent)), ['Henüz okutma yok.']);
    assert.equal(await page.textContent('#istYok'), 'Bulunamayan barkodlar: yok');
    assert.deepEqual(stored(host, 'fiyat-istatistik'), { o: {}, y: {} }, 'written at once');
  });
});

test('statistics export: the heading alone with no codes, and one line per code', async () => {
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    await page.click('#istDisa');
    await settle(page, host);
    const file = path.join(host.documentsDir, 'VERNOK', 'bulunamayan-barkodlar.csv');
    assert.deepEqual(fs.readFileSync(file), Buffer.from('\ufeffBarkod;Okutma', 'utf8'));
    assert.deepEqual((await screen(page)).toasts.slice(1), ['Kaydedildi: ' + file]);
  });
  await withKiosk(bench, { documents: { 'fiyat-istatistik': { o: {}, y: { '123456': 2, 'ab;c"d': 1, '777': 5 } } } }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    await page.click('#istDisa');
    await settle(page, host);
    const text = fs.readFileSync(path.join(host.documentsDir, 'VERNOK', 'bulunamayan-barkodlar.csv'), 'utf8');
    assert.equal(text, '\ufeffBarkod;Okutma\r\n777;5\r\n123456;2\r\n"ab;c""d";1');
  });
});

test('an export the host refuses shows nothing', async () => {
  const bind = (host) => host.bind('vnDisaKaydet', ['text', 'text'], () => '');
  await withKiosk(bench, { bind }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    await page.click('#istDisa');
    await settle(page, host);
    assert.equal((await screen(page)).toasts.length, 1);
  });
});
