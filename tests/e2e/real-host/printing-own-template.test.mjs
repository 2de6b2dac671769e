// An own label template printed through the real development host to its 203 dpi
// stand-in printer with that printer's offset: the relay prints to PDF at the
// template's paper, every barcode decodes from the black-and-white raster at 203
// dpi, and the labels stand where the offset puts them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { startHost } from '../../../tools/devhost/relay.mjs';
import { decodePdf, ean13, pdfPagesMm } from './printed-pdf.mjs';

const PRODUCTS = Array.from({ length: 12 }, (_, i) => ({
  id: 'u' + i, barkod: ean13('869' + String(2000000 + i * 7919).padStart(9, '0')), ad: 'Ürün ' + (i + 1),
  fiyat: 10 + i, eski: i % 3 ? 0 : 25, birim: 'g', miktar: 500, adet: 1,
}));
const ROLL = { k: 'oz-38x25', ad: 'Rulo 38×25', kagit: 'rulo', w: 38, h: 25, s: 1, r: 1, x: 0, y: 0, px: 38, py: 25, duzen: 'standart', rakam: true };
const SETTINGS = {
  sablon: ROLL.k, sablonlarim: [ROLL], yazicilar: { [ROLL.k]: 'Etiket Yazıcısı' },
  kaydirma: { 'Etiket Yazıcısı': { x: 1.2, y: 0.6 } }, bosluk: 2,
};

test('an own 38×25 roll template prints to the 203 dpi printer with its offset, and every barcode decodes', async () => {
  const host = await startHost('ganel', [], {
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(PRODUCTS));
      fs.writeFileSync(path.join(dataDir, 'etiket-ayar.json'), JSON.stringify(SETTINGS));
    },
  });
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    await page.keyboard.press('Control+p');
    await page.waitForSelector('#ekYazdir.acik');
    await page.waitForSelector('#pYazici option[value="Etiket Yazıcısı"]', { state: 'attached' });
    assert.equal(await page.inputValue('#pSablon'), ROLL.k);
    assert.equal(await page.inputValue('#pYazici'), 'Etiket Yazıcısı');
    assert.equal(await page.textContent('#pOzet'), '12 ürün · 12 etiket');
    await page.click('#btnYazdir');
    await page.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => /12 etiket/.test(b.textContent)));
    assert.equal(host.prints.length, 1);
    const { pdf, sonuc, yazici } = host.prints[0];
    assert.deepEqual([sonuc, yazici], ['tamam', 'Etiket Yazıcısı']);
    assert.deepEqual(pdfPagesMm(pdf), PRODUCTS.map(() => [38, 25]));
    assert.deepEqual(decodePdf(pdf, 203).sort(), PRODUCTS.map((u) => u.barkod).sort());
    // the name's first word starts at the offset plus the inner margin (2 mm)
    const xml = execFileSync('pdftotext', ['-bbox', '-f', '2', '-l', '2', pdf, '-'], { encoding: 'utf8' });
    const word = xml.match(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="[\d.]+">Ürün<\/word>/);
    assert.ok(word, 'the name is printed as text');
    const x = (Number(word[1]) * 25.4) / 72;
    assert.ok(Math.abs(x - (1.2 + 2)) < 0.4, `name starts at ${x.toFixed(2)} mm`);
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
