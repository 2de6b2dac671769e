// The products screen: copies field, select-all, filters and
// search, keyboard, counters, the empty state, and product text kept as text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openBench, openLabel, product, products, stored, settleList, visibleRows, answerNextConfirm,
} from './fixture.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

test('the copies field stores whole numbers from 1 to 99', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1, { adet: 4 })] });
  const field = '#liste tr[data-id="p1"] input.adet';
  assert.equal(await page.inputValue(field), '4');
  for (const [typed, want] of [['150', 99], ['0', 1], ['', 1], ['7', 7], ['2.9', 2], ['-3', 1], ['99', 99]]) {
    await page.fill(field, typed);
    await page.press(field, 'Tab');
    assert.equal((await stored(page, host))[0].adet, want, 'typed ' + JSON.stringify(typed));
    assert.equal(await page.inputValue(field), String(want), 'the field shows what will be printed');
  }
  await page.close();
});

test('ticking rows counts the selection on both screens and enables the bulk price change', async () => {
  const { page } = await openLabel(bench, { urunler: [product(1), product(2), product(3)] });
  const counts = () => page.evaluate(() => [
    document.getElementById('cSecili').textContent, document.getElementById('sySecili').textContent,
    document.getElementById('btnToplu').disabled, document.querySelector('#liste tr[data-id="p2"]').classList.contains('secili'),
  ]);
  assert.deepEqual(await counts(), ['0', '0 ürün', true, false]);
  await page.check('#liste tr[data-id="p2"] input.sec');
  assert.deepEqual(await counts(), ['1', '1 ürün', false, true]);
  await page.check('#liste tr[data-id="p3"] input.sec');
  await page.uncheck('#liste tr[data-id="p2"] input.sec');
  assert.deepEqual(await counts(), ['1', '1 ürün', false, false]);
  await page.close();
});

test('select-all over 700 matches selects all 700, also those not drawn, and unselects them again', async () => {
  const list = products(750, (n) => ({ kategori: n <= 700 ? 'Gıda' : 'Temizlik' }));
  const { page } = await openLabel(bench, { urunler: list });
  await page.selectOption('#kategori', 'Gıda');
  await settleList(page);
  await page.check('#hepsi');
  assert.equal(await page.textContent('#cSecili'), '700');
  assert.equal(await page.textContent('#sySecili'), '700 ürün');
  assert.equal(await page.isEnabled('#btnToplu'), true);
  await page.selectOption('#filtre', 'secili');
  await page.selectOption('#kategori', '');
  await settleList(page);
  assert.equal(await page.textContent('#eslesen'), '700 ürün');
  assert.equal(await page.isChecked('#hepsi'), true);
  await page.uncheck('#hepsi');
  assert.equal(await page.textContent('#cSecili'), '0');
  assert.equal(await page.isEnabled('#btnToplu'), false);
  await page.close();
});

test('filters, category list and search combine; search is Turkish lower case over name, barcode, shelf, category', async () => {
  const list = [
    product(1, { ad: 'IŞIK Ampul', kategori: 'Elektrik', raf: 'B-2' }),
    product(2, { ad: 'İnce makarna', kategori: 'Gıda', fiyat: 8, eski: 10 }),
    product(3, { ad: 'Süt', kategori: 'Gıda', basildi: undefined }),
    product(4, { ad: 'Çikolata', kategori: 'Çerez', barkod: '' }),
    product(5, { ad: 'Zeytin', kategori: 'Gıda', barkod: 'ŞEKER-1', fiyatTarih: 3000 }),
    product(6, { ad: 'Kola', kategori: 'İçecek', barkod: '8690000000001' }), // wrong EAN-13 check digit
  ];
  const { page } = await openLabel(bench, { urunler: list });
  // categories in Turkish collation: Ç after C, before D
  assert.deepEqual(await page.$$eval('#kategori option', (o) => o.map((x) => x.textContent)),
    ['Tüm kategoriler', 'Çerez', 'Elektrik', 'Gıda', 'İçecek']);
  const cases = [
    [{ ara: 'ışık' }, ['p1']],
    [{ ara: 'ince' }, ['p2']],
    [{ ara: 'b-2' }, ['p1']],
    // Turkish letters folded on both sides: a keyboard without them still finds the product
    [{ ara: 'gida' }, ['p2', 'p3', 'p5']],
    [{ ara: 'isik' }, ['p1']],
    [{ ara: 'SEKER' }, ['p5']],
    [{ ara: 'GIDA' }, ['p2', 'p3', 'p5']],
    [{ ara: 'gıda' }, ['p2', 'p3', 'p5']],
    [{ ara: '869000000002' }, ['p2']],
    [{ filtre: 'degisen' }, ['p3', 'p5']],
    [{ filtre: 'indirim' }, ['p2']],
    // a wrong check digit still prints (as Code 128): badge, but not listed here
    [{ filtre: 'barkodsuz' }, ['p4', 'p5']],
    [{ kategori: 'Gıda', filtre: 'degisen' }, ['p3', 'p5']],
    [{ kategori: 'Gıda', ara: 'süt' }, ['p3']],
    [{ kategori: 'Çerez', ara: 'süt' }, []],
  ];
  for (const [c, want] of cases) {
    await page.fill('#ara', c.ara ?? '');
    await page.selectOption('#filtre', c.filtre ?? '');
    await page.selectOption('#kategori', c.kategori ?? '');
    await settleList(page);
    assert.deepEqual(await visibleRows(page), want, JSON.stringify(c));
    // nothing matching says so in the table itself
    assert.deepEqual(await page.$$eval('#liste td.not', (t) => t.map((x) => x.textContent)),
      want.length ? [] : ['Aramayla eşleşen ürün yok.'], JSON.stringify(c));
    assert.equal(await page.isVisible('#tablo'), true);
  }
  // counters
  assert.equal(await page.textContent('#cUrun'), '6');
  assert.equal(await page.textContent('#nUrun'), '6');
  assert.equal(await page.textContent('#cDegisen'), '2');
  assert.equal(await page.textContent('#cIndirim'), '1');
  assert.equal(await page.textContent('#syHepsi'), '6 ürün');
  await page.close();
});

