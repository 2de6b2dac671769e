// A pack size written at the end of a product name, offered as the net amount of a product that
// has none: in the import (counted, listed, applied, refusable) and in the product dialog.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, stored, lastToast } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const SHOT = { width: 1366, height: 768 };
const SUT = product(1, { ad: 'Süt 1 lt' });
const PEYNIR = product(2, { ad: 'Peynir 500 g', miktar: 250, birim: 'g' });
const LISTE = [
  'Barkod;Ürün adı;Fiyat;Miktar;Birim',
  SUT.barkod + ';;25;;',
  PEYNIR.barkod + ';Peynir 500 g;90;;',
  ';Kola 33 cl;30;;',
  ';Su 6x1,5 lt;45;;',
  ';Çay 1000;120;;',
  ';Un 5 kg;60;2;kg',
  ";Yumurta 30'lu;75;;",
  ';Kaşar 500 g;300;;kg',
  ';Makarna 500gr.;;;',
].join('\n');

async function importText(page, text) {
  await page.click('#btnIce');
  await page.waitForSelector('#dIce.acik');
  await page.fill('#iMetin', text);
}

test('import: sizes in names counted, each listed, applied with the import; filled amounts and loose goods kept', async () => {
  const { page, host } = await openLabel(bench, { urunler: [SUT, PEYNIR], viewport: SHOT });
  await importText(page, LISTE);
  const ozet = await page.textContent('#iOzet');
  assert.ok(ozet.endsWith(' · 4 üründe miktar addan alınacak'), ozet);
  assert.deepEqual(await page.$$eval('#iAddanListe li', (li) => li.map((e) => e.textContent)), [
    'Satır 2: Süt 1 lt → 1 lt',
    'Satır 4: Kola 33 cl → 330 ml (33 cl)',
    'Satır 5: Su 6x1,5 lt → 9 lt (6x1,5 lt)',
    "Satır 8: Yumurta 30'lu → 30 adet",
  ]);
  assert.equal(await page.isChecked('#iAddanAl'), true);
  await page.screenshot({ path: '/tmp/shots-i22b/import-name-size-1366.png' });
  await page.click('#iAktar');
  assert.match((await lastToast(page)).text, / 4 üründe miktar addan alındı\./);
  const byName = Object.fromEntries((await stored(page, host)).map((u) => [u.ad, [u.miktar, u.birim]]));
  assert.deepEqual(byName, {
    'Süt 1 lt': [1, 'lt'],
    'Peynir 500 g': [250, 'g'],
    'Kola 33 cl': [330, 'ml'],
    'Su 6x1,5 lt': [9, 'lt'],
    'Çay 1000': [0, 'adet'],
    'Un 5 kg': [2, 'kg'],
    "Yumurta 30'lu": [30, 'adet'],
    'Kaşar 500 g': [0, 'kg'],
  });
  await page.close();
});

test('import: the user can decline the amounts from names', async () => {
  const { page, host } = await openLabel(bench, { urunler: [SUT, PEYNIR] });
  await importText(page, LISTE);
  await page.uncheck('#iAddanAl');
  assert.ok((await page.textContent('#iOzet')).endsWith(' · 4 üründe miktar addan alınmayacak'));
  await page.click('#iAktar');
  assert.doesNotMatch((await lastToast(page)).text, /addan/);
  const list = await stored(page, host);
  assert.deepEqual(list.filter((u) => u.miktar).map((u) => u.ad), ['Peynir 500 g', 'Un 5 kg']);
  // the next import asks afresh
  await importText(page, ';Ayran 20 cl;9;;');
  assert.equal(await page.isChecked('#iAddanAl'), true);
  await page.close();
});

test('import: no line about names when no row takes an amount', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  await importText(page, 'Ürün adı;Fiyat;Miktar\nSüt 1 lt;25;1\nÇay 1000;120;');
  assert.equal(await page.isHidden('#iAddan'), true);
  assert.doesNotMatch(await page.textContent('#iOzet'), /addan/);
  await page.close();
});

async function suggestion(page) {
  return page.$eval('#uAddan', (e) => (e.hidden ? null : e.textContent));
}

test('product dialog: the suggestion shows only for an empty amount and a name ending in a size; "uygula" fills amount and unit', async () => {
  const { page, host } = await openLabel(bench, { urunler: [], viewport: SHOT });
  await page.keyboard.press('Control+n');
  await page.waitForSelector('#dUrun.acik');
  assert.equal(await suggestion(page), null);
  await page.fill('#uAd', 'Çay 1000');
  assert.equal(await suggestion(page), null);
  await page.fill('#uAd', 'Kola 33 cl');
  assert.equal(await suggestion(page), 'Addan: 330 ml (33 cl) — uygula');
  await page.fill('#uMiktar', '250');
  assert.equal(await suggestion(page), null, 'typing an amount hides it');
  await page.fill('#uMiktar', '');
  await page.fill('#uAd', 'Beyaz Peynir 500 g');
  assert.equal(await suggestion(page), 'Addan: 500 g — uygula');
  await page.fill('#uFiyat', '90');
  await page.screenshot({ path: '/tmp/shots-i22b/dialog-name-size-1366.png' });
  await page.click('#uAddanUygula');
  assert.equal(await page.inputValue('#uMiktar'), '500');
  assert.equal(await page.inputValue('#uBirim'), 'g');
  assert.equal(await suggestion(page), null);
  assert.match(await page.textContent('#uIpucu'), /Birim fiyat: ₺180,00 \/ kg/);
  await page.click('#uKaydet');
  const [u] = await stored(page, host);
  assert.deepEqual([u.ad, u.miktar, u.birim], ['Beyaz Peynir 500 g', 500, 'g']);
  await page.close();
});

test('product dialog: an existing product is offered the size only while its amount is empty', async () => {
  const { page } = await openLabel(bench, {
    urunler: [product(1, { ad: 'Ayçiçek Yağı 1,5 L' }), product(2, { ad: 'Su 6x1,5 lt', miktar: 1.5, birim: 'lt' })],
  });
  const open = async (id) => {
    await page.click('#liste tr[data-id="' + id + '"] button.duz');
    await page.waitForSelector('#dUrun.acik');
  };
  await open('p1');
  assert.equal(await suggestion(page), 'Addan: 1,5 lt — uygula');
  await page.click('#uAddanUygula');
  assert.deepEqual([await page.inputValue('#uMiktar'), await page.inputValue('#uBirim')], ['1,5', 'lt']);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#dUrun:not(.acik)', { state: 'attached' });
  await open('p2');
  assert.equal(await suggestion(page), null, 'a filled amount is never offered a replacement');
  assert.equal(await page.inputValue('#uMiktar'), '1,5');
  await page.close();
});
