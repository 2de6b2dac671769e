// Kiosk administration, tab "Ürünler": import and quick price correction on the shared product list,
// on the stand-in host with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  openKioskBench, loadKiosk, screen, product, stored, typeKeys, advance, settle, openAdmin,
  withKiosk, tab, fill, writesOf,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

test('import: a known barcode with the same price and a new old price changes nothing', async () => {
  const list = [product({ barkod: '8690000000012', ad: 'Süt 1 L', fiyat: 32.5, eski: 0, fiyatTarih: 5 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    const before = host.readDocument('urunler');
    await openAdmin(page, host);
    await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat;Eski fiyat\n8690000000012;;32,50;40');
    assert.equal(await page.textContent('#iDurum'), '1 satır okundu');
    await page.click('#iAktar');
    await settle(page, host);
    assert.deepEqual(JSON.parse(host.readDocument('urunler')), JSON.parse(before));
    assert.equal(writesOf(host, 'urunler').length, 1, 'written at once, without the pause');
    assert.deepEqual((await screen(page)).toasts.slice(1), ['0 ürün eklendi, 0 fiyat güncellendi.']);
    assert.equal(await page.inputValue('#iMetin'), '');
    assert.equal(await page.textContent('#iDurum'), '');
  });
});

test('import: updates prices by any form of the barcode, adds new rows, skips the rest, on the list re-read first', async () => {
  const list = [
    product({ id: 'a', barkod: '869000000001', ad: 'Un 1 kg', fiyat: 20, eski: 25, raf: 'B1', fiyatTarih: 5 }),
    product({ id: 'b', barkod: '96385074', ad: 'Tuz', fiyat: 8, fiyatTarih: 5 }),
  ];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    // The label program adds a product while the kiosk runs.
    const meanwhile = [...list, product({ id: 'c', barkod: '4006381333931', ad: 'Kalem', fiyat: 15 })];
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify(meanwhile));
    await openAdmin(page, host);
    const rows = [
      'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori',
      '8690000000012;Un 1 kg (yeni);22,90;;kg;1;Türkiye;;Temel gıda', // known by its check-digit form
      '96385074;;0;;;;;;', // price 0: nothing
      '4006381333931;Kalem mavi;15;;;;;;', // same price: only the name
      '1111111111116;Çay;45,50;50;adet;;;;', // new
      '1111111111116;Çay 2;46;;;;;;', // the same new barcode again: a second product
      ';Barkodsuz ürün;12;;;;;;', // new, without barcode
      '2222222222222;Fiyatsız;;;;;;;', // new but no price: skipped
      '3333333333333;;10;;;;;;', // new but no name: skipped
    ].join('\n');
    await page.fill('#iMetin', rows);
    assert.equal(await page.textContent('#iDurum'), '8 satır okundu · 2 satır atlanacak: ad ya da fiyat yok');
    assert.deepEqual(await page.$$eval('#iAtlanan li', (l) => l.map((x) => x.textContent)),
      ['Satır 8: Fiyatsız — fiyat yok', 'Satır 9: 3333333333333 — ad yok']);
    const t0 = await page.evaluate(() => Date.now());
    await page.click('#iAktar');
    await settle(page, host);
    assert.deepEqual((await screen(page)).toasts.slice(1), ['3 ürün eklendi, 1 fiyat güncellendi. 2 satır atlandı: ad ya da fiyat yok.']);
    const after = stored(host, 'urunler');
    assert.equal(after.length, 6);
    assert.deepEqual(after[0], { ...list[0], ad: 'Un 1 kg (yeni)', fiyat: 22.9, eski: 0, fiyatTarih: t0, etiketTarih: t0 });
    assert.deepEqual(after[1], list[1]);
    assert.deepEqual(after[2], { ...meanwhile[2], ad: 'Kalem mavi', etiketTarih: t0 }, 'the same price: only the name changes, and its label is to print');
    const added = after.slice(3);
    assert.deepEqual(added.map((p) => [p.barkod, p.ad, p.fiyat, p.eski, p.birim, p.miktar, p.adet, p.eklendi, p.fiyatTarih]), [
      ['1111111111116', 'Çay', 45.5, 50, 'adet', 0, 1, t0, t0],
      ['1111111111116', 'Çay 2', 46, 0, 'adet', 0, 1, t0, t0],
      ['', 'Barkodsuz ürün', 12, 0, 'adet', 0, 1, t0, t0],
    ]);
    assert.deepEqual(Object.keys(added[0]), ['id', 'barkod', 'ad', 'fiyat', 'eski', 'birim', 'miktar', 'mensei', 'raf', 'kategori', 'adet', 'eklendi', 'fiyatTarih']);
    assert.equal(new Set(added.map((p) => p.id)).size, added.length, 'each new product has its own id');
    assert.ok(added.every((p) => typeof p.id === 'string' && p.id.length > 5));
    assert.equal(await page.textContent('#urunSayisi'), '6');
    // The index was rebuilt: the new product scans at once.
    await page.keyboard.press('Escape');
    await typeKeys(page, '1111111111116');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).name, 'Çay 2', 'a later product wins the barcode');
  });
});

