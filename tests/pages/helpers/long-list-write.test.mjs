// A long list's delayed write is made a slice at a time: the host must still get the
// very text of JSON.stringify, and no older list may ever follow a newer one. The same
// for the host's plain write and for its conditional write (the shared list's).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, pausedClock, settle, advance } from '../harness/index.mjs';
import { bindSharedListFunctions, plannedText } from '../harness/stand-in-host.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const PAGE = '<!doctype html><html lang="tr"><head><title>Belge</title></head><body><!--ORTAK--></body></html>';
// The plain host, the host with the shared list's versioned functions, and the same
// with a page that keeps the record of the list it edits (its saves send what changed).
const HOSTS = [
  { kind: 'plain', bind: undefined },
  { kind: 'versioned', bind: bindSharedListFunctions },
  { kind: 'versioned, changes only', bind: bindSharedListFunctions, kayitli: true },
];
// The texts the host was asked to write, in order, whichever way they came: whole, in
// pieces named by the write, or as the changes to the text last written (the lists here
// start empty, so the text a planned write names is the last one written).
function writes(host) {
  const pieces = new Map();
  const out = [];
  for (const c of host.calls) {
    if (c.method === 'vnVeriParca') pieces.set(c.params[0], [...(pieces.get(c.params[0]) ?? []), c.params[1]]);
    else if (c.method === 'vnVeriYaz' || c.method === 'vnVeriYazKosullu') out.push(c.params[1]);
    else if (c.method === 'vnVeriYazKosulluParcali') out.push(pieces.get(c.params[1]).join(''));
    else if (c.method === 'vnVeriYazKosulluPlanli') out.push(plannedText({ text: out.at(-1) }, pieces.get(c.params[1]), c.params[3]));
  }
  return out;
}
// Records with what the escaping must keep: quotes, backslashes, Turkish letters,
// a lone surrogate, line breaks, an undefined member and a value with toJSON.
const LIST = `Array.from({ length: 4501 }, (_, i) => ({
  id: 'u' + i, ad: 'Kaşar "tam yağlı" \\\\ ' + i + (i % 997 ? '' : '\\ud800') + '\\n', fiyat: i / 7,
  eski: undefined, t: i % 500 ? i : new Date(0),
}))`;
// The shared list is written conditionally once the page has read it, as the programs do.
const load = async (bench, h) => {
  const loaded = await bench.load(PAGE, { prepare: pausedClock(), bind: h.bind });
  if (h.bind) await loaded.page.evaluate((k) => VN.oku('urunler', k), !!h.kayitli);
  return loaded;
};
// The slices are tasks posted through a MessageChannel, which the paused clock does
// not hold: a few turns of the same channel let them all run.
async function runSlices(page, host) {
  for (let i = 0; i < 8; i++) {
    await page.evaluate(() => new Promise((r) => { const k = new MessageChannel(); k.port1.onmessage = () => r(); k.port2.postMessage(0); }));
  }
  await settle(page, host);
}

test('a long list written after the delay reaches the store as JSON.stringify writes it', async () => {
  for (const h of HOSTS) {
  const { page, host } = await load(bench, h);
  const expected = await page.evaluate((l) => { window.liste = (0, eval)(l); VN.yaz('urunler', window.liste); return JSON.stringify(window.liste); }, LIST);
  await advance(page, host, 350);
  await runSlices(page, host);
  assert.equal(writes(host).length, 1, h.kind);
  assert.equal(writes(host)[0], expected, h.kind);
  assert.equal(host.readDocument('urunler'), expected, h.kind);
  // the shared list's write in pieces, a slice each: no message carries the whole list
  if (h.bind) assert.equal(host.callsOf('vnVeriParca').length, 3, h.kind);
  await page.close();
  }
});

test('a write, a read or a close flush while the slices are being made: the newest list wins, written once more at most', async () => {
  for (const h of HOSTS) for (const then of ['immediate', 'read', 'flush', 'delayed']) {
    const { page, host } = await load(bench, h);
    const at = h.kind + ', ' + then;
    // A timer due with the write's own acts right after it, while the first slice waits.
    await page.evaluate(([l, then]) => {
      window.liste = (0, eval)(l);
      VN.yaz('urunler', window.liste);
      setTimeout(() => {
        window.liste.unshift({ id: 'yeni', ad: 'Yeni ürün' });
        window.__r = then === 'immediate' ? VN.yaz('urunler', window.liste, true)
          : then === 'read' ? VN.yaz('urunler', window.liste) && VN.oku('urunler').then((v) => v[0].id)
          : then === 'flush' ? VN.bekleyenleriYaz()
          : VN.yaz('urunler', window.liste);
      }, 350);
    }, [LIST, then]);
    await advance(page, host, 350);
    const r = await page.evaluate(() => window.__r);
    if (then === 'delayed') await advance(page, host, 350);
    await runSlices(page, host);
    await advance(page, host, 1000);
    await runSlices(page, host);
    const expected = await page.evaluate(() => JSON.stringify(window.liste));
    assert.equal(r, then === 'read' ? 'yeni' : true, at);
    assert.equal(host.readDocument('urunler'), expected, at);
    assert.equal(writes(host).at(-1), expected, at);
    assert.ok(writes(host).length <= 2, at + ': ' + writes(host).length + ' writes');
    await page.close();
  }
});

