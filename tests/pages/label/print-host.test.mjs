// Printing through the host: the printer list and its memory per template,
// "Yazdır" through vnYazdir at the sheet's size, marks cleared only on
// "tamam", error answers shown with the printer's name, and the dialog path
// with its question where the host cannot print. The WebView2 printer cannot
// run here: the stand-in host answers for it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench, openLabel, product, stored, toastOf, LABEL_HTML } from './fixture.mjs';
import { installPrintDouble, pressPrint } from './print-pdf.mjs';
import { bindPrintFunctions, HostError } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench({ viewport: { width: 1366, height: 860 } }); });
after(async () => { await bench.close(); });

const PRINTERS = [
  { ad: 'Ofis Lazer', varsayilan: true, dpi: 600 },
  { ad: 'Zebra GK420d', varsayilan: false, dpi: 203 },
  { ad: 'TSC TE310', varsayilan: false, dpi: 300 },
];

// Two changed products and one printed already.
const LIST = [product(1, { basildi: undefined }), product(2, { fiyatTarih: 5000 }), product(3)];

function openWithPrinter(answer, extra = {}) {
  return openLabel(bench, {
    urunler: LIST, ayar: { sablon: 't-50x30', ...extra.ayar },
    bind: (h) => bindPrintFunctions(h, { printers: extra.printers ?? PRINTERS, print: answer }),
  });
}

async function printScreen(page) {
  await page.click('.nav[data-ekran="yazdir"]');
  await page.waitForFunction(() => document.querySelectorAll('#pYazici option').length > 1);
}

// Presses "Yazdır" and gives the page's toast after the host's answer.
const printThroughHost = (page) => toastOf(page, () => page.click('#btnYazdir'));

test('"Yazıcı" lists the Windows default and the printers, remembered per template across a restart', async () => {
  const { page, host } = await openWithPrinter(() => 'tamam', { ayar: { magaza: 'Yıldız Market', eskiAlan: 7 } });
  await printScreen(page);
  assert.deepEqual(await page.$$eval('#pYazici option', (o) => o.map((x) => [x.value, x.textContent])), [
    ['', 'Windows varsayılanı (Ofis Lazer)'], ['Ofis Lazer', 'Ofis Lazer'], ['Zebra GK420d', 'Zebra GK420d'], ['TSC TE310', 'TSC TE310'],
  ]);
  assert.equal(await page.inputValue('#pYazici'), '');
  await page.selectOption('#pYazici', 'Zebra GK420d');
  await page.selectOption('#pSablon', 'a4-3x8');
  assert.equal(await page.inputValue('#pYazici'), '', 'a template without a choice goes to the Windows default');
  await page.selectOption('#pYazici', 'Ofis Lazer');
  await page.selectOption('#pSablon', 't-50x30');
  assert.equal(await page.inputValue('#pYazici'), 'Zebra GK420d');
  const ayar = await stored(page, host, 'etiket-ayar');
  assert.deepEqual(ayar.yazicilar, { 't-50x30': 'Zebra GK420d', 'a4-3x8': 'Ofis Lazer' });
  assert.equal(ayar.magaza, 'Yıldız Market');
  assert.equal(ayar.eskiAlan, 7, 'a field the page does not know is carried along');
  assert.equal(ayar.sablon, 't-50x30');
  await page.close();

  // a restart: the stored document, and a printer that has gone since
  const again = await openLabel(bench, {
    urunler: LIST, ayar,
    bind: (h) => bindPrintFunctions(h, { printers: PRINTERS.filter((p) => p.ad !== 'Ofis Lazer') }),
  });
  await printScreen(again.page);
  assert.equal(await again.page.inputValue('#pYazici'), 'Zebra GK420d');
  await again.page.selectOption('#pSablon', 'a4-3x8');
  assert.equal(await again.page.inputValue('#pYazici'), 'Ofis Lazer');
  assert.equal(await again.page.$eval('#pYazici', (s) => s.selectedOptions[0].textContent), 'Ofis Lazer (bulunamadı)');
  assert.equal(await again.page.$eval('#pYazici option', (o) => o.textContent), 'Windows varsayılanı', 'no default printer named');
  await again.page.close();
});

test('"Yazdır" prints through the host to the chosen printer at the sheet size; "tamam" clears the marks', async () => {
  const { page, host } = await openWithPrinter(() => 'tamam');
  await installPrintDouble(page);
  await printScreen(page);
  assert.equal(await page.textContent('#cDegisen'), '2');
  await page.selectOption('#pYazici', 'Zebra GK420d');
  assert.deepEqual(await printThroughHost(page), { text: '2 etiket yazdırmaya gönderildi.', cls: 'bld ok' });
  assert.deepEqual(host.printed, [{ yazici: 'Zebra GK420d', genislikMm: 50, yukseklikMm: 30 }]);
  assert.equal(await page.evaluate(() => window.__baskilar), 0, 'no print dialog');
  assert.equal(await page.isVisible('#dBasildi'), false, 'no question either');
  assert.equal(await page.textContent('#cDegisen'), '0');
  assert.deepEqual((await stored(page, host)).map((p) => p.basildi > 5000), [true, true, false]);
  // an A4 sheet to the Windows default: the empty name
  await page.selectOption('#pSablon', 'a4-3x7');
  await page.check('input[name=kaynak][value="hepsi"]', { force: true });
  await printThroughHost(page);
  assert.deepEqual(host.printed[1], { yazici: '', genislikMm: 210, yukseklikMm: 297 });
  await page.close();
});

