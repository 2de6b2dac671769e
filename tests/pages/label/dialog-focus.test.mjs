// Keyboard use of the three dialogs: the first field takes the focus, Tab
// and Shift+Tab stay inside the open dialog, and closing it gives the focus
// back to the control that opened it. On the paused clock, so the dialogs'
// 30 ms focus timers fire when the test says.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, pausedClock, advance, settle } from '../harness/index.mjs';
import { LABEL_HTML, product } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

async function open(urunler) {
  const { page, host } = await bench.load(LABEL_HTML, {
    documents: { urunler }, title: 'GANEL', viewport: { width: 1366, height: 860 }, prepare: pausedClock(),
  });
  await settle(page, host);
  await page.waitForSelector('html[data-hazir]');
  return { page, host };
}

// A readable name of the focused element: its id, or the dialog control's text.
const focused = (page) => page.evaluate(() => {
  const a = document.activeElement;
  if (!a || a === document.body) return 'body';
  const tr = a.closest('tr[data-id]');
  return a.id || (tr ? tr.dataset.id + ' ' : '') + (a.className || a.tagName) + ':' + a.textContent.trim();
});

// Presses Tab (or Shift+Tab) n times and lists where the focus went.
async function walk(page, n, key = 'Tab') {
  const seen = [];
  for (let i = 0; i < n; i++) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  return seen;
}

const insideOpenDialog = (page) => page.evaluate(() => !!document.activeElement.closest('.perde.acik'));

const DIALOGS = [
  {
    name: 'new product, from "Yeni ürün"',
    opener: '#btnYeni', dialog: '#dUrun', first: 'uBarkod',
    controls: ['Kapat', 'uBarkod', 'uKategori', 'uAd', 'uFiyat', 'uEski', 'uMiktar', 'uBirim', 'uMensei', 'uRaf', 'Vazgeç', 'uKaydet'],
  },
  {
    name: 'edit product, from its row\'s "Düzenle"',
    opener: '#liste tr[data-id="p2"] .duz', dialog: '#dUrun', first: 'uFiyat',
    controls: ['Kapat', 'uBarkod', 'uKategori', 'uAd', 'uFiyat', 'uEski', 'uMiktar', 'uBirim', 'uMensei', 'uRaf', 'uSil', 'Vazgeç', 'uKaydet'],
  },
  {
    name: 'import, from "İçe aktar"',
    opener: '#btnIce', dialog: '#dIce', first: 'iMetin',
    // "Aktar" is disabled while no row has been read
    controls: ['Kapat', 'iDosya', 'iMetin', 'Vazgeç'],
  },
  {
    name: 'bulk price, from "Toplu fiyat"',
    opener: '#btnToplu', dialog: '#dToplu', first: 'tIslem', select: true,
    controls: ['Kapat', 'tIslem', 'tDeger', 'Vazgeç', 'tUygula'],
  },
];

// Dialog controls by the names used above.
const controlName = (s) => s.replace(/^dugme[^:]*:/, '');

test('each dialog: first field focused, Tab and Shift+Tab go round inside it, the focus returns to the opener', async () => {
  const { page, host } = await open([product(1), product(2), product(3)]);
  for (const d of DIALOGS) {
    if (d.select) await page.check('#liste tr[data-id="p1"] .sec');
    await page.focus(d.opener);
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible(d.dialog), true, d.name);
    await advance(page, host, 30);
    assert.equal(await focused(page), d.first, d.name + ': first field');

    // One full round forward from the first field, over the end and back to it;
    // then backward over the start.
    const n = d.controls.length;
    const start = d.controls.indexOf(d.first);
    const ahead = Array.from({ length: n }, (_, i) => d.controls[(start + 1 + i) % n]);
    assert.deepEqual((await walk(page, n)).map(controlName), ahead, d.name + ': Tab');
    await page.focus('#' + d.controls[1]);
    assert.deepEqual((await walk(page, 2, 'Shift+Tab')).map(controlName), [d.controls[0], d.controls[n - 1]], d.name + ': Shift+Tab');
    assert.equal(await insideOpenDialog(page), true);

    // The page behind cannot take the focus, even by a click.
    await page.mouse.click(300, 20);
    assert.equal(await insideOpenDialog(page), true, d.name + ': click behind');

    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden(d.dialog), true);
    assert.equal(await page.evaluate((s) => document.activeElement === document.querySelector(s), d.opener), true,
      d.name + ': focus back on the opener, not ' + await focused(page));
    if (d.select) await page.uncheck('#liste tr[data-id="p1"] .sec');
  }
  await page.close();
});

test('closing by "Vazgeç", "Kapat" or by saving returns the focus too, also to a row drawn again', async () => {
  const { page, host } = await open([product(1), product(2)]);
  const cases = [
    { opener: '#btnIce', close: '#dIce footer [data-kapat]' },
    { opener: '#btnYeni', close: '#dUrun header [data-kapat]' },
    // saving draws the list again: the new row's "Düzenle" gets the focus
    { opener: '#liste tr[data-id="p2"] .duz', close: '#uKaydet', back: '#liste tr[data-id="p2"] .duz' },
  ];
  for (const c of cases) {
    await page.focus(c.opener);
    await page.keyboard.press('Enter');
    await advance(page, host, 30);
    await page.click(c.close);
    assert.equal(await page.evaluate(() => !!document.querySelector('.perde.acik')), false, c.close);
    assert.equal(await page.evaluate((s) => document.activeElement === document.querySelector(s), c.back ?? c.opener), true,
      c.close + ': focus on ' + await focused(page));
  }
  // A refused save keeps the dialog and the focus inside it.
  await page.focus('#btnYeni');
  await page.keyboard.press('Enter');
  await advance(page, host, 30);
  await page.click('#uKaydet');
  assert.equal(await focused(page), 'uAd');
  assert.equal(await insideOpenDialog(page), true);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'btnYeni');
  await page.close();
});

test('Ctrl+N over an open dialog: one dialog, and Escape returns to where the user was before either', async () => {
  const { page, host } = await open([product(1)]);
  await page.focus('#btnIce');
  await page.keyboard.press('Enter');
  await advance(page, host, 30);
  assert.equal(await focused(page), 'iMetin');
  await page.keyboard.press('Control+n');
  await advance(page, host, 30);
  assert.deepEqual(await page.$$eval('.perde.acik', (p) => p.map((x) => x.id)), ['dUrun']);
  assert.equal(await focused(page), 'uBarkod');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'btnIce');
  // with the dialogs closed, Tab reaches the page again
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => !!document.activeElement.closest('#ana')), true);
  await page.close();
});
