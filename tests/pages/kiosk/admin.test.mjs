// Kiosk administration: the ways in, the PIN pad, the four tabs and closing, on the stand-in host
// with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  openKioskBench, loadKiosk, screen, product, stored, typeKeys, advance, settle, openAdmin, DEFAULT_PIN,
} from './kiosk-bench.mjs';
import { pinMatches } from '../../../tools/kiosk-pin.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

async function withKiosk(options, fn) {
  const { page, host } = await loadKiosk(bench, options);
  try { await fn(page, host); } finally { await page.close(); }
}

const CORNER = { x: 1366 - 30, y: 30 };
const tap = (page) => page.mouse.click(CORNER.x, CORNER.y);
const dots = (page) => page.locator('#pinNoktalar span.dolu').count();
const tones = (page) => page.evaluate(() => window.__tonlar.map((t) => t.hz));
const writesOf = (host, name) => host.callsOf('vnVeriYaz').filter((p) => p[0] === name);

async function tab(page, name) {
  await page.click(`#sekmeler button[data-sekme="${name}"]`);
}

// Types into a field and leaves it, as a shop worker would.
async function fill(page, selector, value) {
  await page.fill(selector, value);
  await page.locator(selector).blur();
}

test('corner: four taps, a 2 s pause and one more do not open the pad; five quick taps do', async () => {
  await withKiosk({}, async (page, host) => {
    for (let i = 0; i < 4; i++) { await tap(page); await advance(page, host, 300); }
    await advance(page, host, 2000);
    await tap(page);
    assert.equal((await screen(page)).pad, false);
    await advance(page, host, 1800);
    for (let i = 0; i < 5; i++) { await tap(page); await advance(page, host, 1799); }
    assert.equal((await screen(page)).pad, true, 'taps 1.799 s apart are quick enough');
  });
});

test('corner: the counter starts again after opening, and taps elsewhere do not count', async () => {
  await withKiosk({}, async (page, host) => {
    for (let i = 0; i < 5; i++) await tap(page);
    assert.equal((await screen(page)).pad, true);
    await page.keyboard.press('Escape');
    await tap(page);
    assert.equal((await screen(page)).pad, false, 'one tap after opening is not a sixth');
    await advance(page, host, 2000);
    for (let i = 0; i < 5; i++) await page.mouse.click(1366 - 120, 30);
    assert.equal((await screen(page)).pad, false);
  });
});

test('PIN pad: the fifth digit is ignored, a wrong PIN beeps and clears after 300 ms', async () => {
  await withKiosk({}, async (page, host) => {
    await page.keyboard.press('F10');
    for (const k of ['1', '2', '3']) await page.click(`#pinTuslar button[data-t="${k}"]`);
    await page.click('#pinTuslar button[data-t="←"]');
    assert.equal(await dots(page), 2, '"←" after three digits leaves two');
    await page.keyboard.press('Backspace');
    assert.equal(await dots(page), 1);
    await page.click('#pinTuslar button[data-t="C"]');
    assert.equal(await dots(page), 0);
    await typeKeys(page, '9999');
    assert.equal(await dots(page), 4);
    assert.deepEqual(await tones(page), [330]);
    await page.keyboard.press('7');
    assert.equal(await dots(page), 4, 'the fifth digit is ignored');
    await advance(page, host, 299);
    assert.equal(await dots(page), 4);
    await advance(page, host, 1);
    assert.equal(await dots(page), 0);
    for (const k of ['a', 'Enter', 'F10', 'Shift']) await page.keyboard.press(k);
    assert.equal(await dots(page), 0, 'other keys do nothing');
    const s = await screen(page);
    assert.deepEqual([s.pad, s.admin], [true, false]);
    await typeKeys(page, DEFAULT_PIN);
    assert.deepEqual([(await screen(page)).pad, (await screen(page)).admin], [false, true]);
  });
});

