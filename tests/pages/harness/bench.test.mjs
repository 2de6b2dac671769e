// The bench itself: pages get the shell's bridge byte for byte and the
// stand-in host answers by the host's contracts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBench, bindingScript, windowsBaseName, helpersText } from './index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const PAGE = '<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Deneme</title></head>' +
  '<body><!--ORTAK--><script>window.sayfaGordu = typeof VN;</script><!--ORTAK--></body></html>';

test('binding script body is the shell\'s 410 bytes', () => {
  const s = bindingScript('vnVeri');
  assert.equal(Buffer.byteLength(s) - Buffer.byteLength('(function() { var name = "vnVeri";'), 410);
});

test('the helpers text can sit inside one script element at the marker', () => {
  const h = helpersText();
  assert.equal(h.includes('<!--ORTAK-->'), false);
  assert.equal(/<\/script/i.test(h), false);
  assert.equal(/<!--/.test(h), false);
});

test('local page: helpers at the first marker only, host functions bound, documents on disk', async () => {
  const { page, host } = await bench.load(PAGE, { title: 'GANEL' });
  assert.equal(await page.evaluate(() => window.sayfaGordu), 'object');
  assert.equal(await page.evaluate(() => document.body.innerHTML.includes('<!--ORTAK-->')), true);
  assert.equal(await page.evaluate(() => VN.yerelMi), true);
  assert.equal(await page.evaluate(() => VN.yaz('urunler', [{ ad: 'Çay' }], true)), true);
  assert.deepEqual(JSON.parse(fs.readFileSync(path.join(host.dataDir, 'urunler.json'), 'utf8')), [{ ad: 'Çay' }]);
  assert.deepEqual(await page.evaluate(() => VN.oku('urunler')), [{ ad: 'Çay' }]);
  assert.equal(await page.evaluate(() => vnVeriYaz('Kötü ad', 'x')), false);
  const saved = await page.evaluate(() => VN.disaKaydet('liste.CSV', 'a;b'));
  assert.equal(saved, path.join(host.documentsDir, 'VERNOK', 'liste.CSV'));
  assert.deepEqual([...fs.readFileSync(saved)].slice(0, 3), [0xef, 0xbb, 0xbf]);
  await host.settle();
  assert.deepEqual(host.explorer, [['/select,', saved]]);
  assert.equal(host.title, 'Deneme \u2014 GANEL');
  await page.close();
});

test('bridge rules: arity, decoding, unbound names, call numbers', async () => {
  const { page, host } = await bench.load(PAGE);
  const r = await page.evaluate(async () => {
    const out = {};
    out.extra = await vnSurum(1).catch((e) => 'reject:' + e);
    out.missing = await vnVeri().catch((e) => 'reject:' + e);
    out.undef = await vnVeri(undefined);
    out.number = await vnVeri(5).catch((e) => typeof e);
    out.none = await vnKapat();
    const before = window._rpc.nextSeq;
    const a = vnSurum(), b = vnSurum();
    out.seq = window._rpc.nextSeq - before;
    out.both = await Promise.all([a, b]);
    window.external.invoke(JSON.stringify({ id: 777, method: 'yok', params: [] }));
    window._rpc[777] = { resolve: (v) => { window.yokSonuc = v; }, reject() {} };
    window.external.invoke('bozuk');
    return out;
  });
  await host.settle();
  assert.deepEqual(r, { extra: 'reject:function arguments mismatch', missing: 'reject:function arguments mismatch',
    undef: '', number: 'string', none: null, seq: 2, both: ['1.1.0', '1.1.0'] });
  assert.equal(await page.evaluate(() => window.yokSonuc), null);
  assert.ok(host.log.some((l) => l.startsWith('invalid RPC message: ')));
  assert.equal(host.closed, true);
  await page.close();
});

test('plain browser: no host functions, documents in local storage', async () => {
  const { page } = await bench.load(PAGE, { kind: 'browser' });
  assert.equal(await page.evaluate(() => VN.yerelMi), false);
  await page.evaluate(() => VN.yaz('etiket-ayar', { a: 1 }, true));
  assert.equal(await page.evaluate(() => localStorage.getItem('vn.etiket-ayar')), '{"a":1}');
  assert.deepEqual(await page.evaluate(() => VN.oku('etiket-ayar')), { a: 1 });
  await page.close();
});

test('export names are cut to their last Windows path element', () => {
  const cases = [
    ['  liste.csv ', 'liste.csv'], ['C:\\Users\\x\\a.csv', 'a.csv'], ['C:a.csv', 'a.csv'], ['a/b/c.txt', 'c.txt'],
    ['\\\\sunucu\\pay\\d.csv', 'd.csv'], ['', '.'], ['   ', '.'], ['C:', '\\'], ['\\\\', '\\'], ['x\\', 'x'],
  ];
  for (const [input, want] of cases) assert.equal(windowsBaseName(input), want, input);
});
