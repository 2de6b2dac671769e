// Printed barcodes must scan where shops print them: every template is printed
// through the host's printing (the stand-in prints to a PDF of the template's
// paper size, as the host does), rasterised in black and white without
// smoothing as a printer driver does, at the resolutions of the printers each
// template goes to, and every page image is decoded once with zbarimg: every
// label of the sheet must give back its own code.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { openBench, openLabel, product, ean13 } from './fixture.mjs';
import { pdfPages } from './print-pdf.mjs';
import { bindPrintFunctions, printToPdf } from '../harness/index.mjs';
import { PRINTED_SYMBOLOGIES } from '../harness/zbar.mjs';

let bench, dir;
before(async () => {
  bench = await openBench({ viewport: { width: 1366, height: 860 } });
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-etiket-tara-'));
});
after(async () => {
  await bench.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

function ean8(seven) {
  let sum = 0;
  for (let i = 0; i < 7; i++) sum += Number(seven[6 - i]) * (i % 2 === 0 ? 3 : 1);
  return seven + ((10 - (sum % 10)) % 10);
}

const pad = (n, w) => String(n).padStart(w, '0');

// Realistic shop codes, the i-th of each kind, and what a scanner reads from
// them. Every label of a test sheet gets a code of its own: zbar reports a
// code found twice in one image once.
const SHORT = [
  (i) => [ean13('8690000' + pad(i, 5)), 'EAN-13'],
  (i) => [ean8('96' + pad(i, 5)), 'EAN-8'],
  (i) => [String(100000 + i * 7), 'CODE-128'], // six digits: code set C
  (i) => ['RAF-' + pad(i, 2), 'CODE-128'],
  (i) => [String(10000 + i), 'CODE-128'], // five digits: code set B
  (i) => ['K' + pad(i, 2), 'CODE-128'],
];
// Up to 13 characters on labels 58 mm wide or more.
const LONG = [
  (i) => ['SKU-2024-' + pad(i, 4), 'CODE-128'],
  (i) => { const e = ean13('86900000' + pad(i, 4)); return [e.slice(0, 12) + ((Number(e[12]) + 1) % 10), 'CODE-128']; }, // wrong check digit
];

const TEMPLATES = [
  // key, label width, cells, paper width × height, resolutions of its printers
  ['a4-3x8', 70, 24, 210, 297, [300, 600]],
  ['a4-3x7', 70, 21, 210, 297, [300, 600]],
  ['a4-4x10', 52.5, 40, 210, 297, [300, 600]],
  ['a4-2x5', 105, 10, 210, 297, [300, 600]],
  ['a4-raf', 70, 30, 210, 297, [300, 600]],
  ['t-58x40', 58, 1, 58, 40, [203, 300]],
  ['t-50x30', 50, 1, 50, 30, [203, 300]],
  ['t-40x30', 40, 1, 40, 30, [203, 300]],
  ['t-100x50', 100, 1, 100, 50, [203, 300]],
];

// A full sheet (at least one label of each kind on a roll), the kinds in turn;
// every second product discounted, so its price column also holds an old price.
function sheetOf(kinds, cells) {
  const n = Math.max(cells, kinds.length);
  const codes = Array.from({ length: n }, (_, i) => kinds[i % kinds.length](i));
  const list = codes.map(([barkod], i) => product(i + 1, {
    barkod, ad: 'Ürün adı biraz uzun ' + (i + 1), fiyat: 1234.5 + i, eski: i % 2 ? 1999 : 0, birim: 'g', miktar: 500,
  }));
  return { list, sequence: codes.map(([k, type]) => type + ':' + k) };
}

// Decodes one page image; gives its symbols as "TYPE:data". A symbol without data is dropped, as the
// shared reader drops it and a scanner sends nothing for it: zbar at 600 dpi now and then reports an
// empty Code 128 where no label has one.
function decode(file) {
  let out = '';
  try {
    out = execFileSync('zbarimg', ['--nodbus', '-q', ...PRINTED_SYMBOLOGIES, file],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 16 << 20 });
  } catch (e) {
    out = e.stdout || ''; // exit status 4: nothing found
  }
  return out.split('\n').filter((l) => l && !l.endsWith(':'));
}

const figures = [];
for (const [key, width, cells, pw, ph, resolutions] of TEMPLATES) {
  test(`"${key}": every label of the printed sheet scans at ${resolutions.join(' and ')} dpi in black and white`, async () => {
    const { list, sequence } = sheetOf(width >= 58 ? [...SHORT, ...LONG] : SHORT, cells);
    // no printer list: the resolution is the usual one of the template's printers
    const { page, host } = await openLabel(bench, {
      urunler: list, ayar: { sablon: key, magaza: 'Yıldız Market' },
      bind: (h) => bindPrintFunctions(h, { printers: [], print: printToPdf(dir) }),
    });
    await page.click('.nav[data-ekran="yazdir"]');
    await page.check('input[name=kaynak][value="hepsi"]', { force: true });
    assert.equal(await page.$$eval('#onizleme .bkUyari', (e) => e.length), 0, 'every symbol fits');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => document.querySelector('#bildirim .bld.ok'));
    const [pdf] = host.pdfs;
    const pages = pdfPages(pdf);
    assert.equal(pages.length, Math.ceil(sequence.length / cells));
    for (const p of pages) assert.ok(Math.abs(p.w - pw) <= 0.5 && Math.abs(p.h - ph) <= 0.5, `${p.w} × ${p.h} mm`);
    for (const dpi of resolutions) {
      const prefix = path.join(dir, key + '-' + dpi);
      execFileSync('pdftoppm', ['-r', String(dpi), '-mono', '-aa', 'no', '-aaVector', 'no', pdf, prefix]);
      const images = fs.readdirSync(dir).filter((f) => f.startsWith(key + '-' + dpi + '-')).sort();
      assert.equal(images.length, pages.length);
      let found = 0;
      images.forEach((f, k) => {
        const got = decode(path.join(dir, f)).sort();
        const want = sequence.slice(k * cells, (k + 1) * cells).sort();
        found += got.length;
        assert.deepEqual(got, want, `${key} at ${dpi} dpi, page ${k + 1}`);
        fs.rmSync(path.join(dir, f));
      });
      figures.push(`${key} ${dpi} dpi: ${found} of ${sequence.length} labels decoded`);
    }
    fs.rmSync(pdf);
    await page.close();
  });
}

