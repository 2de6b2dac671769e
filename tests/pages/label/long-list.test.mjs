// The products table over a long list (5,000 products): only the rows in sight and a
// screenful around them are drawn, yet scrolling, editing, select-all, Delete, Tab
// and the search reach every product of the view; the match count and the rows'
// places for screen readers follow the view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openBench, openLabel, products, stored, settleList, visibleRows, answerNextConfirm,
} from './fixture.mjs';

const N = 5000;
// every 7th product in "Temizlik", the rest in "Gıda"
const LIST = products(N, (n) => ({ kategori: n % 7 ? 'Gıda' : 'Temizlik', raf: 'R-' + (n % 30) }));

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const scrollTable = (page, to) => page.evaluate((t) => {
  const k = document.getElementById('tabloKart');
  k.scrollTop = t === 'end' ? k.scrollHeight : t;
  // the window follows in the next frame; two frames later it has been drawn
  return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
}, to);
const rowsInSight = (page) => page.evaluate(() => {
  const k = document.getElementById('tabloKart').getBoundingClientRect();
  return [...document.querySelectorAll('#liste tr[data-id]')].filter((tr) => {
    const r = tr.getBoundingClientRect();
    return r.bottom > k.top + 40 && r.top < k.bottom;
  }).map((tr) => tr.dataset.id);
});

test('few rows exist, and scrolling to the end shows the last product, which can be edited and saved', async () => {
  const { page, host } = await openLabel(bench, { urunler: LIST });
  const drawn = await visibleRows(page);
  assert.ok(drawn.length > 10 && drawn.length < 120, 'rows drawn: ' + drawn.length);
  assert.equal(await page.textContent('#eslesen'), '5.000 ürün');
  assert.equal(await page.getAttribute('#tablo', 'aria-rowcount'), '5001');
  assert.equal(await page.getAttribute('#liste tr[data-id="p1"]', 'aria-rowindex'), '2');

  // a new view draws the rows in sight first; the screenful beyond them follows after that frame
  const inSight = (await rowsInSight(page)).length;
  await page.waitForFunction((n) => document.querySelectorAll('#liste tr[data-id]').length >= 2 * n, inSight);
  await page.fill('#ara', 'ürün 4');
  await settleList(page);
  await page.waitForFunction((n) => document.querySelectorAll('#liste tr[data-id]').length >= 2 * n, inSight);
  assert.equal(await page.getAttribute('#liste tr[data-id="p4"]', 'aria-rowindex'), '2');
  await page.fill('#ara', '');
  await settleList(page);

  await scrollTable(page, 'end');
  const seen = await rowsInSight(page);
  assert.equal(seen[seen.length - 1], 'p5000', 'the last row in sight: ' + seen.slice(-3));
  assert.equal(await page.getAttribute('#liste tr[data-id="p5000"]', 'aria-rowindex'), '5001');
  assert.equal(await page.$('#liste tr[data-id="p1"]'), null, 'the first rows are gone');
  // a search that leaves fewer products than the place scrolled to shows the view's last ones at once
  await page.fill('#ara', 'ürün 12');
  await settleList(page);
  assert.equal((await rowsInSight(page)).includes('p1299'), true, 'the last match in sight');
  await page.fill('#ara', '');
  await settleList(page);
  await scrollTable(page, 'end');

  await page.click('#liste tr[data-id="p5000"] .duz');
  await page.waitForSelector('#dUrun.acik');
  assert.equal(await page.inputValue('#uAd'), 'Ürün 5000');
  await page.fill('#uFiyat', '5010,75');
  await page.click('#uKaydet');
  assert.match(await page.textContent('#liste tr[data-id="p5000"] td.fiyat'), /5\.010,75/);
  assert.equal((await rowsInSight(page)).includes('p5000'), true, 'the table stays where it was');
  const s = await stored(page, host);
  assert.equal(s.length, N);
  assert.equal(s[N - 1].fiyat, 5010.75);
  await page.close();
});

test('select-all under a category filter ticks every matching product, and Delete removes exactly those', async () => {
  const { page, host } = await openLabel(bench, { urunler: LIST });
  await page.selectOption('#kategori', 'Temizlik');
  await settleList(page);
  assert.equal(await page.textContent('#eslesen'), '714 ürün');
  await page.check('#hepsi');
  assert.equal(await page.textContent('#cSecili'), '714');
  // rows drawn later come ticked as well
  await scrollTable(page, 'end');
  assert.deepEqual(await page.$$eval('#liste tr[data-id] .sec', (c) => [...new Set(c.map((x) => x.checked))]), [true]);
  assert.equal(await page.isChecked('#hepsi'), true);

  await page.selectOption('#kategori', '');
  await settleList(page);
  assert.equal(await page.isChecked('#hepsi'), false, 'not every product of the wider view is ticked');
  await page.click('.ekran.acik h1');
  const q = answerNextConfirm(page, true);
  await page.keyboard.press('Delete');
  assert.equal(await q, '714 seçili ürün silinsin mi?');
  const s = await stored(page, host);
  assert.equal(s.length, N - 714);
  assert.equal(s.some((p) => p.kategori === 'Temizlik'), false);
  assert.equal(await page.textContent('#eslesen'), (N - 714).toLocaleString('tr-TR') + ' ürün');
  assert.equal(await page.textContent('#cSecili'), '0');
  await page.close();
});

