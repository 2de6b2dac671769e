// sayi, para, esc, kucuk and birimFiyat as the pages use them, in Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench } from '../harness/index.mjs';

let bench, page;
before(async () => {
  bench = await openBench();
  ({ page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' }));
});
after(async () => { await bench.close(); });

// Runs VN[fn] on each input in the page; the inputs travel as JSON.
async function each(fn, inputs) {
  return page.evaluate(([f, xs]) => xs.map((x) => VN[f](...x)), [fn, inputs]);
}

test('sayi reads Turkish and English grouping, lira signs and junk', async () => {
  const cases = [
    ['2.345,60', 2345.6], ['2,345.60', 2345.6], ['89,90', 89.9], ['1,500', 1500], ['2.345', 2.345],
    ['₺ 12,5 TL', 12.5], ['12,5tl', 12.5], ['12,5 Tl', 12.5], ['', 0], ['abc', 0], ['  ', 0], ['12abc', 12],
    ['1.234.567,89', 1234567.89], ['1,234,567.89', 1234567.89], ['1,234,567', 1234567], ['12,3456', 12.3456],
    ['-5,25', -5.25], ['\u00a07,50\u00a0', 7.5], ['0,5', 0.5], ['1.5', 1.5], ['1e3', 1000], ['Infinity', 0],
    ['1,5,6', 1.5],
  ];
  const got = await each('sayi', cases.map(([s]) => [s]));
  cases.forEach(([s, want], i) => assert.equal(got[i], want, JSON.stringify(s)));
  const special = await page.evaluate(() => [VN.sayi(Infinity), VN.sayi(NaN), VN.sayi(-Infinity), VN.sayi(null),
    VN.sayi(undefined), VN.sayi(42.5), VN.sayi(-0.25)]);
  assert.deepEqual(special, [0, 0, 0, 0, 0, 42.5, -0.25]);
});

test('para rounds halves up to two decimals in the Turkish form', async () => {
  const cases = [
    [[2345.6], '₺2.345,60'], [[2345.6, true], '2.345,60'], [['89,9', true], '89,90'], [[0], '₺0,00'],
    [[1.005], '₺1,01'], [[2.675, true], '2,68'], [[0.125, true], '0,13'], [[1234567.891], '₺1.234.567,89'],
    [['abc'], '₺0,00'], [[1000], '₺1.000,00'], [[12.5, 1], '₺12,50'], [[99.995, true], '100,00'],
  ];
  const got = await each('para', cases.map(([a]) => a));
  cases.forEach(([a, want], i) => assert.equal(got[i], want, JSON.stringify(a)));
});

test('esc makes any text inert in HTML', async () => {
  const cases = [[null, ''], [undefined, ''], ['<b>"a" & \'b\'</b>', '&lt;b&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/b&gt;'],
    [0, '0'], [false, 'false'], ['Şeker & Çay', 'Şeker &amp; Çay']];
  const got = await each('esc', cases.map(([a]) => [a]));
  cases.forEach(([a, want], i) => assert.equal(got[i], want, String(a)));
  // Escaped text put into attributes and content stays text.
  const ok = await page.evaluate(() => {
    const evil = '"><img src=x onerror="window.kotu=1">\'<script>window.kotu=1</script>';
    const d = document.createElement('div');
    d.innerHTML = '<span title="' + VN.esc(evil) + '">' + VN.esc(evil) + '</span>';
    return d.querySelectorAll('img,script').length === 0 && d.firstChild.title === evil && d.firstChild.textContent === evil;
  });
  assert.equal(ok, true);
});

test('kucuk lower-cases the Turkish way', async () => {
  const cases = [['İSTANBUL', 'istanbul'], ['ISPARTA', 'ısparta'], ['ÜRÜN ADI', 'ürün adı'], ['URUN ADI', 'urun adı'],
    ['ÇĞÖŞ', 'çğöş'], ['', ''], [null, ''], [0, ''], [12, '12']];
  const got = await each('kucuk', cases.map(([a]) => [a]));
  cases.forEach(([a, want], i) => assert.equal(got[i], want, String(a)));
});

test('birimFiyat gives the price per kg, lt or m', async () => {
  const cases = [
    [{ fiyat: 89.9, miktar: 500, birim: 'g' }, '₺179,80 / kg'], [{ fiyat: 45, miktar: 750, birim: 'ml' }, '₺60,00 / lt'],
    [{ fiyat: 120, miktar: 2, birim: 'kg' }, '₺60,00 / kg'], [{ fiyat: 30, miktar: '1,5', birim: 'lt' }, '₺20,00 / lt'],
    [{ fiyat: 99, miktar: 3, birim: 'm' }, '₺33,00 / m'], [{ fiyat: 10, miktar: 5, birim: 'adet' }, ''],
    [{ fiyat: 10, miktar: 0, birim: 'g' }, ''], [{ fiyat: 0, miktar: 100, birim: 'g' }, ''], [{}, ''],
    [{ fiyat: 10, miktar: 3, birim: 'xx' }, ''],
  ];
  const got = await each('birimFiyat', cases.map(([a]) => [a]));
  cases.forEach(([a, want], i) => assert.equal(got[i], want, JSON.stringify(a)));
});

test('kimlik is time then five random base-36 digits, unique in a burst', async () => {
  const r = await page.evaluate(() => {
    const t = Date.now();
    const ids = Array.from({ length: 2000 }, () => VN.kimlik());
    return { ids, t };
  });
  assert.equal(new Set(r.ids).size, r.ids.length);
  for (const id of r.ids) {
    assert.match(id, /^[0-9a-z]+$/);
    const time = parseInt(id.slice(0, -5), 36);
    assert.ok(Math.abs(time - r.t) < 5000, id);
  }
});