test('a long Code 128 that cannot fit on a narrow roll is printed as its text and marked in the preview', async () => {
  const list = [product(1, { barkod: 'SKU-2024-0042' }), product(2, { barkod: ean13('869000000000') })];
  const { page } = await openLabel(bench, { urunler: list, ayar: { sablon: 't-40x30' } });
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  const preview = await page.$$eval('#onizleme .et', (e) => e.map((x) => ({
    bars: x.querySelectorAll('svg.bkb').length, text: x.querySelector('.bkMetin')?.textContent ?? '',
    mark: x.querySelector('.bkUyari')?.textContent ?? '',
  })));
  assert.deepEqual(preview, [
    { bars: 0, text: 'SKU-2024-0042', mark: 'Barkod sığmıyor' },
    { bars: 1, text: '', mark: '' },
  ]);
  // the mark is for the screen only
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.$$eval('.bkUyari', (e) => e.filter((x) => getComputedStyle(x).display !== 'none').length), 0);
  await page.close();
});

test('on every template nothing runs into the barcode, digits stay under the bars, and no text is grey', async () => {
  const codes = [...SHORT, ...LONG].map((k, i) => k(i));
  const list = codes.map(([barkod], i) => product(i + 1, {
    barkod, ad: 'Zeytinyağlı yaprak sarması, uzun bir ürün adı ' + i, fiyat: 12345.5, eski: i % 2 ? 19999 : 0,
    birim: 'g', miktar: 500, raf: 'B-12', mensei: 'Ayvalık',
  }));
  const { page } = await openLabel(bench, { urunler: list, ayar: { magaza: 'Yıldız Market', gRaf: true, gMensei: true } });
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  for (const [key] of TEMPLATES) {
    await page.selectOption('#pSablon', key);
    const faults = await page.$$eval('#onizleme .et', (labels) => {
      const out = [];
      const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
      const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      const allowed = ['rgb(0, 0, 0)', 'rgb(225, 29, 46)'];
      labels.forEach((et, n) => {
        const box = et.getBoundingClientRect();
        const svg = et.querySelector('svg.bkb');
        const texts = [...et.querySelectorAll('.ad, .fy, .bf, .es, .alt span, .bkMetin')];
        for (const t of texts) {
          const c = getComputedStyle(t).color;
          if (!allowed.includes(c)) out.push(`${n}: ${t.className || t.tagName} is ${c}`);
        }
        if (!svg) return;
        const path = svg.querySelector('path').getBoundingClientRect();
        // the bars' quiet zones are part of the barcode's room
        const room = svg.parentElement.getBoundingClientRect();
        if (!inside(room, box)) out.push(`${n}: barcode leaves the label`);
        for (const t of texts) {
          const parts = t.matches('.ad') ? [t] : [...t.getClientRects()].map((r) => ({ getBoundingClientRect: () => r }));
          for (const p of parts) if (meet(p.getBoundingClientRect(), room)) out.push(`${n}: ${t.className || 'text'} runs into the barcode`);
        }
        for (const d of svg.querySelectorAll('text')) {
          const r = d.getBoundingClientRect();
          if (r.top < path.bottom) out.push(`${n}: digits run into the bars`);
          if (!inside(r, room)) out.push(`${n}: digits leave the barcode's room ${JSON.stringify([r.left, r.right, r.top, r.bottom, room.left, room.right, room.top, room.bottom].map(Math.round))}`);
        }
      });
      return out;
    });
    assert.deepEqual(faults.map((f) => key + ' ' + f), []);
  }
  await page.close();
});

after(() => { if (figures.length) console.log('# ' + figures.join('\n# ')); });