test('select-all over the whole list ticks exactly the products the list has: again after a clear, and after a deletion', async () => {
  const { page, host } = await openLabel(bench, { urunler: LIST });
  await settleList(page);
  const ticked = () => page.textContent('#cSecili');
  await page.check('#hepsi');
  assert.equal(await ticked(), String(N));
  await page.uncheck('#liste tr[data-id="p2"] .sec');
  assert.equal(await ticked(), String(N - 1));
  await page.uncheck('#hepsi');
  assert.equal(await ticked(), '0');
  await page.check('#hepsi');
  assert.equal(await ticked(), String(N));
  await page.uncheck('#liste tr[data-id="p2"] .sec');

  await page.click('.ekran.acik h1');
  const q = answerNextConfirm(page, true);
  await page.keyboard.press('Delete');
  assert.equal(await q, (N - 1) + ' seçili ürün silinsin mi?');
  assert.deepEqual((await stored(page, host)).map((p) => p.id), ['p2']);
  await settleList(page);
  // a row's tick looks its product up, which makes the list's index anew
  await page.check('#liste tr[data-id="p2"] .sec');
  await page.uncheck('#liste tr[data-id="p2"] .sec');
  assert.equal(await ticked(), '0');
  await page.check('#hepsi');
  assert.equal(await ticked(), '1');
  await page.uncheck('#hepsi');
  assert.equal(await ticked(), '0');
  await page.close();
});

test('Ctrl+A ticks the whole view when no field has the focus; in a field it is left to the field', async () => {
  const { page } = await openLabel(bench, { urunler: LIST });
  await page.fill('#ara', 'ürün 49');
  await settleList(page);
  // "Ürün 49", "Ürün 490".."499" and "Ürün 4900".."4999"
  assert.equal(await page.textContent('#eslesen'), '111 ürün');
  await page.keyboard.press('Control+a');
  assert.equal(await page.textContent('#cSecili'), '0', 'in the search field Ctrl+A selects its text');
  await page.click('.ekran.acik h1');
  await page.keyboard.press('Control+a');
  assert.equal(await page.textContent('#cSecili'), '111');
  assert.equal(await page.isChecked('#hepsi'), true);
  await page.close();
});

test('Tab walks the copies fields down the whole list: the table scrolls and the focused field stays', async () => {
  const { page, host } = await openLabel(bench, { urunler: LIST });
  await page.focus('#liste tr[data-id="p1"] input.adet');
  // per row: copies field, edit button, the next row's box, its copies field
  for (let row = 2; row <= 80; row++) {
    for (let k = 0; k < 3; k++) await page.keyboard.press('Tab');
    const at = await page.evaluate(() => {
      const a = document.activeElement;
      return a.classList.contains('adet') ? a.closest('tr').dataset.id : a.tagName + '.' + a.className;
    });
    assert.equal(at, 'p' + row, 'after row ' + (row - 1));
  }
  assert.equal(await page.$('#liste tr[data-id="p1"]'), null, 'the table has moved on: row 1 is no longer drawn');
  assert.equal((await rowsInSight(page)).includes('p80'), true);
  await page.keyboard.type('7');
  await page.keyboard.press('Shift+Tab');
  for (let k = 0; k < 3 * 40; k++) await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.closest('tr').dataset.id), 'p40');
  const s = await stored(page, host);
  assert.deepEqual(s.filter((p) => p.adet !== 1).map((p) => [p.id, p.adet]), [['p80', 7]]);
  await page.close();
});

test('narrowing and widening a search keeps the selection; the count says how many match', async () => {
  const { page } = await openLabel(bench, { urunler: LIST });
  await page.check('#liste tr[data-id="p3"] .sec');
  const cases = [
    ['ürün 3', '1.111 ürün', 'p3'],
    ['ürün 33', '111 ürün', 'p33'],
    ['ürün 333', '11 ürün', 'p333'],
    ['ürün 3333', '1 ürün', 'p3333'],
    ['yok böyle', '0 ürün', null],
    ['', '5.000 ürün', 'p1'],
  ];
  for (const [q, count, first] of cases) {
    await page.fill('#ara', q);
    await settleList(page);
    assert.equal(await page.textContent('#eslesen'), count, q);
    assert.equal((await visibleRows(page))[0] ?? null, first, q);
    if (q === 'ürün 33') await page.check('#hepsi');
  }
  assert.deepEqual(await page.$$eval('#liste td.not', (t) => t.map((x) => x.textContent)), []);
  // p3 ticked by hand, "ürün 33…" (111) by the heading box
  assert.equal(await page.textContent('#cSecili'), '112');
  assert.equal(await page.isChecked('#liste tr[data-id="p3"] .sec'), true);
  await page.fill('#ara', 'ürün 33');
  await settleList(page);
  assert.equal(await page.isChecked('#hepsi'), true);
  await page.fill('#ara', 'yok böyle');
  await settleList(page);
  assert.deepEqual(await page.$$eval('#liste td.not', (t) => t.map((x) => x.textContent)), ['Aramayla eşleşen ürün yok.']);
  assert.equal(await page.isChecked('#hepsi'), false);

  // the heading box cleared under a search takes away that search's products only; under the whole
  // list, every product
  await page.fill('#ara', 'ürün 33');
  await settleList(page);
  await page.uncheck('#hepsi');
  assert.equal(await page.textContent('#cSecili'), '1');
  await page.fill('#ara', '');
  await settleList(page);
  assert.equal(await page.isChecked('#liste tr[data-id="p3"] .sec'), true);
  await page.check('#hepsi');
  assert.equal(await page.textContent('#cSecili'), String(N));
  await page.uncheck('#hepsi');
  assert.equal(await page.textContent('#cSecili'), '0');
  assert.deepEqual(await page.$$eval('#liste tr[data-id] .sec', (c) => [...new Set(c.map((x) => x.checked))]), [false]);
  await page.close();
});
