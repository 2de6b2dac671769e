// A save that the disk refuses (full, read-only, file held by another program: the stand-in store
// fails every write into the data folder on demand): the administration says so in a line that stays,
// the customer screen shows only a small mark, the kiosk keeps its working copy and tries again every
// 10 s, and the first save that goes through writes the latest of everything and clears the line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { bindSharedListFunctions } from '../harness/index.mjs';
import { openKioskBench, loadKiosk, openAdmin, tab, settle, advance, product, stored, screen, typeKeys } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const LINE = 'Değişiklikler kaydedilemiyor: disk dolu, klasör yazmaya kapalı ya da dosya başka bir programda açık. Son değişiklikler bu pencerede duruyor.';
const list = [product({ id: 'a', barkod: '8690000000012', ad: 'Zeytinyağı 1 L', fiyat: 300 })];

const shown = (page) => page.evaluate(() => ({
  line: !document.getElementById('kayitUyari').hidden && document.getElementById('kayitUyari').textContent,
  mark: !document.getElementById('kayitIsareti').hidden,
}));

async function scan(page, host, code) {
  await typeKeys(page, code);
  await page.keyboard.press('Enter');
  await settle(page, host);
}

for (const [name, bind] of [['the plain store functions', undefined], ['the shared list functions', bindSharedListFunctions]]) {
  test(`with ${name}: a refused save is told until a retry goes through with the latest changes`, async () => {
    const { page, host } = await loadKiosk(bench, { bind, documents: { urunler: list, 'fiyat-ayar': { ad: 'Market' } } });
    try {
      await openAdmin(page, host);
      host.failWrites(true);
      await page.fill('#hAra', '8690000000012');
      await page.fill('#hFiyatAlan', '279,90');
      await page.click('#hKaydet');
      await settle(page, host);
      assert.deepEqual(await shown(page), { line: LINE, mark: true });
      assert.equal(stored(host, 'urunler')[0].fiyat, 300, 'the list on disk is as it was');

      // A later change while the disk still refuses: a delayed settings write, refused too.
      await tab(page, 'ayarlar');
      await page.fill('#aAd', 'Yeni Market');
      await advance(page, host, 400);
      assert.equal(stored(host, 'fiyat-ayar').ad, 'Market');

      // Retries every 10 s, across the minute check, and the line stays; the change is still served.
      const writes = () => host.calls.filter((c) => /^vnVeriYaz/.test(c.method)).length;
      const before = writes();
      await page.click('#yDon');
      for (let i = 0; i < 7; i++) await advance(page, host, 10_000);
      assert.ok(writes() - before >= 12, 'both documents tried again every 10 s: ' + (writes() - before));
      assert.deepEqual(await shown(page), { line: LINE, mark: true });
      await scan(page, host, '8690000000012');
      assert.match((await screen(page)).price, /279/);

      host.failWrites(false);
      await advance(page, host, 10_000);
      assert.deepEqual(await shown(page), { line: false, mark: false });
      assert.equal(stored(host, 'urunler')[0].fiyat, 279.9);
      assert.equal(stored(host, 'fiyat-ayar').ad, 'Yeni Market');
      // Nothing more is tried once saved.
      const settled = writes();
      await advance(page, host, 30_000);
      assert.equal(host.calls.filter((c) => /^vnVeriYaz/.test(c.method)).slice(settled).filter((c) => c.params[0] !== 'fiyat-istatistik').length, 0);
    } finally { await page.close(); }
  });
}

test('a refused statistics write is not told: a lost count alarms nobody', async () => {
  const { page, host } = await loadKiosk(bench, { documents: { urunler: list } });
  try {
    host.failWrites(true);
    await scan(page, host, '8690000000012');
    await scan(page, host, '123');
    await advance(page, host, 20_000);
    assert.ok(host.callsOf('vnVeriYaz').some((p) => p[0] === 'fiyat-istatistik'));
    assert.deepEqual(await shown(page), { line: false, mark: false });
  } finally { await page.close(); }
});
