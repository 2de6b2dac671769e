// The three-way merge of product lists (VN.birlestir) and the saving of the shared
// list through the host's conditional write, with the stand-in host's versions.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBench, bindSharedListFunctions, pausedClock, settle, advance } from '../harness/index.mjs';

let bench, page, host;
before(async () => {
  bench = await openBench();
  ({ page, host } = await bench.load(PAGE, { bind: bindSharedListFunctions }));
});
after(async () => { await bench.close(); });

const PAGE = '<!doctype html><html lang="tr"><head><title>Birleştir</title></head><body><!--ORTAK--></body></html>';
const u = (id, fields = {}) => ({ id, ad: 'Ürün ' + id, fiyat: 10, ...fields });
const merge = (base, mine, theirs) => page.evaluate(([b, m, t]) => VN.birlestir(b, m, t), [base, mine, theirs]);

// Each row: base (as last read), mine (the saver's working copy), theirs (stored), the merged list.
const CASES = [
  ['a field changed only by the saver takes the saver\'s value',
    [u('a')], [u('a', { fiyat: 12 })], [u('a')], [u('a', { fiyat: 12 })]],
  ['a field changed only in the stored list takes the stored value',
    [u('a')], [u('a')], [u('a', { fiyat: 15 })], [u('a', { fiyat: 15 })]],
  ['a field changed on both sides takes the saver\'s value',
    [u('a')], [u('a', { fiyat: 12 })], [u('a', { fiyat: 15 })], [u('a', { fiyat: 12 })]],
  ['different fields changed on each side are both kept',
    [u('a', { fiyatTarih: 1 })], [u('a', { basildi: 5, fiyatTarih: 1 })], [u('a', { fiyat: 15, fiyatTarih: 9 })],
    [u('a', { fiyat: 15, fiyatTarih: 9, basildi: 5 })]],
  ['a field added in the stored list is kept, a field the saver removed goes',
    [u('a', { raf: 'A1' })], [{ id: 'a', ad: 'Ürün a', fiyat: 10 }], [u('a', { raf: 'A1', basildi: 3 })],
    [u('a', { basildi: 3 })]],
  ['a field removed in the stored list stays removed when the saver did not touch it',
    [u('a', { eski: 20 })], [u('a', { eski: 20 })], [u('a')], [u('a')]],
  ['deleted by the saver, changed in the stored list: kept with the stored change',
    [u('a'), u('b')], [u('b')], [u('a', { fiyat: 15 }), u('b')], [u('a', { fiyat: 15 }), u('b')]],
  ['deleted by the saver, unchanged in the stored list: gone',
    [u('a'), u('b')], [u('b')], [u('a'), u('b')], [u('b')]],
  ['deleted in the stored list, changed by the saver: kept where the saver has it',
    [u('a'), u('b'), u('c')], [u('a'), u('b', { fiyat: 11 }), u('c')], [u('a'), u('c')],
    [u('a'), u('b', { fiyat: 11 }), u('c')]],
  ['deleted in the stored list, unchanged by the saver: gone',
    [u('a'), u('b')], [u('a'), u('b')], [u('a')], [u('a')]],
  ['deleted on both sides: gone',
    [u('a'), u('b')], [u('a')], [u('a')], [u('a')]],
  ['added on both sides: all kept, the stored order with the saver\'s new products where the saver put them',
    [u('a'), u('b')], [u('m1'), u('a'), u('m2'), u('b')], [u('b'), u('t1'), u('a')],
    [u('m1'), u('b'), u('t1'), u('a'), u('m2')]],
  ['the stored list\'s order wins for the products both have',
    [u('a'), u('b'), u('c')], [u('a'), u('b'), u('c')], [u('c'), u('a'), u('b')], [u('c'), u('a'), u('b')]],
  ['products without ids: matched by content, the stored ones kept, the saver\'s new ones added once',
    [{ ad: 'eski', fiyat: 1 }], [{ ad: 'eski', fiyat: 1 }, { ad: 'yeni', fiyat: 2 }], [{ ad: 'eski', fiyat: 1 }, { ad: 'onlarin', fiyat: 3 }],
    [{ ad: 'eski', fiyat: 1 }, { ad: 'yeni', fiyat: 2 }, { ad: 'onlarin', fiyat: 3 }]],
  ['a product without an id that the saver edited is a new one beside the stored one',
    [{ ad: 'x', fiyat: 1 }], [{ ad: 'x', fiyat: 2 }], [{ ad: 'x', fiyat: 1 }], [{ ad: 'x', fiyat: 2 }]],
  ['a missing base (never read) keeps everything of both sides',
    null, [u('a', { fiyat: 12 }), u('m')], [u('a', { fiyat: 15 }), u('t')], [u('a', { fiyat: 12 }), u('m'), u('t')]],
  ['a stored list that is not a list counts as empty',
    [u('a')], [u('a'), u('m')], 'bozuk', [u('m')]],
];