test('import: nothing happens without rows', async () => {
  await withKiosk(bench, { documents: { urunler: [] } }, async (page, host) => {
    await openAdmin(page, host);
    await page.fill('#iMetin', '\n   \n');
    assert.equal(await page.textContent('#iDurum'), '');
    await page.click('#iAktar');
    await settle(page, host);
    assert.equal(writesOf(host, 'urunler').length, 0);
  });
});

test('import: a chosen file in UTF-8 or in windows-1254 fills the text area', async () => {
  const text = 'Barkod;Ürün adı;Fiyat\n4006381333931;Şeker İnce Çığ;34,90';
  const win1254 = Buffer.from([...text].map((ch) => ({ 'Ü': 0xdc, 'ü': 0xfc, 'Ş': 0xde, 'ş': 0xfe, 'İ': 0xdd, 'ı': 0xfd, 'Ç': 0xc7, 'ç': 0xe7, 'ğ': 0xf0 }[ch] ?? ch.charCodeAt(0))));
  for (const [label, buffer] of [['utf-8', Buffer.from(text, 'utf8')], ['windows-1254', win1254]]) {
    await withKiosk(bench, { documents: { urunler: [] } }, async (page, host) => {
      await openAdmin(page, host);
      await page.setInputFiles('#iDosya', { name: 'liste.csv', mimeType: 'text/csv', buffer });
      await page.waitForFunction(() => document.getElementById('iDurum').textContent !== '');
      assert.equal(await page.inputValue('#iMetin'), text, label);
      assert.equal(await page.textContent('#iDurum'), '1 satır okundu');
      await page.click('#iAktar');
      await settle(page, host);
      assert.equal(stored(host, 'urunler')[0].ad, 'Şeker İnce Çığ', label);
    });
  }
});

test('quick correction by barcode keeps the old price and re-reads the list first', async () => {
  const list = [
    product({ id: 'a', barkod: '8690000000012', ad: 'Zeytinyağı 1 L', fiyat: 300, eski: 350, fiyatTarih: 5, basildi: 6 }),
    product({ id: 'b', barkod: '96385074', ad: 'Tuz', fiyat: 8 }),
  ];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    const meanwhile = [list[0], { ...list[1], fiyat: 9 }, product({ id: 'c', barkod: '5', ad: 'Yeni', fiyat: 1 })];
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify(meanwhile));
    await openAdmin(page, host);
    await page.fill('#hAra', '  8690000000012 ');
    assert.equal(await page.textContent('#hDurum'), 'Zeytinyağı 1 L · şu an ₺300,00');
    await page.fill('#hFiyatAlan', '279,90');
    const t0 = await page.evaluate(() => Date.now());
    await page.click('#hKaydet');
    await settle(page, host);
    assert.deepEqual((await screen(page)).toasts.slice(1), ['Zeytinyağı 1 L: ₺279,90 (GANEL\'te “fiyatı değişen” olarak işaretlendi)']);
    const after = stored(host, 'urunler');
    assert.deepEqual(after, [{ ...list[0], fiyat: 279.9, fiyatTarih: t0 }, meanwhile[1], meanwhile[2]]);
    assert.equal(writesOf(host, 'urunler').length, 1);
    assert.deepEqual(await Promise.all(['#hAra', '#hFiyatAlan'].map((s) => page.inputValue(s))), ['', '']);
    assert.equal(await page.textContent('#hDurum'), '');
    // A price above the old one: the product is no longer discounted.
    await page.fill('#hAra', 'zeytin');
    await page.fill('#hFiyatAlan', '360');
    await page.click('#hKaydet');
    await settle(page, host);
    await page.keyboard.press('Escape');
    await typeKeys(page, '8690000000012');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.price, '₺360,00');
    assert.equal(s.discounted, false);
    assert.equal(stored(host, 'urunler')[0].eski, 350);
  });
});

