// Kiosk figures with 50,000 products (not a test; run by hand: node tests/pages/kiosk/kiosk.bench.mjs):
// the time from the Enter key to the result panel painted (goal: one 16 ms frame), the index rebuild,
// the minute's re-read of the whole list, and the slide list built from every product.
import { openBench } from '../harness/index.mjs';
import { kioskHtml, product } from './kiosk-bench.mjs';

const COUNT = Number(process.argv[2] ?? 50000);
const SCANS = 60;

function ean13(twelve) {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(twelve[11 - i]) * (i % 2 === 0 ? 3 : 1);
  return twelve + ((10 - (sum % 10)) % 10);
}

function products(n) {
  const list = [];
  for (let i = 0; i < n; i++) {
    const base = String(869000000000 + i * 7);
    const code = i % 10 === 0 ? base : ean13(base); // every tenth stored as 12 digits
    const fiyat = Math.round((5 + (i % 997) * 1.37) * 100) / 100;
    list.push(product({
      id: 'u' + i, barkod: code, ad: `Ürün ${i} — Organik zeytinyağı ${i % 50} lt`, fiyat,
      eski: i % 7 === 0 ? Math.round(fiyat * 1.25 * 100) / 100 : 0,
      birim: ['adet', 'g', 'kg', 'ml', 'lt', 'm'][i % 6], miktar: (i % 6) === 0 ? 0 : 250,
      mensei: 'Türkiye', raf: 'R' + (i % 40), kategori: 'Gıda', eklendi: 1, fiyatTarih: 1,
    }));
  }
  return list;
}

function stats(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return `median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, max ${v[v.length - 1].toFixed(2)} ms (n=${v.length})`;
}

// Page side: Enter is timed from its event to the first moment after the next paint
// (a message posted from the frame callback runs once the frame has been drawn).
const PROBE = `(() => {
  window.__olcumler = [];
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    const t0 = performance.now();
    window.addEventListener('keydown', () => {
      const t1 = performance.now();
      requestAnimationFrame(() => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = () => window.__olcumler.push({ isleyici: t1 - t0, boyama: performance.now() - t0,
          gorunur: !document.getElementById('sonuc').hidden || !document.getElementById('yok').hidden });
        kanal.port2.postMessage(0);
      });
    }, { once: true });
  }, true);
})();`;

const list = products(COUNT);
// Real clock and real audio: a fake clock would distort the figures, so the minute's work and the
// idle slides are waited for (about 75 s).
const bench = await openBench();
try {
  const t = Date.now();
  const { page, host } = await bench.load(kioskHtml(), { documents: { urunler: list, 'fiyat-ayar': { bos: 10, sl: 60 } }, viewport: { width: 1920, height: 1080 } });
  await page.waitForFunction(() => window.irvesSure['irves-indeks'] !== undefined, null, { timeout: 300000, polling: 50 });
  const first = await page.evaluate(() => window.irvesSure['irves-indeks']);
  console.log(`products: ${COUNT.toLocaleString('en')} (${(JSON.stringify(list).length / 1048576).toFixed(1)} MiB stored)`);
  console.log(`page loaded and list indexed after ${Date.now() - t} ms (wall clock, includes Chromium start-up of the page)`);
  console.log(`index rebuild at start: ${first.toFixed(1)} ms`);

  await page.evaluate(PROBE);
  for (let i = 0; i < SCANS; i++) {
    const p = list[(i * 7919) % COUNT];
    // Every fourth scan goes through a fallback (12 digits for a 13-digit product, 13 for a 12-digit one).
    let code = p.barkod;
    if (i % 4 === 3) code = code.length === 13 ? code.slice(0, 12) : ean13(code);
    await page.evaluate((c) => { for (const ch of c) document.dispatchEvent(new KeyboardEvent('keydown', { key: ch, bubbles: true })); }, code);
    await page.keyboard.press('Enter');
    await page.waitForFunction((n) => window.__olcumler.length >= n, i + 1, { polling: 20, timeout: 120000 });
  }
  const m = await page.evaluate(() => window.__olcumler);
  const shown = m.filter((x) => x.gorunur).length;
  console.log(`scans shown: ${shown}/${m.length}`);
  console.log(`Enter handler (look-up, card filled, statistics queued): ${stats(m.map((x) => x.isleyici))}`);
  console.log(`Enter to result panel painted: ${stats(m.map((x) => x.boyama))}`);

  // The minute's re-read (host read, JSON parse, index) and the idle slide list, on their own timers.
  await page.evaluate(() => { delete window.irvesSure['irves-liste']; });
  await page.waitForFunction(() => window.irvesSure['irves-liste'] !== undefined, null, { timeout: 120000, polling: 100 });
  const s = await page.evaluate(() => window.irvesSure);
  console.log(`index rebuild: ${s['irves-indeks'].toFixed(1)} ms`);
  console.log(`minute re-read (host read + parse + index): ${s['irves-liste'].toFixed(1)} ms`);
  await page.waitForFunction(() => window.irvesSure['irves-slaytlar'] !== undefined, null, { timeout: 60000, polling: 100 });
  console.log(`slide list from every product: ${(await page.evaluate(() => window.irvesSure['irves-slaytlar'])).toFixed(2)} ms`);
  if (host.log.length) console.log('page log:', host.log.join('\n'));
  await page.close();
} finally {
  await bench.close();
}
