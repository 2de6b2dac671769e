// Printing helpers for the label tests. Headless Chromium has no print dialog,
// so window.print is replaced by a recording double; what the dialog would
// print is then rendered with page.pdf, which honours the page's @page rule.
// Without the host's printing (no vnYazdir) the page prints through the dialog
// and then asks whether the labels came out.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

export async function installPrintDouble(page) {
  await page.evaluate(() => {
    window.__baskilar = 0;
    window.print = () => { window.__baskilar++; };
  });
}

// Presses "Yazdır" (or `button`), waits for the dialog double and answers the
// page's question "Etiketler düzgün basıldı mı?" with yes (`evet`) or no;
// returns the toast the page showed last ('' when none).
export async function pressPrint(page, { evet = true, button = '#btnYazdir' } = {}) {
  const before = await page.evaluate(() => window.__baskilar);
  await page.click(button);
  await page.waitForFunction((n) => window.__baskilar > n, before);
  await page.waitForSelector('#dBasildi.acik');
  await page.click(evet ? '#bEvet' : '#bHayir');
  return page.$$eval('#bildirim .bld', (e) => (e.length ? e[e.length - 1].textContent : ''));
}

// Renders what was sent to print as a PDF file and returns its path.
export async function printedPdf(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-etiket-pdf-'));
  const file = path.join(dir, 'baski.pdf');
  fs.writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  return file;
}

// Page sizes in millimetres, one entry per page.
export function pdfPages(file) {
  const out = execFileSync('pdfinfo', ['-f', '1', '-l', '100000', file], { encoding: 'utf8' });
  const pages = [];
  for (const m of out.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)) {
    pages.push({ w: (Number(m[1]) * 25.4) / 72, h: (Number(m[2]) * 25.4) / 72 });
  }
  return pages;
}

export function removePdf(file) {
  fs.rmSync(path.dirname(file), { recursive: true, force: true });
}
