// The label program on the shared product list (the host's versions and conditional
// write, served by the stand-in host): others' changes taken in on focus and every
// minute while no dialog is open, keeping selection, search and scroll position.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, LABEL_HTML, products } from './fixture.mjs';
import { bindSharedListFunctions, pausedClock, advance, settle } from '../harness/index.mjs';
import { readDocumentVersioned, writeDocumentConditional } from '../harness/stand-in-store.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

// Another program saves: one product's price changes and a product is added.
function otherProgramSaves(host, change) {
  const now = readDocumentVersioned(host.dataDir, 'urunler');
  const list = JSON.parse(now.metin);
  change(list);
  assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(list), now.surum).sonuc, 'yazildi');
}

async function loadLabel() {
  const { page, host } = await bench.load(LABEL_HTML, {
    title: 'GANEL', documents: { urunler: products(300) }, bind: bindSharedListFunctions, prepare: pausedClock(),
  });
  await page.waitForSelector('html[data-hazir]');
  return { page, host };
}

test('a change saved by another program shows on focus; selection, search and scroll stay', async () => {
  const { page, host } = await loadLabel();
  await page.fill('#ara', 'Ürün 1');
  await advance(page, host, 120);
  await page.click('#liste tr[data-id="p12"] input.sec');
  await page.evaluate(() => { document.getElementById('tabloKart').scrollTop = 200; });
  const scroll = await page.evaluate(() => document.getElementById('tabloKart').scrollTop);
  assert.ok(scroll > 0);

  otherProgramSaves(host, (l) => { l.find((x) => x.id === 'p15').fiyat = 77.5; l.push({ id: 'dis', ad: 'Ürün 1000 dışarıdan', fiyat: 5 }); });
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await settle(page, host);
  await page.waitForFunction(() => document.querySelector('#liste tr[data-id="p15"]').textContent.includes('77,50'));
  assert.equal(await page.inputValue('#ara'), 'Ürün 1');
  assert.equal(await page.isChecked('#liste tr[data-id="p12"] input.sec'), true);
  assert.equal(await page.evaluate(() => document.getElementById('tabloKart').scrollTop), scroll);
  // the added product matches the search too: last of 112, drawn once the table is scrolled to its end
  assert.equal(await page.textContent('#eslesen'), '112 ürün');
  await page.evaluate(() => { const k = document.getElementById('tabloKart'); k.scrollTop = k.scrollHeight; });
  await page.waitForSelector('#liste tr[data-id="dis"]');
  assert.equal(await page.textContent('#cUrun'), '301');
  await page.close();
});

test('every minute while no dialog is open; an open dialog waits, and the own save keeps the other change', async () => {
  const { page, host } = await loadLabel();
  await page.click('#liste tr[data-id="p2"] .duz');
  await page.waitForSelector('#dUrun.acik');
  otherProgramSaves(host, (l) => { l.find((x) => x.id === 'p3').fiyat = 33; });
  await advance(page, host, 60000);
  assert.equal(await page.locator('#liste tr[data-id="p3"]').textContent().then((t) => t.includes('33,00')), false, 'no re-read under a dialog');

  // Saving the dialog writes the own change merged with the other program's.
  await page.fill('#uFiyat', '22');
  await page.click('#uKaydet');
  await advance(page, host, 400);
  const stored = JSON.parse(host.readDocument('urunler'));
  assert.equal(stored.find((x) => x.id === 'p2').fiyat, 22);
  assert.equal(stored.find((x) => x.id === 'p3').fiyat, 33);
  await page.waitForFunction(() => document.querySelector('#liste tr[data-id="p3"]').textContent.includes('33,00'));

  otherProgramSaves(host, (l) => { l.find((x) => x.id === 'p4').fiyat = 44; });
  await advance(page, host, 60000);
  await page.waitForFunction(() => document.querySelector('#liste tr[data-id="p4"]').textContent.includes('44,00'));
  await page.close();
});
