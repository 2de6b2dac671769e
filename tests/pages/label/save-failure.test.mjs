// A save that the disk refuses (full, read-only, file held by another program: the stand-in store
// fails every write into the data folder on demand): a line along the foot of the work area that stays
// on every screen, the working copy kept, a retry every 10 s, and the first save that goes through
// writes the latest of everything and clears the line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, LABEL_HTML, products } from './fixture.mjs';
import { bindSharedListFunctions, pausedClock, advance, settle } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const LINE = 'Değişiklikler kaydedilemiyor: disk dolu, klasör yazmaya kapalı ya da dosya başka bir programda açık. Son değişiklikler bu pencerede duruyor.';
const line = (page) => page.evaluate(() => {
  const e = document.getElementById('kayitUyari');
  return !e.hidden && e.getBoundingClientRect().height > 0 && e.textContent;
});
const stored = (host, name) => JSON.parse(host.readDocument(name));

for (const [name, bind] of [['the plain store functions', undefined], ['the shared list functions', bindSharedListFunctions]]) {
  test(`with ${name}: a refused save is told on every screen until a retry goes through with the latest changes`, async () => {
    const { page, host } = await bench.load(LABEL_HTML, {
      title: 'GANEL', documents: { urunler: products(30), 'etiket-ayar': { magaza: 'Market' } }, bind, prepare: pausedClock(),
    });
    try {
      await page.waitForSelector('html[data-hazir]');
      host.failWrites(true);
      await page.click('#liste tr[data-id="p2"] .duz');
      await page.waitForSelector('#dUrun.acik');
      await page.fill('#uFiyat', '22');
      await page.click('#uKaydet');
      await advance(page, host, 400);
      assert.equal(await line(page), LINE);
      assert.equal(stored(host, 'urunler')[1].fiyat, 12, 'the list on disk is as it was');

      await page.click('.nav[data-ekran="ayarlar"]');
      await page.fill('#sMagaza', 'Yeni Market');
      await advance(page, host, 400);
      assert.equal(stored(host, 'etiket-ayar').magaza, 'Market');
      assert.equal(await line(page), LINE, 'the line stays on the settings screen');

      const writes = () => host.calls.filter((c) => /^vnVeriYaz/.test(c.method)).length;
      const before = writes();
      for (let i = 0; i < 7; i++) await advance(page, host, 10_000);
      assert.ok(writes() - before >= 12, 'both documents tried again every 10 s: ' + (writes() - before));
      await page.click('.nav[data-ekran="urunler"]');
      assert.equal(await line(page), LINE);
      assert.ok((await page.textContent('#liste tr[data-id="p2"]')).includes('22,00'), 'the working copy is kept');

      host.failWrites(false);
      await advance(page, host, 10_000);
      assert.equal(await line(page), false);
      assert.equal(stored(host, 'urunler')[1].fiyat, 22);
      assert.equal(stored(host, 'etiket-ayar').magaza, 'Yeni Market');
      const settled = writes();
      await advance(page, host, 30_000);
      await settle(page, host);
      assert.equal(writes(), settled, 'nothing more is tried once saved');
    } finally { await page.close(); }
  });
}

test('the host\'s own reason for a refused save is the one the line gives', async () => {
  const reason = 'dosya başka bir programda açık';
  const { page, host } = await bench.load(LABEL_HTML, {
    title: 'GANEL', documents: { urunler: products(5) }, prepare: pausedClock(),
    bind: (h) => h.bind('vnYazimHatasi', [], () => (h.writesRefused ? reason : '')),
  });
  try {
    await page.waitForSelector('html[data-hazir]');
    host.failWrites(true);
    host.writesRefused = true;
    await page.click('#liste tr[data-id="p2"] .duz');
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uFiyat', '23');
    await page.click('#uKaydet');
    await advance(page, host, 400);
    assert.equal(await line(page), `Değişiklikler kaydedilemiyor: ${reason}. Son değişiklikler bu pencerede duruyor.`);
    host.failWrites(false);
    host.writesRefused = false;
    await advance(page, host, 10_000);
    assert.equal(await line(page), false);
    assert.equal(stored(host, 'urunler')[1].fiyat, 23);
  } finally { await page.close(); }
});