test('quick correction by name needs three characters and matches Turkish capitals', async () => {
  const list = [
    product({ id: 'a', barkod: '1', ad: 'IŞIK Ampul', fiyat: 40 }),
    product({ id: 'b', barkod: '2', ad: 'İnci Makarna', fiyat: 20 }),
    product({ id: 'c', barkod: '', ad: 'İnce Bulgur', fiyat: 30 }),
  ];
  const cases = [
    ['in', 'Bulunamadı'],
    ['inc', '2 ürün eşleşti; düzeltilecek ürünü listeden seçin.'],
    ['inci', 'İnci Makarna · şu an ₺20,00'],
    ['ışı', 'IŞIK Ampul · şu an ₺40,00'],
    ['BULGUR', 'İnce Bulgur · şu an ₺30,00'],
    ['2', 'İnci Makarna · şu an ₺20,00'],
    ['', ''],
  ];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    for (const [typed, status] of cases) {
      await page.fill('#hAra', typed);
      assert.equal(await page.textContent('#hDurum'), status, JSON.stringify(typed));
    }
    // A product without a barcode is found again by its id.
    await page.fill('#hAra', 'bulgur');
    await page.fill('#hFiyatAlan', '31');
    await page.click('#hKaydet');
    await settle(page, host);
    assert.equal(stored(host, 'urunler')[2].fiyat, 31);
  });
});

test('quick correction never guesses among several names: staff choose from a list of at most 20', async () => {
  const list = [
    product({ id: 'a', barkod: '8690000000012', ad: 'Tam Yağlı Süt 1 L', fiyat: 32.5 }),
    product({ id: 'b', barkod: '', ad: 'Ayçiçek Yağı 1 L', fiyat: 89.9 }),
    product({ id: 'c', barkod: '96385074', ad: 'Tereyağı 250 g', fiyat: 145 }),
    product({ id: 'd', barkod: '4006381333931', ad: 'Çay', fiyat: 60 }),
  ];
  const many = Array.from({ length: 23 }, (_, i) => product({ id: 'm' + i, barkod: String(1000 + i), ad: 'Makarna ' + (i + 1), fiyat: 10 + i }));
  const rows = (page) => page.$$eval('#hListe .hSecenek', (bs) => bs.map((b) => [...b.children].map((c) => c.textContent)));
  await withKiosk(bench, { documents: { urunler: [...list, ...many] } }, async (page, host) => {
    await openAdmin(page, host);
    await page.fill('#hAra', 'yağ');
    assert.equal(await page.textContent('#hDurum'), '3 ürün eşleşti; düzeltilecek ürünü listeden seçin.');
    assert.deepEqual(await rows(page), [
      ['Tam Yağlı Süt 1 L', '8690000000012', '₺32,50'],
      ['Ayçiçek Yağı 1 L', '—', '₺89,90'],
      ['Tereyağı 250 g', '96385074', '₺145,00'],
    ]);
    assert.equal(await page.isVisible('#hFazla'), false);
    await page.fill('#hFiyatAlan', '35');
    await page.click('#hKaydet');
    assert.deepEqual((await screen(page)).toasts.slice(1), ['Ürün ve fiyat seçin.'], 'nothing is picked for staff');
    await page.locator('#hListe .hSecenek').nth(1).click();
    assert.deepEqual(await page.$$eval('#hListe .hSecenek', (bs) => bs.map((b) => b.getAttribute('aria-pressed'))), ['false', 'true', 'false']);
    assert.equal(await page.textContent('#hDurum'), 'Ayçiçek Yağı 1 L · şu an ₺89,90');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hFiyatAlan');
    await page.fill('#hFiyatAlan', '84,90');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.deepEqual(stored(host, 'urunler').slice(0, 3).map((p) => p.fiyat), [32.5, 84.9, 145]);
    assert.equal(await page.isVisible('#hListe'), false, 'the list goes with the saved correction');

    await page.fill('#hAra', 'makarna');
    assert.equal(await page.textContent('#hDurum'), '23 ürün eşleşti; düzeltilecek ürünü listeden seçin.');
    assert.equal((await rows(page)).length, 20);
    assert.equal(await page.textContent('#hFazla'), 'daha fazla sonuç var, aramayı daraltın');
    await page.fill('#hAra', 'makarna 2');
    assert.equal((await rows(page)).length, 5, 'Makarna 2 and 20 to 23');
    assert.equal(await page.isVisible('#hFazla'), false);
    // The keyboard walks the list too.
    await page.focus('#hAra');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#hDurum'), 'Makarna 20 · şu an ₺29,00');

    for (const [typed, status] of [['tereyağı', 'Tereyağı 250 g · şu an ₺145,00'], ['4006381333931', 'Çay · şu an ₺60,00']]) {
      await page.fill('#hAra', typed);
      assert.equal(await page.textContent('#hDurum'), status, 'one match behaves as before: ' + typed);
      assert.equal(await page.isVisible('#hListe'), false, typed);
    }
  });
});