for (const [name, base, mine, theirs, want] of CASES) {
  test('merge: ' + name, async () => {
    assert.deepEqual(await merge(base, mine, theirs), want);
  });
}

test('merge: unchanged products stay the saver\'s own objects, changed ones are new', async () => {
  const r = await page.evaluate(() => {
    const base = [{ id: 'a', fiyat: 1 }, { id: 'b', fiyat: 1 }];
    const mine = [{ id: 'a', fiyat: 1 }, { id: 'b', fiyat: 1 }];
    const out = VN.birlestir(base, mine, [{ id: 'a', fiyat: 1 }, { id: 'b', fiyat: 2 }]);
    return [out[0] === mine[0], out[1] === mine[1], out[1].fiyat];
  });
  assert.deepEqual(r, [true, false, 2]);
});

test('merge: 190,000 products with a few changes on each side merge in one pass', async () => {
  const ms = await page.evaluate(() => {
    const base = [];
    for (let i = 0; i < 190000; i++) base.push({ id: 'p' + i, ad: 'Ürün ' + i, fiyat: i, barkod: String(8690000000000 + i) });
    const mine = base.map((x) => ({ ...x }));
    const theirs = base.map((x) => ({ ...x }));
    mine[5].fiyat = -1; theirs[7].fiyat = -2; theirs.push({ id: 'yeni', ad: 'yeni', fiyat: 1 });
    const t = performance.now();
    const out = VN.birlestir(base, mine, theirs);
    const sure = performance.now() - t;
    if (out.length !== 190001 || out[5].fiyat !== -1 || out[7].fiyat !== -2) throw new Error('yanlış birleşim');
    return sure;
  });
  console.log('# merge of 190,000 products: ' + ms.toFixed(0) + ' ms');
});

// ---- saving through the conditional write ----

async function twoPages(options = {}) {
  const a = await bench.load(PAGE, { bind: bindSharedListFunctions, ...options });
  const dataDir = a.host.dataDir;
  const b = await bench.load(PAGE, { bind: (h) => { h.dataDir = dataDir; bindSharedListFunctions(h); }, ...options });
  return { a, b, dataDir };
}

test('two pages saving one list: the second save merges the first one\'s change instead of overwriting it', async () => {
  // on a paused clock: the change left to the delayed write below must still be unsaved at the re-read
  const { a, b, dataDir } = await twoPages({ prepare: pausedClock() });
  fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify([u('x'), u('y')]));
  for (const p of [a, b]) await p.page.evaluate(() => VN.oku('urunler').then((l) => { window.liste = l; VN.ortakDinle('urunler', (m) => { window.liste = m; }); }));
  assert.equal(await a.page.evaluate(() => { window.liste[0].fiyat = 20; return VN.yaz('urunler', window.liste, true); }), true);
  assert.equal(await b.page.evaluate(() => { window.liste[1].fiyat = 30; window.liste.push({ id: 'z', ad: 'Ürün z', fiyat: 1 }); return VN.yaz('urunler', window.liste, true); }), true);
  const stored = JSON.parse(fs.readFileSync(path.join(dataDir, 'urunler.json'), 'utf8'));
  assert.deepEqual(stored, [u('x', { fiyat: 20 }), u('y', { fiyat: 30 }), { id: 'z', ad: 'Ürün z', fiyat: 1 }]);
  // The merged list became the second page's working copy.
  assert.deepEqual(await b.page.evaluate(() => window.liste.map((x) => x.fiyat)), [20, 30, 1]);
  // A re-read in the first page takes in the second page's changes.
  const fresh = await a.page.evaluate(() => VN.tazele('urunler', window.liste).then((m) => { window.liste = m; return m; }));
  assert.deepEqual(fresh.map((x) => x.fiyat), [20, 30, 1]);
  assert.equal(await a.page.evaluate(() => VN.tazele('urunler', window.liste)), null, 'nothing new: no merge');
  // A change not yet saved is kept through a re-read that brings the other page's change.
  await a.page.evaluate(() => { window.liste[0].ad = 'Yeni ad'; VN.yaz('urunler', window.liste); });
  assert.equal(await b.page.evaluate(() => { window.liste[2].fiyat = 2; return VN.yaz('urunler', window.liste, true); }), true);
  const merged = await a.page.evaluate(() => VN.tazele('urunler', window.liste));
  assert.deepEqual(merged.map((x) => [x.ad, x.fiyat]), [['Yeni ad', 20], ['Ürün y', 30], ['Ürün z', 2]]);
  await a.page.close(); await b.page.close();
});

