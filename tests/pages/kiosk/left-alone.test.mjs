// A kiosk on the shop floor left alone: the PIN pad and the administration screen close by
// themselves, wrong PINs are shown and, after five in a row, lock the pad for a doubling time
// that survives a restart. All on the page's paused clock.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openKioskBench, loadKiosk, screen, product, stored, typeKeys, advance, settle, openAdmin, DEFAULT_PIN,
  withKiosk, tab,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const LIST = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
const padMessage = (page) => page.textContent('#pinMesaj');
const lockText = (n) => `Çok fazla hatalı deneme. ${n} sn sonra tekrar deneyin.`;

test('the PIN pad closes after 30 s without a key or a tap, and the next scan is a scan again', async () => {
  await withKiosk(bench, { documents: { urunler: LIST } }, async (page, host) => {
    await page.keyboard.press('F10');
    await advance(page, host, 29999);
    assert.equal((await screen(page)).pad, true);
    await page.keyboard.press('1');
    await advance(page, host, 29999);
    assert.equal((await screen(page)).pad, true, 'a key starts the 30 s again');
    await page.click('#pinTuslar button[data-t="2"]');
    await advance(page, host, 29999);
    assert.equal((await screen(page)).pad, true, 'a tap starts the 30 s again');
    await advance(page, host, 1);
    assert.equal((await screen(page)).pad, false);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.deepEqual([s.result, s.name], [true, 'Peynir']);
    await page.keyboard.press('F10');
    assert.equal(await page.locator('#pinNoktalar span.dolu').count(), 0, 'digits of the closed pad are gone');
  });
});

test('the administration screen returns to the customer screen after 3 min without input, saving the field in hand', async () => {
  await withKiosk(bench, { documents: { urunler: LIST } }, async (page, host) => {
    await openAdmin(page, host);
    await tab(page, 'ayarlar');
    await advance(page, host, 170000);
    await page.fill('#aAd', 'Gece Marketi');
    await page.fill('#aSure', '25');
    await advance(page, host, 179999);
    assert.equal((await screen(page)).admin, true, 'typing starts the 3 min again');
    const writesBefore = host.callsOf('vnVeriYaz').length;
    await advance(page, host, 1);
    const s = await screen(page);
    assert.deepEqual([s.admin, s.waiting], [false, true]);
    assert.equal(host.callsOf('vnVeriYaz').length, writesBefore + 1, 'written at once, not 350 ms later');
    const ayar = stored(host, 'fiyat-ayar');
    assert.deepEqual([ayar.ad, ayar.sure], ['Gece Marketi', 25], 'the number still being edited is committed');
    assert.equal(await page.textContent('#magazaAd'), 'Gece Marketi', 'settings applied as on "Kiosk ekranına dön"');
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).result, true, 'scans reach the customer screen again');
  });
});

test('a wrong PIN shakes the dots red and says "Hatalı PIN" until the next digit', async () => {
  await withKiosk(bench, { documents: { 'fiyat-ayar': { ses: '0' } } }, async (page, host) => {
    await page.keyboard.press('F10');
    assert.equal(await padMessage(page), '');
    await typeKeys(page, '0000');
    const look = () => page.evaluate(() => ({
      classes: document.getElementById('pinNoktalar').className,
      dot: getComputedStyle(document.querySelector('#pinNoktalar span')).backgroundColor,
      message: document.getElementById('pinMesaj').textContent,
    }));
    let l = await look();
    assert.deepEqual([l.classes, l.dot, l.message], ['hata salla', 'rgb(248, 113, 113)', 'Hatalı PIN'], 'with the sound off');
    await advance(page, host, 300);
    l = await look();
    assert.equal(await page.locator('#pinNoktalar span.dolu').count(), 0);
    assert.equal(l.message, 'Hatalı PIN', 'still readable after the dots clear');
    await page.keyboard.press('4');
    l = await look();
    assert.deepEqual([l.classes, l.message], ['', '']);
    assert.equal(await page.getAttribute('#pinMesaj', 'role'), 'alert');
  });
});

