// Every kiosk screen through axe-core: no critical or serious finding (names of controls, contrast,
// roles), on the customer screen, the PIN pad in each of its states and each administration tab.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { describeViolations } from '../harness/index.mjs';
import {
  openKioskBench, loadKiosk, product, typeKeys, advance, settle, openAdmin, tab, axeOnPausedClock,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const LIST = [
  product({ barkod: '8690000000012', ad: 'Rize Turist Çay 1000 g', fiyat: 189.9, eski: 229.9, birim: 'g', miktar: 1000, mensei: 'Türkiye', raf: 'A3', kategori: 'İçecek' }),
  product({ barkod: '96385074', ad: 'Tam Yağlı Süt 1 L', fiyat: 32.5, birim: 'lt', miktar: 1 }),
  product({ barkod: '4006381333931', ad: 'Ayçiçek Yağı 1 L', fiyat: 89.9 }),
];
const STATS = { o: { '8690000000012': 4 }, y: { '1234567890128': 1 } };

async function clean(page, screenName) {
  const found = await axeOnPausedClock(page);
  assert.deepEqual(found.map((v) => v.id), [], `${screenName}:\n${describeViolations(found)}`);
}

async function scan(page, host, code) {
  await typeKeys(page, code);
  await page.keyboard.press('Enter');
  await settle(page, host);
}

test('customer screen: waiting, a result, not found, a slide', { timeout: 180000 }, async () => {
  const documents = { urunler: LIST, 'fiyat-ayar': { bos: 10, kayan: 'Kartlı alışverişlerde 3 taksit' } };
  const { page, host } = await loadKiosk(bench, { documents });
  try {
    await clean(page, 'waiting');
    await scan(page, host, '8690000000012');
    await clean(page, 'discounted result');
    await scan(page, host, '96385074');
    await clean(page, 'plain result');
    await scan(page, host, '000000');
    await clean(page, 'not found');
    await advance(page, host, 16000);
    assert.equal(await page.isVisible('#slayt'), true);
    await clean(page, 'slide');
  } finally { await page.close(); }
});

test('PIN pad: empty, a wrong PIN and the lock-out', { timeout: 180000 }, async () => {
  const { page, host } = await loadKiosk(bench, { documents: { 'fiyat-ayar': { pinHata: 4 } } });
  try {
    await page.keyboard.press('F10');
    await clean(page, 'PIN pad');
    await typeKeys(page, '0000');
    await clean(page, 'wrong PIN');
    await advance(page, host, 300);
    assert.match(await page.textContent('#pinMesaj'), /^Çok fazla hatalı deneme/);
    await clean(page, 'locked PIN pad');
  } finally { await page.close(); }
});

// Green and orange are too light for white text as they are; the page darkens their grounds.
for (const renk of ['#e11d2e', '#16a34a', '#ea580c']) {
  test(`administration, every tab and the match list, theme ${renk}`, { timeout: 180000 }, async () => {
    const documents = { urunler: LIST, 'fiyat-istatistik': STATS, 'fiyat-ayar': { renk } };
    const { page, host } = await loadKiosk(bench, { documents });
    try {
      await openAdmin(page, host);
      await advance(page, host, 4000);
      await page.fill('#hAra', 'yağ');
      assert.equal(await page.locator('#hListe .hSecenek').count(), 2);
      await page.locator('#hListe .hSecenek').nth(1).click();
      await clean(page, 'Ürünler with the match list');
      // The other tabs hold no theme ground the first one lacks: checked once, in the default theme.
      if (renk !== '#e11d2e') return;
      for (const name of ['kampanyalar', 'istatistik', 'ayarlar']) {
        await tab(page, name);
        await clean(page, name);
      }
    } finally { await page.close(); }
  });
}
