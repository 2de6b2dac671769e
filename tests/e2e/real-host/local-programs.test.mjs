// The local programs with the real host: their editions' development hosts open
// them, the pages talk to the real bridge and store, the window closes
// through the real close path. Chromium stands in for the WebView2 engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost, readDocument } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';

test('a product saved in the label program is on disk when the window is closed 50 ms later', async () => {
  const host = await startHost('ganel', []);
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    assert.equal(await page.evaluate(() => document.querySelectorAll('#liste tr[data-id]').length), 0);
    await page.keyboard.press('Control+n');
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uBarkod', '8690000000005');
    await page.fill('#uAd', 'Beyaz peynir 500 g');
    await page.fill('#uFiyat', '189,90');
    await page.click('#uKaydet');
    await new Promise((r) => setTimeout(r, 50));
    host.closeButton();
    assert.equal(await host.exit, 0);
    const list = JSON.parse(readDocument(host.dataDir, 'urunler'));
    assert.deepEqual(list.map((u) => [u.barkod, u.ad, u.fiyat]), [['8690000000005', 'Beyaz peynir 500 g', 189.9]]);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});

test('the kiosk shows a scanned product from the stored list and keeps the scan in its statistics', async () => {
  const urunler = [
    { id: 'a1', barkod: '8690000000005', ad: 'Beyaz peynir 500 g', fiyat: 189.9, eski: 0, birim: 'g', miktar: 500, adet: 1 },
  ];
  const host = await startHost('irves', [], {
    viewport: { width: 1920, height: 1080 },
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(urunler));
    },
  });
  try {
    const { page } = host;
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    await scan(page, '8690000000005');
    await page.waitForFunction(() => !document.getElementById('sonuc').hidden);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('sAd').textContent, document.getElementById('sFiyat').textContent]),
      ['Beyaz peynir 500 g', '₺189,90']);
    host.closeButton();
    assert.equal(await host.exit, 0);
    // The scan was counted in the statistics the kiosk keeps through the store.
    const stats = readDocument(host.dataDir, 'fiyat-istatistik');
    assert.ok(stats && stats.includes('8690000000005'), stats);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
