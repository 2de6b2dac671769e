// Prices a shop can trust in the label program: money read the Turkish way in every money
// field and import column, the stored value shown while typing, a big jump asked once,
// spreadsheet-mangled barcodes refused, the import's columns shown and remembered, and
// every change to what a label shows marking the product for printing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openBench, openLabel, product, products, stored, lastToast, settleList, LABEL_HTML } from './fixture.mjs';
import { installPrintDouble, pressPrint, printedPdf, removePdf } from './print-pdf.mjs';
import { bindSharedListFunctions, pausedClock, advance, settle } from '../harness/index.mjs';
import { readDocumentVersioned, writeDocumentConditional } from '../harness/stand-in-store.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

// [typed, stored value]
const MONEY = [
  ['1.249', 1249], ['1.249,50', 1249.5], ['12,5', 12.5], ['2.5', 2.5], ['1,500', 1500],
  ['₺ 1.299', 1299], ['1.249.000', 1249000], ['12.34', 12.34], ['89,90', 89.9], ['2.345,60', 2345.6], ['1.299 TL', 1299],
];
const para = (n) => '₺' + n.toLocaleString('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

async function openImport(page) {
  await page.click('#btnIce');
  await page.waitForSelector('#dIce.acik');
}

test('money typed in the product dialog: shown as it will be stored, and stored so (price and old price)', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  for (const [typed] of MONEY) {
    await page.click('#btnYeni');
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uAd', 'Ürün ' + typed);
    await page.fill('#uFiyat', typed);
    await page.fill('#uEski', typed);
    const want = MONEY.find((m) => m[0] === typed)[1];
    assert.equal(await page.textContent('#uFiyatGor'), 'Kaydedilecek: ' + para(want), typed);
    assert.equal(await page.textContent('#uEskiGor'), 'Kaydedilecek: ' + para(want), typed);
    await page.click('#uKaydet');
    await page.waitForSelector('#dUrun', { state: 'hidden' });
  }
  const after = await stored(page, host);
  for (const [typed, want] of MONEY) {
    const u = after.find((x) => x.ad === 'Ürün ' + typed);
    assert.deepEqual([u.fiyat, u.eski], [want, want], typed);
  }
  await page.close();
});

test('money in the import\'s price and old-price columns, in the preview and stored', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  await openImport(page);
  await page.fill('#iMetin', ['Barkod;Ürün adı;Fiyat;Eski fiyat',
    ...MONEY.map(([t], i) => `${8690000000100 + i};Ürün ${i};"${t}";"${t}"`)].join('\n'));
  const samples = await page.$$eval('#iSutunlar td.ornek', (t) => t.map((x) => x.textContent));
  assert.equal(samples[2], MONEY.slice(0, 3).map(([, v]) => para(v)).join(' · '));
  await page.click('#iAktar');
  const after = await stored(page, host);
  MONEY.forEach(([typed, want], i) => assert.deepEqual([after[i].fiyat, after[i].eski], [want, want], typed));
  await page.close();
});

