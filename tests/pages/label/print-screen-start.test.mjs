// The print screen where the work is: it opens on the changed prices whenever
// some wait, a large print is asked first (Ctrl+P too), a roll is counted in
// labels with nothing to skip, and the template list shows whole names.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, products } from './fixture.mjs';
import { installPrintDouble } from './print-pdf.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const source = (page) => page.$eval('input[name=kaynak]:checked', (r) => r.value);

test('opens on "Fiyatı değişenler" whenever a product waits, even with products selected; else as before', async () => {
  const list = [product(1), product(2, { basildi: undefined }), product(3)];
  const { page } = await openLabel(bench, { urunler: list });
  await page.click('#liste tr[data-id="p1"] input.sec');
  await page.click('.nav[data-ekran="yazdir"]');
  assert.equal(await source(page), 'degisen');
  assert.equal(await page.textContent('#pOzet'), '1 ürün · 1 etiket · 1 sayfa');
  await page.close();
  // nothing waits: the selection, as the screen always started
  const calm = await openLabel(bench, { urunler: [product(1), product(2)] });
  await calm.page.click('#liste tr[data-id="p2"] input.sec');
  await calm.page.click('.nav[data-ekran="yazdir"]');
  assert.equal(await source(calm.page), 'secili');
  await calm.page.close();
});

// Presses Ctrl+P on the print screen and answers the question; returns its text ('' when none came).
async function ctrlP(page, accept) {
  let asked = '';
  const on = async (d) => { asked = d.message(); if (accept) await d.accept(); else await d.dismiss(); };
  page.once('dialog', on);
  const before = await page.evaluate(() => window.__baskilar);
  await page.keyboard.press('Control+p');
  if (accept) await page.waitForFunction((n) => window.__baskilar > n, before);
  else await page.waitForFunction(() => document.getElementById('btnYazdir') && true);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100))); // past the page's 60 ms print delay
  page.off('dialog', on);
  if (await page.isVisible('#dBasildi')) await page.click('#bHayir');
  return asked;
}

test('more than 5 sheets or 50 roll labels is asked first, Ctrl+P included; "no" prints nothing', async () => {
  const cases = [
    // template, labels, question or '' for none
    ['a4-3x8', 120, ''], ['a4-3x8', 121, '6 sayfa (121 etiket) basılacak. Devam edilsin mi?'],
    ['t-50x30', 50, ''], ['t-50x30', 51, '51 sayfa (51 etiket) basılacak. Devam edilsin mi?'],
  ];
  for (const [sablon, n, question] of cases) {
    const { page } = await openLabel(bench, { urunler: products(n), ayar: { sablon } });
    await installPrintDouble(page);
    await page.click('.nav[data-ekran="yazdir"]');
    await page.check('input[name=kaynak][value="hepsi"]', { force: true });
    if (question) {
      assert.equal(await ctrlP(page, false), question, `${sablon} ${n}`);
      assert.equal(await page.evaluate(() => window.__baskilar), 0, 'declined: nothing printed');
    }
    assert.equal(await ctrlP(page, true), question, `${sablon} ${n}`);
    assert.equal(await page.evaluate(() => window.__baskilar), 1);
    await page.close();
  }
});

test('a roll counts labels and has nothing to skip; a sheet counts sheets and skips', async () => {
  const { page } = await openLabel(bench, { urunler: products(3) });
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  for (const [sablon, summary, skip] of [['t-58x40', '3 ürün · 3 etiket', false], ['a4-4x10', '3 ürün · 3 etiket · 1 sayfa', true], ['t-100x50', '3 ürün · 3 etiket', false]]) {
    await page.selectOption('#pSablon', sablon);
    assert.equal(await page.textContent('#pOzet'), summary);
    assert.equal(await page.isEnabled('#pAtla'), skip, sablon);
  }
  await page.close();
});

test('the template list shows whole names at 1366 and 1920 px wide', async () => {
  for (const width of [1366, 1920]) {
    const { page } = await openLabel(bench, { urunler: products(1), viewport: { width, height: 800 } });
    await page.click('.nav[data-ekran="yazdir"]');
    const fit = await page.evaluate(() => {
      const s = document.getElementById('pSablon'), cs = getComputedStyle(s);
      const c = document.createElement('canvas').getContext('2d');
      c.font = cs.fontWeight + ' ' + cs.fontSize + ' ' + cs.fontFamily;
      // the closed list shows its text between the left padding and the arrow (about 20 px)
      const room = s.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight) - 20;
      return [...s.options].map((o) => [o.textContent, Math.ceil(c.measureText(o.textContent).width), room]);
    });
    for (const [name, w, room] of fit) assert.ok(w <= room, `${width}: "${name}" ${w} px in ${room} px`);
    await page.close();
  }
});
