// The product dialog as a shop user fills it in: barcode hints and how the
// barcode is stored, change marks, duplicate barcodes, required fields.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openBench, openLabel, product, stored, settleList, lastToast, visibleRows, answerNextConfirm,
} from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

async function newProduct(page, fields) {
  await page.keyboard.press('Control+n');
  await page.waitForSelector('#dUrun.acik');
  for (const [id, v] of Object.entries(fields)) {
    if (id === 'uBirim') await page.selectOption('#uBirim', v);
    else await page.fill('#' + id, v);
  }
}

test('barcodes typed in the product dialog: hint, stored form and the faulty-barcode filter', async () => {
  const cases = [
    { typed: '869000000000', hint: 'EAN13 barkod geçerli (kontrol hanesiyle: 8690000000005)', stored: '8690000000005', faulty: false },
    { typed: '8690000000005', hint: 'EAN13 barkod geçerli', stored: '8690000000005', faulty: false },
    // a wrong check digit is still stored and drawn as typed (as Code 128): flagged with a
    // badge, but not listed with the barcodes that cannot be drawn at all
    { typed: '8690000000001', hint: 'EAN-13 kontrol hanesi tutmuyor (doğrusu …5); Code128 olarak basılacak', stored: '8690000000001', faulty: true, listed: false, warn: true },
    { typed: '9638507', hint: 'EAN8 barkod geçerli (kontrol hanesiyle: 96385074)', stored: '96385074', faulty: false },
    { typed: '96385070', hint: 'EAN-8 kontrol hanesi tutmuyor (doğrusu …4); Code128 olarak basılacak', stored: '96385070', faulty: true, listed: false, warn: true },
    { typed: ' 869 0000 000005 ', hint: 'EAN13 barkod geçerli', stored: '8690000000005', faulty: false },
    { typed: '86900000000011', hint: 'Code128 barkod', stored: '86900000000011', faulty: false },
    { typed: 'ÇAY-12', hint: 'Barkod okunamadı', stored: 'ÇAY-12', faulty: true, warn: true, badge: 'Barkod doğrulanamadı' },
  ];
  for (const c of cases) {
    const { page, host } = await openLabel(bench, { urunler: [] });
    await newProduct(page, { uBarkod: c.typed, uAd: 'Deneme', uFiyat: '12,50' });
    assert.equal(await page.textContent('#uIpucu'), c.hint, c.typed);
    assert.equal(await page.$eval('#uIpucu', (e) => e.classList.contains('uyari')), !!c.warn, 'hint shown as a warning for ' + c.typed);
    await page.click('#uKaydet');
    const list = await stored(page, host);
    assert.equal(list.length, 1);
    assert.equal(list[0].barkod, c.stored, c.typed);
    assert.equal(list[0].fiyat, 12.5);
    assert.equal(list[0].adet, 1);

    await page.selectOption('#filtre', 'barkodsuz');
    await settleList(page);
    assert.equal((await visibleRows(page)).length, (c.listed ?? c.faulty) ? 1 : 0, 'faulty filter for ' + c.typed);
    await page.selectOption('#filtre', '');
    await settleList(page);
    const badge = await page.$('#liste .etk.hata');
    assert.equal(!!badge, c.faulty, 'badge for ' + c.typed);
    if (badge) {
      assert.equal(await badge.getAttribute('title'), c.badge ?? c.hint, c.typed);
      assert.equal(await badge.getAttribute('aria-label'), c.badge ?? c.hint, c.typed);
    }
    await page.close();
  }
});

test('the hint adds the unit price and follows every edit', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  await newProduct(page, { uFiyat: '89,90', uMiktar: '500', uBirim: 'g' });
  assert.equal(await page.textContent('#uIpucu'), 'Birim fiyat: ₺179,80 / kg');
  await page.fill('#uBarkod', '8690000000005');
  assert.equal(await page.textContent('#uIpucu'), 'EAN13 barkod geçerli · Birim fiyat: ₺179,80 / kg');
  await page.selectOption('#uBirim', 'adet');
  assert.equal(await page.textContent('#uIpucu'), 'EAN13 barkod geçerli');
  await page.close();
});

