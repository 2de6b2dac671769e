// Benchmark of the label program with 10,000 products in headless Chromium.
// Prints figures (script, style and layout time from the engine's own
// counters, and wall time); it asserts nothing. Run: node tests/pages/label/label.bench.mjs
import { openBench, readAsset } from '../harness/index.mjs';
import { products } from './fixture.mjs';

const N = 10000;
const names = ['Ayçiçek yağı 1 lt', 'Makarna 500 g', 'Domates salçası 830 g', 'Çay 1000 g', 'Süt 1 lt', 'Beyaz peynir 500 g'];
const list = products(N, (n) => ({
  ad: names[n % 6] + ' ' + n, kategori: 'Kategori ' + (n % 40), raf: 'R-' + (n % 300),
  birim: n % 2 ? 'g' : 'adet', miktar: n % 2 ? 500 : 0, eski: n % 7 ? 0 : 100 + n, basildi: n % 5 ? 2000 : undefined,
}));

const bench = await openBench();
let cdp;
const { page } = await bench.load(readAsset('label.html'), {
  title: 'GANEL',
  viewport: { width: 1366, height: 860 },
  documents: { urunler: list },
  prepare: async (context, p) => {
    cdp = await context.newCDPSession(p);
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  },
});
await page.waitForSelector('html[data-hazir]');

async function metrics() {
  const { metrics: m } = await cdp.send('Performance.getMetrics');
  const get = (n) => (m.find((x) => x.name === n) || { value: 0 }).value * 1000;
  return { script: get('ScriptDuration'), style: get('RecalcStyleDuration'), layout: get('LayoutDuration') };
}
const rows = [];
function report(name, a, b, wall, goal) {
  rows.push({
    measure: name,
    'script ms': (b.script - a.script).toFixed(1),
    'style ms': (b.style - a.style).toFixed(1),
    'layout ms': (b.layout - a.layout).toFixed(1),
    'wall ms': wall.toFixed(0),
    'goal (script)': goal,
  });
}
async function measure(name, goal, action) {
  // Work the page left for idle time is done before a user's next step, not during it.
  await page.evaluate(() => new Promise((r) => requestIdleCallback(() => requestAnimationFrame(() => setTimeout(r, 0)))));
  const a = await metrics();
  const t = performance.now();
  await action();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  const b = await metrics();
  report(name, a, b, performance.now() - t, goal);
}

// start-up: helpers, reading 10,000 products, the first drawing of the list
const start = await metrics();
report('start-up and first draw (10,000 products)', { script: 0, style: 0, layout: 0 }, start, 0, '≤ 50 ms');

// Events are dispatched from a tiny evaluate rather than page.fill/click,
// whose own in-page checks would count as script time.
const type = (sel, text) => page.evaluate(([s, t]) => {
  const el = document.querySelector(s);
  el.value = t;
  el.dispatchEvent(new Event('input', { bubbles: true }));
  return new Promise((r) => setTimeout(r, 140)); // past the page's 120 ms redraw timer
}, [sel, text]);
const click = (sel) => page.evaluate((s) => { document.querySelector(s).click(); }, sel);

await measure('search redraw ("peynir")', '≤ 50 ms', () => type('#ara', 'peynir'));
await measure('search cleared (the whole list again)', '≤ 50 ms', () => type('#ara', ''));

const csv = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Raf;Kategori'];
for (let i = 0; i < N; i++) {
  const b = i < N / 2 ? list[i].barkod : '7' + String(i).padStart(12, '0');
  csv.push(`${b};İthal ürün ${i};${(i % 500) + 1},${String(i % 100).padStart(2, '0')};;g;250;R-${i % 50};Yeni`);
}
await page.click('#btnIce');
await page.waitForSelector('#dIce.acik');
await page.evaluate(() => VN.bekleyenleriYaz());
await measure('import: 10,000 rows pasted, summary', '≤ 50 ms', async () => {
  await page.evaluate((t) => {
    const a = document.getElementById('iMetin');
    a.value = t;
    a.dispatchEvent(new Event('input', { bubbles: true }));
  }, csv.join('\n'));
});
// On this loaded machine the 350 ms delayed write fires inside the measure
// anyway, so it is counted here: merging, drawing and writing 15,000 products.
await measure('import: 10,000 rows merged, drawn, list written (15,000)', '≤ 50 ms', () =>
  page.evaluate(() => { document.getElementById('iAktar').click(); return VN.bekleyenleriYaz(); }));

// 1,000 labels: select the first 1,000 products shown by a category filter
await page.evaluate(() => VN.bekleyenleriYaz());
await page.selectOption('#kategori', 'Yeni');
await type('#ara', 'ithal ürün 1');
const shown = await page.$eval('#liste td.not', (t) => t.textContent).catch(() => 'all rows shown');
await page.check('#hepsi');
const selected = await page.textContent('#cSecili');
await measure(`print screen opened with ${selected} labels (a4-3x8)`, '≤ 200 ms', () => click('.nav[data-ekran="yazdir"]'));
await measure(`preview redrawn on a template change (${selected} labels, a4-4x10)`, '≤ 200 ms', () =>
  page.evaluate(() => {
    const s = document.getElementById('pSablon');
    s.value = 'a4-4x10';
    s.dispatchEvent(new Event('change', { bubbles: true }));
  }));
await page.evaluate(() => { window.print = () => {}; });
await measure(`all ${selected} labels drawn for printing (a4-4x10, print dialog stubbed)`, '-', () =>
  page.evaluate(() => {
    document.getElementById('btnYazdir').click();
    return new Promise((r) => setTimeout(r, 80));
  }));

console.log(`Label program, ${N} products, headless Chromium (${shown})`);
console.table(rows);
await bench.close();
