// The script the local program window evaluates when it is asked to close, run in the
// real pages: every pending write must reach the host before vnKapat. The stand-in host
// plays the real one (no WebView2 runtime here); the script text is taken from the C++
// source, so this is the very text the shell sends.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { openBench, readAsset } from '../harness/index.mjs';
import { fillPage, pinRecord } from '../../../tools/kiosk-pin.mjs';

const kaynak = readFileSync(fileURLToPath(new URL('../../../local/program_window.hpp', import.meta.url)), 'utf8');
const parcalar = kaynak.match(/kapanisBetigi =([\s\S]*?);\n/)[1].match(/"((?:[^"\\]|\\.)*)"/g);
const kapanisBetigi = parcalar.map((p) => JSON.parse(p)).join('');

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

for (const [ad, sayfa] of [['label.html', () => readAsset('label.html')],
                           ['kiosk.html', () => fillPage(readAsset('kiosk.html'), pinRecord('1234'))]]) {
  test(`${ad}: a change made just before the close is written before vnKapat`, async () => {
    const { page, host } = await bench.load(sayfa(), { documents: { urunler: [] } });
    await host.settle();
    await page.evaluate(() => VN.yaz('urunler', [{ id: 'x', barkod: '8690000000001', ad: 'Çay', fiyat: 12.5 }]));
    await page.evaluate(kapanisBetigi);
    const sinir = Date.now() + 5000;
    while (!host.closed && Date.now() < sinir) await new Promise((r) => setTimeout(r, 20));
    await host.settle();
    assert.ok(host.closed, 'vnKapat was called');
    const sira = host.calls.map((c) => c.method);
    const yazma = sira.lastIndexOf('vnVeriYaz');
    assert.ok(yazma >= 0 && yazma < sira.lastIndexOf('vnKapat'), sira.join(','));
    assert.match(host.readDocument('urunler'), /Çay/);
    await page.close();
  });
}
