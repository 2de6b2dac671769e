// The statistics stay small on a kiosk that runs for years: at most 2,000 not-found codes (a new one
// pushes out the least-read, ties the oldest), and found codes of products off the list dropped once
// the map outgrows the list.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openKioskBench, loadKiosk, advance, settle, product, stored, typeKeys } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const list = [product({ id: 'a', barkod: '8690000000012', ad: 'Çay', fiyat: 10 }), product({ id: 'b', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];
const code = (n) => String(2000000000000 + n);

async function scan(page, host, c) {
  await typeKeys(page, c);
  await page.keyboard.press('Enter');
  await settle(page, host);
}
async function written(page, host) {
  await advance(page, host, 400);
  return stored(host, 'fiyat-istatistik');
}

test('a new unknown code pushes out the least-read one, of equals the oldest; the map stays at 2,000', async () => {
  const y = {};
  for (let i = 0; i < 2000; i++) y[code(i)] = 2;
  y[code(10)] = 1;   // stored earlier than code(20)
  y[code(20)] = 1;
  y[code(30)] = 5;
  const { page, host } = await loadKiosk(bench, { documents: { urunler: list, 'fiyat-istatistik': { o: {}, y } } });
  try {
    const steps = [
      ['9990000000001', code(10)],          // least read, and of the two the older
      ['9990000000002', code(20)],
      ['9990000000003', '9990000000001'],   // now the new ones are the least read: the oldest goes
      [code(30), null],                     // a known unknown code only counts up
    ];
    for (const [scanned, dropped] of steps) {
      const before = await written(page, host) ?? { o: {}, y };
      await scan(page, host, scanned);
      const after = await written(page, host);
      assert.equal(Object.keys(after.y).length, 2000);
      assert.equal(after.y[scanned], (before.y[scanned] || 0) + 1);
      if (dropped) assert.equal(dropped in after.y, false, dropped + ' dropped for ' + scanned);
      const gone = Object.keys(before.y).filter((k) => !(k in after.y));
      assert.deepEqual(gone, dropped ? [dropped] : []);
      assert.deepEqual(Object.keys(after), ['o', 'y']);
    }
  } finally { await page.close(); }
});

test('a stored map of more than 2,000 codes is cut to the 2,000 most read at the next write', async () => {
  const y = {};
  for (let i = 0; i < 2600; i++) y[code(i)] = i < 600 ? 1 : 3;
  const { page, host } = await loadKiosk(bench, { documents: { urunler: list, 'fiyat-istatistik': { o: {}, y } } });
  try {
    await scan(page, host, '8690000000012');
    const after = await written(page, host);
    assert.equal(Object.keys(after.y).length, 2000);
    assert.ok(Object.values(after.y).every((n) => n === 3));
    assert.deepEqual(after.o, { '8690000000012': 1 });
  } finally { await page.close(); }
});

const stale = (n) => Object.fromEntries(Array.from({ length: n }, (_, i) => ['77' + String(i).padStart(11, '0'), 2]));
for (const [name, urunler, extra, kept] of [
  ['a product taken off the list keeps its count while the map is small', list, 0, ['8690000000012', '96385074', '5555555555555']],
  ['codes off the list are dropped once the map outgrows the list by 2,000', list, 2100, ['8690000000012', '96385074']],
  ['an empty (unreadable) list wipes no count', [], 2100, null],
]) {
  test('found codes: ' + name, async () => {
    const o = { '8690000000012': 4, '96385074': 1, '5555555555555': 9, ...stale(extra) };
    const { page, host } = await loadKiosk(bench, { documents: { urunler, 'fiyat-istatistik': { o, y: {} } } });
    try {
      await scan(page, host, urunler.length ? '96385074' : '777');
      const after = await written(page, host);
      assert.deepEqual(Object.keys(after.o).sort(), (kept ?? Object.keys(o)).sort());
    } finally { await page.close(); }
  });
}