test('quick correction: no product or no price gives the error toast; a product deleted meanwhile says the price was not stored', async () => {
  const list = [product({ id: 'a', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    await page.click('#hKaydet');
    await page.fill('#hAra', 'Tuz');
    await page.fill('#hAra', 'tuzz');
    await page.fill('#hFiyatAlan', '10');
    await page.click('#hKaydet');
    await page.fill('#hAra', 'tuz');
    for (const price of ['0', '-3', 'abc']) {
      await page.fill('#hFiyatAlan', price);
      await page.click('#hKaydet');
    }
    await settle(page, host);
    assert.deepEqual((await screen(page)).toasts.slice(1), Array(5).fill('Ürün ve fiyat seçin.'));
    assert.equal(writesOf(host, 'urunler').length, 0);
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify([product({ id: 'z', barkod: '1', ad: 'Başka', fiyat: 1 })]));
    await page.fill('#hFiyatAlan', '10');
    await page.click('#hKaydet');
    await settle(page, host);
    assert.equal(writesOf(host, 'urunler').length, 0);
    const t = (await screen(page)).toasts;
    assert.equal(t.length, 7);
    assert.equal(t[6], 'Ürün listeden silinmiş; fiyat kaydedilmedi.');
    // the fields stay, so that nothing typed is lost
    assert.equal(await page.inputValue('#hAra'), 'tuz');
    assert.equal(await page.inputValue('#hFiyatAlan'), '10');
  });
});

test('import and correction never write on top of a list that could not be read', async () => {
  const list = [product({ id: 'a', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), '[{"id":"a","bar');
    await page.fill('#iMetin', '1111111111116;Çay;45');
    await page.click('#iAktar');
    await settle(page, host);
    const after = stored(host, 'urunler');
    assert.deepEqual(after.map((p) => p.ad), ['Tuz', 'Çay'], 'the copy in hand is kept, not an empty list');
  });
});

test('the administration screen does not re-read the list; closing it does not either, the next minute does', async () => {
  const list = [product({ barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    const reads = () => host.callsOf('vnVeri').filter((p) => p[0] === 'urunler').length;
    const before = reads();
    await advance(page, host, 170000);
    assert.equal(reads(), before);
    await page.keyboard.press('Escape');
    await advance(page, host, 60000);
    assert.equal(reads(), before + 1);
  });
});
