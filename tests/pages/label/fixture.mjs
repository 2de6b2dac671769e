// Shared set-up for the label program's page tests: loads the page into the
// bench's stand-in host (the WebView2 host cannot run here) with a product
// list and settings, and reads back what the page stored.
import { openBench, readAsset } from '../harness/index.mjs';

export { openBench };

export const LABEL_HTML = readAsset('label.html');

// A product record as the label program stores it; printed already, so it is
// not "changed" unless a test says so.
export function product(n, extra = {}) {
  return {
    id: 'p' + n,
    barkod: ean13('869' + String(n).padStart(9, '0')),
    ad: 'Ürün ' + n,
    fiyat: 10 + n,
    eski: 0,
    birim: 'adet',
    miktar: 0,
    mensei: '',
    raf: '',
    kategori: '',
    adet: 1,
    eklendi: 1000,
    fiyatTarih: 1000,
    basildi: 2000,
    ...extra,
  };
}

export function products(count, extra = () => ({})) {
  return Array.from({ length: count }, (_, i) => product(i + 1, extra(i + 1)));
}

// Appends the GS1 check digit to 12 digits.
export function ean13(twelve) {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(twelve[11 - i]) * (i % 2 === 0 ? 3 : 1);
  return twelve + ((10 - (sum % 10)) % 10);
}

// Loads the page and waits until its start-up has drawn the list.
export async function openLabel(bench, { urunler, ayar, bind, kind, viewport } = {}) {
  const documents = {};
  if (urunler !== undefined) documents.urunler = urunler;
  if (ayar !== undefined) documents['etiket-ayar'] = ayar;
  const { page, host } = await bench.load(LABEL_HTML, {
    documents, bind, kind, title: 'GANEL', viewport: viewport ?? { width: 1366, height: 860 },
  });
  await page.waitForSelector('html[data-hazir]');
  return { page, host };
}

// Writes every delayed document now and returns what the store holds.
export async function stored(page, host, name = 'urunler') {
  await page.evaluate(() => VN.bekleyenleriYaz());
  await host.settle();
  const text = host.readDocument(name);
  return text ? JSON.parse(text) : null;
}

// Waits out the page's 120 ms redraw timer (a longer timer set after it in
// the page fires after it, however loaded the machine is), then the search
// it starts, which a large list checks in slices: the table is busy until then.
export async function settleList(page) {
  await page.evaluate(() => new Promise((r) => setTimeout(r, 140)));
  await page.waitForFunction(() => !document.getElementById('tablo').hasAttribute('aria-busy'));
}

// Waits until the table's window has been filled: after a new view the rows beyond those in sight come
// a few a frame, so the drawn rows are counted until two frames apart give the same count.
export async function tableFilled(page) {
  let n = -1;
  for (;;) {
    const m = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() =>
      r(document.querySelectorAll('#liste tr').length)))));
    if (m === n) return;
    n = m;
  }
}

// Accepts the next browser confirmation and returns its text.
export function answerNextConfirm(page, accept = true) {
  return new Promise((resolve) => {
    page.once('dialog', async (d) => {
      const m = d.message();
      if (accept) await d.accept(); else await d.dismiss();
      resolve(m);
    });
  });
}

export async function toasts(page) {
  return page.$$eval('#bildirim .bld', (els) => els.map((e) => ({ text: e.textContent, cls: e.className })));
}

// Runs `action` and gives the toast it brought. Toasts leave after a few seconds on the page's real
// clock, so the new one is told apart by a mark on those already there, never by their count.
export async function toastOf(page, action) {
  await page.evaluate(() => document.querySelectorAll('#bildirim .bld').forEach((b) => { b.dataset.onceki = '1'; }));
  await action();
  const yeni = await page.waitForFunction(() => document.querySelector('#bildirim .bld:not([data-onceki])'));
  return yeni.evaluate((e) => ({ text: e.textContent, cls: e.className.replace(' git', '') }));
}

export async function lastToast(page) {
  const all = await toasts(page);
  return all[all.length - 1] || null;
}

// The product rows the table has drawn (those in sight and a screenful above and below).
export async function visibleRows(page) {
  return page.$$eval('#liste tr[data-id]', (trs) => trs.map((tr) => tr.dataset.id));
}
