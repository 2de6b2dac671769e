// One working day of the label program on 5,000 products, on the page bench's clock (not a test; run
// by hand):   node tests/bench/pages/label_soak.mjs [products]
// 08:30-17:30: 300 price edits in the product dialog, 20 searches an hour, 10 prints of the changed
// prices through the host, 2 imports, the list saved by another machine now and then and the page's
// own minute re-reads. JS heap after a forced garbage collection, DOM nodes, event listeners and live
// timers in the morning (after start-up) and after the day's last print, back on the product list.
import { openBench, pausedClock, settle, bindSharedListFunctions, bindPrintFunctions } from '../../pages/harness/index.mjs';
import { readDocumentVersioned, writeDocumentConditional } from '../../pages/harness/stand-in-store.mjs';
import { LABEL_HTML, products } from '../../pages/label/fixture.mjs';
import { TIMER_COUNTER, measure, printFigures, nodesByPlace, heapSnapshot } from './soak-probe.mjs';

const COUNT = Number(process.argv[2] ?? 5000);
// A share of the day (0.2: its first 108 minutes with a fifth of everything) for a loaded machine.
const SHARE = Math.min(1, Math.max(0.05, Number(process.argv[3] ?? 1)));
const MIN = 60_000;
const DAY = Math.round(9 * 60 * SHARE);   // minutes of the working day played
const EDITS = Math.round(300 * SHARE), SEARCHES_PER_HOUR = 20, PRINTS = Math.max(2, Math.round(10 * SHARE));
const IMPORTS = Math.max(1, Math.round(2 * SHARE)), OTHERS = Math.max(1, Math.round(4 * SHARE));

// A shop's list as it is by the morning: prices in kuruş, dates in real milliseconds (the engine keeps
// such numbers apart from whole small ones: a list of round prices and tiny dates would grow at the
// first edit only because of that), every label printed after its price changed.
const DAY_MS = 86_400_000, T0 = Date.UTC(2026, 0, 5);
const shopList = () => products(COUNT, (n) => {
  const fiyat = Math.round((5 + (n % 997) * 1.37) * 100) / 100, fiyatTarih = T0 - (n % 90) * DAY_MS;
  return { fiyat, eski: n % 9 === 0 ? Math.round(fiyat * 1.25 * 100) / 100 : 0, eklendi: T0 - 200 * DAY_MS - n * 1000, fiyatTarih, basildi: fiyatTarih + 3_600_000 };
});

let seed = 11;
const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };

const bench = await openBench();
const t0 = Date.now();
try {
  const { page, host } = await bench.load(LABEL_HTML, {
    title: 'GANEL', documents: { urunler: shopList(), 'etiket-ayar': { sablon: 't-50x30', magaza: 'Kuzey Market' } },
    bind: (h) => { bindSharedListFunctions(h); bindPrintFunctions(h, { printers: [{ ad: 'Zebra GK420d', varsayilan: true, dpi: 203 }], print: () => 'tamam' }); },
    prepare: async (context) => { await pausedClock()(context); await context.addInitScript({ content: TIMER_COUNTER }); },
    viewport: { width: 1366, height: 768 },
  });
  // a print of more than 50 roll labels asks first: the shop means it
  page.on('dialog', (d) => d.accept());
  await page.waitForSelector('html[data-hazir]');
  const PLACES = ['baski', 'onizleme', 'liste', 'bildirim'];
  // VN_SOAK_SNAPSHOTS=<folder>: a heap snapshot at each measurement, to compare by hand
  const places = async (label) => {
    console.log('nodes by place, ' + label + ': ' + JSON.stringify(await nodesByPlace(page, PLACES)));
    if (process.env.VN_SOAK_SNAPSHOTS) await heapSnapshot(page, process.env.VN_SOAK_SNAPSHOTS + '/label-' + label + '.heapsnapshot');
  };
  const run = async (ms) => { await page.clock.runFor(ms); await settle(page, host); };
  await run(1000);
  const rows = [{ label: 'morning', ...(await measure(page, { code: true })) }];
  await places('morning');

  // Waits for the page on its own clock, moved a little at a time.
  const until = async (ready, what) => {
    for (let i = 0; i < 300; i++) { if (await ready()) return; await run(100); }
    throw new Error('never came: ' + what);
  };
  const nav = async (screen) => { await page.click(`.nav[data-ekran="${screen}"]`); await run(200); };
  const search = async (text) => { await page.fill('#ara', text); await run(200); };
  const product = () => readDocumentVersioned(host.dataDir, 'urunler');

  async function edit() {
    // found by its barcode (products imported without one are left out)
    const list = JSON.parse(product().metin).filter((x) => x.barkod);
    const p = list[random(list.length)];
    await search(p.barkod);
    await page.click(`#liste tr[data-id="${p.id}"] .duz`);
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uFiyat', String(Math.round((Number(p.fiyat) + 1.25) * 100) / 100).replace('.', ','));
    await page.click('#uKaydet');
    await run(400);
    await search('');
  }
  async function print() {
    await nav('yazdir');
    await page.check('input[name="kaynak"][value="degisen"]');
    await run(200);
    const n = await page.locator('#bildirim .bld').count();
    await page.click('#btnYazdir');
    await until(() => page.locator('#bildirim .bld').count().then((c) => c > n), 'the print\'s toast');
    await run(5000);
    await nav('urunler');
  }
  async function importRows() {
    const list = JSON.parse(product().metin);
    const rows = ['Barkod;Ürün adı;Fiyat'];
    for (let i = 0; i < 200; i++) { const p = list[random(list.length)]; rows.push(`${p.barkod};${p.ad};${(Number(p.fiyat) + 2).toFixed(2).replace('.', ',')}`); }
    for (let i = 0; i < 5; i++) rows.push(`;Yeni ürün ${Date.now()}-${i};${10 + i},50`);
    await page.click('#btnIce');
    await page.waitForSelector('#dIce.acik');
    await page.fill('#iMetin', rows.join('\n'));
    await page.click('#iAktar');
    await page.waitForSelector('#dIce.acik', { state: 'detached' }).catch(() => {});
    await page.waitForFunction(() => !document.getElementById('dIce').classList.contains('acik'));
    await run(400);
  }
  function otherMachineSaves() {
    const now = product();
    const list = JSON.parse(now.metin);
    list[random(list.length)].fiyat += 0.5;
    writeDocumentConditional(host.dataDir, 'urunler', JSON.stringify(list), now.surum);
  }
  const WORDS = ['Ürün 1', 'ürün 25', '8690000', 'Ürün 4999', 'zzz', '12', 'ürün 3 ', 'Ü'];

  // The day's plan, minute by minute: every action at its minute, the clock moved between them.
  const plan = [];
  const spread = (count, what) => { for (let i = 0; i < count; i++) plan.push([Math.floor((i + 0.5) * DAY / count), what]); };
  spread(EDITS, edit);
  spread(Math.round(SEARCHES_PER_HOUR * DAY / 60), async () => { await search(WORDS[random(WORDS.length)]); await run(3000); await search(''); });
  spread(IMPORTS, importRows);
  spread(OTHERS, otherMachineSaves);
  spread(PRINTS, print);
  plan.sort((a, b) => a[0] - b[0]);
  let minute = 0, prints = 0;
  for (const [at, what] of plan) {
    if (at > minute) { await run((at - minute) * MIN); minute = at; }
    await what();
    if (what === print) prints++;
    host.calls.length = 0;
    if (what === print) console.error(`print ${prints} at ${(8.5 + at / 60).toFixed(2)} h (${((Date.now() - t0) / 1000).toFixed(0)} s)`);
    if (what === print && prints === Math.ceil(PRINTS / 2)) { rows.push({ label: 'midday', ...(await measure(page, { code: true })) }); await places('midday'); }
  }
  rows.push({ label: 'evening', ...(await measure(page, { code: true })) });
  await places('evening');
  console.log(`GANEL label program soak: ${(DAY / 60).toFixed(1)} h, ${COUNT} products, ${EDITS} edits, ${Math.round(SEARCHES_PER_HOUR * DAY / 60)} searches, ${PRINTS} prints, ${IMPORTS} imports (${((Date.now() - t0) / 1000).toFixed(0)} s of real time)`);
  printFigures(rows);
  console.log('products at the end: ' + JSON.parse(product().metin).length + ', labels printed: ' + host.printed.length);
  await page.close();
} finally {
  await bench.close();
}