test('PIN pad: the right PIN by the keys on screen opens; Escape and Vazgeç close the pad', async () => {
  await withKiosk({}, async (page) => {
    await page.keyboard.press('F10');
    await page.keyboard.press('Escape');
    assert.equal((await screen(page)).pad, false);
    await page.keyboard.press('F10');
    await page.click('#pinVazgec');
    assert.equal((await screen(page)).pad, false);
    await page.keyboard.press('F10');
    for (const k of DEFAULT_PIN) await page.click(`#pinTuslar button[data-t="${k}"]`);
    const s = await screen(page);
    assert.deepEqual([s.pad, s.admin], [false, true]);
    assert.equal(await page.textContent('#surum'), 'IRVES Kiosk 1.1.0 · VERNOK ekosistemi');
  });
});

test('with the default PIN the reminder toast shows; after a new PIN it does not, and only the new PIN opens', async () => {
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    assert.deepEqual((await screen(page)).toasts, ['Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.']);
    await tab(page, 'ayarlar');
    assert.equal(await page.inputValue('#aPin'), '');
    await fill(page, '#aPin', '12a');
    assert.equal(await page.inputValue('#aPin'), '');
    await fill(page, '#aPin', '7305');
    assert.equal(await page.inputValue('#aPin'), '', 'the new PIN is not left on screen');
    let s = await screen(page);
    assert.deepEqual(s.toasts.slice(1), ['PIN 4 rakam olmalı.', 'PIN güncellendi.']);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#bildirim .bld')].map((b) => b.className)),
      ['bld', 'bld h', 'bld ok']);
    await advance(page, host, 4000);
    const ayar = stored(host, 'fiyat-ayar');
    assert.match(ayar.pin, /^pbkdf2-sha256\$10000\$[0-9a-f]{32}\$[0-9a-f]{64}$/);
    assert.equal(pinMatches('7305', ayar.pin), true, 'the page digest is the one the build tool checks');
    assert.ok(!host.readDocument('fiyat-ayar').includes('7305'));
    await page.keyboard.press('Escape');
    await openAdmin(page, host, DEFAULT_PIN);
    s = await screen(page);
    assert.deepEqual([s.pad, s.admin], [true, false], 'the default PIN no longer opens');
    await advance(page, host, 300);
    await typeKeys(page, '7305');
    await settle(page, host);
    s = await screen(page);
    assert.equal(s.admin, true);
    assert.deepEqual(s.toasts, [], 'no reminder once a PIN of their own is stored');
  });
});

test('a stored four-digit PIN is accepted and is replaced by its digest at the next save', async () => {
  await withKiosk({ documents: { 'fiyat-ayar': { pin: '2468', ad: 'Eski Kiosk' } } }, async (page, host) => {
    await openAdmin(page, host, DEFAULT_PIN);
    assert.equal((await screen(page)).admin, false, 'the stored PIN is in force, not the default');
    await advance(page, host, 300);
    await typeKeys(page, '2468');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.admin, true);
    assert.deepEqual(s.toasts, []);
    await tab(page, 'ayarlar');
    await page.fill('#aAd', 'Yeni Kiosk');
    await advance(page, host, 350);
    const ayar = stored(host, 'fiyat-ayar');
    assert.equal(ayar.ad, 'Yeni Kiosk');
    assert.equal(pinMatches('2468', ayar.pin), true);
    assert.ok(!host.readDocument('fiyat-ayar').includes('2468'));
  });
});

test('a stored PIN in no form the kiosk knows leaves the build default in force', async () => {
  for (const pin of ['12345', 1234, 'pbkdf2-sha256$99999999999$00$00', '']) {
    await withKiosk({ documents: { 'fiyat-ayar': { pin } } }, async (page, host) => {
      await openAdmin(page, host);
      const s = await screen(page);
      assert.equal(s.admin, true, JSON.stringify(pin));
      assert.equal(s.toasts.length, 1);
    });
  }
});

