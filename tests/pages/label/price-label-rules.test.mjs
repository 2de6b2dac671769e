// The Turkish price-label rules on the label: the date printed is the day the
// price took effect, not the printing day.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

async function footers(page) {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  return page.$$eval('#onizleme .et', (els) => els.map((e) => [...e.querySelectorAll('.alt span')].map((s) => s.textContent).pop()));
}

test('"Etiket tarihi" is the day of the price moment; without one it is the printing day', async () => {
  const cases = [
    [Date.UTC(2026, 1, 14, 9), '14.02.2026'],
    [Date.UTC(2025, 11, 31, 9), '31.12.2025'],
    [undefined, 'today'], [0, 'today'], ['dün', 'today'], [-5, 'today'], [Infinity, 'today'], [1e20, 'today'],
  ];
  const list = cases.map(([t], i) => product(i + 1, { fiyatTarih: t }));
  const { page } = await openLabel(bench, { urunler: list, ayar: { gMagaza: false } });
  const today = await page.evaluate(() => new Date().toLocaleDateString('tr-TR'));
  assert.deepEqual(await footers(page), cases.map(([, d]) => (d === 'today' ? today : d)));
  await page.close();
});
