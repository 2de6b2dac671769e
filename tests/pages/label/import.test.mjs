// The import dialog: pasted cells with and without a heading row, CSV files
// in UTF-8 and in the Turkish ANSI code page, and the merge rules.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openBench, openLabel, product, stored, lastToast, tableFilled } from './fixture.mjs';

let bench, folder;
before(async () => {
  bench = await openBench({ viewport: { width: 1366, height: 860 } });
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ganel-ice-'));
});
after(async () => { await bench.close(); fs.rmSync(folder, { recursive: true, force: true }); });

// windows-1254 bytes of a text of ASCII and Turkish letters.
const CP1254 = { 'ç': 0xe7, 'Ç': 0xc7, 'ğ': 0xf0, 'Ğ': 0xd0, 'ı': 0xfd, 'İ': 0xdd, 'ö': 0xf6, 'Ö': 0xd6, 'ş': 0xfe, 'Ş': 0xde, 'ü': 0xfc, 'Ü': 0xdc };
function cp1254(text) {
  return Buffer.from([...text].map((ch) => {
    if (ch.charCodeAt(0) < 128) return ch.charCodeAt(0);
    if (CP1254[ch] === undefined) throw new Error('not in the test table: ' + ch);
    return CP1254[ch];
  }));
}

async function openImport(page) {
  await page.click('#btnIce');
  await page.waitForSelector('#dIce.acik');
}

test('pasted cells with a heading row: summary, new products appended with the default origin', async () => {
  const { page, host } = await openLabel(bench, {
    urunler: [product(1, { barkod: '8690000000005', ad: 'Eski ad', fiyat: 50, birim: 'kg', mensei: 'Adana' })],
    ayar: { mensei: 'Türkiye' },
  });
  await openImport(page);
  assert.equal(await page.textContent('#iOzet'), 'Henüz okunacak satır yok.');
  assert.equal(await page.isDisabled('#iAktar'), true);
  await page.waitForFunction(() => document.activeElement.id === 'iMetin');
  await page.fill('#iMetin', [
    'Ürün adı\tBarkod\tFiyat\tBirim\tMiktar\tRaf\tKategori',
    'Ayçiçek yağı 1 lt\t8690000000012\t89,90\tLitre\t1\tA-1\tYağ',
    '\t8690000000005\t55\t\t\t\t',
    'Makarna\t\t12,5\tgr\t500\t\tGıda',
    '\t8690000000029\t10\t\t\t\t',
  ].join('\n'));
  assert.equal(await page.textContent('#iOzet'),
    '4 satır okundu · 3 yeni ürün · 1 güncelleme. İlk satır: Ayçiçek yağı 1 lt · ₺89,90 · 1 satır atlanacak: ad ya da fiyat yok');
  assert.equal(await page.isEnabled('#iAktar'), true);
  await page.click('#iAktar');
  assert.deepEqual(await lastToast(page), { text: '2 ürün eklendi, 1 ürünün fiyatı güncellendi. 1 satır atlandı: ad ya da fiyat yok.', cls: 'bld ok' });
  const list = await stored(page, host);
  assert.deepEqual(list.map((p) => [p.ad, p.barkod, p.fiyat, p.birim, p.miktar, p.mensei, p.raf, p.kategori]), [
    ['Eski ad', '8690000000005', 55, 'kg', 0, 'Adana', '', ''],
    ['Ayçiçek yağı 1 lt', '8690000000012', 89.9, 'lt', 1, 'Türkiye', 'A-1', 'Yağ'],
    ['Makarna', '', 12.5, 'g', 500, 'Türkiye', '', 'Gıda'],
  ]);
  assert.equal(list[1].adet, 1);
  assert.ok(list[1].id && list[1].eklendi && list[1].fiyatTarih);
  assert.ok(list[0].fiyatTarih > 1000, 'the price update marks the product');
  assert.equal(await page.isHidden('#dIce'), true);
  assert.equal(await page.textContent('#cUrun'), '3');
  await page.close();
});

test('pasted cells without a heading row read as barcode, name, price, old price', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  await openImport(page);
  await page.fill('#iMetin', '8690000000005;Çay 1 kg;150,00;175,00\r\n8690000000012;Şeker;45;\r\n');
  assert.equal(await page.textContent('#iOzet'),
    '2 satır okundu · 2 yeni ürün · 0 güncelleme. İlk satır: Çay 1 kg · ₺150,00 · 1 üründe miktar addan alınacak');
  await page.click('#iAktar');
  const list = await stored(page, host);
  // the size at the end of the name becomes the net amount of a row that has none
  assert.deepEqual(list.map((p) => [p.barkod, p.ad, p.fiyat, p.eski, p.birim, p.miktar]), [
    ['8690000000005', 'Çay 1 kg', 150, 175, 'kg', 1],
    ['8690000000012', 'Şeker', 45, 0, 'adet', 0],
  ]);
  assert.equal(await page.textContent('#cIndirim'), '1');
  await page.close();
});