test('a new product goes first, is selected and changed; the focus starts in the barcode field', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1), product(2)] });
  await newProduct(page, {});
  await page.waitForFunction(() => document.activeElement.id === 'uBarkod');
  assert.equal(await page.inputValue('#uBirim'), 'adet');
  assert.equal(await page.textContent('#uBaslik'), 'Yeni ürün');
  assert.equal(await page.isHidden('#uSil'), true);
  await page.fill('#uAd', '  Yeni çay  ');
  await page.fill('#uFiyat', '45');
  await page.press('#uFiyat', 'Enter');
  assert.deepEqual(await lastToast(page), { text: 'Ürün eklendi ve yazdırma için seçildi.', cls: 'bld ok' });
  assert.equal(await page.isHidden('#dUrun'), true);
  const list = await stored(page, host);
  assert.deepEqual(list.map((p) => p.ad), ['Yeni çay', 'Ürün 1', 'Ürün 2']);
  assert.ok(list[0].id && list[0].eklendi && list[0].fiyatTarih);
  assert.equal(list[0].basildi, undefined);
  assert.equal(await page.textContent('#cSecili'), '1');
  assert.equal(await page.textContent('#cDegisen'), '1');
  assert.equal(await page.isChecked('#liste tr:first-child .sec'), true);
  await page.close();
});

test('a field clicked into as the dialog opens keeps the focus and what is typed', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  // in one task, so that no page timer runs between the key, the click and the look
  const focus = await page.evaluate(() => {
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', ctrlKey: true, bubbles: true }));
    const atOnce = document.activeElement.id;
    document.getElementById('uAd').focus();
    return new Promise((r) => setTimeout(() => r([atOnce, document.activeElement.id]), 60));
  });
  assert.deepEqual(focus, ['uBarkod', 'uAd']);
  await page.keyboard.type('Çay');
  assert.deepEqual([await page.inputValue('#uAd'), await page.inputValue('#uBarkod')], ['Çay', '']);
  await page.close();
});

test('editing: old price alone marks the product changed; an unchanged save does not', async () => {
  const start = [product(1, { fiyat: 20, eski: 0 }), product(2, { fiyat: 30, eski: 35 })];
  const { page, host } = await openLabel(bench, { urunler: start });
  assert.equal(await page.textContent('#cDegisen'), '0');

  await page.dblclick('#liste tr[data-id="p2"] td:nth-child(3)');
  await page.waitForSelector('#dUrun.acik');
  await page.waitForFunction(() => document.activeElement.id === 'uFiyat');
  assert.equal(await page.inputValue('#uFiyat'), '30,00');
  assert.equal(await page.inputValue('#uEski'), '35,00');
  assert.equal(await page.textContent('#uBaslik'), 'Ürünü düzenle');
  await page.click('#uKaydet');
  assert.deepEqual(await lastToast(page), { text: 'Ürün güncellendi.', cls: 'bld ok' });
  let list = await stored(page, host);
  assert.equal(list[1].fiyatTarih, 1000, 'unchanged save keeps the price date');
  assert.equal(await page.textContent('#cDegisen'), '0');

  await page.click('#liste tr[data-id="p1"] .duz');
  await page.waitForSelector('#dUrun.acik');
  assert.equal(await page.inputValue('#uEski'), '', 'a zero old price shows as an empty field');
  await page.fill('#uEski', '25');
  await page.press('#uAd', 'Enter');
  list = await stored(page, host);
  assert.equal(list[0].eski, 25);
  assert.ok(list[0].fiyatTarih > list[0].basildi);
  assert.equal(await page.textContent('#cDegisen'), '1');
  assert.equal(await page.textContent('#nDegisen'), '1');
  assert.equal(await page.isVisible('#nDegisen'), true);
  assert.match(await page.textContent('#liste tr[data-id="p1"]'), /yeni fiyat/);
  assert.match(await page.textContent('#liste tr[data-id="p1"]'), /%20 indirim/);
  await page.close();
});

