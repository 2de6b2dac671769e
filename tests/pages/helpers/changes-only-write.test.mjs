// A page that edits a long shared list (the label program) saves only what changed: the
// list it read is the first record, so even the first edit after start sends one product;
// the stored text is still exactly JSON.stringify of the page's list, and every way the
// host can lose the text the plan names ends in the whole text written once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, pausedClock, settle, advance } from '../harness/index.mjs';
import { bindSharedListFunctions } from '../harness/stand-in-host.mjs';
import { writeDocumentConditional, readDocumentVersioned } from '../harness/stand-in-store.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const PAGE = '<!doctype html><html lang="tr"><head><title>Belge</title></head><body><!--ORTAK--></body></html>';
const stored = (n) => JSON.stringify(Array.from({ length: n }, (_, i) => ({ id: 'u' + i, ad: 'Kaşar "' + i + '" \\', fiyat: i + 0.25, barkod: String(8690000000000 + i) })));

// The page as the label program opens it: the list read with its record kept.
async function open(text) {
  const loaded = await bench.load(PAGE, { prepare: pausedClock(), bind: bindSharedListFunctions, documents: { urunler: text } });
  const n = await loaded.page.evaluate(() => VN.oku('urunler', true).then((l) => { window.liste = l; return l.length; }));
  return { ...loaded, n };
}
// The slices are tasks posted through a MessageChannel, which the paused clock does not hold.
async function save(page, host) {
  await advance(page, host, 350);
  for (let k = 0; k < 3; k++) {
    for (let i = 0; i < 12; i++) {
      await page.evaluate(() => new Promise((r) => { const c = new MessageChannel(); c.port1.onmessage = () => r(); c.port2.postMessage(0); }));
    }
    await settle(page, host);
  }
}
const sentFor = (host, call) => host.callsOf('vnVeriParca').filter((c) => c[0] === call[1]).reduce((n, c) => n + c[1].length, 0);
const whole = (host) => host.callsOf('vnVeriYazKosulluParcali').length;

test('the first edit after start sends one product, and the stored text is the page\'s list exactly', async () => {
  const { page, host, n } = await open(stored(9000));
  assert.equal(n, 9000);
  for (const [why, change] of [
    ['a price edited', 'l[4321].fiyat = 77.5'],
    ['a product added at the top', 'l.unshift({ id: "yeni", ad: "Yeni ürün", fiyat: 1 })'],
    ['two removed, one changed', 'l.splice(10, 2); l[8000].ad = "Değişti"'],
  ]) {
    await page.evaluate((c) => { const l = window.liste; new Function("l", c)(l); VN.yaz('urunler', l); }, change);
    await save(page, host);
    const expected = await page.evaluate(() => JSON.stringify(window.liste));
    assert.equal(host.readDocument('urunler'), expected, why);
    const planned = host.callsOf('vnVeriYazKosulluPlanli');
    assert.ok(planned.length >= 1, why);
    assert.ok(sentFor(host, planned.at(-1)) < 400, why + ': ' + sentFor(host, planned.at(-1)) + ' characters sent');
  }
  assert.equal(whole(host), 0, 'no save sent the whole list');
  await page.close();
});

test('the host no longer knowing the text the plan names: the whole text goes once, then changes only again', async () => {
  const { page, host } = await open(stored(6000));
  host.forgetKnownTexts();
  await page.evaluate(() => { window.liste[5].fiyat = 9.75; VN.yaz('urunler', window.liste); });
  await save(page, host);
  let expected = await page.evaluate(() => JSON.stringify(window.liste));
  assert.equal(host.readDocument('urunler'), expected);
  assert.equal(whole(host), 1, 'sent whole after the refusal');
  await page.evaluate(() => { window.liste[6].fiyat = 9.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  expected = await page.evaluate(() => JSON.stringify(window.liste));
  assert.equal(host.readDocument('urunler'), expected);
  assert.equal(whole(host), 1, 'the next save names the unchanged records again');
  await page.close();
});

test('another machine saved meanwhile: its change and ours are both kept, merged against the record of the last save', async () => {
  const { page, host } = await open(stored(6000));
  // a save of ours first: the page then has no text of the list, only its record
  await page.evaluate(() => { window.liste[100].fiyat = 1.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  assert.equal(host.callsOf('vnVeriYazKosulluPlanli').length, 1);
  const now = readDocumentVersioned(host.dataDir, 'urunler');
  const theirs = JSON.parse(now.metin);
  theirs[200].fiyat = 2.5;
  theirs.push({ id: 'onlarin', ad: 'Başka makineden', fiyat: 3 });
  assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(theirs), now.surum).sonuc, 'yazildi');
  await page.evaluate(() => { window.liste[300].fiyat = 4.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  const after = JSON.parse(host.readDocument('urunler'));
  assert.equal(after.length, 6001);
  assert.deepEqual([after[100].fiyat, after[200].fiyat, after[300].fiyat, after.at(-1).id], [1.5, 2.5, 4.5, 'onlarin']);
  // the merged list went whole; the one after it names records again
  const wholeBefore = whole(host);
  await page.evaluate(() => VN.oku('urunler', true).then((l) => { window.liste = l; l[400].fiyat = 5.5; VN.yaz('urunler', l); }));
  await save(page, host);
  assert.equal(JSON.parse(host.readDocument('urunler'))[400].fiyat, 5.5);
  assert.equal(whole(host), wholeBefore);
  await page.close();
});

test('a save that failed: the next goes whole, and a merge after it still has the list last read as its base', async () => {
  const { page, host } = await open(stored(6000));
  // one save that goes through first: the page then has no text of the list, only its record
  await page.evaluate(() => { window.liste[5].fiyat = 5.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  host.failWrites(true);
  await page.evaluate(() => { window.liste[10].fiyat = 10.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  assert.equal(JSON.parse(host.readDocument('urunler'))[10].fiyat, 10.25, 'nothing written');
  host.failWrites(false);
  // another machine saves meanwhile: a price changed and a product deleted
  const now = readDocumentVersioned(host.dataDir, 'urunler');
  const theirs = JSON.parse(now.metin);
  theirs[20].fiyat = 20.5;
  theirs.splice(30, 1);
  assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(theirs), now.surum).sonuc, 'yazildi');
  const wholeBefore = whole(host);
  await page.evaluate(() => { window.liste[40].fiyat = 40.5; VN.yaz('urunler', window.liste); });
  await save(page, host);
  assert.ok(whole(host) > wholeBefore, 'sent whole');
  const after = JSON.parse(host.readDocument('urunler'));
  assert.equal(after.length, 5999, 'their deletion stays');
  const byId = new Map(after.map((u) => [u.id, u]));
  assert.deepEqual([byId.get('u5').fiyat, byId.get('u10').fiyat, byId.get('u20').fiyat, byId.get('u40').fiyat, byId.has('u30')], [5.5, 10.5, 20.5, 40.5, false]);
  await page.close();
});
