// Idle slides and the ticker of the kiosk, with the page's clock under the test's control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openKioskBench, loadKiosk, screen, product, typeKeys, advance, settle, openAdmin } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

async function withKiosk(options, fn) {
  const { page, host } = await loadKiosk(bench, options);
  try { await fn(page, host); } finally { await page.close(); }
}

const SLIDE_A = { e: 'Yeni', b: 'Birinci slayt', a: 'Alt A' };
const SLIDE_B = { e: '', b: 'İkinci slayt', a: 'Alt B' };

test('slides start only after "bos" seconds without activity', async () => {
  await withKiosk({ documents: { 'fiyat-ayar': { bos: 10, slaytlar: [SLIDE_A] } } }, async (page, host) => {
    await advance(page, host, 10000);
    assert.equal((await screen(page)).slide, false, 'exactly bos seconds is not yet more than bos');
    await advance(page, host, 1000);
    const s = await screen(page);
    assert.equal(s.slide, true);
    assert.equal(s.slideTag, 'Yeni');
    assert.equal(s.slideTitle, 'Birinci slayt');
    assert.equal(s.slideSub, 'Alt A');
    assert.equal(s.waiting, true, 'the waiting panel stays behind the slide');
  });
});

test('a fresh kiosk shows customers no made-up campaign: no slide until the shop writes one', async () => {
  const list = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
  await withKiosk({ documents: { urunler: list } }, async (page, host) => {
    await advance(page, host, 120000);
    const s = await screen(page);
    assert.equal(s.slide, false);
    assert.equal(s.waiting, true);
  });
});

test('slides do not start while a result shows, nor while the PIN pad is open', async () => {
  const list = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': { bos: 10, sure: 60, slaytlar: [SLIDE_A] } } }, async (page, host) => {
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    await advance(page, host, 40000);
    assert.equal((await screen(page)).slide, false);
    assert.equal((await screen(page)).result, true);
    await advance(page, host, 20000);
    assert.equal((await screen(page)).waiting, true);
    await page.keyboard.press('F10');
    await advance(page, host, 29000);
    const s = await screen(page);
    assert.equal(s.pad, true);
    assert.equal(s.slide, false, 'a slide must not cover someone typing the PIN');
    // The pad closes itself after 30 s untouched; the slides then come back.
    await advance(page, host, 2000);
    assert.deepEqual([(await screen(page)).pad, (await screen(page)).slide], [false, true]);
  });
});

test('stored slides rotate every "sl" seconds; an untitled one is skipped and an empty tag reads Kampanya', async () => {
  const ayar = { bos: 10, sl: 3, oto: false, slaytlar: [SLIDE_A, { e: 'Boş', b: '   ', a: 'gizli' }, SLIDE_B] };
  await withKiosk({ documents: { 'fiyat-ayar': ayar } }, async (page, host) => {
    await advance(page, host, 11000);
    const seen = [];
    for (let i = 0; i < 4; i++) {
      const s = await screen(page);
      seen.push([s.slideTag, s.slideTitle, s.slideSub]);
      await advance(page, host, 3000);
    }
    assert.deepEqual(seen, [
      ['Yeni', 'Birinci slayt', 'Alt A'],
      ['Kampanya', 'İkinci slayt', 'Alt B'],
      ['Yeni', 'Birinci slayt', 'Alt A'],
      ['Kampanya', 'İkinci slayt', 'Alt B'],
    ]);
  });
});

test('with "oto" off and no titled slide no slide is ever shown', async () => {
  const list = [product({ barkod: '1', ad: 'İndirimli', fiyat: 5, eski: 10 })];
  const ayar = { bos: 10, oto: false, slaytlar: [{ e: 'Etiket', b: '', a: 'alt yazı' }] };
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': ayar } }, async (page, host) => {
    for (let i = 0; i < 10; i++) {
      await advance(page, host, 30000);
      assert.equal((await screen(page)).slide, false);
    }
  });
});

test('12 discounted products give the 8 with the largest discount ratio, largest first', async () => {
  // Ratios 1% .. 12%, listed in a shuffled order; one product that is not discounted.
  const order = [5, 12, 1, 9, 3, 11, 7, 2, 10, 4, 8, 6];
  const list = order.map((n) => product({ barkod: String(1000 + n), ad: 'Ürün ' + n, eski: 100, fiyat: 100 - n }));
  list.push(product({ barkod: '2000', ad: 'Zamlı', eski: 50, fiyat: 60 }));
  const ayar = { bos: 10, sl: 3, slaytlar: [] };
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': ayar } }, async (page, host) => {
    await advance(page, host, 11000);
    const titles = [];
    let first;
    for (let i = 0; i < 9; i++) {
      const s = await screen(page);
      if (i === 0) first = s;
      titles.push(s.slideTitle);
      await advance(page, host, 3000);
    }
    assert.deepEqual(titles, ['Ürün 12', 'Ürün 11', 'Ürün 10', 'Ürün 9', 'Ürün 8', 'Ürün 7', 'Ürün 6', 'Ürün 5', 'Ürün 12']);
    assert.equal(first.slideTag, '%12 indirim');
    assert.equal(first.slideSub, '₺100,00\u00a0₺88,00');
    const parts = await page.evaluate(() => {
      const a = document.getElementById('slAlt');
      return [...a.childNodes].map((n) => [n.nodeName, n.textContent]);
    });
    assert.deepEqual(parts.map((p) => p[0]), ['S', '#text', 'B'], 'old price struck, a non-breaking space, the price in bold');
  });
});

