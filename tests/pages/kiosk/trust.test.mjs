// Prices a shop can trust at the kiosk: money read the Turkish way in the quick correction and the
// import, the stored value shown while typing, a big jump asked once, Turkish letters forgiven,
// skipped import rows told, the default-PIN line, and a loose product's price per unit on the card.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openKioskBench, screen, product, stored, typeKeys, settle, openAdmin, withKiosk, tab, writesOf, advance,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

// [typed, stored value]
const MONEY = [
  ['1.249', 1249], ['1.249,50', 1249.5], ['12,5', 12.5], ['2.5', 2.5], ['1,500', 1500],
  ['₺ 1.299', 1299], ['1.249.000', 1249000], ['12.34', 12.34], ['89,90', 89.9],
];
const para = (n) => '₺' + n.toLocaleString('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

test('quick correction: money read the Turkish way, shown as it will be stored before saving', async () => {
  // each product's current price is the value itself, so no case is a big jump
  const list = MONEY.map(([, v], i) => product({ id: 'm' + i, barkod: String(1000001 + i), ad: 'Ürün ' + i, fiyat: v }));
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    for (let i = 0; i < MONEY.length; i++) {
      const [typed, want] = MONEY[i];
      await page.fill('#hAra', String(1000001 + i));
      await page.fill('#hFiyatAlan', typed);
      assert.equal(await page.textContent('#hFiyatGor'), para(want), typed);
      await page.click('#hKaydet');
      await settle(page, host);
      assert.equal(await page.isVisible('#hSoru'), false, typed);
      assert.equal(stored(host, 'urunler')[i].fiyat, want, typed);
    }
  });
});

test('quick correction: a price more than halved asks once; "Düzelt" and Escape store nothing', async () => {
  const list = [product({ id: 'a', barkod: '96385074', ad: 'Tuz', fiyat: 24.9 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    await page.fill('#hAra', '96385074');
    await page.fill('#hFiyatAlan', '2,49');
    await page.click('#hKaydet');
    await settle(page, host);
    assert.equal(await page.isVisible('#hSoru'), true);
    assert.equal(await page.textContent('#hSoruMetin'), 'Fiyat ₺24,90 → ₺2,49 olacak (%90 düşüş). Doğru mu?');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hSoruDuzelt');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#hSoru'), false);
    assert.equal((await screen(page)).admin, true, 'Escape answers the question, it does not close the administration');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hFiyatAlan');
    await page.click('#hKaydet');
    await page.click('#hSoruDuzelt');
    await settle(page, host);
    assert.equal(writesOf(host, 'urunler').length, 0);
    await page.click('#hKaydet');
    await page.click('#hSoruEvet');
    await settle(page, host);
    assert.equal(stored(host, 'urunler')[0].fiyat, 2.49);
  });
});

test('quick correction: Turkish letters forgiven, exact matches first', async () => {
  const list = [
    product({ id: 'a', barkod: '1', ad: 'SÜT 1 L', fiyat: 30 }),
    product({ id: 'b', barkod: '2', ad: 'Sütlaç', fiyat: 40 }),
    product({ id: 'c', barkod: '3', ad: 'Sutopu oyuncak', fiyat: 50 }),
    product({ id: 'd', barkod: '4', ad: 'Ihlamur çayı', fiyat: 20 }),
    product({ id: 'e', barkod: '5', ad: 'Toz Şeker', fiyat: 25 }),
  ];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    const names = () => page.$$eval('#hListe .hSecenek .ad', (l) => l.map((x) => x.textContent));
    await page.fill('#hAra', 'sut');
    assert.deepEqual(await names(), ['Sutopu oyuncak', 'SÜT 1 L', 'Sütlaç']);
    await page.fill('#hAra', 'ihlamur');
    assert.equal(await page.textContent('#hDurum'), 'Ihlamur çayı · şu an ₺20,00');
    await page.fill('#hAra', 'seker');
    assert.equal(await page.textContent('#hDurum'), 'Toz Şeker · şu an ₺25,00');
    await page.fill('#hAra', 'cay');
    assert.equal(await page.textContent('#hDurum'), 'Ihlamur çayı · şu an ₺20,00');
  });
});

