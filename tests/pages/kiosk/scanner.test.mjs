// Customer screen of the kiosk: scanner input, look-up, result and not-found panels, beeps and
// statistics, on the stand-in host with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { readDocument } from '../harness/index.mjs';
import {
  openKioskBench, loadKiosk, kioskHtml, screen, product, stored, typeKeys, advance, settle,
} from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const CAY = product({
  barkod: '8690000000011', ad: 'Rize Turist Çay 1000 g', fiyat: 189.9, eski: 229.9,
  birim: 'g', miktar: 1000, mensei: 'Türkiye', raf: 'A3', kategori: 'İçecek',
});
const PEYNIR = product({ barkod: '96385074', ad: 'Beyaz Peynir', fiyat: 2345.6, birim: 'kg', miktar: 1.5 });
const LIST = [CAY, PEYNIR];

async function withKiosk(options, fn) {
  const { page, host } = await loadKiosk(bench, options);
  try { await fn(page, host); } finally { await page.close(); }
}

test('13 digits and Enter show the product at once, with every part of the card', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    assert.equal((await screen(page)).waiting, true);
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.result, true);
    assert.equal(s.waiting, false);
    assert.equal(s.notFound, false);
    assert.equal(s.name, 'Rize Turist Çay 1000 g');
    assert.deepEqual(s.chips, ['1.000 g', 'Menşe: Türkiye', 'Reyon A3', 'İçecek']);
    assert.equal(s.price, '₺189,90');
    assert.equal(s.badge, '%17 İNDİRİM');
    assert.equal(s.old, '₺229,90');
    assert.equal(s.unit, '₺189,90 / kg');
    assert.equal(s.discounted, true);
    assert.equal(host.log.length, 0, host.log.join('\n'));
  });
});

test('a product whose amount is 1.5 kg shows the chip 1,5 kg and splits a grouped price', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.deepEqual(s.chips, ['1,5 kg']);
    assert.equal(s.price, '₺2.345,60');
    assert.deepEqual(await page.locator('#sFiyat small').allTextContents(), ['₺', ',60']);
    assert.equal(s.badge, '');
    assert.equal(s.old, '');
    assert.equal(s.discounted, false);
    assert.equal(s.unit, '₺1.563,73 / kg');
  });
});

test('8 characters without Enter show 250 ms after the last one; 5 are dropped', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await advance(page, host, 249);
    assert.equal((await screen(page)).waiting, true);
    await advance(page, host, 1);
    assert.equal((await screen(page)).name, 'Beyaz Peynir');
    await advance(page, host, 8000);
    assert.equal((await screen(page)).waiting, true);

    await typeKeys(page, '96385');
    await advance(page, host, 1000);
    const s = await screen(page);
    assert.equal(s.waiting, true);
    assert.equal(s.notFound, false);
    // The dropped characters are gone: a full code afterwards is read on its own.
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).name, 'Rize Turist Çay 1000 g');
  });
});

test('a pause longer than 250 ms between characters splits the input', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '9638');
    await advance(page, host, 300);
    await typeKeys(page, '5074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.notFound, true, 'only the second half reaches Enter');
    const stats = await advance(page, host, 400).then(() => stored(host, 'fiyat-istatistik'));
    assert.deepEqual(stats.y, { 5074: 1 });
  });
});

// On the real clock, inside the page so that the test process's own pace plays no part: five keys, the page
// busy for 400 ms (as when the sound device opens or a long list is re-read), so the 250 ms timer is overdue
// and runs before the rest of the code, which is due later still.
test('a scan is not split when the page was busy while its keys were arriving', async () => {
  const real = await openKioskBench({ clock: false });
  try {
    const { page, host } = await loadKiosk(real, { documents: { urunler: LIST } });
    await page.evaluate((code) => new Promise((done) => {
      const key = (k) => document.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true }));
      for (const k of code.slice(0, 5)) key(k);
      const t = performance.now();
      while (performance.now() - t < 400) { /* busy */ }
      setTimeout(() => {
        for (const k of code.slice(5)) key(k);
        key('Enter');
        done();
      }, 20);
    }), '8690000000011');
    await page.waitForFunction(() => !document.getElementById('sonuc').hidden || !document.getElementById('yok').hidden);
    const s = await screen(page);
    assert.equal(s.notFound, false);
    assert.equal(s.name, 'Rize Turist Çay 1000 g');
    // past the page's 350 ms statistics delay, on the page's own timers
    await page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
    await settle(page, host);
    assert.deepEqual(stored(host, 'fiyat-istatistik'), { o: { '8690000000011': 1 }, y: {} });
  } finally {
    await real.close();
  }
});