test('the same barcode twice in one import first adds, then updates', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  await openImport(page);
  await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n8690000000005;Çay;10\n8690000000005;Çay filiz;12');
  assert.match(await page.textContent('#iOzet'), /^2 satır okundu · 2 yeni ürün · 0 güncelleme/);
  await page.click('#iAktar');
  assert.equal((await lastToast(page)).text, '1 ürün eklendi, 1 ürünün fiyatı güncellendi.');
  const list = await stored(page, host);
  assert.equal(list.length, 1);
  assert.deepEqual([list[0].ad, list[0].fiyat], ['Çay filiz', 12]);
  await page.close();
});

test('update rules: empty or "adet" unit, empty name, zero price and an unchanged price leave the product alone', async () => {
  const start = [
    product(1, { barkod: '1111', ad: 'Bir', fiyat: 10, eski: 12, birim: 'kg', miktar: 2 }),
    product(2, { barkod: '2222', ad: 'İki', fiyat: 20, birim: 'lt', miktar: 1 }),
    product(3, { barkod: '3333', ad: 'Üç', fiyat: 30, eski: 0 }),
  ];
  const { page, host } = await openLabel(bench, { urunler: start });
  await openImport(page);
  await page.fill('#iMetin', [
    'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Raf',
    '1111;;10;12;adet;;R1', // same prices, no name, unit adet: only the shelf changes
    '2222;Yeni iki;0;;;3;', // zero price: prices kept, name and amount replaced
    '3333;;30;35;;;', // old price alone changed
    '4444;;5;;;;', // new without a name: counted as new, then skipped
  ].join('\n'));
  assert.match(await page.textContent('#iOzet'), /^4 satır okundu · 1 yeni ürün · 3 güncelleme.* · 1 satır atlanacak: ad ya da fiyat yok$/);
  await page.click('#iAktar');
  assert.equal((await lastToast(page)).text, '0 ürün eklendi, 1 ürünün fiyatı güncellendi. 1 satır atlandı: ad ya da fiyat yok.');
  const [a, b, c, ...rest] = await stored(page, host);
  assert.equal(rest.length, 0);
  assert.deepEqual([a.ad, a.fiyat, a.eski, a.birim, a.miktar, a.raf, a.fiyatTarih], ['Bir', 10, 12, 'kg', 2, 'R1', 1000]);
  assert.deepEqual([b.ad, b.fiyat, b.birim, b.miktar, b.fiyatTarih], ['Yeni iki', 20, 'lt', 3, 1000]);
  assert.deepEqual([c.fiyat, c.eski], [30, 35]);
  assert.ok(c.fiyatTarih > 1000);
  await page.close();
});

// The summary tells beforehand how many rows the merge will skip, counted as
// the merge counts them: a barcode an earlier row adds is then in the list.
test('skipped rows: announced in the summary, counted in the final toast', async () => {
  const cases = [
    { name: 'nothing skipped', rows: ['1;Çay;10', '2;Şeker;20'], skip: 0, toast: '2 ürün eklendi, 0 ürünün fiyatı güncellendi.' },
    { name: 'no name, no price, zero price', rows: ['1;;10', '2;Şeker;', '3;Un;0', ';Tuz;5'], skip: 3,
      toast: '1 ürün eklendi, 0 ürünün fiyatı güncellendi. 3 satır atlandı: ad ya da fiyat yok.' },
    { name: 'a later row of the same barcode is an update, not a skip', rows: ['7;Pirinç;30', '7;;0'], skip: 0,
      toast: '1 ürün eklendi, 0 ürünün fiyatı güncellendi.' },
    { name: 'a skipped row does not make its barcode known', rows: ['8;;30', '8;Bulgur;25', '8;;26'], skip: 1,
      toast: '1 ürün eklendi, 1 ürünün fiyatı güncellendi. 1 satır atlandı: ad ya da fiyat yok.' },
    { name: 'a product already in the list is updated whatever the row lacks', rows: ['8690000000005;;0'], skip: 0,
      toast: '0 ürün eklendi, 0 ürünün fiyatı güncellendi.' },
  ];
  for (const c of cases) {
    const { page, host } = await openLabel(bench, { urunler: [product(1, { barkod: '8690000000005' })] });
    await openImport(page);
    await page.fill('#iMetin', ['Barkod;Ürün adı;Fiyat', ...c.rows].join('\n'));
    const summary = await page.textContent('#iOzet');
    if (c.skip) assert.ok(summary.endsWith(' · ' + c.skip + ' satır atlanacak: ad ya da fiyat yok'), c.name + ': ' + summary);
    else assert.doesNotMatch(summary, /atlanacak/, c.name);
    const before = (await stored(page, host)).length;
    await page.click('#iAktar');
    assert.equal((await lastToast(page)).text, c.toast, c.name);
    const added = (await stored(page, host)).length - before;
    assert.equal(added, Number(c.toast.split(' ')[0]), c.name);
    await page.close();
  }
});

