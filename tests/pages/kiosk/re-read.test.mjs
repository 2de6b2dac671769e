// The minute's re-read of a changed long list (6,000 products, on the shared list's
// versions served by the stand-in host, paused clock): the list is parsed and indexed in
// slices, and a scan that comes meanwhile is answered from the list the kiosk had; the
// new list and its index take over together once all is in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { bindSharedListFunctions } from '../harness/index.mjs';
import { readDocumentVersioned, writeDocumentConditional } from '../harness/stand-in-store.mjs';
import { openKioskBench, loadKiosk, advance, settle, product, screen } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const code = (n) => '869' + String(n).padStart(10, '0');
const LIST = Array.from({ length: 6000 }, (_, i) => product({ id: 'u' + i, barkod: code(i), ad: 'Ürün ' + i, fiyat: 10 }));

// Played inside the page, so that the test process's pace cannot move it: at the re-read's first slice of
// parsing, a task of its own scans the changed product and the added one, as a scanner types them.
const ARM = () => {
  delete window.irvesSure['irves-indeks'];
  window.__scans = [];
  const P = JSON.parse;
  let armed = true;
  JSON.parse = function (t) {
    if (armed && typeof t === 'string' && t.length > 100000) {
      armed = false;
      JSON.parse = P;
      const ch = new MessageChannel();
      ch.port1.onmessage = () => {
        for (const c of ['8690000003000', '8690000009999']) {
          for (const k of c + '\n') {
            document.dispatchEvent(new KeyboardEvent('keydown', { key: k === '\n' ? 'Enter' : k, bubbles: true, cancelable: true }));
          }
          window.__scans.push({
            price: document.getElementById('sonuc').hidden ? null : document.getElementById('sFiyat').textContent,
            notFound: !document.getElementById('yok').hidden,
            newListIn: window.irvesSure['irves-indeks'] !== undefined,
          });
        }
      };
      ch.port2.postMessage(0);
    }
    return P.apply(JSON, arguments);
  };
};

test('a scan during the re-read of a changed long list answers from the list the kiosk had', async () => {
  const { page, host } = await loadKiosk(bench, {
    bind: (h) => { bindSharedListFunctions(h); },
    documents: { urunler: LIST },
  });
  try {
    assert.equal(await page.textContent('#urunSayisi'), '6.000');
    // another machine saves: one price changed, one product added
    const now = readDocumentVersioned(host.dataDir, 'urunler');
    const theirs = LIST.map((p) => (p.id === 'u3000' ? { ...p, fiyat: 99 } : p));
    theirs.push(product({ id: 'yeni', barkod: code(9999), ad: 'Yeni ürün', fiyat: 5 }));
    assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(theirs), now.surum).sonuc, 'yazildi');

    await page.evaluate(`(${ARM})()`);
    await advance(page, host, 60000);
    await page.waitForFunction(() => window.irvesSure['irves-indeks'] !== undefined);
    await settle(page, host);
    const [changed, added] = await page.evaluate(() => window.__scans);
    assert.deepEqual(changed, { price: '₺10,00', notFound: false, newListIn: false });
    assert.deepEqual(added, { price: null, notFound: true, newListIn: false });

    assert.equal(await page.textContent('#urunSayisi'), '6.001');
    for (const [c, price] of [['8690000003000', '₺99,00'], ['8690000009999', '₺5,00']]) {
      await page.evaluate((c) => {
        for (const k of c + '\n') document.dispatchEvent(new KeyboardEvent('keydown', { key: k === '\n' ? 'Enter' : k, bubbles: true, cancelable: true }));
      }, c);
      const s = await screen(page);
      assert.equal(s.notFound, false, c);
      assert.equal(s.price, price, c);
    }
  } finally { await page.close(); }
});