test('a duplicate barcode is refused even when the other product is filtered out', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: [product(1, { ad: 'Eski süt', barkod: '8690000000005', kategori: 'Süt' }), product(2, { kategori: 'Çay' })],
  });
  await page.selectOption('#kategori', 'Çay');
  await settleList(page);
  assert.deepEqual(await visibleRows(page), ['p2']);
  await newProduct(page, { uBarkod: '869000000000', uAd: 'Yeni süt', uFiyat: '10' });
  await page.click('#uKaydet');
  assert.deepEqual(await lastToast(page), { text: 'Bu barkod zaten kayıtlı: Eski süt', cls: 'bld h' });
  assert.equal(await page.isVisible('#dUrun'), true, 'the dialog stays open');
  // the barcode field carries the message and the focus; typing in it clears the mark
  assert.deepEqual(await fieldMarks(page), { uBarkod: 'Bu barkod zaten kayıtlı: Eski süt' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'uBarkod');
  await page.keyboard.type('1');
  assert.deepEqual(await fieldMarks(page), {});
  // editing a product under its own barcode is not a duplicate
  await page.keyboard.press('Escape');
  await page.click('#liste tr[data-id="p2"] .duz');
  await page.fill('#uBarkod', '8690000000005');
  await page.click('#uKaydet');
  assert.equal((await lastToast(page)).text, 'Bu barkod zaten kayıtlı: Eski süt');
  const list = await stored(page, host);
  assert.equal(list.length, 2);
  assert.notEqual(list[1].barkod, '8690000000005');
  await page.close();
});

// The fields marked as faulty in the open dialog, with the message under each.
function fieldMarks(page) {
  return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#dUrun [aria-invalid="true"]')].map((f) => {
    const m = document.getElementById(f.id + 'Hata');
    return [f.id, m && !m.hidden && m.getClientRects().length ? m.textContent : '(no message shown)'];
  })));
}

test('no name or no price is refused: the toast, and the field marked with its message and focused', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  const cases = [
    ['', '10', { uAd: 'Ürün adı zorunlu.' }, 'uAd'],
    ['   ', '10', { uAd: 'Ürün adı zorunlu.' }, 'uAd'],
    ['Çay', '', { uFiyat: 'Satış fiyatı zorunlu.' }, 'uFiyat'],
    ['Çay', '0', { uFiyat: 'Fiyat sıfırdan büyük olmalı.' }, 'uFiyat'],
    ['Çay', '-5', { uFiyat: 'Fiyat sıfırdan büyük olmalı.' }, 'uFiyat'],
    ['Çay', 'abc', { uFiyat: 'Fiyat sıfırdan büyük olmalı.' }, 'uFiyat'],
    ['', '', { uAd: 'Ürün adı zorunlu.', uFiyat: 'Satış fiyatı zorunlu.' }, 'uAd'],
  ];
  for (const [ad, fiyat, marks, focused] of cases) {
    const name = JSON.stringify([ad, fiyat]);
    await newProduct(page, { uAd: ad, uFiyat: fiyat });
    await page.click('#uKaydet');
    assert.deepEqual(await lastToast(page), { text: 'Ürün adı ve fiyat zorunlu.', cls: 'bld h' }, name);
    assert.equal(await page.isVisible('#dUrun'), true);
    assert.deepEqual(await fieldMarks(page), marks, name);
    assert.equal(await page.evaluate(() => document.activeElement.id), focused, name);
    await page.keyboard.press('Escape');
  }
  // a dialog opened again starts without marks; a corrected field loses its mark
  await newProduct(page, { uAd: 'Çay' });
  assert.deepEqual(await fieldMarks(page), {});
  await page.click('#uKaydet');
  assert.deepEqual(await fieldMarks(page), { uFiyat: 'Satış fiyatı zorunlu.' });
  await page.keyboard.type('5');
  assert.deepEqual(await fieldMarks(page), {});
  await page.keyboard.press('Escape');
  const s = await stored(page, host);
  assert.ok(s === null || s.length === 0);
  assert.equal(await page.textContent('#cUrun'), '0');
  await page.close();
});

