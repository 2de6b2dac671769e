// The shop's own templates: the editor's checks, storage beside the other
// settings, the ready-made sizes, and an own template wherever a built-in one
// goes (preview, skip, printer memory, host printing, the dialog path, page size).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, products, stored, answerNextConfirm, LABEL_HTML } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, pdfPages, removePdf } from './print-pdf.mjs';
import { bindPrintFunctions } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const BUILT_IN = [
  'A4 · 3×8 (70×37 mm) — 24 etiket', 'A4 · 3×7 (70×42,3 mm) — 21 etiket', 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket',
  'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', 'A4 · Raf şeridi 3×10 (70×29,7 mm)', 'Termal rulo · 58×40 mm',
  'Termal rulo · 50×30 mm', 'Termal rulo · 40×30 mm', 'Termal rulo · 100×50 mm (raf)',
];
const FIELDS = { ad: '#zAd', kagit: '#zKagit', w: '#zW', h: '#zH', s: '#zS', r: '#zR', x: '#zX', y: '#zY', px: '#zPx', py: '#zPy' };
// the 65-label A4 sheet, by the makers' figures
const SHEET65 = { ad: 'Kırtasiye 65', kagit: 'a4', w: '38.1', h: '21.2', s: '5', r: '13', x: '4.75', y: '10.7', px: '40.6', py: '21.2' };

async function printScreen(page, kaynak = 'hepsi') {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check(`input[name=kaynak][value="${kaynak}"]`, { force: true });
}

// The sheet's fields hide on a roll: they are filled on a sheet, then the paper is chosen.
export async function fillTemplate(page, t) {
  if (t.kagit) await page.selectOption(FIELDS.kagit, 'a4');
  for (const [k, v] of Object.entries(t)) if (k !== 'kagit' && FIELDS[k]) await page.fill(FIELDS[k], v);
  if (t.kagit) await page.selectOption(FIELDS.kagit, t.kagit);
}

// Opens "Yeni şablon", fills it and saves; returns the new key.
export async function newTemplate(page, t) {
  await page.click('#pSablonYeni');
  await page.waitForSelector('#dSablon.acik');
  await fillTemplate(page, t);
  await page.click('#zKaydet');
  await page.waitForSelector('#dSablon.acik', { state: 'detached' }).catch(() => {});
  await page.waitForFunction(() => !document.querySelector('#dSablon.acik'));
  return page.inputValue('#pSablon');
}