test('a price more than halved or doubled asks once; nothing is stored before "Evet, kaydet"', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1, { fiyat: 24.9 })] });
  const open = async () => {
    await page.click('#liste tr[data-id="p1"] .duz');
    await page.waitForSelector('#dUrun.acik');
  };
  await open();
  await page.fill('#uFiyat', '2,49');
  await page.click('#uKaydet');
  await page.waitForSelector('#dFiyatSoru.acik');
  assert.equal(await page.textContent('#fsSoru'), 'Fiyat ₺24,90 → ₺2,49 olacak (%90 düşüş). Doğru mu?');
  await page.waitForFunction(() => document.activeElement.id === 'fsDuzelt');
  assert.equal((await stored(page, host))[0].fiyat, 24.9);
  // Escape is "Düzelt": the question goes, the product dialog stays with the price field
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#dFiyatSoru'), false);
  assert.equal(await page.isVisible('#dUrun'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'uFiyat');
  assert.equal((await stored(page, host))[0].fiyat, 24.9);
  await page.click('#uKaydet');
  await page.waitForSelector('#dFiyatSoru.acik');
  await page.click('#fsDuzelt');
  assert.equal(await page.isVisible('#dUrun'), true);
  assert.equal((await stored(page, host))[0].fiyat, 24.9);
  await page.click('#uKaydet');
  await page.click('#fsEvet');
  await page.waitForSelector('#dUrun', { state: 'hidden' });
  assert.equal((await stored(page, host))[0].fiyat, 2.49);
  // a rise beyond twice asks too; a smaller change does not
  await open();
  await page.fill('#uFiyat', '5');
  await page.click('#uKaydet');
  assert.equal(await page.textContent('#fsSoru'), 'Fiyat ₺2,49 → ₺5,00 olacak (%101 artış). Doğru mu?');
  await page.click('#fsDuzelt');
  await page.fill('#uFiyat', '4,98');
  await page.click('#uKaydet');
  await page.waitForSelector('#dUrun', { state: 'hidden' });
  assert.equal(await page.isVisible('#dFiyatSoru'), false);
  assert.equal((await stored(page, host))[0].fiyat, 4.98);
  await page.close();
});

test('the import counts and names rows whose price more than halves or doubles', async () => {
  const { page } = await openLabel(bench, {
    urunler: [product(1, { fiyat: 24.9, ad: 'Süt' }), product(2, { fiyat: 10 }), product(3, { fiyat: 10 })],
  });
  const [b1, b2, b3] = [1, 2, 3].map((n) => product(n).barkod);
  await openImport(page);
  await page.fill('#iMetin', `Barkod;Ürün adı;Fiyat\n${b1};Süt;2,49\n${b2};Ürün 2;11\n${b3};Ürün 3;2.150`);
  assert.match(await page.textContent('#iOzet'), / · 2 üründe fiyat yarıdan fazla değişiyor$/);
  assert.deepEqual(await page.$$eval('#iAyrinti li', (l) => l.map((x) => x.textContent)),
    ['Satır 2: Süt ₺24,90 → ₺2,49', 'Satır 4: Ürün 3 ₺10,00 → ₺2.150,00']);
  await page.close();
});

test('scientific-notation barcodes: kept when every digit is there, refused otherwise, never a made-up product', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: [product(1, { barkod: '8693480123456', fiyat: 10 }), product(2, { barkod: '8693480000000', ad: 'Gerçek', fiyat: 7 })],
  });
  await openImport(page);
  await page.fill('#iMetin', [
    'Barkod;Ürün adı;Fiyat',
    '8,693480123456E+12;Ürün 1;11',   // all 13 digits: the real product
    '8,69348E+12;Süt;12',             // digits lost: refused, even though a product 8693480000000 exists
    '8.69348E+12;Çay;13',
    '8693480000017;Yeni;5',
  ].join('\r\n'));
  const oz = await page.textContent('#iOzet');
  assert.match(oz, /· 2 satır atlanacak: barkod Excel'de bilimsel sayıya dönmüş \(barkod sütununu Metin yapıp yeniden kaydedin\)/);
  const detail = await page.$$eval('#iAyrinti li', (l) => l.map((x) => x.textContent));
  assert.deepEqual(detail, ['Satır 3: 8,69348E+12 (Süt) — barkodun son haneleri kaybolmuş', 'Satır 4: 8.69348E+12 (Çay) — barkodun son haneleri kaybolmuş']);
  await page.click('#iAktar');
  assert.match((await lastToast(page)).text, /^1 ürün eklendi, 1 ürünün fiyatı güncellendi\. 2 satır atlandı: barkod Excel'de bilimsel/);
  const after = await stored(page, host);
  assert.deepEqual(after.map((u) => [u.barkod, u.fiyat]), [['8693480123456', 11], ['8693480000000', 7], ['8693480000017', 5]]);
  await page.close();
});

