// A long list read from the store is parsed a slice of records at a time (VN.oku and
// VN.tazele): the slices must give exactly what one JSON.parse gives, texts with commas,
// brackets and escapes inside strings and nested values included, and a broken text
// must still read as nothing.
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

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

// What VN.oku gives for the stored text, and how many JSON.parse calls it made.
async function read(text, bind) {
  const { page } = await bench.load(PAGE, { documents: { urunler: text }, bind });
  try {
    return await page.evaluate(async () => {
      let calls = 0;
      const P = JSON.parse;
      JSON.parse = function () { calls++; return P.apply(JSON, arguments); };
      const v = await VN.oku('urunler');
      JSON.parse = P;
      return { v, calls };
    });
  } finally { await page.close(); }
}

test('a long list read in slices is the list one parse gives; broken texts read as nothing', async () => {
  const cases = [
    ['the list', TEXT, LIST],
    ['blanks after it', TEXT + ' \n', LIST],
    ['an empty place between records', TEXT.replace('},{', '},,{'), null],
    ['a comma before the end', TEXT.slice(0, -1) + ',]', null],
    ['a comma at the start', '[,' + TEXT.slice(1), null],
    ['something after the end', TEXT + 'x', null],
    ['no end', TEXT.slice(0, -1), null],
  ];
  for (const bind of [undefined, bindSharedListFunctions]) {
    for (const [why, text, want] of cases) {
      const { v, calls } = await read(text, bind);
      assert.deepEqual(v, want, why + (bind ? ' (shared list)' : ''));
      if (want) assert.ok(calls > 2, 'read in slices: ' + calls + ' parses');
    }
  }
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