test('the search keys of a large list, made ahead of the first search, still follow a later edit', async () => {
  const { page } = await openLabel(bench, { urunler: products(4500) });
  // the keys are made in tasks after the start-up; a few hundred task turns see them all made
  await page.evaluate(() => new Promise((r) => { let n = 0; const hop = () => (++n < 300 ? VN.sonraki(hop) : r()); hop(); }));
  await page.click('#liste tr[data-id="p2"] .duz');
  await page.waitForSelector('#dUrun.acik');
  await page.fill('#uAd', 'Zeytin ezmesi');
  await page.click('#uKaydet');
  for (const [ara, want] of [['zeytin', ['p2']], ['ürün 4499', ['p4499']], ['ürün 2', null]]) {
    await page.fill('#ara', ara);
    await settleList(page);
    const rows = await visibleRows(page);
    if (want) assert.deepEqual(rows, want, ara);
    else assert.equal(rows.includes('p2'), false, 'the old name no longer finds the product');
  }
  // a product added at the top moves every product one place down, and one removed moves those after it
  // up: the keys kept by place must still be each product's own
  await page.fill('#ara', '');
  await page.click('#btnYeni');
  await page.waitForSelector('#dUrun.acik');
  await page.fill('#uAd', 'Zeytin yağı');
  await page.fill('#uFiyat', '120');
  await page.click('#uKaydet');
  // a new product comes selected: only the one removed below is to be
  await page.click('#btnSecimTemizle');
  await page.fill('#ara', 'ürün 4000');
  await settleList(page);
  await page.check('#liste tr[data-id="p4000"] .sec');
  await page.click('.ekran.acik h1');
  const deleted = answerNextConfirm(page, true);
  await page.keyboard.press('Delete');
  await deleted;
  for (const [ara, want] of [['zeytin', 2], ['ürün 4499', 1], ['ürün 4000', 0], ['ürün 3999', 1]]) {
    await page.fill('#ara', ara);
    await settleList(page);
    assert.equal((await visibleRows(page)).length, want, ara);
  }
  await page.close();
});

test('Delete deletes the selection only from the products screen with no field focused', async () => {
  const { page, host } = await openLabel(bench, { urunler: products(4) });
  await page.check('#liste tr[data-id="p2"] .sec');
  await page.check('#liste tr[data-id="p3"] .sec');
  await page.focus('#ara');
  let asked = false;
  const seen = () => { asked = true; };
  page.on('dialog', seen);
  await page.keyboard.press('Delete');
  await page.click('.nav[data-ekran="ayarlar"]');
  await page.keyboard.press('Delete');
  await page.click('.nav[data-ekran="urunler"]');
  await page.waitForTimeout(50);
  page.off('dialog', seen);
  assert.equal(asked, false);
  const before = await stored(page, host);
  assert.ok(before === null || before.length === 4, 'nothing was deleted');

  await page.click('.ekran.acik h1');
  const q = answerNextConfirm(page, false);
  await page.keyboard.press('Delete');
  assert.equal(await q, '2 seçili ürün silinsin mi?');
  await page.waitForTimeout(30);
  assert.equal(await page.textContent('#cUrun'), '4');
  const q2 = answerNextConfirm(page, true);
  await page.keyboard.press('Delete');
  await q2;
  assert.deepEqual((await stored(page, host)).map((p) => p.id), ['p1', 'p4']);
  assert.equal(await page.textContent('#cSecili'), '0');
  await page.close();
});

