// Writes PNGs of every kiosk screen at the kiosk's usual sizes, for a person to look at:
//   node tests/pages/kiosk/screenshots.mjs [out folder]   (default: a new temp folder)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openKioskBench, loadKiosk, product, typeKeys, advance, settle, openAdmin } from './kiosk-bench.mjs';

const out = process.argv[2] ?? fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-ekran-'));
fs.mkdirSync(out, { recursive: true });

const LIST = [
  product({ barkod: '8690000000012', ad: 'Rize Turist Çay 1000 g', fiyat: 189.9, eski: 229.9, birim: 'g', miktar: 1000, mensei: 'Türkiye', raf: 'A3', kategori: 'İçecek' }),
  product({ barkod: '96385074', ad: 'Beyaz Peynir Tam Yağlı', fiyat: 12345.6, birim: 'kg', miktar: 1.5, raf: 'Şarküteri 2' }),
  product({ barkod: '4006381333931', ad: 'Çok uzun adlı ürün: Organik soğuk sıkım natürel sızma zeytinyağı teneke kutuda, Ayvalık bölgesi hasadı, 5 litre', fiyat: 1899.99, eski: 2499.99, birim: 'lt', miktar: 5, mensei: 'Ayvalık', kategori: 'Yağ' }),
  product({ barkod: '1111111111116', ad: 'Kalem', fiyat: 7.5 }),
  product({ barkod: '8690000000029', ad: 'Tam Yağlı Süt 1 L', fiyat: 32.5, birim: 'lt', miktar: 1 }),
  product({ barkod: '', ad: 'Ayçiçek Yağı 1 L', fiyat: 89.9 }),
];
const AYAR = {
  ad: 'Kuzey Market', alt: 'Fiyat gör', bos: 10, sl: 5,
  kayan: 'Kartlı alışverişlerde 3 taksit\nHer cuma taze balık',
  slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }],
};
const STATS = { o: { '8690000000012': 14, '96385074': 9, '5555555555555': 2 }, y: { '1234567890128': 3, '77777777': 1 } };

const bench = await openKioskBench();
try {
  for (const [w, h] of [[1366, 768], [1920, 1080], [1080, 1920]]) {
    const shot = async (page, name) => page.screenshot({ path: path.join(out, `${w}x${h}-${name}.png`), animations: 'disabled' });
    const { page, host } = await loadKiosk(bench, {
      viewport: { width: w, height: h },
      documents: { urunler: LIST, 'fiyat-ayar': AYAR, 'fiyat-istatistik': STATS },
    });
    await shot(page, '1-bekleme');
    for (const [code, name] of [['8690000000012', '2-indirimli'], ['96385074', '3-sonuc'], ['4006381333931', '4-uzun'], ['1111111111116', '5-sade'], ['000000', '6-bulunamadi']]) {
      await typeKeys(page, code);
      await page.keyboard.press('Enter');
      await settle(page, host);
      await shot(page, name);
    }
    await advance(page, host, 30000);
    await shot(page, '7-slayt');
    await advance(page, host, 5000);
    await shot(page, '8-urun-slayt');
    await page.keyboard.press('F10');
    await typeKeys(page, '12');
    await shot(page, '9-pin');
    await typeKeys(page, '34');
    await shot(page, '9-pin-hatali');
    for (let i = 0; i < 4; i++) { await advance(page, host, 300); await typeKeys(page, '1234'); }
    await advance(page, host, 300);
    await shot(page, '9-pin-kilitli');
    await advance(page, host, 30000);
    await openAdmin(page, host);
    await shot(page, '10-yonetim-urunler');
    await page.fill('#hAra', 'yağ');
    await page.locator('#hListe .hSecenek').nth(1).click();
    await shot(page, '10-yonetim-eslesenler');
    for (const tab of ['kampanyalar', 'istatistik', 'ayarlar']) {
      await page.click(`#sekmeler button[data-sekme="${tab}"]`);
      await shot(page, '11-yonetim-' + tab);
    }
    await page.close();
  }
} finally {
  await bench.close();
}
console.log(out);