test('closing the screen applies the settings, returns to waiting and makes slides wait a full "bos"', async () => {
  await withKiosk({ documents: { 'fiyat-ayar': { bos: 10, oto: false } } }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    await page.fill('#aAd', 'Kuzey Market');
    await page.fill('#aAlt', 'Fiyat sorgula');
    await page.selectOption('#aRenk', '#16a34a');
    await tab(page, 'kampanyalar');
    await page.fill('#kMetin', 'Taze ekmek 07:00');
    await advance(page, host, 60000);
    assert.equal((await screen(page)).slide, false, 'no slides over the administration screen');
    assert.equal(await page.textContent('#magazaAd'), 'Mağazamız', 'applied only when the screen closes');
    await page.keyboard.press('Escape');
    const look = await page.evaluate(() => ({
      shop: document.getElementById('magazaAd').textContent,
      sub: document.getElementById('altyazi').textContent,
      theme: getComputedStyle(document.documentElement).getPropertyValue('--tema').trim(),
      ticker: document.getElementById('kayanIc').textContent,
    }));
    assert.deepEqual(look, { shop: 'Kuzey Market', sub: 'Fiyat sorgula', theme: '#16a34a', ticker: '●Taze ekmek 07:00●Taze ekmek 07:00' });
    assert.equal((await screen(page)).waiting, true);
    await advance(page, host, 10000);
    assert.equal((await screen(page)).slide, false);
    await advance(page, host, 1000);
    assert.equal((await screen(page)).slide, true);
  });
});

test('while the screen is open the scanner fills the search field instead of scanning, and F10 is ignored', async () => {
  const list = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    await page.keyboard.press('F10');
    assert.equal((await screen(page)).pad, false);
    await page.click('#hAra');
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await advance(page, host, 2000);
    const s = await screen(page);
    assert.equal(s.result, false);
    assert.equal(await page.inputValue('#hAra'), '96385074');
    assert.equal(await page.textContent('#hDurum'), 'Peynir · şu an ₺10,00');
    await advance(page, host, 2000);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hAra', 'the focus field does not steal the focus');
  });
});

test('the chosen tab stays chosen when the screen is closed and opened again', async () => {
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    const visible = () => page.evaluate(() => [...document.querySelectorAll('[data-panel]')].filter((p) => !p.hidden).map((p) => p.dataset.panel));
    assert.deepEqual(await visible(), ['urunler']);
    assert.equal(await page.textContent('#sekmeler .secili'), 'Ürünler');
    await tab(page, 'istatistik');
    assert.deepEqual(await visible(), ['istatistik']);
    await page.click('#yDon');
    await openAdmin(page, host);
    assert.deepEqual(await visible(), ['istatistik']);
    assert.equal(await page.textContent('#sekmeler .secili'), 'İstatistik');
  });
});

test('"Tam ekran aç / kapat" toggles full screen through the host', async () => {
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    await page.click('#yTamEkran');
    await settle(page, host);
    assert.equal(host.fullScreen, true);
  });
});

test('"Programı kapat" writes a settings change still in its 350 ms pause before closing', async () => {
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    await page.fill('#aAd', 'Son Ad');
    page.answer = false;
    await page.click('#yKapatProgram');
    await settle(page, host);
    assert.deepEqual(page.dialogs, ['IRVES kapatılsın mı?']);
    assert.equal(host.closed, false);
    page.answer = true;
    await page.fill('#aAd', 'Son Ad 2');
    await advance(page, host, 100);
    await page.click('#yKapatProgram');
    await settle(page, host);
    assert.equal(host.closed, true);
    assert.equal(stored(host, 'fiyat-ayar').ad, 'Son Ad 2');
    const order = host.calls.map((c) => c.method).filter((m) => m === 'vnVeriYaz' || m === 'vnKapat');
    assert.deepEqual(order, ['vnVeriYaz', 'vnKapat']);
  });
});

test('"Programı kapat" also writes a pending statistics change and a number still being edited', async () => {
  const list = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    await page.fill('#aSure', '25');
    await page.click('#yKapatProgram');
    await settle(page, host);
    assert.equal(host.closed, true);
    assert.deepEqual(stored(host, 'fiyat-istatistik').o, { '96385074': 1 });
    assert.equal(stored(host, 'fiyat-ayar').sure, 25);
  });
});

