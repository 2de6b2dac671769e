// The engine's undo history of the text fields holds the nodes each step replaced, a few for every
// line pasted or edit made, for the rest of the day: fields not in use let it go when a dialog closes
// or the screen changes. Whether any history is left is what the engine's own undo command tells.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const canUndo = (page) => page.evaluate(() => document.queryCommandEnabled('undo'));

test('a closing dialog and a screen change drop the undo history of the fields not in use', async () => {
  const { page } = await openLabel(bench, { urunler: [product(1), product(2), product(3)] });
  const closings = [
    ['the product dialog by "Vazgeç"', async () => {
      await page.click('#liste tr[data-id="p2"] .duz');
      await page.waitForSelector('#dUrun.acik');
      for (const v of ['12', '12,5', '13']) await page.fill('#uFiyat', v);
      await page.fill('#uAd', 'Ürün iki');
      assert.equal(await canUndo(page), true);
      await page.click('#dUrun footer [data-kapat]');
    }],
    ['the product dialog by Escape', async () => {
      await page.click('#liste tr[data-id="p3"] .duz');
      await page.waitForSelector('#dUrun.acik');
      await page.fill('#uAd', 'Ürün üç');
      await page.keyboard.press('Escape');
    }],
    ['the import dialog after "Aktar"', async () => {
      await page.click('#btnIce');
      await page.waitForSelector('#dIce.acik');
      await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n;Yeni ürün;5,50\n;Öteki ürün;6,50');
      await page.click('#iAktar');
    }],
    ['the products screen left for the print screen', async () => {
      for (const q of ['Ürün', 'Ürün 2', '']) await page.fill('#ara', q);
      assert.equal(await canUndo(page), true);
      await page.click('.nav[data-ekran="yazdir"]');
    }],
    ['the print screen left for the settings', async () => {
      await page.fill('#pAtla', '0');
      await page.click('.nav[data-ekran="ayarlar"]');
    }],
  ];
  for (const [how, close] of closings) {
    await close();
    await page.waitForFunction(() => !document.querySelector('.perde.acik'));
    assert.equal(await canUndo(page), false, how);
  }
  await page.close();
});

test('the field with the focus keeps its history: Ctrl+Z still takes back what was typed there', async () => {
  const { page } = await openLabel(bench, { urunler: [product(1), product(2)] });
  await page.click('#ara');
  await page.keyboard.type('Ürün 2');
  // a dialog opened and closed from the keyboard hands the focus back to the search field
  await page.keyboard.press('Control+n');
  await page.waitForSelector('#dUrun.acik');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('.perde.acik') && document.activeElement.id === 'ara');
  await page.keyboard.press('Control+z');
  assert.notEqual(await page.inputValue('#ara'), 'Ürün 2');
  await page.close();
});