test('import: money columns read as money, mangled barcodes and incomplete rows told and named', async () => {
  const list = [product({ id: 'a', barkod: '8693480123456', ad: 'Çay', fiyat: 10 }), product({ id: 'b', barkod: '8693480000000', ad: 'Gerçek', fiyat: 7 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    await page.fill('#iMetin', [
      'Barkod;Ürün adı;Fiyat;Eski fiyat',
      '8,693480123456E+12;Çay;12;',
      '8,69348E+12;Süt;12;',
      '1111111111116;Peynir;1.249;1.499',
      '2222222222222;Fiyatsız;;',
    ].join('\n'));
    assert.equal(await page.textContent('#iDurum'),
      "3 satır okundu · 1 satır atlanacak: ad ya da fiyat yok · 1 satır atlanacak: barkod Excel'de bilimsel sayıya dönmüş (barkod sütununu Metin yapıp yeniden kaydedin)");
    assert.deepEqual(await page.$$eval('#iAtlanan li', (l) => l.map((x) => x.textContent)),
      ['Satır 5: Fiyatsız — fiyat yok', 'Satır 3: 8,69348E+12 (Süt) — barkodun son haneleri kaybolmuş']);
    await page.click('#iAktar');
    await settle(page, host);
    assert.equal((await screen(page)).toasts.at(-1),
      "1 ürün eklendi, 1 fiyat güncellendi. 1 satır atlandı: ad ya da fiyat yok. 1 satır atlandı: barkod Excel'de bilimsel sayıya dönmüş (barkod sütununu Metin yapıp yeniden kaydedin).");
    const after = stored(host, 'urunler');
    assert.deepEqual(after.map((u) => [u.barkod, u.fiyat, u.eski]), [['8693480123456', 12, 0], ['8693480000000', 7, 0], ['1111111111116', 1249, 1499]]);
    assert.equal(await page.isVisible('#iAtlanan'), false);
  });
});

test('import columns: the table shows how each column reads, a changed field is used and kept for the same headings; big jumps named', async () => {
  const list = [product({ id: 'a', barkod: '1111111111116', ad: 'Süt', fiyat: 20 })];
  const text = 'Barkod;Ürün adı;Alış Fiyatı;Fiyat\n1111111111116;Süt;2;21\n2222222222222;Çay;30;32';
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    await page.fill('#iMetin', text);
    const table = () => page.$$eval('#iSutunlar tbody tr', (trs) => trs.map((tr) => [
      tr.cells[0].textContent, tr.querySelector('select').selectedOptions[0].textContent, tr.cells[2].textContent]));
    assert.deepEqual(await table(), [
      ['Barkod', 'Barkod', '1111111111116 · 2222222222222'],
      ['Ürün adı', 'Ürün adı', 'Süt · Çay'],
      ['Alış Fiyatı', 'kullanılmıyor', '2 · 30'],
      ['Fiyat', 'Fiyat', '₺21,00 · ₺32,00'],
    ]);
    assert.equal(await page.textContent('#iDurum'), '2 satır okundu');
    // the purchase price taken as the price by mistake: the jump is counted and named by its line
    await page.selectOption('#iSutunlar select[data-sutun="2"]', 'fiyat');
    assert.deepEqual((await table()).map((r) => r[1]), ['Barkod', 'Ürün adı', 'Fiyat', 'kullanılmıyor']);
    assert.equal(await page.textContent('#iDurum'), '2 satır okundu · 1 üründe fiyat yarıdan fazla değişiyor');
    assert.deepEqual(await page.$$eval('#iAtlanan li', (l) => l.map((x) => x.textContent)), ['Satır 2: Süt ₺20,00 → ₺2,00']);
    await page.selectOption('#iSutunlar select[data-sutun="3"]', 'fiyat');
    assert.equal(await page.isVisible('#iAtlanan'), false);
    await advance(page, host, 400);
    const ayar = stored(host, 'fiyat-ayar');
    assert.deepEqual(Object.values(ayar.sutunlar), [['barkod', 'ad', '', 'fiyat']]);
    // the same headings again read with the kept choice
    await page.fill('#iMetin', '');
    assert.equal(await page.isVisible('#iSutunlar'), false);
    await page.fill('#iMetin', text);
    assert.deepEqual(await page.$$eval('#iSutunlar select', (s) => s.map((x) => x.value)), ['barkod', 'ad', '', 'fiyat']);
    await page.click('#iAktar');
    await settle(page, host);
    assert.deepEqual(stored(host, 'urunler').map((u) => [u.barkod, u.fiyat]), [['1111111111116', 21], ['2222222222222', 32]]);
    assert.equal(await page.isVisible('#iSutunlar'), false);
  });
});

test('the default PIN: a red line that stays on the administration screen until it is changed; PIN fields hide the digits', async () => {
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    assert.equal(await page.isVisible('#pinUyari'), true);
    assert.equal(await page.textContent('#pinUyari'), 'Varsayılan PIN kullanılıyor — Ayarlar sekmesinden değiştirin');
    assert.deepEqual(await page.$$eval('#aPin, #aPin2', (l) => l.map((x) => x.type)), ['password', 'password']);
    await tab(page, 'ayarlar');
    await page.fill('#aPin', '2468');
    await page.press('#aPin', 'Enter');
    await page.fill('#aPin2', '2468');
    await page.press('#aPin2', 'Enter');
    await settle(page, host);
    assert.equal(await page.isVisible('#pinUyari'), false);
  });
});

test('a product sold loose shows its price per kilogram on the customer card, with no unit-price chip', async () => {
  const list = [product({ barkod: '96385074', ad: 'Domates', fiyat: 34.9, birim: 'kg' })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.price, '₺34,90 / kg');
    assert.equal(s.unit, '');
    assert.deepEqual(s.chips, []);
  });
});