test('the column table: each column\'s field and first values; a changed field is used and remembered for the same headings', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  const text = 'Stok Kodu;Ürün Adı;Satış Fiyatı;Liste Fiyatı\nA1;Süt;20;25\nA2;Çay;1.250;28\nA3;Tuz;5;';
  await openImport(page);
  await page.fill('#iMetin', text);
  const table = () => page.$$eval('#iSutunlar tbody tr', (trs) => trs.map((tr) => [
    tr.cells[0].textContent, tr.querySelector('select').selectedOptions[0].textContent, tr.cells[2].textContent]));
  assert.deepEqual(await table(), [
    ['Stok Kodu', 'kullanılmıyor', 'A1 · A2 · A3'],
    ['Ürün Adı', 'Ürün adı', 'Süt · Çay · Tuz'],
    ['Satış Fiyatı', 'Fiyat', '₺20,00 · ₺1.250,00 · ₺5,00'],
    ['Liste Fiyatı', 'Eski fiyat', '₺25,00 · ₺28,00'],
  ]);
  assert.deepEqual(await page.$$eval('#iAyrinti li', (l) => l.map((x) => x.textContent)),
    ['Liste Fiyatı eski fiyat olarak okunuyor: 1 ürün indirimde görünecek']);
  await page.selectOption('#iSutunlar select[data-sutun="3"]', '');
  await page.selectOption('#iSutunlar select[data-sutun="0"]', 'raf');
  assert.equal(await page.isVisible('#iAyrinti'), false);
  // a field takes one column: sending the price column's field elsewhere frees it there
  await page.selectOption('#iSutunlar select[data-sutun="3"]', 'fiyat');
  assert.deepEqual((await table()).map((r) => r[1]), ['Raf', 'Ürün adı', 'kullanılmıyor', 'Fiyat']);
  await page.selectOption('#iSutunlar select[data-sutun="3"]', '');
  await page.selectOption('#iSutunlar select[data-sutun="2"]', 'fiyat');
  await page.click('#iAktar');
  const after = await stored(page, host);
  assert.deepEqual(after.map((u) => [u.ad, u.fiyat, u.eski, u.raf]), [['Süt', 20, 0, 'A1'], ['Çay', 1250, 0, 'A2'], ['Tuz', 5, 0, 'A3']]);
  // kept in the settings document beside its other fields, and used for the same headings again
  const ayar = await stored(page, host, 'etiket-ayar');
  assert.equal(ayar.sablon, 'a4-3x8');
  assert.deepEqual(Object.values(ayar.sutunlar), [['raf', 'ad', 'fiyat', '']]);
  await page.close();
  const again = await openLabel(bench, { urunler: [], ayar });
  await openImport(again.page);
  await again.page.fill('#iMetin', text);
  assert.deepEqual((await again.page.$$eval('#iSutunlar select', (s) => s.map((x) => x.value))), ['raf', 'ad', 'fiyat', '']);
  await again.page.close();
});

test('skipped rows are named with their line and what was wrong', async () => {
  const { page } = await openLabel(bench, { urunler: [] });
  await openImport(page);
  await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n8690000000012;;5\n\n8690000000029;Tuz;\n8690000000036;Un;9');
  assert.deepEqual(await page.$$eval('#iAyrinti li', (l) => l.map((x) => x.textContent)),
    ['Satır 2: 8690000000012 — ad yok', 'Satır 4: Tuz — fiyat yok']);
  await page.close();
});

