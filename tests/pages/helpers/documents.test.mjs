// Documents through the shell's store: coalesced and immediate writes, the
// flush before the page goes away, export, and the plain-browser fallbacks.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openBench, pausedClock, settle, advance } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const PAGE = '<!doctype html><html lang="tr"><head><title>Belge</title></head><body><!--ORTAK--></body></html>';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const writes = (host) => host.callsOf('vnVeriYaz');

test('two delayed writes 100 ms apart write once, the second value as it is when the timer fires', async () => {
  const { page, host } = await bench.load(PAGE, { prepare: pausedClock() });
  await page.evaluate(() => { window.__ilk = VN.yaz('urunler', [{ ad: 'ilk' }]); });
  await advance(page, host, 100);
  await page.evaluate(() => {
    const liste = [{ ad: 'ikinci' }];
    window.__ikinci = VN.yaz('urunler', liste);
    liste.push({ ad: 'sonradan' });
  });
  const results = await page.evaluate(async () => [await window.__ilk, await window.__ikinci]);
  assert.deepEqual(results, [true, true]);
  await settle(page, host);
  assert.equal(writes(host).length, 0);
  await advance(page, host, 349);
  assert.equal(writes(host).length, 0);
  await advance(page, host, 1);
  assert.deepEqual(writes(host), [['urunler', '[{"ad":"ikinci"},{"ad":"sonradan"}]']]);
  assert.equal(host.readDocument('urunler'), '[{"ad":"ikinci"},{"ad":"sonradan"}]');
  await page.close();
});

test('an immediate write after a delayed one writes once, at once, and passes on the host result', async () => {
  const { page, host } = await bench.load(PAGE, { prepare: pausedClock() });
  const r = await page.evaluate(async () => {
    VN.yaz('etiket-ayar', { v: 1 });
    VN.yaz('fiyat-ayar', { f: 1 });
    return [await VN.yaz('etiket-ayar', { v: 2 }, true), await VN.yaz('Kotu ad', 1, true)];
  });
  assert.deepEqual(r, [true, false]);
  assert.deepEqual(writes(host).slice(0, 1), [['etiket-ayar', '{"v":2}']]);
  await advance(page, host, 350);
  // The other document's delayed write is not cancelled.
  assert.deepEqual(writes(host), [['etiket-ayar', '{"v":2}'], ['Kotu ad', '1'], ['fiyat-ayar', '{"f":1}']]);
  await page.close();
});

test('bekleyenleriYaz writes every pending document at once and tells when they are written', async () => {
  const { page, host } = await bench.load(PAGE, { prepare: pausedClock() });
  const r = await page.evaluate(async () => {
    VN.yaz('urunler', [1]);
    VN.yaz('etiket-ayar', { a: 1 });
    VN.yaz('fiyat-istatistik', { s: 2 });
    const ok = await VN.bekleyenleriYaz();
    const none = await VN.bekleyenleriYaz();
    return [ok, none];
  });
  assert.deepEqual(r, [true, true]);
  // Resolved only after the host answered, so the files are there now.
  assert.equal(host.readDocument('urunler'), '[1]');
  assert.equal(host.readDocument('etiket-ayar'), '{"a":1}');
  assert.equal(host.readDocument('fiyat-istatistik'), '{"s":2}');
  await advance(page, host, 600);
  assert.equal(writes(host).length, 3);
  // A refused pending write makes the flush report false.
  assert.equal(await page.evaluate(async () => { VN.yaz('Kotu', 1); VN.yaz('urunler', [2]); return VN.bekleyenleriYaz(); }), false);
  assert.equal(host.readDocument('urunler'), '[2]');
  await page.close();
});

test('leaving or closing the page writes what was still pending', async () => {
  const other = 'http://sayfa.test/baska';
  const { page, host } = await bench.load(PAGE, { files: { [other]: '<title>x</title>' } });
  await page.evaluate(() => { VN.yaz('urunler', [{ ad: 'kaybolmasın' }]); });
  await page.goto(other);
  assert.equal(host.readDocument('urunler'), '[{"ad":"kaybolmasın"}]');

  const second = await bench.load(PAGE);
  await second.page.evaluate(() => { VN.yaz('urunler', [{ ad: 'kapanırken' }]); });
  await second.page.close({ runBeforeUnload: true });
  await sleep(300);
  assert.equal(second.host.readDocument('urunler'), '[{"ad":"kapanırken"}]');
});