test('"Sil" asks with the name and removes the product and its selection', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1), product(2, { ad: 'Kola 1 lt' })] });
  await page.check('#liste tr[data-id="p2"] .sec');
  await page.click('#liste tr[data-id="p2"] .duz');
  const asked = answerNextConfirm(page, false);
  await page.click('#uSil');
  assert.equal(await asked, '“Kola 1 lt” silinsin mi?');
  assert.equal((await stored(page, host)).length, 2);
  const asked2 = answerNextConfirm(page, true);
  await page.click('#uSil');
  await asked2;
  assert.deepEqual((await stored(page, host)).map((p) => p.id), ['p1']);
  assert.equal(await page.textContent('#cSecili'), '0');
  assert.equal(await page.isHidden('#dUrun'), true);
  await page.close();
});

test('Escape closes the dialog; a click beside the card does not', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  await page.click('#btnYeni');
  await page.mouse.click(5, 5);
  assert.equal(await page.isVisible('#dUrun'), true);
  await page.keyboard.press('Escape');
  assert.equal(await page.isHidden('#dUrun'), true);
  await page.click('#btnYeni');
  await page.click('#dUrun [data-kapat]:first-of-type');
  assert.equal(await page.isHidden('#dUrun'), true);
  await page.close();
});

test('an edit draws its own row again while it stays in the view, and takes it out when it leaves', async () => {
  // a new name is on the label, so it marks the product to print; a category is not
  const cases = [
    { name: 'no filter', edit: { uAd: 'Yeni ad' }, stays: true, changed: '1' },
    { name: 'discount filter, discount ended', filter: 'indirim', edit: { uEski: '' }, stays: false, changed: '1' },
    { name: 'search, renamed out of it', search: 'süt', edit: { uAd: 'Çay' }, stays: false, changed: '1' },
    { name: 'search, renamed within it', search: 'süt', edit: { uAd: 'Süt 1 l' }, stays: true, changed: '1' },
    { name: 'new price', edit: { uFiyat: '25' }, stays: true, changed: '1' },
    { name: 'last of its category moved', edit: { uKategori: 'Kahvaltılık' }, stays: true, categories: ['Kahvaltılık', 'Süt'] },
    { name: 'a category emptied', edit: { uKategori: 'Süt' }, stays: true, categories: ['Süt'] },
  ];
  for (const c of cases) {
    const start = [1, 2, 3].map((n) => product(n, { ad: 'Süt ' + n, fiyat: 20, eski: 30, kategori: n === 2 ? 'Peynir' : 'Süt' }));
    const { page, host } = await openLabel(bench, { urunler: start });
    if (c.filter) await page.selectOption('#filtre', c.filter);
    if (c.search) await page.fill('#ara', c.search);
    await settleList(page);
    await page.evaluate(() => { for (const tr of document.querySelectorAll('#liste tr[data-id]')) tr.__eski = true; });
    await page.click('#liste tr[data-id="p2"] .duz');
    await page.waitForSelector('#dUrun.acik');
    for (const [id, v] of Object.entries(c.edit)) await page.fill('#' + id, v);
    await page.click('#uKaydet');
    const rows = await page.evaluate(() => [...document.querySelectorAll('#liste tr[data-id]')].map((tr) => ({
      id: tr.dataset.id, kept: !!tr.__eski, text: tr.textContent,
    })));
    assert.deepEqual(rows.map((r) => r.id), c.stays ? ['p1', 'p2', 'p3'] : ['p1', 'p3'], c.name);
    const edited = rows.find((r) => r.id === 'p2');
    if (c.stays) {
      assert.equal(edited.kept, false, c.name + ': the edited row is drawn again');
      if (c.edit.uAd) assert.match(edited.text, new RegExp(c.edit.uAd), c.name);
      assert.ok(rows.filter((r) => r.id !== 'p2').every((r) => r.kept), c.name + ': the other rows stay as they were');
    }
    assert.equal(await page.textContent('#cIndirim'), c.edit.uEski === '' ? '2' : '3', c.name);
    assert.equal(await page.textContent('#cDegisen'), c.changed ?? '0', c.name);
    assert.deepEqual(await page.$$eval('#kategori option', (o) => o.slice(1).map((x) => x.value)), c.categories ?? ['Peynir', 'Süt'], c.name);
    assert.equal((await stored(page, host))[1].ad, c.edit.uAd ?? 'Süt 2', c.name);
    await page.close();
  }
});
