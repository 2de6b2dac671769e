// Reading pasted cells and CSV files into import rows, and writing the list back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench } from '../harness/index.mjs';
import { rng, SEED } from './random.mjs';

let bench, page;
before(async () => {
  bench = await openBench();
  ({ page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' }));
});
after(async () => { await bench.close(); });

const coz = (text) => page.evaluate((t) => VN.urunleriCoz(t), text);

const ROW = { barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' };
const row = (fields) => ({ ...ROW, ...fields });

test('separator comes from the first line; ties go tab, semicolon, comma', async () => {
  const cases = [
    ['Ad\tFiyat\tNot;a;b\nÇay;a;b\t5\tx', [row({ ad: 'Çay;a;b', fiyat: 5 })]],
    ['Ad;Fiyat;Not,x\nSu,b;3,5;n', [row({ ad: 'Su,b', fiyat: 3.5 })]],
    ['Barkod,Ad,Fiyat\n1,Su,"3,5"', [row({ barkod: '1', ad: 'Su', fiyat: 3.5 })]],
    ['Ad;Fiyat,x,y\nSu;2', [row({ barkod: 'Ad;Fiyat', ad: 'x' }), row({ barkod: 'Su;2' })]],
    ['Çay\nKahve', [row({ barkod: 'Çay' }), row({ barkod: 'Kahve' })]],
  ];
  for (const [text, want] of cases) assert.deepEqual(await coz(text), want, text);
});

test('quoted fields keep separators, line breaks and doubled quotes', async () => {
  const text = '\uFEFFBarkod;Ürün adı;Fiyat\r\n869;"Çay; ""Rize""\r\nsiyah";12,50\r\n\r\n;  ;\n870;Su;"1.234,5"';
  assert.deepEqual(await coz(text), [
    row({ barkod: '869', ad: 'Çay; "Rize"\r\nsiyah', fiyat: 12.5 }),
    row({ barkod: '870', ad: 'Su', fiyat: 1234.5 }),
  ]);
  // A quote may open anywhere in a field; the quote marks themselves are not kept.
  assert.deepEqual(await coz('ad;fiyat\nab"c;d"e;5'), [row({ ad: 'abc;de', fiyat: 5 })]);
  // The last row needs no line end; a lone CR ends a row.
  assert.deepEqual(await coz('ad;fiyat\rA;1\rB;2'), [row({ ad: 'A', fiyat: 1 }), row({ ad: 'B', fiyat: 2 })]);
});

test('headings are recognised the Turkish way, each field takes its leftmost column', async () => {
  const cases = [
    ['ÜRÜN ADI;FİYAT', 'ad', true], ['URUN ADI;x', 'ad', false], ['urun_adi;x', 'ad', true], ['Stok.Adı;x', 'ad', true],
    ['Satış Fiyatı;x', 'fiyat', true], ['KDV_Dahil__Fiyat;x', 'fiyat', true], ['Price;x', 'fiyat', true],
    ['ürünadı;x', 'ad', true], ['GTIN;x', 'barkod', false], ['PRICE;x', 'fiyat', false], ['Gtin;x', 'barkod', true], ['  Açıklama ;x', 'ad', true], ['AÇIKLAMA;x', 'ad', true],
  ];
  for (const [heading, field, known] of cases) {
    const [first, second] = heading.split(';');
    const rows = await coz((field === 'barkod' ? 'Ad;' : 'Barkod;') + first + ';' + second + '\n1;7;8');
    const value = rows.length === 1 ? rows[0][field] : undefined;
    const want = field === 'fiyat' ? 7 : '7';
    if (known) assert.equal(value, want, heading);
    else assert.notEqual(value, want, heading);
  }
  const all = 'x;Gtin;Malzeme;Perakende;Önceki Fiyat;Ölçü;Gramaj;Üretim Yeri;Reyon;Stok Grubu;Ad;Fiyat\n' +
    '-;8690000000001;Un;25;30;kg;5;Türkiye;A-3;Gıda;Başka;99';
  assert.deepEqual(await coz(all), [row({ barkod: '8690000000001', ad: 'Un', fiyat: 25, eski: 30, birim: 'kg', miktar: 5,
    mensei: 'Türkiye', raf: 'A-3', kategori: 'Gıda' })]);
});

test('without a heading row the columns are barcode, name, price, old price', async () => {
  assert.deepEqual(await coz('869 000 1\tÇay\t12,5\t15\tfazla\n\tSu\t3\n\t\t4'), [
    row({ barkod: '8690001', ad: 'Çay', fiyat: 12.5, eski: 15 }),
    row({ ad: 'Su', fiyat: 3 }),
  ]);
  assert.deepEqual(await coz(''), []);
  assert.deepEqual(await coz('\n\n  \n'), []);
});

test('units are recognised as the labels need them', async () => {
  const cases = [['kg', 'kg'], ['Kilo', 'kg'], ['KİLOGRAM', 'kg'], ['gr', 'g'], ['G', 'g'], ['gram', 'g'], ['gr.', 'adet'],
    ['Litre', 'lt'], ['L', 'lt'], ['liter', 'lt'], ['lt', 'lt'], ['ml', 'ml'], ['Mililitre', 'ml'], ['m', 'm'],
    ['metre', 'm'], ['mt', 'adet'], ['', 'adet'], ['adet', 'adet'], ['paket', 'adet'], ['LİTRE', 'lt']];
  const text = 'ad;birim\n' + cases.map(([u], i) => 'p' + i + ';' + u).join('\n');
  const rows = await coz(text);
  cases.forEach(([u, want], i) => assert.equal(rows[i].birim, want, u));
});

test('spreadsheet scientific notation barcodes come back as full digits', async () => {
  const rows = await coz('barkod;ad\n8,69E+12;a\n8.69001E+12;b\n8,69e+12;c\n 869 ;d');
  assert.deepEqual(rows.map((r) => r.barkod), ['8690000000000', '8690010000000', '8690000000000', '869']);
});

test('csvYaz writes the heading row, money without the sign, quotes where needed', async () => {
  const csv = await page.evaluate(() => VN.csvYaz([
    { barkod: '869', ad: 'Çay; "Rize"', fiyat: 2345.6, eski: 0, birim: 'g', miktar: 500, mensei: 'TR', raf: 'A1', kategori: 'İçecek' },
    { ad: 'Boş' },
  ]));
  assert.equal(csv, 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori\r\n' +
    '869;"Çay; ""Rize""";2.345,60;;g;500;TR;A1;İçecek\r\n;Boş;;;;;;;');
});

test('a lone carriage return inside a name is quoted so the row stays whole', async () => {
  const list = [{ barkod: '1', ad: 'Süt\rTam yağlı', fiyat: 30, eski: 0, birim: 'lt', miktar: 1, mensei: '', raf: '', kategori: '' }];
  const back = await page.evaluate((l) => { const csv = VN.csvYaz(l); return [csv.split('\r\n')[1], VN.urunleriCoz(csv)]; }, list);
  assert.equal(back[0], '1;"Süt\rTam yağlı";30,00;;lt;1;;;');
  assert.deepEqual(back[1], list);
});

// Random product lists survive writing and reading back.
test('csvYaz then urunleriCoz gives back the same values for hundreds of random lists', async () => {
  const r = rng(SEED);
  const letters = 'abcçdefgğhıijklmnoöprsştuüvyzABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ0123456789 ;"\n,\t.-\'&<>₺%';
  const text = (min, max) => {
    let s = '';
    const n = r.int(min, max);
    for (let i = 0; i < n; i++) s += letters[r.int(0, letters.length - 1)];
    if (r() < 0.1) s += r.pick(['\r\n', '\n', '\r']) + 'ikinci satır';
    return s.trim();
  };
  const units = ['adet', 'g', 'kg', 'ml', 'lt', 'm'];
  const lists = [];
  for (let l = 0; l < 300; l++) {
    const list = [];
    for (let i = r.int(0, 8); i > 0; i--) {
      const price = () => r.int(0, 2) === 0 ? r.int(0, 2000000) / 100 : r.int(1, 5000) / (r() < 0.5 ? 10 : 1);
      list.push({
        barkod: r() < 0.2 ? '' : r.digits(r.int(1, 14)),
        ad: 'Ü' + text(0, 30),
        fiyat: price(),
        eski: r() < 0.5 ? 0 : price(),
        birim: r.pick(units),
        miktar: r() < 0.3 ? 0 : r.int(1, 100000) / r.pick([1, 10, 100, 1000]),
        mensei: text(0, 10), raf: text(0, 6), kategori: text(0, 12),
      });
    }
    lists.push(list);
  }
  const back = await page.evaluate((ls) => ls.map((l) => VN.urunleriCoz(VN.csvYaz(l))), lists);
  lists.forEach((list, i) => assert.deepEqual(back[i], list, 'list ' + i + ' (seed ' + SEED + ')'));
});
