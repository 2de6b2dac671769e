// Seven shop days of the kiosk on the page bench's clock (not a test; run by hand):
//   node tests/bench/pages/kiosk_soak.mjs [days] [products]
// Open 09:00-21:00 with a scan every 20 s (a product, an unknown code, the same code again), slides
// and the ticker between scans and all night, the minute check of the shared list, the list changed by
// another machine three times a day (once as a plain file copy, without the version token), and the
// administration opened and closed twice a day. At the end of day 1 and of the last day: JS heap after
// a forced garbage collection, DOM nodes, event listeners and live timers, and the statistics' size.
import fs from 'node:fs';
import path from 'node:path';
import { openBench, pausedClock, settle, bindSharedListFunctions } from '../../pages/harness/index.mjs';
import { readDocumentVersioned, writeDocumentConditional } from '../../pages/harness/stand-in-store.mjs';
import { kioskHtml, product, DEFAULT_PIN, START } from '../../pages/kiosk/kiosk-bench.mjs';
import { TIMER_COUNTER, measure, printFigures } from './soak-probe.mjs';

const DAYS = Number(process.argv[2] ?? 7);
const COUNT = Number(process.argv[3] ?? 5000);
const HOUR = 3600_000;
const SCAN_GAP = 20_000;
const STRETCH = 15 * 60_000;

function ean13(twelve) {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(twelve[11 - i]) * (i % 2 === 0 ? 3 : 1);
  return twelve + ((10 - (sum % 10)) % 10);
}
const list = Array.from({ length: COUNT }, (_, i) => {
  const fiyat = Math.round((5 + (i % 997) * 1.37) * 100) / 100;
  return product({ id: 'u' + i, barkod: ean13(String(869000000000 + i * 7)), ad: `Ürün ${i} — Zeytinyağı ${i % 50} lt`, fiyat,
    eski: i % 9 === 0 ? Math.round(fiyat * 1.25 * 100) / 100 : 0, birim: 'lt', miktar: 1, kategori: 'Gıda' });
});
const ayar = { ad: 'Kuzey Market', bos: 10, sl: 5, sure: 8, ses: '0', oto: true,
  kayan: 'Kartlı alışverişlerde 3 taksit\nHer cuma taze balık',
  slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: 'Seçili ürünlerde indirim' }, { e: 'Yeni', b: 'Taze ekmek her sabah', a: '' }] };

let seed = 7;
const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };

const bench = await openBench();
const t0 = Date.now();
try {
  const { page, host } = await bench.load(kioskHtml(), {
    title: 'IRVES Kiosk', documents: { urunler: list, 'fiyat-ayar': ayar }, bind: bindSharedListFunctions,
    prepare: async (context) => { await pausedClock(START)(context); await context.addInitScript({ content: TIMER_COUNTER }); },
  });
  await settle(page, host);
  let now = START;  // the page clock: START is 10:00 on a Saturday; the simulation runs from there
  const runFor = async (ms) => { await page.clock.runFor(ms); now += ms; await host.settle(); };
  const until = async (at, step) => { while (now < at) await runFor(Math.min(step, at - now)); };
  // A stretch of scans played by the page's own clock, 20 s apart, inside the page: one advance then
  // fires every scan and every timer of the stretch in order.
  const scanStretch = (codes) => page.evaluate(([cs, gap]) => {
    cs.forEach((c, i) => setTimeout(() => {
      for (const k of [...c, 'Enter']) document.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true }));
    }, i * gap));
  }, [codes, SCAN_GAP]);

  async function otherMachineSaves(plainCopy) {
    const file = path.join(host.dataDir, 'urunler.json');
    const now = readDocumentVersioned(host.dataDir, 'urunler');
    const l = JSON.parse(now.metin);
    const p = l[random(l.length)];
    p.fiyat = Math.round((p.fiyat + 0.5) * 100) / 100;
    p.fiyatTarih = Date.now();
    if (plainCopy) fs.writeFileSync(file, JSON.stringify(l));   // a backup copied back: no token
    else writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(l), now.surum);
  }

  async function adminVisit() {
    await page.keyboard.press('F10');
    for (const d of DEFAULT_PIN) await page.keyboard.press(d);
    await settle(page, host);
    await runFor(1000);
    for (const tab of ['istatistik', 'kampanyalar', 'ayarlar', 'urunler']) {
      await page.click(`#sekmeler button[data-sekme="${tab}"]`);
      await runFor(5000);
    }
    await page.fill('#hAra', 'zeytin');
    await runFor(5000);
    await page.fill('#hAra', '');
    await page.click('#yDon');
    await runFor(1000);
  }

  const rows = [];
  const day0 = START - 10 * HOUR;  // midnight of the first day
  let last = '', scans = 0;
  for (let day = 0; day < DAYS; day++) {
    const base = day0 + day * 24 * HOUR;
    const open = base + 9 * HOUR, close = base + 21 * HOUR;
    const events = [
      [base + 10.5 * HOUR, () => otherMachineSaves(false)],
      [base + 12 * HOUR, adminVisit],
      [base + 14.5 * HOUR, () => otherMachineSaves(day % 2 === 1)],
      [base + 18 * HOUR, adminVisit],
      [base + 19.5 * HOUR, () => otherMachineSaves(false)],
    ];
    await until(Math.max(now, open), HOUR);
    let n = 0;
    while (now < close) {
      if (events.length && now >= events[0][0]) { await events.shift()[1](); continue; }
      const end = Math.min(close, now + STRETCH, events.length ? events[0][0] : Infinity);
      const codes = [];
      for (let t = now; t < end; t += SCAN_GAP) {
        const kind = n++ % 3;
        last = kind === 0 ? list[random(list.length)].barkod : kind === 1 ? String(2000000000000 + random(1e9)) : last;
        codes.push(last);
      }
      await scanStretch(codes);
      scans += codes.length;
      await runFor(codes.length * SCAN_GAP);
      host.calls.length = 0;  // the bench's own record of calls (each statistics text), not the page's
    }
    await until(close + 10 * 60_000, 60_000);   // the last result gone, slides running
    if (day === 0 || day === DAYS - 1) {
      const m = await measure(page);
      const st = JSON.parse(host.readDocument('fiyat-istatistik') || '{"o":{},"y":{}}');
      rows.push({ label: 'day ' + (day + 1), ...m, found: Object.keys(st.o).length, notFound: Object.keys(st.y).length });
      console.log('day ' + (day + 1) + ': ' + JSON.stringify(rows[rows.length - 1]));
    }
    console.error(`day ${day + 1} played (${((Date.now() - t0) / 1000).toFixed(0)} s)`);
    await until(base + 24 * HOUR, HOUR);
  }
  console.log(`IRVES kiosk soak: ${DAYS} shop days, ${COUNT} products, ${scans} scans (${((Date.now() - t0) / 1000).toFixed(0)} s of real time)`);
  printFigures(rows);
  console.log('statistics codes (found / not found): ' + rows.map((r) => r.label + ' ' + r.found + ' / ' + r.notFound).join(', '));
  const shown = await page.evaluate(() => document.getElementById('urunSayisi').textContent);
  console.log('products the kiosk holds at the end: ' + shown);
  await page.close();
} finally {
  await bench.close();
}
