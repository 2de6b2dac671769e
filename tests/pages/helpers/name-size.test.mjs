// VN.addanMiktar: which sizes at the end of a product name are taken as its net amount, and
// which are left. The names are the forms seen in exported Turkish product lists.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench } from '../harness/index.mjs';

let bench, page;
before(async () => {
  bench = await openBench();
  ({ page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' }));
});
after(async () => { await bench.close(); });

const al = (miktar, birim, metin) => ({ miktar, birim, metin });

const TABLO = [
  // weight
  ['Beyaz Peynir 500 g', al(500, 'g', '500 g')],
  ['Makarna 500gr.', al(500, 'g', '500gr')],
  ['MAKARNA 500 GR', al(500, 'g', '500 GR')],
  ['Bulgur 1 kg', al(1, 'kg', '1 kg')],
  ['Un 5 kg', al(5, 'kg', '5 kg')],
  ['Deterjan 2,5kg', al(2.5, 'kg', '2,5kg')],
  ['Zeytin 400 gram', al(400, 'g', '400 gram')],
  ['Kaşar Peyniri (350 g)', al(350, 'g', '350 g')],
  ['Çikolata 3x30 g', al(90, 'g', '3x30 g')],
  // volume
  ['Süt 1 lt', al(1, 'lt', '1 lt')],
  ['Ayçiçek Yağı 1,5 L', al(1.5, 'lt', '1,5 L')],
  ['Su 0.5 l', al(0.5, 'lt', '0.5 l')],
  ['Kola 33 cl', al(330, 'ml', '33 cl')],
  ['Bira 50cl', al(500, 'ml', '50cl')],
  ['Şampuan 400 ml', al(400, 'ml', '400 ml')],
  ['Kolonya 80 cc', al(80, 'ml', '80 cc')],
  ['Sirke 1 litre', al(1, 'lt', '1 litre')],
  // multipacks: the whole pack, as the unit price is per litre of what is paid for
  ['Su 6x1,5 lt', al(9, 'lt', '6x1,5 lt')],
  ['Maden Suyu 6 X 200 ml', al(1200, 'ml', '6 X 200 ml')],
  ['Su 1,5 L x 6', al(9, 'lt', '1,5 L x 6')],
  ["Meyve Suyu 4'lü 200 ml", al(800, 'ml', "4'lü 200 ml")],
  ["Kola 1 lt 6'lı", al(6, 'lt', "1 lt 6'lı")],
  ['Ayran 3×0,33 lt', al(0.99, 'lt', '3×0,33 lt')],
  // counts
  ["Yumurta 30'lu", al(30, 'adet', "30'lu")],
  ["A4 Kağıt 500'lü", al(500, 'adet', "500'lü")],
  ["Pil AA 4'lü", al(4, 'adet', "4'lü")],
  ['Bardak 6’lı', al(6, 'adet', '6’lı')],
  ["PEÇETE 100'LÜ", al(100, 'adet', "100'LÜ")],
  ['Kürdan 10 adet', al(10, 'adet', '10 adet')],
  // length
  ['Alüminyum Folyo 30 m', al(30, 'm', '30 m')],
  // left: no unit, size not at the end, a model or a discount, an amount that could be read two ways
  ['Çay 1000', null],
  ['Samsung A54', null],
  ['Samsung Galaxy A54 5G', null],
  ['%50 indirim', null],
  ['Süt 1 lt Tam Yağlı', null],
  ["Yumurta 30'lu L", null],
  ['Vitamin C 1000 mg', null],
  ['Matkap Ucu 8mm', null],
  ['iPhone 15 128 GB', null],
  ['Nescafe 3ü1 Arada', null],
  ['Un 1.000 g', null],
  ['Kola 0 ml', null],
  ['Domates kg', null],
  ['Lamba 60W', null],
  ['Model X5kg', null],
  ['', null],
];

test('the name-size table: what is taken and what is left', async () => {
  const got = await page.evaluate((names) => names.map((n) => VN.addanMiktar(n)), TABLO.map(([n]) => n));
  TABLO.forEach(([ad, want], i) => assert.deepEqual(got[i], want, JSON.stringify(ad)));
});

test('anything that is not a name gives null, never a throw', async () => {
  const got = await page.evaluate(() => [null, undefined, 42, {}, [], 'x'.repeat(5000) + ' 1 lt'].map((v) => VN.addanMiktar(v)));
  assert.deepEqual(got, [null, null, null, null, null, null]);
});
