// Kiosk administration: the ways in, the PIN pad, opening, closing and the header buttons,
// on the stand-in host with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openKioskBench, loadKiosk, screen, product, stored, typeKeys, advance, settle, openAdmin, DEFAULT_PIN,
  withKiosk, tab, fill, writesOf,
} from './kiosk-bench.mjs';
import { pinMatches } from '../../../tools/kiosk-pin.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const CORNER = { x: 1366 - 30, y: 30 };
const tap = (page) => page.mouse.click(CORNER.x, CORNER.y);
const dots = (page) => page.locator('#pinNoktalar span.dolu').count();
const tones = (page) => page.evaluate(() => window.__tonlar.map((t) => t.hz));

test('corner: four taps, a 2 s pause and one more do not open the pad; five quick taps do', async () => {
  await withKiosk(bench, {}, async (page, host) => {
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
  await withKiosk(bench, {}, async (page, host) => {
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
  await withKiosk(bench, {}, async (page, host) => {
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
  await withKiosk(bench, {}, async (page) => {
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
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    assert.deepEqual((await screen(page)).toasts, ['Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.']);
    await tab(page, 'ayarlar');
    const first = page.getByLabel('Yeni PIN', { exact: true });
    const again = page.getByLabel('Yeni PIN (tekrar)', { exact: true });
    assert.deepEqual([await first.inputValue(), await again.inputValue()], ['', '']);
    await fill(page, '#aPin', '12a');
    assert.equal(await page.inputValue('#aPin'), '');
    await first.fill('7305');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'aPin2', 'Enter leads to the second entry');
    await again.fill('7305');
    await again.blur();
    assert.deepEqual([await first.inputValue(), await again.inputValue()], ['', ''], 'the new PIN is not left on screen');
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

test('a new PIN is stored only when both entries hold the same four digits', async () => {
  // first entry, second entry, toasts, whether the PIN changed, whether closing warns of a half-made PIN
  const cases = [
    ['7305', '7350', ['Girilen iki PIN aynı değil; PIN değişmedi.'], false, false],
    ['7305', '73a5', ['PIN 4 rakam olmalı.'], false, true],
    ['', '7305', [], false, true],
    ['7305', '', [], false, true],
  ];
  for (const [one, two, toasts, changed, warns] of cases) {
    await withKiosk(bench, { documents: { 'fiyat-ayar': { ad: 'Kiosk' } } }, async (page, host) => {
      await openAdmin(page, host);
      await tab(page, 'ayarlar');
      if (one) await fill(page, '#aPin', one);
      if (two) await fill(page, '#aPin2', two);
      await advance(page, host, 400);
      const what = JSON.stringify([one, two]);
      assert.deepEqual((await screen(page)).toasts.slice(1), toasts, what);
      assert.equal(stored(host, 'fiyat-ayar').pin === undefined, !changed, what);
      if (toasts.length) assert.equal(await page.inputValue('#aPin2'), '', what);
      await page.keyboard.press('Escape');
      const left = (await screen(page)).toasts.slice(1 + toasts.length);
      assert.deepEqual(left, warns ? ['Yeni PIN tekrar girilmediği için PIN değişmedi.'] : [], what + ' on closing');
      await openAdmin(page, host);
      assert.equal((await screen(page)).admin, true, what + ': the old PIN still opens');
    });
  }
});

test('a stored four-digit PIN is accepted and is replaced by its digest at the next save', async () => {
  await withKiosk(bench, { documents: { 'fiyat-ayar': { pin: '2468', ad: 'Eski Kiosk' } } }, async (page, host) => {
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
    // the digits are gone as a value (a random salt or digest may hold "2468" as hex by chance)
    assert.ok(!/"2468"/.test(host.readDocument('fiyat-ayar')));
  });
});

test('a stored PIN in no form the kiosk knows leaves the build default in force', async () => {
  for (const pin of ['12345', 1234, 'pbkdf2-sha256$99999999999$00$00', '']) {
    await withKiosk(bench, { documents: { 'fiyat-ayar': { pin } } }, async (page, host) => {
      await openAdmin(page, host);
      const s = await screen(page);
      assert.equal(s.admin, true, JSON.stringify(pin));
      assert.equal(s.toasts.length, 1);
    });
  }
});

test('closing the screen applies the settings, returns to waiting and makes slides wait a full "bos"', async () => {
  const slaytlar = [{ e: 'Kampanya', b: 'Taze ekmek', a: 'Her sabah' }];
  await withKiosk(bench, { documents: { 'fiyat-ayar': { bos: 10, oto: false, slaytlar } } }, async (page, host) => {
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
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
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
  await withKiosk(bench, {}, async (page, host) => {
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
  await withKiosk(bench, {}, async (page, host) => {
    await openAdmin(page, host);
    await page.click('#yTamEkran');
    await settle(page, host);
    assert.equal(host.fullScreen, true);
  });
});

test('"Programı kapat" writes a settings change still in its 350 ms pause before closing', async () => {
  await withKiosk(bench, {}, async (page, host) => {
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
  await withKiosk(bench, { documents: { urunler: list } }, async (page, host) => {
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