test('every change to what a label shows marks the product to print; the badge says why', async () => {
  const edits = [
    ['uBarkod', '4006381333931'], ['uAd', 'Yeni ad'], ['uMiktar', '500'], ['uMensei', 'Mersin'], ['uRaf', 'C-3'],
  ];
  const list = [...edits.map((_, i) => product(i + 1)), product(10), product(11), product(12, { basildi: undefined })];
  const { page, host } = await openLabel(bench, { urunler: list });
  const edit = async (id, field, value) => {
    await page.click(`#liste tr[data-id="${id}"] .duz`);
    await page.waitForSelector('#dUrun.acik');
    if (field === 'uBirim') await page.selectOption('#uBirim', value); else await page.fill('#' + field, value);
    await page.click('#uKaydet');
    await page.waitForSelector('#dUrun', { state: 'hidden' });
  };
  for (let i = 0; i < edits.length; i++) await edit('p' + (i + 1), ...edits[i]);
  await edit('p10', 'uBirim', 'kg');
  await edit('p11', 'uKategori', 'Kahvaltılık');
  const badge = (id) => page.$eval(`#liste tr[data-id="${id}"]`, (tr) => [...tr.querySelectorAll('.etk:not(.hata)')].map((e) => e.textContent).join());
  for (let i = 1; i <= edits.length; i++) assert.equal(await badge('p' + i), 'etiket değişti', edits[i - 1][0]);
  assert.equal(await badge('p10'), 'etiket değişti', 'unit');
  assert.equal(await badge('p11'), '', 'a category is not on the label');
  assert.equal(await badge('p12'), 'etiketi yok');
  await edit('p11', 'uFiyat', '22');
  assert.equal(await badge('p11'), 'yeni fiyat');
  assert.equal(await page.textContent('#cDegisen'), String(edits.length + 3));
  const after = await stored(page, host);
  for (const u of after.slice(0, 6)) assert.ok(u.etiketTarih > u.basildi, u.id);
  assert.equal(after[6].etiketTarih, undefined);
  await page.selectOption('#filtre', 'degisen');
  await settleList(page);
  assert.equal(await page.$$eval('#liste tr[data-id]', (t) => t.length), edits.length + 3);
  await page.close();
});

test('an import that renames a product marks it; a freshly imported product is badged "etiketi yok"', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1), product(2)] });
  const [b1, b2] = [1, 2].map((n) => product(n).barkod);
  await openImport(page);
  await page.fill('#iMetin', `Barkod;Ürün adı;Fiyat\n${b1};Başka ad;11\n${b2};Ürün 2;12\n8690000000036;Yeni;5`);
  await page.click('#iAktar');
  await settleList(page);
  const badges = await page.$$eval('#liste tr[data-id]', (trs) => trs.map((tr) => tr.querySelector('.etk')?.textContent ?? ''));
  assert.deepEqual(badges, ['etiket değişti', '', 'etiketi yok']);
  const after = await stored(page, host);
  assert.ok(after[0].etiketTarih > after[0].basildi);
  assert.equal(after[1].etiketTarih, undefined);
  await page.close();
});

test('a product sold loose shows its price per unit in the table', async () => {
  const { page } = await openLabel(bench, {
    urunler: [product(1, { ad: 'Domates', fiyat: 34.9, birim: 'kg' }), product(2, { ad: 'Peynir', fiyat: 90, birim: 'g', miktar: 500 }),
      product(3, { ad: 'Kumaş', fiyat: 50, birim: 'm' }), product(4, { ad: 'Kalem', fiyat: 5 })],
  });
  const cells = await page.$$eval('#liste tr[data-id]', (trs) => trs.map((tr) => [tr.querySelector('.fiyat').textContent, tr.querySelector('.bfy').textContent]));
  assert.deepEqual(cells, [['₺34,90 / kg', '₺34,90 / kg'], ['₺90,00', '₺180,00 / kg'], ['₺50,00 / m', '₺50,00 / m'], ['₺5,00', '']]);
  await page.close();
});