test('a value that cannot be written gives false, never an exception', async () => {
  const { page, host } = await bench.load(PAGE);
  const r = await page.evaluate(async () => {
    const dongu = {}; dongu.kendi = dongu;
    const hemen = await VN.yaz('urunler', dongu, true);
    VN.yaz('etiket-ayar', dongu);
    VN.yaz('fiyat-ayar', { iyi: 1 });
    return [hemen, await VN.bekleyenleriYaz(), await VN.yaz('bos', undefined, true)];
  });
  assert.deepEqual(r, [false, false, true]);
  assert.equal(host.readDocument('fiyat-ayar'), '{"iyi":1}');
  assert.equal(host.readDocument('bos'), 'null');
  assert.deepEqual(host.log, []);
  await page.close();
});

test('reading a document right after a delayed write sees the change', async () => {
  const { page, host } = await bench.load(PAGE, { documents: { urunler: [{ ad: 'eski' }] } });
  const r = await page.evaluate(async () => {
    const once = await VN.oku('urunler');
    VN.yaz('urunler', [{ ad: 'yeni' }]);
    return [once, await VN.oku('urunler'), await VN.oku('yok'), await VN.oku('Kotu ad')];
  });
  assert.deepEqual(r, [[{ ad: 'eski' }], [{ ad: 'yeni' }], null, null]);
  assert.equal(writes(host).length, 1);
  await page.close();
});

test('unreadable documents read as null', async () => {
  const { page } = await bench.load(PAGE, { documents: { bozuk: '{kırık', bos: '' } });
  assert.deepEqual(await page.evaluate(async () => [await VN.oku('bozuk'), await VN.oku('bos')]), [null, null]);
  await page.close();
});

test('export goes through the host with the byte-order mark for .csv only', async () => {
  const { page, host } = await bench.load(PAGE);
  const r = await page.evaluate(async () => [await VN.disaKaydet('liste.csv', 'a;ğ'), await VN.disaKaydet('not.txt', 'x'),
    await VN.disaKaydet('a?b.csv', 'x'), await VN.disaKaydet('C:\\Windows\\kötü.csv', 'y')]);
  const dir = path.join(host.documentsDir, 'VERNOK');
  assert.deepEqual(r, [path.join(dir, 'liste.csv'), path.join(dir, 'not.txt'), '', path.join(dir, 'kötü.csv')]);
  assert.deepEqual(fs.readFileSync(r[0]), Buffer.from('\uFEFFa;ğ', 'utf8'));
  assert.deepEqual(fs.readFileSync(r[1]), Buffer.from('x'));
  await page.close();
});

test('in a plain browser documents live in local storage and exports are downloads', async () => {
  const { page } = await bench.load(PAGE, { kind: 'browser' });
  const r = await page.evaluate(async () => {
    VN.yaz('urunler', [1]);
    const before = localStorage.getItem('vn.urunler');
    await new Promise((res) => setTimeout(res, 500));
    localStorage.setItem('vn.bozuk', '{');
    return [VN.yerelMi, before, localStorage.getItem('vn.urunler'), await VN.oku('urunler'), await VN.oku('bozuk'), await VN.oku('yok')];
  });
  assert.deepEqual(r, [false, null, '[1]', [1], null, null]);
  // A write the storage refuses is not reported as done.
  assert.deepEqual(await page.evaluate(async () => [await VN.yaz('buyuk', 'x'.repeat(12e6), true), localStorage.getItem('vn.buyuk')]), [false, null]);
  const [download, name] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => VN.disaKaydet('liste.csv', 'a;ş'))]);
  assert.equal(name, 'liste.csv');
  assert.equal(download.suggestedFilename(), 'liste.csv');
  const file = await download.path();
  assert.deepEqual(fs.readFileSync(file), Buffer.from('\uFEFFa;ş', 'utf8'));
  await page.close();
});

test('toasts stack as plain text and are gone 3.6 s later', async () => {
  const { page } = await bench.load(PAGE, { prepare: pausedClock() });
  await page.evaluate(() => { VN.bildir('<b>Kaydedildi</b>', 'ok'); VN.bildir('Hata', 'h'); VN.bildir('Not'); });
  const shown = await page.evaluate(() => [...document.querySelectorAll('#bildirim > div')].map((d) => [d.className, d.textContent, d.children.length]));
  assert.deepEqual(shown, [['bld ok', '<b>Kaydedildi</b>', 0], ['bld h', 'Hata', 0], ['bld', 'Not', 0]]);
  const leaving = () => page.evaluate(() => [...document.querySelectorAll('.bld')].map((d) => d.classList.contains('git')));
  await advance(page, null, 3199);
  assert.deepEqual(await leaving(), [false, false, false]);
  await advance(page, null, 1);
  assert.deepEqual(await leaving(), [true, true, true]);
  await advance(page, null, 399);
  assert.equal(await page.evaluate(() => document.querySelectorAll('.bld').length), 3);
  await advance(page, null, 1);
  assert.equal(await page.evaluate(() => document.querySelectorAll('.bld').length), 0);
});
