// No product or settings text reaches the kiosk's DOM as markup, on any screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openKioskBench, loadKiosk, screen, product, typeKeys, advance, settle, openAdmin } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const EVIL = (tag) => `<img src=x onerror="window.__xss=(window.__xss||[]).concat('${tag}')"><b>${tag}</b>&amp;`;

const LIST = [
  product({
    barkod: '96385074', ad: EVIL('ad'), fiyat: 5, eski: 10, birim: '<i>kg</i>', miktar: 2,
    mensei: EVIL('mensei'), raf: EVIL('raf'), kategori: EVIL('kategori'),
  }),
];
const AYAR = {
  ad: EVIL('magaza'), alt: EVIL('alt'), kayan: EVIL('kayan'), bos: 10, sl: 3,
  renk: 'red;}</style><img src=x onerror="window.__xss=1">',
  slaytlar: [{ e: EVIL('etiket'), b: EVIL('baslik'), a: EVIL('altyazi') }],
};
const STATS = { o: { '96385074': 3, [EVIL('okutma')]: 1 }, y: { [EVIL('bulunamayan')]: 2 } };

async function noMarkup(page) {
  const r = await page.evaluate(() => ({
    xss: window.__xss,
    imgs: document.querySelectorAll('img').length,
    bolds: [...document.querySelectorAll('b')].filter((b) => /^[a-z]+$/.test(b.textContent)).length,
  }));
  assert.deepEqual(r, { xss: undefined, imgs: 0, bolds: 0 });
}

test('product, settings, slide, ticker and statistics texts are shown as plain text', async () => {
  const { page, host } = await loadKiosk(bench, { documents: { urunler: LIST, 'fiyat-ayar': AYAR, 'fiyat-istatistik': STATS } });
  try {
    await noMarkup(page);
    assert.equal(await page.textContent('#magazaAd'), EVIL('magaza'));
    assert.equal(await page.textContent('#altyazi'), EVIL('alt'));
    assert.ok((await page.textContent('#kayanIc')).includes(EVIL('kayan')));
    assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--tema').trim()), '#e11d2e',
      'a colour the browser cannot read falls back to the default');

    await typeKeys(page, '96385074');
    await page.keyboard.press('Enter');
    await settle(page, host);
    let s = await screen(page);
    assert.equal(s.name, EVIL('ad'));
    assert.deepEqual(s.chips, ['2', 'Menşe: ' + EVIL('mensei'), 'Reyon ' + EVIL('raf'), EVIL('kategori')]);
    await noMarkup(page);

    await advance(page, host, 20000);
    const slides = [];
    for (let i = 0; i < 2; i++) {
      s = await screen(page);
      slides.push([s.slideTag, s.slideTitle, s.slideSub]);
      await advance(page, host, 3000);
    }
    slides.sort((a, b) => a[1].length - b[1].length);
    assert.deepEqual(slides, [
      ['%50 indirim', EVIL('ad'), '₺10,00\u00a0₺5,00'],
      [EVIL('etiket'), EVIL('baslik'), EVIL('altyazi')],
    ]);
    await noMarkup(page);

    await openAdmin(page, host);
    await page.click('#sekmeler button[data-sekme="istatistik"]');
    const cells = await page.$$eval('#istTablo td', (tds) => tds.map((t) => t.textContent));
    assert.ok(cells.includes(EVIL('ad')));
    assert.ok(cells.includes(EVIL('okutma')));
    assert.ok((await page.textContent('#istYok')).includes(EVIL('bulunamayan')));
    await page.click('#sekmeler button[data-sekme="kampanyalar"]');
    assert.equal(await page.locator('.slaytSatir input').nth(0).inputValue(), EVIL('baslik'));
    await page.click('#sekmeler button[data-sekme="urunler"]');
    await page.fill('#hAra', '96385074');
    assert.equal(await page.textContent('#hDurum'), EVIL('ad') + ' · şu an ₺5,00');
    await page.fill('#hFiyatAlan', '4');
    await page.click('#hKaydet');
    await settle(page, host);
    assert.ok((await screen(page)).toasts.some((t) => t.startsWith(EVIL('ad') + ': ₺4,00')));
    await page.fill('#iMetin', `1;${EVIL('ithal')};3`);
    await page.click('#iAktar');
    await settle(page, host);
    await noMarkup(page);
  } finally { await page.close(); }
});