test('bulk change with selected products hidden by the search: only the visible ones unless the user says all; undo takes back exactly its own', async () => {
  const { page, host } = await bench.load(LABEL_HTML, {
    title: 'GANEL', documents: { urunler: products(6) }, bind: bindSharedListFunctions, prepare: pausedClock(),
  });
  await page.waitForSelector('html[data-hazir]');
  assert.equal(await page.isVisible('#btnSecimTemizle'), false);
  for (const id of ['p1', 'p2', 'p3']) await page.check(`#liste tr[data-id="${id}"] .sec`);
  assert.equal(await page.isVisible('#btnSecimTemizle'), true);
  await page.fill('#ara', 'Ürün 1');
  await advance(page, host, 120);
  const apply = async (all) => {
    await page.click('#btnToplu');
    assert.equal(await page.textContent('#tGizliMetin'), '2 seçili ürün şu an listede görünmüyor');
    assert.equal(await page.isChecked('#tGorunen'), true, '"Yalnızca görünenler" is chosen');
    assert.equal(await page.textContent('#tSayi'), '1');
    if (all) { await page.check('#tTumu'); assert.equal(await page.textContent('#tSayi'), '3'); }
    await page.fill('#tDeger', '10');
    await page.click('#tUygula');
  };
  await apply(false);
  let after = await stored(page, host);
  assert.deepEqual(after.map((u) => u.fiyat), [12.1, 12, 13, 14, 15, 16]);
  await apply(true);
  after = await stored(page, host);
  assert.deepEqual(after.map((u) => u.fiyat), [13.31, 13.2, 14.3, 14, 15, 16]);
  // meanwhile another machine changes one product of the bulk change and one outside it
  const now = readDocumentVersioned(host.dataDir, 'urunler');
  const theirs = JSON.parse(now.metin);
  theirs[1].fiyat = 50;
  theirs[4].fiyat = 99;
  assert.equal(writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(theirs), now.surum).sonuc, 'yazildi');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await settle(page, host);
  await page.click('#bildirim .geriAl >> nth=-1');
  assert.equal((await lastToast(page)).text, '2 ürünün fiyatı geri alındı. 1 ürün bu arada yeniden değiştiği için olduğu gibi bırakıldı.');
  after = await stored(page, host);
  assert.deepEqual(after.map((u) => u.fiyat), [12.1, 50, 13, 14, 99, 16]);
  assert.deepEqual(after.map((u) => u.fiyatTarih !== 1000), [true, true, false, false, false, false]);
  // the chance to take a change back lasts 15 seconds
  await apply(false);
  assert.equal(await page.isVisible('#bildirim .geriAl'), true);
  await advance(page, host, 15500);
  assert.equal(await page.$('#bildirim .geriAl'), null);
  await page.click('#btnSecimTemizle');
  assert.equal(await page.textContent('#cSecili'), '0');
  assert.equal(await page.isVisible('#btnSecimTemizle'), false);
  await page.close();
});

test('the bulk dialog reads "Tutar ekle" as money and shows its largest change', async () => {
  const { page, host } = await openLabel(bench, { urunler: [product(1, { fiyat: 10 }), product(2, { fiyat: 2000 })] });
  await page.check('#hepsi');
  await page.click('#btnToplu');
  await page.selectOption('#tIslem', 'tutar');
  await page.fill('#tDeger', '1.000');
  assert.equal(await page.textContent('#tEnBuyuk'), 'En büyük değişim: Ürün 1: ₺10,00 → ₺1.010,00 (%10000 artış)');
  await page.click('#tUygula');
  assert.deepEqual((await stored(page, host)).map((u) => u.fiyat), [1010, 3000]);
  await page.close();
});

test('a product sold loose prints its price per unit on the label (PDF text)', async () => {
  const { page } = await openLabel(bench, {
    urunler: [product(1, { ad: 'Domates', fiyat: 34.9, birim: 'kg' }), product(2, { ad: 'Kalem', fiyat: 5 })],
  });
  await installPrintDouble(page);
  await page.click('.nav[data-ekran="yazdir"]');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  await pressPrint(page);
  const file = await printedPdf(page);
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  removePdf(file);
  // once: on Domates's label, beside its price; Kalem is sold by the piece
  assert.equal((text.match(/\/ kg/g) || []).length, 1, text);
  assert.match(text, /34,90/);
  await page.close();
});
