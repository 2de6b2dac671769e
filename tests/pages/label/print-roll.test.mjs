// Rolls as a one-colour thermal printer prints them: the longest name the
// product dialog allows, its pack size, price and unit price all printed and
// apart on every roll template; the discount strip solid black, not dithered.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, removePdf } from './print-pdf.mjs';
import { pdfWords, overlap, rasterMono } from './print-raster.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

// 90 characters, the dialog's limit, with the pack size at its end as shops write it
const NAME = 'Pınar Yarım Yağlı Uzun Ömürlü Süt Laktozsuz Ekstra Kalsiyumlu Aile Boyu Ekonomik Paket 1 L';
assert.equal(NAME.length, 90);
const LONG = product(1, { ad: NAME, fiyat: 1234.5, eski: 1499.9, birim: 'ml', miktar: 1000 });
export const ROLLS = ['t-58x40', 't-50x30', 't-40x30', 't-100x50'];

// pdftotext boxes a word with its font's whole line height; the ink of
// digits and letters sits inside, so the top and bottom fifth are let go.
function ink(w) { const d = (w.y1 - w.y0) * 0.2; return { ...w, y0: w.y0 + d, y1: w.y1 - d }; }

// Splits a label's words into the name, the price, the pack size and the unit price.
export function labelParts(words) {
  const nameWords = NAME.split(' ');
  const start = words.findIndex((w, i) => nameWords.every((n, j) => words[i + j] && words[i + j].text === n));
  const parts = { name: start >= 0 ? words.slice(start, start + nameWords.length) : [], price: [], pack: [], unit: [] };
  const rest = words.filter((w, i) => start < 0 || i < start || i >= start + nameWords.length);
  for (let i = 0; i < rest.length; i++) {
    const w = rest[i];
    if (w.text === '₺1.234,50' && rest[i + 1] && rest[i + 1].text === '/' && rest[i + 2] && rest[i + 2].text === 'lt') parts.unit.push(w, rest[i + 1], rest[i + 2]);
    else if (w.text === '1.000' && rest[i + 1] && rest[i + 1].text === 'ml') parts.pack.push(w, rest[i + 1]);
    else if (['₺', '1.234', ',50', '₺1.234,50', '₺1.234', '1.234,50'].includes(w.text) && !parts.unit.includes(w)) parts.price.push(w);
  }
  return parts;
}

export function assertAllApart(words, where) {
  const parts = labelParts(words);
  assert.equal(parts.name.map((w) => w.text).join(' '), NAME, where + ': the whole name');
  assert.deepEqual(parts.price.map((w) => w.text).join(''), '₺1.234,50', where + ': the price');
  assert.equal(parts.pack.length, 2, where + ': the pack size');
  assert.equal(parts.unit.length, 3, where + ': the unit price');
  const groups = Object.entries(parts);
  for (let a = 0; a < groups.length; a++) {
    for (let b = a + 1; b < groups.length; b++) {
      for (const wa of groups[a][1]) {
        for (const wb of groups[b][1]) {
          assert.equal(overlap(ink(wa), ink(wb)), 0, `${where}: ${groups[a][0]} "${wa.text}" over ${groups[b][0]} "${wb.text}"`);
        }
      }
    }
  }
}

// The strip's box on a roll: no black dot stands alone (a dithered grey does).
export function loneDots(pg, x0, y0, x1, y1) {
  let lone = 0, black = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      if (!pg.black(x, y)) continue;
      black++;
      if (!pg.black(x - 1, y) && !pg.black(x + 1, y) && !pg.black(x, y - 1) && !pg.black(x, y + 1)) lone++;
    }
  }
  return { lone, black };
}

async function printed(page, key) {
  await page.selectOption('#pSablon', key);
  await pressPrint(page, { evet: false });
  return printedPdf(page);
}

const LOGO = 'data:image/svg+xml;base64,' + Buffer.from('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/></svg>').toString('base64');

test('on every roll the long name, pack size, price and unit price of a discounted product all print, apart', async () => {
  // and again with the "Yerli Üretim" logo taking a corner beside the name
  for (const [extra, ayar] of [[{}, {}], [{ mensei: 'Türkiye' }, { yerliLogo: LOGO }]]) {
    const { page } = await openLabel(bench, { urunler: [{ ...LONG, ...extra }], ayar: { magaza: 'Yıldız Market Çarşı Şubesi', ...ayar } });
    await installPrintDouble(page);
    await page.click('.nav[data-ekran="yazdir"]');
    await page.check('input[name=kaynak][value="hepsi"]', { force: true });
    for (const key of ROLLS) {
      const file = await printed(page, key);
      const [words] = pdfWords(file);
      removePdf(file);
      assertAllApart(words, key + (ayar.yerliLogo ? ' with the logo' : ''));
      if (ayar.yerliLogo) assert.equal(await page.$$eval('#baski .et .yerli', (e) => e.length), 1, key + ': the logo');
    }
    await page.close();
  }
});

test('the discount strip on a roll is solid black at 203 dpi; on a sheet the accent colour stays', async () => {
  const { page } = await openLabel(bench, { urunler: [LONG], ayar: { renk: '#e11d2e' } });
  await installPrintDouble(page);
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  for (const key of ROLLS) {
    const file = await printed(page, key);
    const h = Number(key.split('x')[1]), w = Number(key.slice(2).split('x')[0]);
    const [pg] = rasterMono(file, 203);
    removePdf(file);
    // inside the strip (0.10 H deep), a dot in from its edges
    const d = loneDots(pg, 1, 1, Math.round((w * 203) / 25.4) - 1, Math.floor((h * 0.1 * 203) / 25.4) - 1);
    assert.equal(d.lone, 0, key + ': lone dots in the strip');
    assert.ok(d.black > 0.6 * ((w * h * 0.1 * 203 * 203) / 645.16), key + ': the strip is mostly black');
    assert.equal(await page.$eval('#baski .et .fy', (e) => getComputedStyle(e).color), 'rgb(0, 0, 0)', key);
  }
  await page.selectOption('#pSablon', 'a4-3x8');
  assert.equal(await page.$eval('#onizleme .et .fy', (e) => getComputedStyle(e).color), 'rgb(225, 29, 46)');
  assert.equal(await page.$eval('#onizleme .et .ser', (e) => getComputedStyle(e).backgroundColor), 'rgb(225, 29, 46)');
  // the black accent prints solid black on sheets too
  await page.selectOption('#pRenk', '#111111');
  assert.equal(await page.$eval('#onizleme .et .ser', (e) => getComputedStyle(e).backgroundColor), 'rgb(0, 0, 0)');
  await page.close();
});
