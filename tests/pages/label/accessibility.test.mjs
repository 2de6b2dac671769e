// axe-core over every screen and dialog of the label program, in the states a
// shop meets them: a real-looking list with changed, discounted and faulty
// rows, an empty list, a search with no match, a refused save, an import
// with skipped rows, the bulk-price preview, the settings and the print screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations, describeViolations } from '../harness/index.mjs';
import { openBench, openLabel, product, settleList } from './fixture.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const LIST = [
  product(1, { ad: 'Ayçiçek yağı 1 lt', fiyat: 89.9, birim: 'lt', miktar: 1, raf: 'A-1', kategori: 'Yağ', basildi: undefined }),
  product(2, { ad: 'Tam yağlı süt', fiyat: 24.5, eski: 29.9, kategori: 'Süt', fiyatTarih: 5000 }),
  product(3, { ad: 'Kola', barkod: '8690000000001', kategori: 'İçecek' }),
  product(4, { ad: 'Çay 1 kg', barkod: 'ÇAY-1', fiyat: 150, birim: 'kg', miktar: 1 }),
  product(5, { ad: 'Makarna 500 g', barkod: '', fiyat: 12.5, birim: 'g', miktar: 500 }),
];

async function expectClean(page, state) {
  const v = await axeViolations(page);
  assert.deepEqual(v, [], state + ':\n' + describeViolations(v));
}

test('products screen, dialogs, settings and print screen: no critical or serious finding', async () => {
  const { page } = await openLabel(bench, { urunler: LIST, ayar: { magaza: 'Yıldız Market' } });
  await page.check('#liste tr[data-id="p2"] .sec');
  await expectClean(page, 'products list');

  await page.fill('#ara', 'olmayan ürün');
  await settleList(page);
  await expectClean(page, 'search without a match');
  await page.fill('#ara', '');
  await settleList(page);

  await page.click('#btnYeni');
  await page.fill('#uBarkod', '8690000000001');
  await page.click('#uKaydet');
  assert.equal(await page.getAttribute('#uAd', 'aria-invalid'), 'true');
  await expectClean(page, 'new product refused: fields marked, check-digit warning, error toast');
  await page.keyboard.press('Escape');
  // the toast fades out on the page's real clock: checked above as it stands, not later mid-fade
  await page.waitForFunction(() => !document.querySelector('#bildirim .bld'));

  await page.click('#liste tr[data-id="p2"] .duz');
  await expectClean(page, 'editing a product');
  await page.keyboard.press('Escape');

  await page.click('#btnIce');
  await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n8690000000012;Şeker;45\n8690000000029;;10');
  await expectClean(page, 'import with a skipped row');
  await page.keyboard.press('Escape');

  await page.click('#btnToplu');
  await expectClean(page, 'bulk price');
  await page.keyboard.press('Escape');

  await page.click('.nav[data-ekran="ayarlar"]');
  await expectClean(page, 'settings');

  await page.click('.nav[data-ekran="yazdir"]');
  await page.waitForSelector('#onizleme .sayfa .et');
  await expectClean(page, 'print screen');
  await page.close();
});

test('an empty list: no critical or serious finding', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  assert.equal(await page.isVisible('#bos'), true);
  await expectClean(page, 'empty list');
  await page.click('.nav[data-ekran="yazdir"]');
  await expectClean(page, 'print screen with nothing to print');
  await page.close();
});

test('every control of the products screen has a name a screen reader can say', async () => {
  const { page } = await openLabel(bench, { urunler: LIST });
  // Playwright's role queries use the accessible name the browser computes.
  const names = [
    ['searchbox', 'Ürün ara'],
    ['combobox', 'Filtre'],
    ['combobox', 'Kategori'],
    ['checkbox', 'Tümünü seç'],
    ['checkbox', 'Seç: Kola'],
    ['spinbutton', 'Etiket adedi: Kola'],
    ['button', 'Düzenle: Kola'],
  ];
  for (const [role, name] of names) assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, role + ' ' + name);
  // toasts are read out as they come
  assert.equal(await page.getAttribute('#bildirim', 'aria-live'), 'polite');
  await page.click('#btnIce');
  assert.equal(await page.getByRole('textbox', { name: 'Yapıştırılan ürün listesi', exact: true }).count(), 1);
  assert.equal(await page.getByLabel('Dosya seç (CSV / TXT)', { exact: true }).evaluate((e) => e.id), 'iDosya');
  await page.keyboard.press('Escape');
  await page.click('.nav[data-ekran="yazdir"]');
  assert.equal(await page.getByRole('combobox', { name: 'Şablon', exact: true }).count(), 1);
  await page.close();
});
