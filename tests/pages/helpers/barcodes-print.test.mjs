// Barcodes for the printer: a module is a whole number of printer dots (at
// least 2 and 0.25 mm), and every bar edge of the drawing lands on the dot
// grid of the page wherever the box stands, with the quiet zones kept.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench } from '../harness/index.mjs';
import { rng, SEED } from './random.mjs';

let bench, page;
before(async () => {
  bench = await openBench();
  ({ page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' }));
});
after(async () => { await bench.close(); });

test('dots per module by resolution; widths with the quiet zones of each symbology', async () => {
  const got = await page.evaluate(() => [203, 300, 600, 1200, 96, 0].map((dpi) => VN.barkodOlcu('5901234123457', dpi).enKucukModul));
  assert.deepEqual(got, [2, 3, 6, 12, 2, 3], 'an unknown resolution counts as 300');
  const sizes = await page.evaluate(() => ['5901234123457', '96385074', '123456', 'İ'].map((k) => {
    const o = VN.barkodOlcu(k, 203);
    return o && [o.tur, o.sessizSol, o.sessizSag, o.moduller, Math.round(VN.barkodEni(o, 2) * 1000) / 1000];
  }));
  assert.deepEqual(sizes, [
    ['ean13', 11, 7, 113, 28.278], ['ean8', 7, 7, 81, 20.27], ['code128', 10, 10, 88, 22.022], null,
  ]);
});

test('every bar edge lies on the printer\'s dot grid wherever the box stands on the page', async () => {
  const r = rng(SEED + 11);
  const cases = [];
  for (let i = 0; i < 60; i++) {
    cases.push({
      k: r.pick(['5901234123457', '96385074', '123456', 'RAF-7A', 'SKU-2024-0042']),
      dpi: r.pick([203, 300, 600]), x: r.int(0, 20000) / 100, metin: r.pick([0, 2.5]),
    });
  }
  const drawn = await page.evaluate((cs) => cs.map((c) => {
    const o = VN.barkodOlcu(c.k, c.dpi);
    const m = o.enKucukModul + (c.x > 100 ? 1 : 0);
    const svg = VN.barkodBaski(o, { modul: m, sayfaXmm: c.x, barMm: 8, metinMm: c.metin });
    return { svg, m, bit: o.bit, ql: o.sessizSol, qr: o.sessizSag };
  }), cases);
  cases.forEach((c, i) => {
    const { svg, m, bit, ql, qr } = drawn[i];
    const left = Number(svg.match(/style="left:(-?[\d.]+)px"/)[1]);
    const width = Number(svg.match(/ width="(\d+)"/)[1]);
    // the box stands at kutu + left = a whole pixel and a quarter, painted from the whole pixel
    const kutu = (c.x * 96) / 25.4;
    const origin = kutu + left - 0.25;
    assert.ok(Math.abs(origin - Math.round(origin)) < 1e-3, `${c.k}: origin ${origin}`);
    const dot = (px) => ((Math.round(origin) + px) * c.dpi) / 96;
    const runs = [...svg.matchAll(/M([\d.]+) 0H([\d.]+)/g)].map((x) => [dot(Number(x[1])), dot(Number(x[2]))]);
    const expected = [...bit.matchAll(/1+/g)].map((x) => [x.index, x.index + x[0].length]);
    assert.equal(runs.length, expected.length, c.k);
    const first = Math.round(runs[0][0] - 0.12);
    runs.forEach(([a, b], j) => {
      // drawn 0.12 dot inside each edge
      assert.ok(Math.abs(a - 0.12 - Math.round(a - 0.12)) < 0.005 && Math.abs(b + 0.12 - Math.round(b + 0.12)) < 0.005, `${c.k} bar ${j}: ${a} … ${b}`);
      assert.equal(Math.round(a - 0.12) - first, expected[j][0] * m, `${c.k} bar ${j} start`);
      assert.equal(Math.round(b + 0.12) - first, expected[j][1] * m, `${c.k} bar ${j} end`);
    });
    // quiet zones inside the drawing's box
    assert.ok(first - (Math.round(origin) * c.dpi) / 96 >= ql * m - 1e-6, `${c.k}: left quiet zone`);
    assert.ok((Math.round(origin) + width) * c.dpi / 96 >= first + (bit.length + qr) * m, `${c.k}: right quiet zone`);
  });
});