test('the editor checks a template: fits, overflow on each side, pitch below size, values out of range', async () => {
  const { page, host } = await openLabel(bench, { urunler: products(1) });
  await printScreen(page);
  await page.click('#pSablonYeni');
  const cases = [
    [{}, '', []],
    [{ s: '6' }, 'Etiketler kâğıdın sağından 35,8 mm taşıyor.', ['zW']],
    [{ x: '12.7' }, 'Etiketler kâğıdın sağından 3,2 mm taşıyor.', ['zW']],
    [{ r: '14' }, 'Etiketler kâğıdın altından 10,5 mm taşıyor.', ['zH']],
    [{ s: '6', r: '14' }, 'Etiketler kâğıdın sağından 35,8 mm taşıyor. Etiketler kâğıdın altından 10,5 mm taşıyor.', ['zW', 'zH']],
    [{ kagit: 'a5', s: '3', r: '10' }, 'Etiketler kâğıdın altından 12,7 mm taşıyor.', ['zH']],
    [{ px: '38' }, 'Yatay adım etiket genişliğinden küçük olamaz (en az 38,1 mm).', ['zPx']],
    [{ py: '20' }, 'Dikey adım etiket yüksekliğinden küçük olamaz (en az 21,2 mm).', ['zPy']],
    [{ w: '9.9', px: '40.6' }, 'Etiket genişliği 10 ile 300 mm arasında olmalı.', ['zW']],
    [{ h: '300.1' }, 'Etiket yüksekliği 10 ile 300 mm arasında olmalı.', ['zH']],
    [{ s: '21' }, 'Sütun sayısı 1 ile 20 arasında bir tam sayı olmalı.', ['zS']],
    [{ r: '0' }, 'Satır sayısı 1 ile 40 arasında bir tam sayı olmalı.', ['zR']],
    [{ s: '2.5' }, 'Sütun sayısı 1 ile 20 arasında bir tam sayı olmalı.', ['zS']],
    [{ x: '-1' }, 'Sol kenar 0 ile 100 mm arasında olmalı.', ['zX']],
    [{ y: '' }, 'Üst kenar 0 ile 100 mm arasında olmalı.', ['zY']],
    [{ ad: '  ' }, 'Şablona bir ad verin.', ['zAd']],
    // a roll is its label: columns, margins and pitch play no part
    [{ kagit: 'rulo', w: '38', h: '25', s: '99', x: '-7' }, '', []],
    [{ kagit: 'rulo', w: '301', h: '25' }, 'Etiket genişliği 10 ile 300 mm arasında olmalı.', ['zW']],
  ];
  for (const [change, message, marked] of cases) {
    await fillTemplate(page, { ...SHEET65, kagit: 'a4', ...change });
    const got = await page.evaluate(() => ({
      message: document.getElementById('zHata').textContent,
      marked: [...document.querySelectorAll('#dSablon [aria-invalid=true]')].map((e) => e.id),
      red: document.querySelectorAll('#zCizim rect[stroke="#dc2626"]').length,
    }));
    assert.deepEqual({ message: got.message, marked: got.marked }, { message, marked }, JSON.stringify(change));
    if (/taşıyor/.test(message)) assert.ok(got.red > 0, 'the drawing shows the labels past the edge in red');
  }
  // a refused template is not stored and the editor stays open
  await fillTemplate(page, { ...SHEET65, x: '12.7' });
  await page.click('#zKaydet');
  assert.equal(await page.isVisible('#dSablon'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'zW');
  assert.equal((await stored(page, host, 'etiket-ayar') || {}).sablonlarim, undefined);
  await page.close();
});

test('"Hazır ölçüler": every sheet and roll of the list fits its paper; at least 14 sheets and 8 rolls', async () => {
  const { page } = await openLabel(bench, { urunler: products(1) });
  await printScreen(page);
  await page.click('#pSablonYeni');
  const groups = await page.$$eval('#zHazir optgroup', (g) => g.map((x) => [...x.querySelectorAll('option')].map((o) => [o.value, o.textContent])));
  assert.ok(groups[0].length >= 14 && groups[1].length >= 8, `${groups[0].length} sheets, ${groups[1].length} rolls`);
  const names = groups.flat().map(([, n]) => n);
  for (const need of ['A4 · 65 etiket (38,1×21,2 mm)', 'A4 · 21 etiket (63,5×38,1 mm)', 'Termal rulo · 38×25 mm', 'Termal rulo · 100×100 mm']) {
    assert.ok(names.includes(need), need);
  }
  for (const [value, name] of groups.flat()) {
    await page.selectOption('#zHazir', value);
    assert.equal(await page.textContent('#zHata'), '', name);
    assert.equal(await page.inputValue('#zAd'), name);
  }
  // the figures of the 65-label sheet
  await page.selectOption('#zHazir', { label: 'A4 · 65 etiket (38,1×21,2 mm)' });
  assert.deepEqual(await Promise.all(['#zW', '#zH', '#zS', '#zR', '#zX', '#zY', '#zPx', '#zPy'].map((s) => page.inputValue(s))),
    ['38.1', '21.2', '5', '13', '4.75', '10.7', '40.6', '21.2']);
  assert.equal(await page.textContent('#zOzet'), '65 etiket bir sayfada · 38,1×21,2 mm');
  await page.close();
});

test('saved beside the other settings, never under a built-in key; the built-in list stays as it is; edit and delete', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: products(3), ayar: { magaza: 'Yıldız', eskiAlan: 7, yazicilar: { 'a4-3x8': 'Ofis' } },
  });
  await printScreen(page);
  const key = await newTemplate(page, SHEET65);
  assert.match(key, /^oz-[a-z0-9]+$/);
  let ayar = await stored(page, host, 'etiket-ayar');
  assert.equal(ayar.sablon, key);
  assert.equal(ayar.magaza, 'Yıldız');
  assert.equal(ayar.eskiAlan, 7);
  assert.deepEqual(ayar.yazicilar, { 'a4-3x8': 'Ofis' });
  assert.deepEqual(ayar.sablonlarim, [{
    k: key, ad: 'Kırtasiye 65', kagit: 'a4', w: 38.1, h: 21.2, s: 5, r: 13, x: 4.75, y: 10.7, px: 40.6, py: 21.2, duzen: 'standart', rakam: true,
  }]);
  const options = await page.$$eval('#pSablon option', (o) => o.map((x) => x.textContent));
  assert.deepEqual(options.slice(0, 9), BUILT_IN);
  assert.deepEqual(options.slice(9), ['Kırtasiye 65']);
  // a copy of a built-in one starts from its figures
  await page.selectOption('#pSablon', 'a4-3x7');
  assert.equal(await page.isVisible('#pSablonDuzenle'), false);
  await page.click('#pSablonKopyala');
  assert.deepEqual(await Promise.all(['#zAd', '#zW', '#zH', '#zS', '#zR', '#zY', '#zPy'].map((s) => page.inputValue(s))),
    ['A4 · 3×7 (70×42,3 mm) — 21 etiket (kopya)', '70', '42.3', '3', '7', '0.45', '42.3']);
  await page.click('#dSablon [data-kapat]');
  // edit keeps the key
  await page.selectOption('#pSablon', key);
  await page.click('#pSablonDuzenle');
  assert.equal(await page.textContent('#zBaslik'), 'Şablonu düzenle');
  await fillTemplate(page, { ad: 'Kırtasiye 65 (yeni)', x: '5' });
  await page.click('#zKaydet');
  ayar = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(ayar.sablonlarim.map((t) => [t.k, t.ad, t.x]), [[key, 'Kırtasiye 65 (yeni)', 5]]);
  // delete asks, then falls back to the first built-in template
  const asked = answerNextConfirm(page, true);
  await page.click('#pSablonSil');
  assert.equal(await asked, '"Kırtasiye 65 (yeni)" şablonu silinsin mi? Bu şablonla basılmış etiketler etkilenmez.');
  ayar = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(ayar.sablonlarim, []);
  assert.equal(ayar.sablon, 'a4-3x8');
  assert.equal(await page.inputValue('#pSablon'), 'a4-3x8');
  await page.close();
});