test('five wrong PINs lock the pad for 30 s, each further one doubles it up to 15 min; a right PIN resets', async () => {
  await withKiosk(bench, {}, async (page, host) => {
    await page.keyboard.press('F10');
    for (let i = 1; i <= 4; i++) {
      await typeKeys(page, '1111');
      await advance(page, host, 300);
      assert.equal(await padMessage(page), 'Hatalı PIN', `attempt ${i}`);
      assert.equal(stored(host, 'fiyat-ayar').pinHata, i, 'the count is written at once');
    }
    // wrong PIN number → seconds locked
    const steps = [[5, 30], [6, 60], [7, 120], [8, 240], [9, 480], [10, 900], [11, 900]];
    for (const [n, seconds] of steps) {
      await page.keyboard.press('F10');
      await typeKeys(page, '1111');
      await advance(page, host, 300);
      assert.equal(await padMessage(page), lockText(seconds), `wrong PIN ${n}`);
      const ayar = stored(host, 'fiyat-ayar');
      assert.equal(ayar.pinHata, n);
      assert.equal(ayar.pinKilit - (await page.evaluate(() => Date.now())), seconds * 1000 - 300);
      await typeKeys(page, DEFAULT_PIN);
      assert.equal((await screen(page)).admin, false, 'no input while locked, not even the right PIN');
      assert.equal(await page.isDisabled('#pinTuslar button[data-t="5"]'), true);
      if (n === 5) {
        await advance(page, host, 1000);
        assert.equal(await padMessage(page), lockText(29), 'the seconds count down');
        await advance(page, host, 28699);
        assert.equal(await padMessage(page), lockText(1));
        await page.keyboard.press('Shift');
        await advance(page, host, 1);
        assert.equal(await padMessage(page), '', 'open again at the second');
        assert.equal(await page.isDisabled('#pinTuslar button[data-t="5"]'), false);
      } else {
        await advance(page, host, seconds * 1000);
      }
    }
    await page.keyboard.press('F10');
    await typeKeys(page, DEFAULT_PIN);
    await settle(page, host);
    assert.equal((await screen(page)).admin, true);
    const ayar = stored(host, 'fiyat-ayar');
    assert.equal('pinHata' in ayar || 'pinKilit' in ayar, false, 'reset by the right PIN');
    await page.keyboard.press('Escape');
    await page.keyboard.press('F10');
    await typeKeys(page, '1111');
    await advance(page, host, 300);
    assert.equal(await padMessage(page), 'Hatalı PIN', 'counting starts from one again');
  });
});

test('the lock-out and the count survive a restart of the kiosk', async () => {
  const first = await loadKiosk(bench);
  let saved;
  try {
    await first.page.keyboard.press('F10');
    for (let i = 0; i < 5; i++) { await typeKeys(first.page, '1111'); await advance(first.page, first.host, 300); }
    assert.equal(await padMessage(first.page), lockText(30));
    saved = first.host.readDocument('fiyat-ayar');
  } finally { await first.page.close(); }
  // The restarted kiosk's clock starts where the first one started: the lock has about 31.2 s left.
  await withKiosk(bench, { documents: { 'fiyat-ayar': saved } }, async (page, host) => {
    await page.keyboard.press('F10');
    assert.equal(await padMessage(page), lockText(32));
    await typeKeys(page, DEFAULT_PIN);
    assert.equal((await screen(page)).admin, false);
    await advance(page, host, 31500);
    await page.keyboard.press('F10');
    await typeKeys(page, '2222');
    await advance(page, host, 300);
    assert.equal(await padMessage(page), lockText(60), 'the sixth wrong PIN in a row, across the restart');
  });
  // A count carried over with its lock long over, and a lock set far ahead by a clock that went back.
  const cases = [
    [{ pinHata: 7, pinKilit: 1 }, 'Hatalı PIN → 240 s', lockText(240)],
    [{ pinHata: 5, pinKilit: Date.UTC(2099, 0, 1) }, 'at most 15 min', lockText(900)],
  ];
  for (const [ayar, why, expected] of cases) {
    await withKiosk(bench, { documents: { 'fiyat-ayar': ayar } }, async (page, host) => {
      await page.keyboard.press('F10');
      if (ayar.pinKilit === 1) { await typeKeys(page, '1111'); await advance(page, host, 300); }
      assert.equal(await padMessage(page), expected, why);
    });
  }
});