test('a stored list that no longer reads (cut short, written over by hand) is replaced by the whole working copy, never merged as empty', async () => {
  const { a, dataDir } = await twoPages();
  const file = path.join(dataDir, 'urunler.json');
  fs.writeFileSync(file, JSON.stringify([u('x'), u('y'), u('z')]));
  await a.page.evaluate(() => VN.oku('urunler').then((l) => { window.liste = l; }));
  for (const broken of ['[{"id":"x","ad":"Ürün x"', '{"urunler":[]}', '']) {
    fs.writeFileSync(file, broken);
    assert.equal(await a.page.evaluate(() => { window.liste[0].fiyat += 1; return VN.yaz('urunler', window.liste, true); }), true, JSON.stringify(broken));
    const stored = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.deepEqual(stored.map((x) => x.id), ['x', 'y', 'z'], JSON.stringify(broken));
  }
  await a.page.close();
});

test('a share that goes away: reads answer from the local copy, the change waits and goes out when it is back', async () => {
  const share = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-ortak-'));
  const away = share + '-yok';
  try {
    const { page: p, host: h } = await bench.load(PAGE, { bind: bindSharedListFunctions, prepare: pausedClock() });
    fs.mkdirSync(h.dataDir, { recursive: true });
    fs.writeFileSync(path.join(h.dataDir, 'urunler.json'), JSON.stringify([u('a')]));
    assert.equal(await p.evaluate((s) => window.vnOrtakKlasorKaydet(s), share), '');
    assert.deepEqual(JSON.parse(fs.readFileSync(path.join(share, 'urunler.json'), 'utf8')), [u('a')], 'the first machine brings its list');
    await p.evaluate(() => {
      window.durumlar = [];
      VN.durumDinle((ad, yok) => window.durumlar.push(ad + ':' + yok));
      return VN.oku('urunler').then((l) => { window.liste = l; });
    });
    fs.renameSync(share, away);
    assert.deepEqual(await p.evaluate(() => VN.oku('urunler')), [u('a')], 'the local copy answers');
    assert.equal(await p.evaluate(() => { window.liste[0].fiyat = 99; return VN.yaz('urunler', window.liste, true); }), false);
    assert.deepEqual(await p.evaluate(() => window.durumlar), ['urunler:true']);
    await advance(p, h, 10000);
    assert.equal(JSON.parse(fs.readFileSync(path.join(away, 'urunler.json'), 'utf8'))[0].fiyat, 10, 'nothing reached the share');
    fs.renameSync(away, share);
    await advance(p, h, 10000);
    assert.equal(JSON.parse(fs.readFileSync(path.join(share, 'urunler.json'), 'utf8'))[0].fiyat, 99);
    assert.equal(JSON.parse(fs.readFileSync(path.join(h.dataDir, 'urunler.json'), 'utf8'))[0].fiyat, 99, 'the local copy follows');
    assert.deepEqual(await p.evaluate(() => window.durumlar), ['urunler:true', 'urunler:false']);
    await p.close();
  } finally {
    fs.rmSync(share, { recursive: true, force: true });
    fs.rmSync(away, { recursive: true, force: true });
  }
});
