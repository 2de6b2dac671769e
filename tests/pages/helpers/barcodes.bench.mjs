// Barcode drawing speed: VN.barkodSvg against bwip-js and JsBarcode, same
// inputs, same Chromium page, SVG text out of each. Prints figures only.
// Run: node tests/pages/helpers/barcodes.bench.mjs
import path from 'node:path';
import { openBench, REPO } from '../harness/index.mjs';
import { rng } from './random.mjs';

const N = Number(process.env.VN_BENCH_N ?? 1000);
const r = rng(7);
const check = (d) => { let t = 0; [...d].reverse().forEach((c, i) => { t += +c * (i % 2 ? 1 : 3); }); return d + ((10 - (t % 10)) % 10); };
const sets = {
  'EAN-13': Array.from({ length: N }, () => check(r.digits(12))),
  'EAN-8': Array.from({ length: N }, () => check(r.digits(7))),
  'Code 128 B': Array.from({ length: N }, () => 'RAF-' + r.digits(3) + '-' + String.fromCharCode(r.int(65, 90)) + 'x'),
  'Code 128 C': Array.from({ length: N }, () => r.digits(14)),
};

const bench = await openBench();
const { page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' });
await page.addScriptTag({ path: path.join(REPO, 'node_modules/bwip-js/dist/bwip-js-min.js') });
await page.addScriptTag({ path: path.join(REPO, 'node_modules/jsbarcode/dist/JsBarcode.all.min.js') });

const results = await page.evaluate((sets) => {
  const kinds = { 'EAN-13': ['ean13', 'EAN13'], 'EAN-8': ['ean8', 'EAN8'], 'Code 128 B': ['code128', 'CODE128B'], 'Code 128 C': ['code128', 'CODE128C'] };
  const ns = 'http://www.w3.org/2000/svg';
  // Best of three rounds, the drawers taking turns, so that a busy machine
  // or a late JIT warm-up does not favour one of them.
  const once = (codes, draw) => {
    let bytes = 0;
    const t = performance.now();
    for (const k of codes) bytes += draw(k).length;
    const rate = codes.length / ((performance.now() - t) / 1000);
    window.__cikti = (window.__cikti || 0) + bytes; // keeps the drawings observable
    return rate;
  };
  const out = {};
  for (const [name, codes] of Object.entries(sets)) {
    const [bcid, format] = kinds[name];
    const drawers = {
      'VN.barkodSvg': (k) => VN.barkodSvg(k),
      'bwip-js toSVG': (k) => bwipjs.toSVG({ bcid, text: k, includetext: true }),
      'JsBarcode': (k) => {
        const svg = document.createElementNS(ns, 'svg');
        JsBarcode(svg, k, { format, displayValue: true });
        return svg.outerHTML;
      },
    };
    const row = {};
    for (const [who, draw] of Object.entries(drawers)) { codes.slice(0, 200).forEach(draw); row[who] = { perSecond: 0 }; }
    for (let round = 0; round < 3; round++) {
      for (const [who, draw] of Object.entries(drawers)) row[who].perSecond = Math.max(row[who].perSecond, Math.round(once(codes, draw)));
    }
    out[name] = row;
  }
  return out;
}, sets);

console.log('Barcode symbols per second, best of 3 rounds (' + N + ' inputs per kind, Chromium ' + bench.browser.version() + ')');
for (const [name, row] of Object.entries(results)) {
  const vn = row['VN.barkodSvg'].perSecond;
  const parts = Object.entries(row).map(([who, v]) => who + ' ' + v.perSecond);
  console.log('  ' + name.padEnd(11) + parts.join(' · ') +
    '   (VN ×' + (vn / row['bwip-js toSVG'].perSecond).toFixed(1) + ' bwip-js, ×' + (vn / row.JsBarcode.perSecond).toFixed(1) + ' JsBarcode)');
}
await bench.close();