test('look-up falls back between the 12- and 13-digit forms of a code', async () => {
  const cases = [
    { stored: '0123456789012', scanned: '123456789012', why: 'stored with a leading 0, scanned without' },
    { stored: '869000000001', scanned: '0869000000001', why: 'stored as 12 digits, scanned with a leading 0' },
    { stored: '869000000001', scanned: '8690000000012', why: 'stored as 12 digits, scanned with its check digit' },
    { stored: '9638507', scanned: '96385074', why: 'stored as 7 digits, scanned as EAN-8' },
    { stored: ' 4006381333931 ', scanned: '4006381333931', why: 'stored with blanks around it' },
  ];
  for (const c of cases) {
    await withKiosk({ documents: { urunler: [product({ barkod: c.stored, ad: 'Bulunan', fiyat: 10 })] } }, async (page, host) => {
      await typeKeys(page, c.scanned);
      await page.keyboard.press('Enter');
      await settle(page, host);
      const s = await screen(page);
      assert.equal(s.result, true, c.why);
      assert.equal(s.name, 'Bulunan', c.why);
      await advance(page, host, 400);
      assert.deepEqual(stored(host, 'fiyat-istatistik').o, { [c.stored]: 1 }, 'counted under the stored barcode: ' + c.why);
    });
  }
});

test('codes that only look alike are not found', async () => {
  const cases = [
    { stored: '123456789012', scanned: '00123456789012' },
    { stored: '0123456789012', scanned: '01234567890' },
    { stored: '8690000000011', scanned: '869000000001' },
  ];
  for (const c of cases) {
    await withKiosk({ documents: { urunler: [product({ barkod: c.stored, ad: 'X', fiyat: 1 })] } }, async (page, host) => {
      await typeKeys(page, c.scanned);
      await page.keyboard.press('Enter');
      await settle(page, host);
      assert.equal((await screen(page)).notFound, true, `${c.scanned} must not find ${c.stored}`);
    });
  }
});

test('a scan made while the stored list is still being read shows the product once the list is in', async () => {
  let release;
  const held = new Promise((r) => { release = r; });
  const { page, host } = await loadKiosk(bench, {
    documents: { urunler: LIST },
    settle: false,
    bind: (h) => h.bind('vnVeri', ['text'], (name) => {
      const text = readDocument(h.dataDir, name);
      return name === 'urunler' ? held.then(() => text) : text;
    }),
  });
  try {
    // The page has asked for the list, so its key handling is in place; the answer is still held.
    while (!host.callsOf('vnVeri').some((p) => p[0] === 'urunler')) await new Promise((r) => setTimeout(r, 20));
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await page.clock.runFor(300);
    assert.equal((await screen(page)).notFound, false, 'no "not found" for a list not read yet');
    release();
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.result, true);
    assert.equal(s.name, 'Rize Turist Çay 1000 g');
    await advance(page, host, 350);
    assert.deepEqual(stored(host, 'fiyat-istatistik'), { o: { '8690000000011': 1 }, y: {} });
  } finally {
    await page.close();
  }
});