test('a short list is still written in one piece at the timer', async () => {
  const { page, host } = await load(bench, HOSTS[0]);
  await page.evaluate(() => VN.yaz('urunler', Array.from({ length: 2000 }, (_, i) => ({ id: i }))));
  await advance(page, host, 350);
  assert.equal(writes(host).length, 1);
  assert.equal(JSON.parse(writes(host)[0]).length, 2000);
  await page.close();
});

test('edits during a slow write of the shared list: the last list reaches the store, in one more write', async () => {
  // the store takes its time over the first write until the test lets it finish
  let open;
  const gate = new Promise((r) => { open = r; });
  const slow = (h) => {
    bindSharedListFunctions(h);
    const write = h.bindings.get('vnVeriYazKosulluParcali');
    h.bind('vnVeriYazKosulluParcali', write.params, (...a) => gate.then(() => write.fn(...a)));
  };
  const { page, host } = await load(bench, { bind: slow });
  await page.evaluate((l) => { window.liste = (0, eval)(l); VN.yaz('urunler', window.liste); }, LIST);
  // the host's replies wait for the held write, in call order: until it is let go the
  // page's own timers and tasks are run without waiting for them
  await advance(page, null, 350);
  await runSlices(page, null);
  while (host.callsOf('vnVeriYazKosulluParcali').length < 1) await runSlices(page, null);
  // three edits, each saved after its delay while the first write waits on the store
  for (const i of [5, 2500, 4500]) {
    await page.evaluate((i) => { window.liste[i].ad = 'Değişti ' + i; VN.yaz('urunler', window.liste); }, i);
    await advance(page, null, 350);
    await runSlices(page, null);
  }
  open();
  for (let k = 0; k < 3; k++) { await settle(page, host); await runSlices(page, host); }
  const expected = await page.evaluate(() => JSON.stringify(window.liste));
  assert.equal(host.readDocument('urunler'), expected);
  assert.equal(writes(host).length, 2, 'the first write and one with every later edit');
  await page.close();
});

test('a slice kept from the last write is made again whenever a record in it changed in place', async () => {
  // each change is made to the list the last write was made from, then the list is written again
  const CHANGES = [
    ['a price', (l) => { l[2010].fiyat = 99.5; }],
    ['a field added', (l) => { l[2100].eski = 12; }],
    ['a field removed', (l) => { delete l[4400].fiyat; }],
    ['the same fields in another order', (l) => { const a = l[3000].ad; delete l[3000].ad; l[3000].ad = a; }],
    ['a field left undefined', (l) => { l[4020].fiyat = undefined; }],
    ['a nested value changed in place', (l) => { l[30].ic.a = 2; }],
    ['a value with toJSON changed in place', (l) => { l[500].t.setTime(86400000); }],
    ['two records swapped', (l) => { const x = l[6001]; l[6001] = l[6002]; l[6002] = x; }],
    ['a record put in place of another with its content', (l) => { l[6007] = { ...l[6007] }; }],
    ['the last record removed', (l) => { l.pop(); }],
    ['a record added at the end', (l) => { l.push({ id: 'son', ad: 'Son' }); }],
    ['a record added at the start', (l) => { l.unshift({ id: 'ilk', ad: 'İlk' }); }],
    ['nothing', () => {}],
  ];
  // plain records, but for a nested value and a date in the first slice
  const PLAIN = `Array.from({ length: 6500 }, (_, i) => ({ id: 'u' + i, ad: 'Kaşar "' + i + '" \\\\', fiyat: i / 7 }))`;
  for (const h of HOSTS) {
    const { page, host } = await load(bench, h);
    await page.evaluate((l) => { window.liste = (0, eval)(l); window.liste[30].ic = { a: 1 }; window.liste[500].t = new Date(0); }, PLAIN);
    for (const [why, change] of [['first', () => {}], ...CHANGES]) {
      await page.evaluate((f) => { (0, eval)(f)(window.liste); VN.yaz('urunler', window.liste); }, String(change));
      await advance(page, host, 350);
      await runSlices(page, host);
      const expected = await page.evaluate(() => JSON.stringify(window.liste));
      assert.equal(host.readDocument('urunler'), expected, h.kind + ', ' + why);
      if (h.kayitli && why !== 'first') {
        // after the first whole text, each save names the unchanged records and sends the rest
        const planned = host.callsOf('vnVeriYazKosulluPlanli');
        assert.equal(planned.length, CHANGES.findIndex(([w]) => w === why) + 1, why);
        const key = planned.at(-1)[1];
        const sent = host.callsOf('vnVeriParca').filter((c) => c[0] === key).reduce((n, c) => n + c[1].length, 0);
        assert.ok(sent < expected.length / 20, why + ': ' + sent + ' characters sent of ' + expected.length);
      }
    }
    await page.close();
  }
});
