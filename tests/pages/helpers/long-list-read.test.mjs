// A long list, read first (VN.oku) or taken in later when changed (VN.tazele: the kiosk's
// minute re-read, another machine's save), is parsed a slice of records at a time: the
// slices must give exactly what one JSON.parse gives, texts with commas, brackets, escapes
// and the very mark the slices are cut at inside strings and nested values included, and
// a broken text must not be taken in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, bindSharedListFunctions } from '../harness/index.mjs';
import { writeDocumentConditional, readDocumentVersioned } from '../harness/stand-in-store.mjs';

const PAGE = '<!doctype html><html lang="tr"><head><title>Okuma</title></head><body><!--ORTAK--></body></html>';
// about 1.2 MB: several slices
const LIST = Array.from({ length: 14000 }, (_, i) => ({
  id: 'u' + i, ad: 'Ürün "q" \\ ] } , [ {' + i, ic: { a: [1, 2, { b: ',]' }] }, fiyat: i * 1.5, bos: null,
}));
const TEXT = JSON.stringify(LIST);
// where one record ends and the next begins ("},{") also inside every text or nested value: the
// first such place past a slice's length is never a record's end
const MARKED = LIST.map((u, i) => (i % 2 ? { ...u, ad: 'x},{"id":"y"}' } : { ...u, ic: [{ a: 1 }, { b: 2 }] }));

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

// Counts the page's JSON.parse calls while f runs in it.
const COUNTED = `(f) => {
  let calls = 0;
  const P = JSON.parse;
  JSON.parse = function () { calls++; return P.apply(JSON, arguments); };
  return Promise.resolve(f()).then((v) => { JSON.parse = P; return { v, calls }; });
}`;

test('the first read of a long list is parsed in slices, with and without the shared list\'s versions', async () => {
  for (const bind of [undefined, bindSharedListFunctions]) for (const list of [LIST, MARKED]) {
    const { page } = await bench.load(PAGE, { documents: { urunler: JSON.stringify(list) }, bind });
    try {
      const { v, calls } = await page.evaluate(`(${COUNTED})(() => VN.oku('urunler'))`);
      assert.deepEqual(v, list);
      assert.ok(calls > 2, (bind ? 'shared list' : 'plain') + ': ' + calls + ' parses');
    } finally { await page.close(); }
  }
});

test('a long list taken in by VN.tazele is the list one parse gives; a broken text is not taken in', async () => {
  const cases = [
    ['the list', TEXT, LIST],
    ['cut marks inside texts and nested values', JSON.stringify(MARKED), MARKED],
    ['blanks after it', TEXT + ' \n', LIST],
    ['an empty place between records', TEXT.replace('},{', '},,{'), null],
    ['a comma before the end', TEXT.slice(0, -1) + ',]', null],
    ['a comma at the start', '[,' + TEXT.slice(1), null],
    ['something after the end', TEXT + 'x', null],
    ['no end', TEXT.slice(0, -1), null],
  ];
  const { page, host } = await bench.load(PAGE, { documents: { urunler: [{ id: 'a', ad: 'Eski' }] }, bind: bindSharedListFunctions });
  try {
    await page.evaluate(() => VN.oku('urunler'));
    for (const [why, text, want] of cases) {
      const now = readDocumentVersioned(host.dataDir, 'urunler');
      assert.equal(writeDocumentConditional(host.dataDir, 'urunler', text, now.surum).sonuc, 'yazildi', why);
      const { v, calls } = await page.evaluate(`(${COUNTED})(() => VN.tazele('urunler', null))`);
      assert.deepEqual(v, want, why);
      if (want) assert.ok(calls > 2, 'read in slices: ' + calls + ' parses');
      // the next case starts from the page's own small list again
      if (want) {
        const back = readDocumentVersioned(host.dataDir, 'urunler');
        assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify([{ id: 'a', ad: 'Eski' }]), back.surum).sonuc, 'yazildi');
        assert.deepEqual(await page.evaluate(() => VN.tazele('urunler', null)), [{ id: 'a', ad: 'Eski' }], why);
      }
    }
  } finally { await page.close(); }
});

test('another program\'s long list taken in by VN.tazele is parsed in slices and merged', async () => {
  const { page, host } = await bench.load(PAGE, { documents: { urunler: LIST }, bind: bindSharedListFunctions });
  try {
    const mine = await page.evaluate(() => VN.oku('urunler').then((l) => l.length));
    assert.equal(mine, LIST.length);
    const theirs = LIST.map((p, i) => (i === 7000 ? { ...p, fiyat: 1 } : p));
    const now = readDocumentVersioned(host.dataDir, 'urunler');
    assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(theirs), now.surum).sonuc, 'yazildi');
    const got = await page.evaluate(() => VN.oku('urunler').then((l) => VN.tazele('urunler', l)));
    assert.equal(got, null, 'a read after the change has it already');
    const again = JSON.stringify(theirs.map((p, i) => (i === 100 ? { ...p, fiyat: 2 } : p)));
    assert.equal(writeDocumentConditional(host.dataDir, 'urunler', again, readDocumentVersioned(host.dataDir, 'urunler').surum).sonuc, 'yazildi');
    const merged = await page.evaluate(() => VN.tazele('urunler', null).then((l) => [l.length, l[100].fiyat, l[7000].fiyat, l[13999].ad]));
    assert.deepEqual(merged, [LIST.length, 2, 1, LIST[13999].ad]);
  } finally { await page.close(); }
});
