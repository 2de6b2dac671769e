// A list written without the store's version token (a backup copied back by hand, an older program on
// another machine) still reaches the label program at its next re-read, merged against the last list
// the page had as another machine's change: the version follows the file's size and last-write time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBench, LABEL_HTML, products } from './fixture.mjs';
import { bindSharedListFunctions, pausedClock, advance } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

test('a list copied over the file is taken in at the next minute re-read, with the own saved edit merged', async () => {
  const { page, host } = await bench.load(LABEL_HTML, {
    title: 'GANEL', documents: { urunler: products(20) }, bind: bindSharedListFunctions, prepare: pausedClock(),
  });
  try {
    await page.waitForSelector('html[data-hazir]');
    await page.click('#liste tr[data-id="p2"] .duz');
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uFiyat', '22');
    await page.click('#uKaydet');
    await advance(page, host, 400);
    const file = path.join(host.dataDir, 'urunler.json');
    const saved = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.equal(saved[1].fiyat, 22);

    // The shop's script rewrites one price in place, same size, and leaves the token alone.
    const token = fs.readFileSync(file + '.surum', 'utf8');
    saved[4].fiyat = 51;   // was 15
    fs.writeFileSync(file, JSON.stringify(saved));
    const later = new Date(Date.now() + 5000);
    fs.utimesSync(file, later, later);
    assert.equal(fs.readFileSync(file + '.surum', 'utf8'), token);

    await advance(page, host, 60_000);
    await page.waitForFunction(() => document.querySelector('#liste tr[data-id="p5"]').textContent.includes('51,00'));
    assert.ok((await page.textContent('#liste tr[data-id="p2"]')).includes('22,00'));

    // The next own save goes on top of the copied list, not back to the list before it.
    await page.click('#liste tr[data-id="p3"] .duz');
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uFiyat', '23');
    await page.click('#uKaydet');
    await advance(page, host, 400);
    const after = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.deepEqual([after[1].fiyat, after[2].fiyat, after[4].fiyat], [22, 23, 51]);
  } finally { await page.close(); }
});
