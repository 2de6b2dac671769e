// A new view of the products table gives the rows already drawn to the products it shows, keeping
// their form controls: what each row shows must be exactly what a row made anew shows, and a control
// the user is at must never end up standing for another product.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, products, settleList, tableFilled } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

// Every kind of cell a row can show, spread so that a handed-over row meets a product unlike its last.
const LIST = products(400, (i) => ({
  ...(i % 5 === 0 ? { eski: 10 + i + 7 } : {}),
  ...(i % 7 === 0 ? { barkod: '8690000000011' } : {}),
  ...(i % 11 === 0 ? { barkod: '' } : {}),
  ...(i % 3 === 0 ? { basildi: 0 } : i % 4 === 0 ? { fiyatTarih: 3000 } : {}),
  ...(i % 6 === 0 ? { birim: 'kg', miktar: 1 } : { miktar: 500, birim: 'g' }),
  raf: i % 2 ? 'A' + (i % 9) : '',
  kategori: i % 3 ? 'Süt' : 'Kuru gıda',
  adet: 1 + (i % 13),
  ad: i % 10 === 0 ? 'Beyaz peynir <' + i + '> "tam yağlı"' : 'Ürün ' + i,
}));

// What a row shows and says, controls by their state rather than their markup (a handed-over control's
// state is a property, a new one's an attribute).
const rowsShown = (page) => page.evaluate(() => [...document.querySelectorAll('#liste tr')].map((tr) => ({
  id: tr.getAttribute('data-id'), sira: tr.getAttribute('aria-rowindex'), sinif: tr.className,
  hucreler: [...tr.cells].map((td) => {
    const c = td.querySelector('input,button');
    if (!c) return td.className + '>' + td.innerHTML;
    return [td.className, c.type, c.className, c.getAttribute('aria-label'), c.type === 'checkbox' ? c.checked : c.value, c.textContent].join('|');
  }),
})));
const search = async (page, q) => {
  await page.evaluate((q) => { const a = document.getElementById('ara'); a.value = q; a.dispatchEvent(new Event('input', { bubbles: true })); }, q);
  await settleList(page);
  await tableFilled(page);
};

test('a row handed to another product shows exactly what a new row for it shows', async () => {
  const { page } = await openLabel(bench, { urunler: LIST });
  // some products ticked, so that rows change hands between ticked and unticked products (all in the
  // first screenful: the table stays at its top, and so every view's window is the same)
  for (const id of ['p2', 'p5', 'p9', 'p10']) await page.check(`#liste tr[data-id="${id}"] input.sec`);
  for (const q of ['peynir', 'ürün 1', '', 'ürün 2']) {
    await search(page, q);
    assert.equal(await page.evaluate(() => document.getElementById('tabloKart').scrollTop), 0);
    const handedOver = await rowsShown(page);
    assert.ok(handedOver.length > 5, q + ': rows drawn ' + handedOver.length);
    // the same view made anew: the focus inside the table makes the table draw every row new
    await page.focus('#liste tr[data-id] input.adet');
    await page.evaluate(() => { document.getElementById('ara').dispatchEvent(new Event('input', { bubbles: true })); });
    await settleList(page);
    await search(page, q);
    assert.deepEqual(handedOver, await rowsShown(page), 'view "' + q + '"');
    await page.focus('#ara');
  }
  await page.close();
});

test('a control the user is at is not handed to another product when the view changes under it', async () => {
  const { page } = await openLabel(bench, { urunler: LIST });
  // the copies field of the third row has the focus when a filter changes the view
  await page.focus('#liste tr[data-id="p3"] input.adet');
  await page.selectOption('#kategori', 'Süt');
  await settleList(page);
  const at = await page.evaluate(() => { const tr = document.activeElement.closest('tr[data-id]'); return tr ? tr.getAttribute('data-id') : null; });
  assert.ok(at === null || at === 'p3', 'the focus stands for ' + at);

  // the edit dialog opened from a row, and the product no longer in the view when it is saved: the
  // focus does not come back to the button of the product now drawn in that row
  await page.selectOption('#kategori', '');
  await search(page, 'ürün 1');
  const first = await page.getAttribute('#liste tr[data-id]', 'data-id');
  await page.click(`#liste tr[data-id="${first}"] .duz`);
  await page.waitForSelector('#dUrun.acik');
  await page.fill('#uAd', 'Başka ad');
  await page.click('#uKaydet');
  await page.waitForSelector('#dUrun:not(.acik)', { state: 'attached' });
  await settleList(page);
  const back = await page.evaluate(() => {
    const a = document.activeElement, tr = a && a.closest('tr[data-id]');
    return tr ? tr.getAttribute('data-id') : null;
  });
  assert.notEqual(await page.getAttribute('#liste tr[data-id]', 'data-id'), first, 'the saved product left the view');
  assert.equal(back, null, 'the focus is on no other product\'s row');
  await page.close();
});

test('in a narrow price column the old price gives way, never the price itself', async () => {
  // five-digit prices sold by the kilo, with an old price: wider than the column at 1366 px
  const list = products(30, (i) => ({ fiyat: 12_690 + i, eski: 12_990 + i, birim: 'kg', miktar: 1 }));
  const { page } = await openLabel(bench, { urunler: list, viewport: { width: 1366, height: 768 } });
  const cells = await page.$$eval('#liste tr[data-id] td.fiyat', (tds) => tds.map((td) => {
    const b = td.querySelector('b'), s = td.querySelector('s'), c = td.getBoundingClientRect(), r = b.getBoundingClientRect();
    return { fiyat: b.textContent, butun: b.scrollWidth <= b.clientWidth && r.left >= c.left && r.right <= c.right, eskiKisaldi: s.scrollWidth > s.clientWidth };
  }));
  assert.ok(cells.length > 5);
  for (const c of cells) assert.equal(c.butun, true, c.fiyat + ' is shown whole');
  assert.ok(cells.some((c) => c.eskiKisaldi), 'the old price is the one shortened');
  await page.close();
});