test('the same product twice counts 2, replays the card and restarts its countdown', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    const scan = async () => {
      await typeKeys(page, '8690000000011');
      await page.keyboard.press('Enter');
      await settle(page, host);
    };
    await scan();
    const first = await page.evaluate(() => {
      window.__ilkSayac = document.getElementById('sSayac').getAnimations()[0];
      return window.__ilkSayac.effect.getTiming().duration;
    });
    assert.equal(first, 8000);
    await advance(page, host, 5000);
    // The card's entry runs on the real timeline (320 ms), which a slow machine may outlast before it
    // is looked at: the replay is counted where it starts.
    await page.evaluate(() => {
      const kart = document.getElementById('sonuc');
      window.__kartGirisi = 0;
      const asil = kart.animate.bind(kart);
      kart.animate = (...a) => { window.__kartGirisi++; return asil(...a); };
    });
    await scan();
    const replay = await page.evaluate(() => {
      const a = document.getElementById('sSayac').getAnimations();
      return { count: a.length, fresh: a[0] !== window.__ilkSayac, cardEntries: window.__kartGirisi };
    });
    assert.deepEqual(replay, { count: 1, fresh: true, cardEntries: 1 });
    await advance(page, host, 7999);
    assert.equal((await screen(page)).result, true, '8 s from the second scan, not from the first');
    await advance(page, host, 1);
    assert.equal((await screen(page)).waiting, true);
    const writes = host.callsOf('vnVeriYaz').filter((p) => p[0] === 'fiyat-istatistik');
    assert.equal(writes.length, 2, 'one write per scan, each after the 350 ms pause');
    assert.deepEqual(stored(host, 'fiyat-istatistik'), { o: { '8690000000011': 2 }, y: {} });
  });
});

test('a burst of scans within 350 ms writes the statistics once', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    for (const code of ['8690000000011', '96385074', '1111111111116']) {
      await typeKeys(page, code);
      await page.keyboard.press('Enter');
    }
    await settle(page, host);
    await advance(page, host, 349);
    assert.equal(host.callsOf('vnVeriYaz').length, 0);
    await advance(page, host, 1);
    assert.equal(host.callsOf('vnVeriYaz').length, 1);
    assert.deepEqual(stored(host, 'fiyat-istatistik'), {
      o: { '8690000000011': 1, '96385074': 1 }, y: { '1111111111116': 1 },
    });
  });
});

test('a code that is not found returns to waiting after 4.5 s whatever the result time is', async () => {
  for (const sure of [3, 8, 60]) {
    await withKiosk({ documents: { urunler: LIST, 'fiyat-ayar': { sure } } }, async (page, host) => {
      await typeKeys(page, '1234567');
      await page.keyboard.press('Enter');
      await settle(page, host);
      assert.equal((await screen(page)).notFound, true);
      await advance(page, host, 4499);
      assert.equal((await screen(page)).notFound, true, `sure ${sure}: still showing at 4499 ms`);
      await advance(page, host, 1);
      const s = await screen(page);
      assert.equal(s.waiting, true, `sure ${sure}`);
      assert.equal(s.notFound, false);
    });
  }
});

test('a new scan replaces a not-found panel at once, and a result ends after the stored time', async () => {
  await withKiosk({ documents: { urunler: LIST, 'fiyat-ayar': { sure: 3 } } }, async (page, host) => {
    await typeKeys(page, '0000000');
    await page.keyboard.press('Enter');
    await advance(page, host, 2000);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    let s = await screen(page);
    assert.equal(s.result, true);
    assert.equal(s.notFound, false);
    await advance(page, host, 2999);
    assert.equal((await screen(page)).result, true, 'the old 4.5 s timer must not end the new result');
    await advance(page, host, 1);
    s = await screen(page);
    assert.equal(s.waiting, true);
  });
});

test('beeps: a found tone and a not-found tone with sound on, nothing with "ses" "0"', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await typeKeys(page, '7777777');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const r = await page.evaluate(() => ({ tones: window.__tonlar, contexts: window.__sesBaglamlari }));
    assert.deepEqual(r.tones, [
      { tur: 'sine', hz: 1320, kazanc: 0.08, sure: 0.09, hedefte: true },
      { tur: 'sine', hz: 330, kazanc: 0.08, sure: 0.25, hedefte: true },
    ]);
    assert.equal(r.contexts, 1, 'one audio context, made once the kiosk is up and reused');
  });
  await withKiosk({ documents: { urunler: LIST, 'fiyat-ayar': { ses: '0' } } }, async (page, host) => {
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await typeKeys(page, '7777777');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const r = await page.evaluate(() => ({ tones: window.__tonlar, contexts: window.__sesBaglamlari }));
    assert.deepEqual(r, { tones: [], contexts: 0 });
  });
});