test('"Tüm ürünleri sil" asks with the count; nothing happens on an empty list', async () => {
  const { page, host } = await openLabel(bench, { urunler: products(3) });
  await page.click('.nav[data-ekran="ayarlar"]');
  const q = answerNextConfirm(page, true);
  await page.click('#sSil');
  assert.equal(await q, 'Tüm ürünler (3) silinsin mi? Bu işlem geri alınamaz.');
  assert.deepEqual(await stored(page, host), []);
  let asked = false;
  page.on('dialog', () => { asked = true; });
  await page.click('#sSil');
  await page.waitForTimeout(50);
  assert.equal(asked, false);
  await page.click('.nav[data-ekran="urunler"]');
  assert.equal(await page.isVisible('#bos'), true);
  assert.equal(await page.textContent('#bos'),
    'Henüz ürün yokExcel\'den aktarın ya da “Yeni ürün” ile ekleyin. Excel\'de satırları seçip kopyalayın, İçe aktar penceresine yapıştırın.');
  await page.close();
});

test('keys: / and Ctrl+F focus the search, Ctrl+N opens a new product, Ctrl+P goes to printing, F11 toggles full screen', async () => {
  const { page, host } = await openLabel(bench, { urunler: products(2) });
  await page.click('.nav[data-ekran="ayarlar"]');
  await page.click('.ekran.acik h1');
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'ara');
  assert.equal(await page.inputValue('#ara'), '', 'the slash is not typed');
  assert.equal(await page.isVisible('#ekUrunler'), true);
  await page.keyboard.type('/');
  assert.equal(await page.inputValue('#ara'), '/', 'in a field the slash is typed');
  await page.click('.nav[data-ekran="yazdir"]');
  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'ara');
  await page.keyboard.press('Control+p');
  assert.equal(await page.isVisible('#ekYazdir'), true);
  assert.match(await page.getAttribute('.nav[data-ekran="yazdir"]', 'class'), /acik/);
  await page.keyboard.press('Control+n');
  assert.equal(await page.isVisible('#dUrun'), true);
  await page.keyboard.press('Escape');
  await page.keyboard.press('F11');
  await host.settle();
  assert.equal(host.fullScreen, true);
  assert.equal(host.callsOf('vnTamEkran').length, 1);
  await page.close();
});

test('the about line shows the host version', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  await page.waitForFunction(() => document.getElementById('surum').textContent !== '');
  assert.equal((await page.textContent('.hakkinda')).split('Klavye')[0].trim(), 'GANEL 1.1.0 · VERNOK ekosistemi');
  await page.close();
});

test('product texts are shown as text in the list, the filters and the dialog', async () => {
  const bad = '<img src=x onerror="window.__hack=1">&amp;"\'';
  const list = [product(1, { ad: bad, kategori: bad, raf: bad, barkod: bad, mensei: bad, id: '"><img src=x onerror="window.__hack=2">' })];
  const { page } = await openLabel(bench, { urunler: list });
  assert.equal(await page.$('#liste img'), null);
  assert.equal(await page.textContent('#liste tr b'), bad);
  assert.equal(await page.textContent('#liste td.bk .mono'), bad);
  assert.deepEqual(await page.$$eval('#kategori option', (o) => o.map((x) => x.value)), ['', bad]);
  await page.selectOption('#kategori', bad);
  await settleList(page);
  assert.equal((await visibleRows(page)).length, 1);
  await page.click('#liste .duz');
  assert.equal(await page.inputValue('#uAd'), bad);
  assert.equal(await page.inputValue('#uKategori'), bad);
  assert.equal(await page.inputValue('#uMensei'), bad);
  assert.equal(await page.evaluate(() => window.__hack), undefined);
  await page.close();
});

test('stored records without an id, or sharing one, get their own ids', async () => {
  const a = product(1); const b = product(2, { id: 'p1' }); const c = product(3); delete c.id;
  const { page, host } = await openLabel(bench, { urunler: [a, b, c, null, 'x'] });
  const rows = page.locator('#liste tr[data-id]');
  await rows.nth(1).locator('.sec').check();
  assert.equal(await page.textContent('#cSecili'), '1');
  await rows.nth(0).locator('input.adet').fill('5');
  await rows.nth(0).locator('input.adet').press('Tab');
  const s = await stored(page, host);
  assert.equal(new Set(s.map((p) => p.id)).size, 3);
  assert.deepEqual(s.map((p) => p.adet), [5, 1, 1]);
  await page.close();
});