const FAILURES = [
  ['yazici-yok', 'Zebra GK420d', 'Yazdırılamadı (Zebra GK420d): yazıcı bulunamadı ya da bağlı değil. Etiketlerin işaretleri duruyor.'],
  ['hata: Kağıt bitti', 'Zebra GK420d', 'Yazdırılamadı (Zebra GK420d): Kağıt bitti. Etiketlerin işaretleri duruyor.'],
  ['hata: 0x80070005', '', 'Yazdırılamadı (Windows varsayılanı): 0x80070005. Etiketlerin işaretleri duruyor.'],
  ['', 'TSC TE310', 'Yazdırılamadı (TSC TE310): beklenmeyen yanıt (). Etiketlerin işaretleri duruyor.'],
  [new HostError('bağlantı koptu'), 'TSC TE310', 'Yazdırılamadı (TSC TE310): bağlantı koptu. Etiketlerin işaretleri duruyor.'],
];

test('any answer but "tamam" keeps every mark and names the printer and the reason', async () => {
  let answer;
  const { page, host } = await openWithPrinter(() => answer);
  await installPrintDouble(page);
  await printScreen(page);
  for (const [a, printer, toast] of FAILURES) {
    answer = a;
    await page.selectOption('#pYazici', printer);
    assert.deepEqual(await printThroughHost(page), { text: toast, cls: 'bld h' }, String(a.message ?? a));
    assert.equal(await page.textContent('#cDegisen'), '2');
    assert.equal(await page.isEnabled('#btnYazdir'), true, 'the button is back for a second try');
  }
  assert.equal(host.printed.length, FAILURES.length);
  assert.equal(await page.evaluate(() => window.__baskilar), 0);
  assert.deepEqual((await stored(page, host)).map((p) => p.basildi), [undefined, 2000, 2000]);
  // a second try that works clears them
  answer = 'tamam';
  await printThroughHost(page);
  assert.equal(await page.textContent('#cDegisen'), '0');
  await page.close();
});

test('"desteklenmiyor" (an old runtime) prints through the dialog and asks; only "Evet" clears the marks', async () => {
  const { page, host } = await openWithPrinter(() => 'desteklenmiyor');
  await installPrintDouble(page);
  await printScreen(page);
  assert.equal(await pressPrint(page, { evet: false }), '');
  assert.equal(host.printed.length, 1);
  assert.equal(await page.textContent('#cDegisen'), '2');
  assert.equal(await pressPrint(page, { evet: true }), '2 etiket yazdırmaya gönderildi.');
  assert.equal(await page.textContent('#cDegisen'), '0');
  assert.equal(await page.evaluate(() => window.__baskilar), 2);
  await page.close();
});

test('"Yazdırma penceresiyle…" keeps the dialog path even where the host prints', async () => {
  const { page, host } = await openWithPrinter(() => 'tamam');
  await installPrintDouble(page);
  await printScreen(page);
  assert.equal(await page.textContent('#btnPencere'), 'Yazdırma penceresiyle…');
  assert.equal(await pressPrint(page, { evet: false, button: '#btnPencere' }), '');
  assert.equal(host.printed.length, 0);
  assert.equal(await page.textContent('#cDegisen'), '2');
  assert.equal(await page.textContent('#sayfaStil'), '@page { size: 50mm 30mm; margin: 0 }');
  await page.close();
});

test('in a plain browser (no host) "Yazdır" prints through the dialog and asks', async () => {
  const { page } = await bench.load(LABEL_HTML, {
    kind: 'browser', viewport: { width: 1366, height: 860 },
    prepare: (context, p) => p.addInitScript((l) => localStorage.setItem('vn.urunler', l), JSON.stringify(LIST)),
  });
  await page.waitForSelector('html[data-hazir]');
  await installPrintDouble(page);
  await page.click('.nav[data-ekran="yazdir"]');
  assert.deepEqual(await page.$$eval('#pYazici option', (o) => o.map((x) => x.textContent)), ['Windows varsayılanı']);
  assert.equal(await pressPrint(page, { evet: false }), '');
  assert.equal(await page.textContent('#cDegisen'), '2');
  assert.equal(await pressPrint(page), '2 etiket yazdırmaya gönderildi.');
  assert.equal(await page.textContent('#cDegisen'), '0');
  await page.close();
});

test('the chosen printer\'s resolution sets the bars: whole dots, at least 2 and 0.25 mm a module', async () => {
  const { page } = await openWithPrinter(() => 'tamam', {
    printers: [...PRINTERS, { ad: 'Bilinmeyen', varsayilan: false, dpi: 0 }],
  });
  await printScreen(page);
  // the narrowest bar of the EAN-13 in the preview, in the drawing's own pixels, as printer dots
  const narrowest = () => page.$eval('#onizleme svg.bkb path', (p) => {
    const widths = [...p.getAttribute('d').matchAll(/M([\d.]+) 0H([\d.]+)/g)].map((m) => Number(m[2]) - Number(m[1]));
    return Math.min(...widths);
  });
  for (const [printer, dpi, least] of [['Zebra GK420d', 203, 2], ['TSC TE310', 300, 3], ['', 600, 6], ['Bilinmeyen', 203, 2]]) {
    await page.selectOption('#pYazici', printer);
    // drawn 0.12 dot narrower on each side, for rasterisers that fill every dot a shape touches
    const dots = (await narrowest()) * dpi / 96 + 0.24;
    assert.ok(Math.abs(dots - Math.round(dots)) < 0.01 && Math.round(dots) >= least, `${printer}: ${dots} dots`);
    assert.ok(Math.round(dots) * 25.4 / dpi >= 0.25);
  }
  await page.close();
});