test('a damaged stored template is passed over and the page falls back to the first built-in one', async () => {
  const bad = [{ k: 'oz-1', ad: 'Bozuk', kagit: 'a4', w: 'x' }, { k: 'a4-3x8', ad: 'Çakışan', kagit: 'rulo', w: 40, h: 30 }, null, 7];
  const { page } = await openLabel(bench, { urunler: products(1), ayar: { sablon: 'oz-1', sablonlarim: bad } });
  await printScreen(page);
  assert.deepEqual(await page.$$eval('#pSablon option', (o) => o.map((x) => x.textContent)), BUILT_IN);
  assert.equal(await page.inputValue('#pSablon'), 'a4-3x8');
  assert.equal(await page.textContent('#pOzet'), '1 ürün · 1 etiket · 1 sayfa');
  await page.close();
});

test('an own template through preview, skip, the dialog path and page size; a roll prints a page per label', async () => {
  const { page } = await openLabel(bench, { urunler: products(70) });
  await installPrintDouble(page);
  await printScreen(page);
  await newTemplate(page, SHEET65);
  assert.equal(await page.textContent('#pOzet'), '70 ürün · 70 etiket · 2 sayfa');
  assert.equal(await page.$$eval('#onizleme .sayfa', (s) => s.length), 2);
  await page.fill('#pAtla', '7');
  assert.equal(await page.textContent('#pOzet'), '70 ürün · 70 etiket · 2 sayfa');
  await pressPrint(page, { evet: false });
  // skip 7: third column of the second row, at the sheet's own pitch
  assert.deepEqual(await page.$eval('#baski .et', (e) => [e.style.left, e.style.top, e.style.width, e.style.height]),
    ['85.95mm', '31.9mm', '', '']);
  assert.equal(await page.$eval('#baski .sayfa', (s) => getComputedStyle(s.querySelector('.et')).width), '144px');
  assert.equal(await page.textContent('#sayfaStil'), '@page { size: 210mm 297mm; margin: 0 }');
  const file = await printedPdf(page);
  const pages = pdfPages(file);
  removePdf(file);
  assert.equal(pages.length, 2);
  await page.fill('#pAtla', '0');
  await newTemplate(page, { ad: 'Rulo 38×25', kagit: 'rulo', w: '38', h: '25' });
  assert.equal(await page.textContent('#pOzet'), '70 ürün · 70 etiket');
  // more than 50 roll labels: asked first
  const asked = answerNextConfirm(page, true);
  await pressPrint(page, { evet: false });
  assert.equal(await asked, '70 sayfa (70 etiket) basılacak. Devam edilsin mi?');
  assert.equal(await page.textContent('#sayfaStil'), '@page { size: 38mm 25mm; margin: 0 }');
  const roll = await printedPdf(page);
  const rollPages = pdfPages(roll);
  removePdf(roll);
  assert.equal(rollPages.length, 70);
  assert.ok(Math.abs(rollPages[0].w - 38) < 0.5 && Math.abs(rollPages[0].h - 25) < 0.5);
  await page.close();
});

