// A product list put in place by anything but the store (a backup copied back by hand,
// an older copy of the program, the shop's own script): no version token is written
// with it, yet the kiosk takes it in at its next minute check. The real host and
// store; Chromium as the engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';
import { until } from './until.mjs';

const CLOCK_START = new Date('2026-03-14T10:00:00+03:00').getTime();
const product = (id, barkod, ad, fiyat) => ({ id, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, adet: 1 });

async function scanPrice(page, code) {
  await scan(page, code);
  return page.evaluate(() => document.getElementById('sFiyat').textContent);
}

test('a list replaced by a plain file copy reaches the kiosk at its next minute check', async () => {
  const host = await startHost('irves', [], {
    viewport: { width: 1920, height: 1080 },
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify([product('a', '8690000000005', 'Beyaz peynir', 100)]));
    },
    prepare: async (context) => {
      await context.clock.install({ time: CLOCK_START });
      await context.clock.pauseAt(CLOCK_START + 1000);
    },
  });
  try {
    const { page } = host;
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    assert.match(await scanPrice(page, '8690000000005'), /100,00/);
    // The version the kiosk holds was read; now the file is replaced, token untouched.
    const backup = path.join(host.home, 'yedek-urunler.json');
    fs.writeFileSync(backup, JSON.stringify([product('a', '8690000000005', 'Beyaz peynir', 175)]));
    fs.copyFileSync(backup, path.join(host.dataDir, 'urunler.json'));
    await page.clock.runFor(60000);
    await until('the copied price on the kiosk', () => scanPrice(page, '8690000000005').then((t) => t.includes('175,00')));
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