test('CSV files chosen through the Turkish button: UTF-8 as is, windows-1254 decoded as Turkish; the file replaces the text', async () => {
  const csv = 'Barkod;Ürün adı;Fiyat;Menşe;Kategori\r\n8690000000005;Şekerli Çörek İğne;12,50;Türkiye;Unlu mamül\r\n';
  const files = [
    { name: 'utf8.csv', buffer: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(csv, 'utf8')]) },
    { name: 'excel.csv', buffer: cp1254(csv) },
  ];
  for (const f of files) {
    const { page, host } = await openLabel(bench, { urunler: [] });
    await openImport(page);
    await page.fill('#iMetin', 'eski metin');
    // The engine's own English control stays out of sight; the page's button opens the chooser.
    assert.deepEqual(await page.evaluate(() => {
      const i = document.getElementById('iDosya'), r = i.getBoundingClientRect();
      return [document.querySelector('label.dosya').innerText.trim(), r.width <= 1 && r.height <= 1, getComputedStyle(i).opacity,
        document.getElementById('iDosyaAd').textContent];
    }), ['Dosya seç (CSV / TXT)', true, '0', '']);
    const file = path.join(folder, f.name);
    fs.writeFileSync(file, f.buffer);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('label.dosya')]);
    assert.equal(chooser.element() ? await chooser.element().evaluate((e) => e.id) : '', 'iDosya');
    await chooser.setFiles(file);
    await page.waitForFunction(() => document.getElementById('iMetin').value !== 'eski metin');
    assert.equal(await page.textContent('#iDosyaAd'), f.name);
    assert.equal(await page.textContent('#iOzet'),
      '1 satır okundu · 1 yeni ürün · 0 güncelleme. İlk satır: Şekerli Çörek İğne · ₺12,50', f.name);
    await page.click('#iAktar');
    const [p] = await stored(page, host);
    assert.deepEqual([p.ad, p.fiyat, p.mensei, p.kategori], ['Şekerli Çörek İğne', 12.5, 'Türkiye', 'Unlu mamül'], f.name);
    await page.close();
  }
});

test('opening the dialog again starts empty; import text is never HTML', async () => {
  const { page, host } = await openLabel(bench, { urunler: [] });
  await openImport(page);
  await page.fill('#iMetin', 'Barkod;Ürün adı;Fiyat\n1;<img src=x onerror=window.__hack=1>;5');
  assert.equal(await page.$('#iOzet img'), null);
  assert.match(await page.textContent('#iOzet'), /İlk satır: <img src=x onerror=window.__hack=1> · ₺5,00$/);
  await page.click('#iAktar');
  assert.equal(await page.$('#liste img'), null);
  await openImport(page);
  assert.equal(await page.inputValue('#iMetin'), '');
  assert.equal(await page.textContent('#iOzet'), 'Henüz okunacak satır yok.');
  assert.equal(await page.evaluate(() => window.__hack), undefined);
  assert.equal((await stored(page, host))[0].ad, '<img src=x onerror=window.__hack=1>');
  await page.close();
});

// The engine keeps a field's undo history, and a pasted list's history holds a few nodes for each line:
// closing the dialog, by "Aktar", "Vazgeç" or Escape, lets it go with the text.
test('the pasted list and its undo history go when the dialog closes, however it closes', async () => {
  const { page } = await openLabel(bench, { urunler: [product(1)] });
  const nodes = async () => {
    const cdp = await page.context().newCDPSession(page);
    try {
      await cdp.send('HeapProfiler.collectGarbage');
      return (await cdp.send('Memory.getDOMCounters')).nodes;
    } finally { await cdp.detach(); }
  };
  const lines = ['Barkod;Ürün adı;Fiyat', ...Array.from({ length: 300 }, (_, i) => `;Yeni ürün ${i};${10 + i},50`)].join('\n');
  const closings = [
    ['Aktar', () => page.click('#iAktar')],
    ['Vazgeç', () => page.click('#dIce footer [data-kapat]')],
    ['Escape', () => page.keyboard.press('Escape')],
  ];
  // once before measuring, so that whatever the first import makes for good is there
  await openImport(page);
  await page.fill('#iMetin', lines);
  await page.click('#iAktar');
  await page.waitForFunction(() => !document.getElementById('dIce').classList.contains('acik'));
  await tableFilled(page);
  const before = await nodes();
  for (const [how, close] of closings) {
    await openImport(page);
    await page.fill('#iMetin', lines);
    await page.waitForFunction(() => /300 satır okundu/.test(document.getElementById('iOzet').textContent));
    await close();
    await page.waitForFunction(() => !document.getElementById('dIce').classList.contains('acik'));
    assert.equal(await page.inputValue('#iMetin'), '', how);
    await tableFilled(page);
    const after = await nodes();
    assert.ok(after - before < 100, `${how}: ${after - before} more nodes than before the paste (300 lines)`);
  }
  await page.close();
});
