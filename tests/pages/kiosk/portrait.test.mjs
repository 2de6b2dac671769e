// A price checker mounted portrait (1080 × 1920) is filled as a landscape one (1920 × 1080) is:
// the result card takes at least the same share of the screen height, and nothing leaves the card
// or the screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openKioskBench, loadKiosk, product, typeKeys, advance, settle } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const LIST = [
  product({ barkod: '8690000000012', ad: 'Rize Turist Çay 1000 g', fiyat: 189.9, eski: 229.9, birim: 'g', miktar: 1000, mensei: 'Türkiye', raf: 'A3', kategori: 'İçecek' }),
  product({ barkod: '96385074', ad: 'Beyaz Peynir Tam Yağlı', fiyat: 12345.6, eski: 13999.9, birim: 'kg', miktar: 1.5, raf: 'Şarküteri 2' }),
  product({ barkod: '4006381333931', ad: 'Organik soğuk sıkım natürel sızma zeytinyağı teneke kutuda, Ayvalık bölgesi hasadı, 5 litre', fiyat: 1899.99, eski: 2499.99, birim: 'lt', miktar: 5 }),
];

// Sizes of what the customer sees, in pixels and as shares of the screen.
async function measure(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const font = (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);
    const card = box('sonuc');
    const inside = ['sAd', 'sBilgi', 'sFiyat', 'sRozet', 'sEski', 'sBirim'].every((id) => {
      const b = box(id);
      return b.left >= card.left - 1 && b.right <= card.right + 1 && b.top >= card.top - 1 && b.bottom <= card.bottom + 1;
    });
    return {
      cardShare: card.height / innerHeight,
      onScreen: card.top >= 0 && card.bottom <= innerHeight && card.left >= 0 && card.right <= innerWidth,
      inside,
      price: font('sFiyat'), name: font('sAd'), badge: font('sRozet'),
    };
  });
}

async function scan(page, host, code) {
  await typeKeys(page, code);
  await page.keyboard.press('Enter');
  await settle(page, host);
}

test('portrait 1080 × 1920: the result card fills as much of the height as on 1920 × 1080, everything inside it', async () => {
  const seen = {};
  for (const [w, h] of [[1920, 1080], [1080, 1920]]) {
    const { page, host } = await loadKiosk(bench, { viewport: { width: w, height: h }, documents: { urunler: LIST } });
    try {
      for (const code of ['8690000000012', '96385074', '4006381333931']) {
        await scan(page, host, code);
        const m = await measure(page);
        assert.equal(m.onScreen, true, `${w}×${h} ${code}: card on screen`);
        assert.equal(m.inside, true, `${w}×${h} ${code}: name, chips, price and badges inside the card`);
        seen[`${w}x${h}/${code}`] = m;
      }
    } finally { await page.close(); }
  }
  const wide = seen['1920x1080/8690000000012'], tall = seen['1080x1920/8690000000012'];
  console.log(`card height share: landscape ${wide.cardShare.toFixed(3)}, portrait ${tall.cardShare.toFixed(3)}`);
  assert.ok(tall.cardShare >= wide.cardShare, `portrait ${tall.cardShare.toFixed(3)} against landscape ${wide.cardShare.toFixed(3)}`);
  // Before, type followed the width alone: 1080 px wide gave a 162 px price and a 39 px name.
  assert.ok(tall.price >= wide.price, `price ${tall.price} px against ${wide.price} px`);
  assert.ok(tall.name >= wide.name, `name ${tall.name} px against ${wide.name} px`);
  assert.ok(tall.badge >= wide.badge, `badge ${tall.badge} px against ${wide.badge} px`);
});

test('portrait: the waiting screen, the slides and the ticker are sized for the tall screen too', async () => {
  const sizes = {};
  for (const [w, h] of [[1920, 1080], [1080, 1920]]) {
    const slaytlar = [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }];
    const documents = { urunler: LIST, 'fiyat-ayar': { bos: 10, oto: false, kayan: 'Her cuma taze balık', slaytlar } };
    const { page, host } = await loadKiosk(bench, { viewport: { width: w, height: h }, documents });
    try {
      const font = (sel) => page.$eval(sel, (e) => parseFloat(getComputedStyle(e).fontSize));
      const heading = await font('#bekleme h1');
      const ticker = await font('#kayan');
      await advance(page, host, 12000);
      assert.equal(await page.isVisible('#slayt'), true);
      const slide = await page.$eval('#slaytIc', (e) => {
        const r = e.getBoundingClientRect();
        return { share: r.height / innerHeight, onScreen: r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth };
      });
      assert.equal(slide.onScreen, true, `${w}×${h}: slide on screen`);
      sizes[w > h ? 'wide' : 'tall'] = { heading, ticker, slideTitle: await font('#slBaslik'), slideShare: slide.share };
    } finally { await page.close(); }
  }
  const { wide, tall } = sizes;
  for (const k of ['heading', 'ticker', 'slideTitle']) assert.ok(tall[k] >= wide[k], `${k}: ${tall[k]} px against ${wide[k]} px`);
  assert.ok(tall.slideShare >= wide.slideShare * 0.9, `slide share ${tall.slideShare} against ${wide.slideShare}`);
});
