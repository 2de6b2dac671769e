// The Turkish price-label rules on the label: the date printed is the day the
// price took effect, not the printing day.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, stored } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

async function footers(page) {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  return page.$$eval('#onizleme .et', (els) => els.map((e) => [...e.querySelectorAll('.alt span')].map((s) => s.textContent).pop()));
}

test('"Etiket tarihi" is the day of the price moment; without one it is the printing day', async () => {
  const cases = [
    [Date.UTC(2026, 1, 14, 9), '14.02.2026'],
    [Date.UTC(2025, 11, 31, 9), '31.12.2025'],
    [undefined, 'today'], [0, 'today'], ['dün', 'today'], [-5, 'today'], [Infinity, 'today'], [1e20, 'today'],
  ];
  const list = cases.map(([t], i) => product(i + 1, { fiyatTarih: t }));
  const { page } = await openLabel(bench, { urunler: list, ayar: { gMagaza: false } });
  const today = await page.evaluate(() => new Date().toLocaleDateString('tr-TR'));
  assert.deepEqual(await footers(page), cases.map(([, d]) => (d === 'today' ? today : d)));
  await page.close();
});

// A stand-in drawing of our own for the logo the shop gives (not the ministry's image).
const LOGO_SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><circle cx="20" cy="20" r="19" fill="#000"/>' +
  '<text x="20" y="24" font-size="9" text-anchor="middle" fill="#fff">YERLİ</text></svg>';
// 1×1 PNG
const LOGO_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

async function chooseLogo(page, name, mimeType, buffer) {
  await page.setInputFiles('#sLogo', { name, mimeType, buffer });
  await page.waitForFunction(() => document.getElementById('sLogoDurum').textContent !== '');
  return page.$eval('#sLogoDurum', (e) => [e.textContent, e.classList.contains('h')]);
}

test('"Yerli Üretim logosu": PNG or SVG of at most 200 KB, kept in the settings beside the others, with "Kaldır"', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1)], ayar: { magaza: 'Yıldız', eskiAlan: 3 } });
  await page.click('.nav[data-ekran="ayarlar"]');
  assert.equal(await page.isVisible('#sLogoKaldir'), false);
  assert.deepEqual(await chooseLogo(page, 'logo.jpg', 'image/jpeg', Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4, 5])),
    ['Bu dosya PNG ya da SVG değil.', true]);
  assert.deepEqual(await chooseLogo(page, 'buyuk.png', 'image/png', Buffer.concat([LOGO_PNG, Buffer.alloc(200 * 1024)])),
    ['Dosya çok büyük (201 KB). En çok 200 KB olabilir.', true]);
  assert.equal((await stored(page, host, 'etiket-ayar') || {}).yerliLogo, undefined);
  assert.deepEqual(await chooseLogo(page, 'yerli.png', 'image/png', LOGO_PNG),
    ['Logo kaydedildi. Menşei Türkiye olan ürünlerin etiketinde görünecek.', false]);
  let ayar = await stored(page, host, 'etiket-ayar');
  assert.equal(ayar.yerliLogo, 'data:image/png;base64,' + LOGO_PNG.toString('base64'));
  assert.equal(ayar.magaza, 'Yıldız');
  assert.equal(ayar.eskiAlan, 3);
  assert.equal(await page.$eval('#sLogoOn img', (i) => i.complete && i.naturalWidth), 1);
  await page.click('#sLogoKaldir');
  ayar = await stored(page, host, 'etiket-ayar');
  assert.equal(ayar.yerliLogo, undefined);
  assert.equal(await page.textContent('#sLogoDurum'), 'Logo kaldırıldı.');
  assert.deepEqual(await chooseLogo(page, 'yerli.svg', 'image/svg+xml', Buffer.from(LOGO_SVG)),
    ['Logo kaydedildi. Menşei Türkiye olan ürünlerin etiketinde görünecek.', false]);
  assert.match((await stored(page, host, 'etiket-ayar')).yerliLogo, /^data:image\/svg\+xml;base64,/);
  await page.close();
});

test('the logo goes on labels whose origin reads as Türkiye, 6 mm high on sheets and 5 on rolls, clear of the barcode', async () => {
  const origins = [
    ['Türkiye', true], ['turkiye', true], ['TR', true], ['tr', true], ['Türkiye Cumhuriyeti', true], ['TÜRKİYE', true],
    ['TURKIYE', true], ['  yerli ', true], ['Yerli.', true], ['Türk', false], ['Almanya', false], ['', false], ['Trabzon', false],
  ];
  const list = origins.map(([m], i) => product(i + 1, { mensei: m, eski: i % 2 ? 0 : 99, birim: 'g', miktar: 500 }));
  const logo = 'data:image/svg+xml;base64,' + Buffer.from(LOGO_SVG).toString('base64');
  const { page } = await openLabel(bench, { urunler: list, ayar: { yerliLogo: logo } });
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  for (const [sablon, min] of [['a4-3x8', 6], ['a4-4x10', 6], ['a4-raf', 6], ['t-58x40', 5], ['t-40x30', 5]]) {
    await page.selectOption('#pSablon', sablon);
    const labels = await page.$$eval('#onizleme .et', (els) => els.map((e) => {
      const l = e.querySelector('.yerli');
      if (!l) return null;
      const z = Number(e.closest('.sayfa').style.zoom) || 1, r = l.getBoundingClientRect();
      const box = (x) => x && x.getBoundingClientRect();
      const apart = (a, b) => !a || !b || a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
      const clear = ['.bkYer', '.fy', '.bf', '.es', '.roz'].every((s) => [...e.querySelectorAll(s)].every((x) => apart(r, box(x))));
      const inside = box(e), mmPx = (96 / 25.4) * z;
      return { hMm: r.height / mmPx, clear, inLabel: r.left >= inside.left && r.right <= inside.right + 0.5 && r.top >= inside.top && r.bottom <= inside.bottom + 0.5 };
    }));
    labels.forEach((l, i) => {
      const [m, yes] = origins[i];
      assert.equal(!!l, yes, `${sablon}: "${m}"`);
      if (!l) return;
      assert.ok(l.hMm >= min - 0.01, `${sablon}: ${l.hMm.toFixed(2)} mm high`);
      assert.ok(l.clear && l.inLabel, `${sablon}: "${m}" clear of the barcode and prices, inside the label`);
    });
  }
  await page.close();
});