test('the product slides follow the list: a discount ended by a quick correction is no longer shown', async () => {
  const list = [product({ id: 'a', barkod: '1001', ad: 'Çay', eski: 100, fiyat: 80 }), product({ id: 'b', barkod: '1002', ad: 'Kahve', eski: 100, fiyat: 90 })];
  const ayar = { bos: 10, sl: 3, slaytlar: [] };
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': ayar } }, async (page, host) => {
    const titles = async (n) => {
      const t = [];
      for (let i = 0; i < n; i++) { t.push((await screen(page)).slideTitle); await advance(page, host, 3000); }
      return t;
    };
    await advance(page, host, 11000);
    assert.deepEqual(await titles(3), ['Çay', 'Kahve', 'Çay']);
    await openAdmin(page, host);
    await page.fill('#hAra', '1001');
    await page.fill('#hFiyatAlan', '100');
    await page.click('#hKaydet');
    await settle(page, host);
    await page.click('#yDon');
    await advance(page, host, 11000);
    assert.deepEqual(await titles(2), ['Kahve', 'Kahve']);
  });
});

test('stored slides come before the product slides', async () => {
  const list = [product({ barkod: '1', ad: 'İndirimli', fiyat: 75, eski: 100 })];
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': { bos: 10, sl: 3, slaytlar: [SLIDE_A] } } }, async (page, host) => {
    await advance(page, host, 11000);
    const a = await screen(page);
    await advance(page, host, 3000);
    const b = await screen(page);
    assert.deepEqual([a.slideTitle, b.slideTitle, b.slideTag], ['Birinci slayt', 'İndirimli', '%25 indirim']);
  });
});

test('a key closes a slide and slides return within a second; the counter goes on', async () => {
  const ayar = { bos: 10, sl: 30, oto: false, slaytlar: [SLIDE_A, SLIDE_B] };
  await withKiosk({ documents: { 'fiyat-ayar': ayar } }, async (page, host) => {
    await advance(page, host, 11000);
    assert.equal((await screen(page)).slideTitle, 'Birinci slayt');
    await page.keyboard.press('Shift');
    assert.equal((await screen(page)).slide, false);
    await advance(page, host, 1000);
    const s = await screen(page);
    assert.equal(s.slide, true, 'a key press is not activity');
    assert.equal(s.slideTitle, 'İkinci slayt');
    await page.keyboard.press('a');
    assert.equal((await screen(page)).slide, false, 'a one-character key closes it too');
  });
});

test('a tap closes a slide and keeps the slides away for "bos" seconds', async () => {
  const ayar = { bos: 10, oto: false, slaytlar: [SLIDE_A] };
  await withKiosk({ documents: { 'fiyat-ayar': ayar } }, async (page, host) => {
    await advance(page, host, 11000);
    assert.equal((await screen(page)).slide, true);
    await page.mouse.click(600, 400);
    assert.equal((await screen(page)).slide, false);
    await advance(page, host, 10000);
    assert.equal((await screen(page)).slide, false);
    await advance(page, host, 1000);
    assert.equal((await screen(page)).slide, true);
  });
});

test('a scan closes a slide and shows its result', async () => {
  const list = [product({ barkod: '96385074', ad: 'Peynir', fiyat: 10 })];
  await withKiosk({ documents: { urunler: list, 'fiyat-ayar': { bos: 10, slaytlar: [SLIDE_A] } } }, async (page, host) => {
    await advance(page, host, 11000);
    assert.equal((await screen(page)).slide, true);
    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    const s = await screen(page);
    assert.equal(s.slide, false);
    assert.equal(s.result, true);
  });
});

test('ticker: one line appears twice in the content and the pass lasts at least 18 s', async () => {
  const cases = [
    { kayan: 'Kartlı alışverişlerde 3 taksit', lines: ['Kartlı alışverişlerde 3 taksit'], seconds: 18 },
    { kayan: '  Bir  \r\n\r\n İki \n', lines: ['Bir', 'İki'], seconds: 18 },
    { kayan: 'x'.repeat(150) + '\n' + 'y'.repeat(90), lines: ['x'.repeat(150), 'y'.repeat(90)], seconds: 40 },
  ];
  for (const c of cases) {
    await withKiosk({ documents: { 'fiyat-ayar': { kayan: c.kayan } } }, async (page) => {
      const t = await page.evaluate(() => {
        const ic = document.getElementById('kayanIc');
        return {
          shown: !document.getElementById('kayan').hidden,
          items: [...ic.children].map((s) => [s.firstChild.textContent, s.textContent.slice(1)]),
          duration: getComputedStyle(ic).animationDuration,
        };
      });
      assert.equal(t.shown, true);
      assert.deepEqual(t.items, [...c.lines, ...c.lines].map((l) => ['●', l]));
      assert.equal(t.duration, c.seconds + 's');
    });
  }
});

test('ticker: no announcement, or blank lines only, hide the bar', async () => {
  for (const kayan of ['', '   \n\t\n  ', '\r\n']) {
    await withKiosk({ documents: { 'fiyat-ayar': { kayan } } }, async (page) => {
      const t = await page.evaluate(() => ({
        hidden: document.getElementById('kayan').hidden,
        display: getComputedStyle(document.getElementById('kayan')).display,
        items: document.getElementById('kayanIc').children.length,
      }));
      assert.deepEqual(t, { hidden: true, display: 'none', items: 0 }, JSON.stringify(kayan));
    });
  }
});
