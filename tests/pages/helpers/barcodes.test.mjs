// Barcodes are real: drawings decode back with zbarimg, EAN modules match
// bwip-js, and the symbol choice follows the shop's rules.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import bwipjs from 'bwip-js';
import { openBench } from '../harness/index.mjs';
import { rng, SEED } from './random.mjs';
import { renderPngs, zbarDecode } from './barcode-render.mjs';

let bench, page;
before(async () => {
  bench = await openBench();
  ({ page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' }));
});
after(async () => { await bench.close(); });

const coz = (codes) => page.evaluate((ks) => ks.map((k) => VN.barkodCoz(k)), codes);

function checkDigit(d) {
  let t = 0;
  [...d].reverse().forEach((c, i) => { t += +c * (i % 2 ? 1 : 3); });
  return (10 - (t % 10)) % 10;
}

// Random inputs of each kind, with what a scanner must read back.
function inputs(r, n) {
  const cases = [];
  for (let i = 0; i < n; i++) {
    const d12 = r.digits(12);
    cases.push({ k: d12, type: 'EAN-13', want: d12 + checkDigit(d12), tur: 'ean13' });
    const d13 = r.digits(12);
    cases.push({ k: d13 + checkDigit(d13), type: 'EAN-13', want: d13 + checkDigit(d13), tur: 'ean13' });
    const d7 = r.digits(7);
    cases.push({ k: d7, type: 'EAN-8', want: d7 + checkDigit(d7), tur: 'ean8' });
    const d8 = r.digits(7);
    cases.push({ k: d8 + checkDigit(d8), type: 'EAN-8', want: d8 + checkDigit(d8), tur: 'ean8' });
    const evenLen = r.pick([4, 6, 10, 14, 16, 18, 20, 24]);
    const c = r.digits(evenLen);
    cases.push({ k: c, type: 'CODE-128', want: c, tur: 'code128', set: 'C' });
    let b = '';
    for (let j = r.int(1, 24); j > 0; j--) b += String.fromCharCode(r.int(32, 126));
    b = b.trim();
    if (!b || (/^\d+$/.test(b) && b.length % 2 === 0 && b.length >= 4) || b.length === 13 || /^\d{7,8}$|^\d{12}$/.test(b)) b += 'x';
    cases.push({ k: b, type: 'CODE-128', want: b, tur: 'code128', set: 'B' });
  }
  return cases;
}

test('symbol choice, check digits and sizes follow the shop rules', async () => {
  const got = await coz(['590123412345', '5901234123457', '8690000000001', '96385074', '96385075', '9638507',
    '123456', '12345', '12', '  5901234123457 ', 'İ', '', '   ', 'ABCDEFGHIJKLM', 'x\ty']);
  const kinds = got.map((b) => b && [b.tur, b.yazi, b.bit.length]);
  assert.deepEqual(kinds, [
    ['ean13', '5901234123457', 95], ['ean13', '5901234123457', 95], ['code128', '8690000000001', 11 * 15 + 13],
    ['ean8', '96385074', 67], ['code128', '96385075', 11 * 6 + 13], ['ean8', '96385074', 67],
    ['code128', '123456', 11 * 5 + 13], ['code128', '12345', 11 * 7 + 13], ['code128', '12', 11 * 4 + 13],
    ['ean13', '5901234123457', 95], null, null, null, ['code128', 'ABCDEFGHIJKLM', 11 * 15 + 13], null,
  ]);
  // Set C starts with value 105 (211232), set B with 104 (211214).
  assert.equal(got[6].bit.slice(0, 11), '11010011100');
  assert.equal(got[7].bit.slice(0, 11), '11010010000');
  const eanCheck = await page.evaluate(() => [VN.eanKontrol('590123412345'), VN.eanKontrol('9638507'), VN.eanKontrol('869000000000')]);
  assert.deepEqual(eanCheck, [7, 4, checkDigit('869000000000')]);
  const boxes = await page.evaluate(() => [VN.barkodSvg('5901234123457'), VN.barkodSvg('5901234123457', false),
    VN.barkodSvg('96385074'), VN.barkodSvg('ABC'), VN.barkodSvg('İ')].map((s) => s && s.match(/viewBox="([^"]+)"/)[1]));
  assert.deepEqual(boxes, ['0 0 113 58', '0 0 113 51', '0 0 85 58', '0 0 ' + (11 * 5 + 13 + 18) + ' 58', '']);
});

test('EAN guard bars are longer, Code 128 bars are not, text is placed and escaped', async () => {
  const svgs = await page.evaluate(() => [VN.barkodSvg('5901234123457'), VN.barkodSvg('<a&"b>'), VN.barkodSvg('96385074', false)]);
  const runs = (svg) => [...svg.matchAll(/M(\d+) 0h(\d+)v(\d+)/g)].map((m) => [+m[1] - 9, +m[2], +m[3]]);
  const ean = runs(svgs[0]);
  assert.deepEqual(ean.filter((r) => r[2] === 51).map((r) => r[0]), [0, 2, 46, 48, 92, 94]);
  assert.ok(runs(svgs[1]).every((r) => r[2] === 46));
  assert.deepEqual(runs(svgs[2]).filter((r) => r[2] === 51).map((r) => r[0]), [0, 2, 32, 34, 64, 66]);
  assert.match(svgs[0], /<text x="4" y="56">5<\/text>/);
  assert.match(svgs[0], /x="33" y="56" text-anchor="middle" letter-spacing="1.6">901234</);
  assert.match(svgs[0], /x="79" y="56" text-anchor="middle" letter-spacing="1.6">123457</);
  assert.match(svgs[1], />&lt;a&amp;&quot;b&gt;<\/text>/);
  assert.doesNotMatch(svgs[2], /<text/);
  assert.match(svgs[0], /^<svg [^>]*class="bk"[^>]*preserveAspectRatio="none"/);
});

test('EAN module strings equal those of bwip-js for the same digits', async () => {
  const r = rng(SEED + 1);
  const codes = [];
  for (let i = 0; i < 300; i++) { codes.push(r.digits(12)); codes.push(r.digits(7)); }
  const ours = await coz(codes);
  codes.forEach((k, i) => {
    const raw = bwipjs.raw(k.length === 12 ? 'ean13' : 'ean8', k, {})[0];
    const bits = raw.sbs.map((w, j) => (j % 2 ? '0' : '1').repeat(w)).join('');
    assert.equal(ours[i].bit, bits, k);
  });
});

test('Code 128 in one code set equals bwip-js for texts that need no switching', async () => {
  const r = rng(SEED + 2);
  const codes = [];
  for (let i = 0; i < 200; i++) {
    codes.push(r.digits(r.pick([4, 6, 10, 14, 16, 20])));
    let b = '';
    for (let j = r.int(1, 20); j > 0; j--) { const c = r.int(33, 126); b += /\d/.test(String.fromCharCode(c)) ? 'q' : String.fromCharCode(c); }
    codes.push(b);
  }
  const ours = await coz(codes);
  codes.forEach((k, i) => {
    const raw = bwipjs.raw('code128', k, {})[0];
    const bits = raw.sbs.map((w, j) => (j % 2 ? '0' : '1').repeat(w)).join('');
    assert.equal(ours[i].bit, bits, k);
  });
});

test('hundreds of random drawings of each kind decode back with zbarimg', async () => {
  const r = rng(SEED + 3);
  const cases = inputs(r, 100);
  const descs = await coz(cases.map((c) => c.k));
  cases.forEach((c, i) => assert.equal(descs[i].tur, c.tur, c.k));
  for (const scale of [2, 3]) {
    const pngs = await renderPngs(page, cases.map((c) => c.k), { scale, text: scale === 3 });
    const decoded = zbarDecode(pngs);
    cases.forEach((c, i) => {
      assert.deepEqual(decoded[i], [c.type + ':' + c.want], JSON.stringify(c) + ' at ' + scale + ' px/module');
    });
  }
});