test('the printer is remembered for an own template, and host printing asks for its paper', async () => {
  const PRINTERS = [{ ad: 'Ofis Lazer', varsayilan: true, dpi: 600 }, { ad: 'Zebra GK420d', varsayilan: false, dpi: 203 }];
  const bind = (h) => bindPrintFunctions(h, { printers: PRINTERS, print: () => 'tamam' });
  const { page, host } = await openLabel(bench, { urunler: products(2), bind });
  await printScreen(page);
  await page.waitForFunction(() => document.querySelectorAll('#pYazici option').length > 1);
  const key = await newTemplate(page, { ad: 'Rulo 38×25', kagit: 'rulo', w: '38', h: '25' });
  await page.selectOption('#pYazici', 'Zebra GK420d');
  await page.selectOption('#pSablon', 'a4-3x8');
  assert.equal(await page.inputValue('#pYazici'), '');
  await page.selectOption('#pSablon', key);
  assert.equal(await page.inputValue('#pYazici'), 'Zebra GK420d');
  await page.click('#btnYazdir');
  await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent === '2 etiket yazdırmaya gönderildi.'));
  assert.deepEqual(host.printed, [{ yazici: 'Zebra GK420d', genislikMm: 38, yukseklikMm: 25 }]);
  // after a restart the own template and its printer come back
  const ayar = await stored(page, host, 'etiket-ayar');
  await page.close();
  const again = await openLabel(bench, { urunler: products(2), ayar, bind });
  await printScreen(again.page);
  await again.page.waitForFunction(() => document.querySelectorAll('#pYazici option').length > 1);
  assert.equal(await again.page.inputValue('#pSablon'), key);
  assert.equal(await again.page.inputValue('#pYazici'), 'Zebra GK420d');
  assert.equal(await again.page.isVisible('#pSablonDuzenle'), true);
  await again.page.close();
});