test('number fields keep whole seconds within their ranges', async () => {
  const cases = [
    ['#aSure', '2', 3, 'sure'], ['#aSure', '61', 60, 'sure'], ['#aSure', '12.7', 12, 'sure'], ['#aSure', '', 3, 'sure'],
    ['#aBos', '1000', 600, 'bos'], ['#aBos', '9', 10, 'bos'], ['#aBos', '-5', 10, 'bos'],
    ['#aSl', '', 3, 'sl'], ['#aSl', '60', 60, 'sl'], ['#aSl', '0', 3, 'sl'],
  ];
  await withKiosk({}, async (page, host) => {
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
  await withKiosk({}, async (page, host) => {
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
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'kampanyalar');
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

test('import: a known barcode with the same price and a new old price changes nothing', async () => {
  const list = [product({ barkod: '8690000000012', ad: 'Süt 1 L', fiyat: 32.5, eski: 0, fiyatTarih: 5 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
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
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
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
    assert.equal(await page.textContent('#iDurum'), '8 satır okundu');
    const t0 = await page.evaluate(() => Date.now());
    await page.click('#iAktar');
    await settle(page, host);
    assert.deepEqual((await screen(page)).toasts.slice(1), ['3 ürün eklendi, 1 fiyat güncellendi.']);
    const after = stored(host, 'urunler');
    assert.equal(after.length, 6);
    assert.deepEqual(after[0], { ...list[0], ad: 'Un 1 kg (yeni)', fiyat: 22.9, eski: 0, fiyatTarih: t0 });
    assert.deepEqual(after[1], list[1]);
    assert.deepEqual(after[2], { ...meanwhile[2], ad: 'Kalem mavi' }, 'the same price: only the name changes');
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
  await withKiosk({ documents: { urunler: [] } }, async (page, host) => {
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
    await withKiosk({ documents: { urunler: [] } }, async (page, host) => {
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
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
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
    assert.equal(s.price, '360,00 ₺');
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
    ['inc', 'İnci Makarna · şu an ₺20,00'],
    ['ışı', 'IŞIK Ampul · şu an ₺40,00'],
    ['BULGUR', 'İnce Bulgur · şu an ₺30,00'],
    ['2', 'İnci Makarna · şu an ₺20,00'],
    ['', ''],
  ];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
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

test('quick correction: no product or no price gives the error toast; a vanished product does nothing', async () => {
  const list = [product({ id: 'a', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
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
    assert.equal((await screen(page)).toasts.length, 6);
  });
});

test('import and correction never write on top of a list that could not be read', async () => {
  const list = [product({ id: 'a', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), '[{"id":"a","bar');
    await page.fill('#iMetin', '1111111111116;Çay;45');
    await page.click('#iAktar');
    await settle(page, host);
    const after = stored(host, 'urunler');
    assert.deepEqual(after.map((p) => p.ad), ['Tuz', 'Çay'], 'the copy in hand is kept, not an empty list');
  });
});

test('statistics: the 30 most scanned with names, the not-found codes, and reset', async () => {
  const o = {};
  for (let i = 1; i <= 35; i++) o['10' + String(i).padStart(2, '0')] = i;
  const y = {};
  for (let i = 1; i <= 45; i++) y['9' + String(i).padStart(3, '0')] = 1;
  const list = [product({ barkod: '1035', ad: 'En çok bakılan', fiyat: 1 })];
  await withKiosk({ documents: { urunler: list, 'fiyat-istatistik': { o, y } } }, async (page, host) => {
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
  await withKiosk({}, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    await page.click('#istDisa');
    await settle(page, host);
    const file = path.join(host.documentsDir, 'VERNOK', 'bulunamayan-barkodlar.csv');
    assert.deepEqual(fs.readFileSync(file), Buffer.from('\ufeffBarkod;Okutma', 'utf8'));
    assert.deepEqual((await screen(page)).toasts.slice(1), ['Kaydedildi: ' + file]);
  });
  await withKiosk({ documents: { 'fiyat-istatistik': { o: {}, y: { '123456': 2, 'ab;c"d': 1, '777': 5 } } } }, async (page, host) => {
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
  await withKiosk({ bind }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'istatistik');
    await page.click('#istDisa');
    await settle(page, host);
    assert.equal((await screen(page)).toasts.length, 1);
  });
});

test('the administration screen does not re-read the list; closing it does not either, the next minute does', async () => {
  const list = [product({ barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
    await openAdmin(page, host);
    const reads = () => host.callsOf('vnVeri').filter((p) => p[0] === 'urunler').length;
    const before = reads();
    await advance(page, host, 180000);
    assert.equal(reads(), before);
    await page.keyboard.press('Escape');
    await advance(page, host, 60000);
    assert.equal(reads(), before + 1);
  });
});