test('an audio context that cannot be made only silences the kiosk', async () => {
  const html = kioskHtml().replace('<head>', '<head><script>window.AudioContext = function () { throw new Error("no device"); };</script>');
  await withKiosk({ html, documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '8690000000011');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).result, true);
    assert.equal(host.log.length, 0, host.log.join('\n'));
  });
});

test('the customer screen never writes the product list, and re-reads it every minute', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const changed = [{ ...PEYNIR, fiyat: 99.5 }];
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify(changed));
    await advance(page, host, 59000);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).price, '₺2.345,60', 'not yet re-read');
    await advance(page, host, 1000);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).price, '₺99,50');
    await advance(page, host, 2000);
    assert.equal(host.callsOf('vnVeriYaz').filter((p) => p[0] === 'urunler').length, 0);
  });
});

test('an unreadable product list at the minute re-read keeps the products already shown', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), '[{"barkod": "86900');
    await advance(page, host, 60000);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).name, 'Beyaz Peynir');
    // An emptied list, on the other hand, is a real change and is taken.
    fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), '[]');
    await advance(page, host, 60000);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.equal((await screen(page)).notFound, true);
  });
});

test('missing and broken documents start the kiosk with defaults', async () => {
  const cases = [
    {},
    { urunler: 'not json', 'fiyat-ayar': '[1,2]', 'fiyat-istatistik': '{"y":{"a":1}}' },
    { urunler: '{"barkod":"1"}', 'fiyat-ayar': 'null', 'fiyat-istatistik': '"x"' },
  ];
  for (const documents of cases) {
    await withKiosk({ documents }, async (page, host) => {
      const s = await page.evaluate(() => ({
        shop: document.getElementById('magazaAd').textContent,
        sub: document.getElementById('altyazi').textContent,
        theme: getComputedStyle(document.documentElement).getPropertyValue('--tema').trim(),
        ticker: !document.getElementById('kayan').hidden,
        focus: document.activeElement && document.activeElement.id,
      }));
      assert.deepEqual(s, { shop: 'Mağazamız', sub: 'Fiyat gör', theme: '#e11d2e', ticker: false, focus: 'odak' }, JSON.stringify(documents));
      await typeKeys(page, '1234567');
      await page.keyboard.press('Enter');
      await advance(page, host, 400);
      assert.deepEqual(stored(host, 'fiyat-istatistik'), { o: {}, y: { 1234567: 1 } });
      assert.equal(host.log.length, 0, host.log.join('\n'));
    });
  }
});

test('F11 toggles full screen through the host; F10 opens the PIN pad', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await page.keyboard.press('F11');
    await settle(page, host);
    assert.equal(host.fullScreen, true);
    await page.keyboard.press('F11');
    await settle(page, host);
    assert.equal(host.fullScreen, false);
    await page.keyboard.press('F10');
    assert.equal((await screen(page)).pad, true);
  });
});

test('the focus field takes the focus back within 1.5 s of a tap elsewhere', async () => {
  await withKiosk({ documents: { urunler: LIST } }, async (page, host) => {
    await page.evaluate(() => document.getElementById('odak').blur());
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'odak');
    await advance(page, host, 1500);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'odak');
    assert.equal(await page.inputValue('#odak'), '');
    await typeKeys(page, '96385074');
    assert.equal(await page.inputValue('#odak'), '', 'scanned characters do not pile up in the field');
    assert.equal(await page.getAttribute('#odak', 'inputmode'), 'none');
  });
});

test('clock: time and long date in Turkish, redrawn every 15 s', async () => {
  await withKiosk({ documents: {} }, async (page, host) => {
    const read = () => page.evaluate(() => [document.getElementById('saatZaman').textContent, document.getElementById('saatTarih').textContent]);
    const [time, date] = await read();
    assert.match(time, /^10:0[0-9]$/);
    assert.match(date, /^\d{1,2} Mart Cumartesi$|^Cumartesi, \d{1,2} Mart$|^\d{1,2} Mart Cumartesi$/);
    await advance(page, host, 60 * 60 * 1000);
    const [later] = await read();
    assert.match(later, /^11:0[0-9]$/);
  });
});
