// The engine's faults on the development host: Chromium's page process is crashed
// (DevTools Page.crash), the relay tells the host as WebView2's ProcessFailed would,
// and the host's own recovery loads the page again. The real host, bridge, store and
// pages; Chromium as the engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost, readDocument } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';
import { until } from './until.mjs';

const product = (id, barkod, ad, fiyat) => ({ id, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, adet: 1 });
const SHOTS = process.env.VN_SHOTS_DIR;

// The page's render process dies as it would of a crash in the engine (the relay then
// shows the window's content in a new page: `host.page` is read afresh after each crash).
async function crash(page) {
  const cdp = await page.context().newCDPSession(page);
  cdp.send('Page.crash').catch(() => {});
  await until('the page to be gone', () => page.evaluate(() => 1).then(() => false, () => true));
}

// Every document in the data folder reads whole; no new copy was left half-written.
function dataFolderWhole(dir) {
  for (const f of fs.readdirSync(dir)) {
    assert.ok(!f.endsWith('.tmp'), 'left behind: ' + f);
    if (f.endsWith('.json')) JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
  }
}

const pageErrors = (log) => log.filter((l) => l.startsWith('page error'));

test('the kiosk comes back after three crashes in a row and finds what it is asked for', async () => {
  let list = [product('a', '8690000000005', 'Beyaz peynir 500 g', 100), product('b', '8690000000012', 'Kaşar', 200)];
  const host = await startHost('irves', [], {
    viewport: { width: 1920, height: 1080 },
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(list));
    },
  });
  try {
    await host.page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    await scan(host.page, '8690000000005');
    await until('the first scan\'s product', () => host.page.evaluate(() => !document.getElementById('sonuc').hidden), 180000);
    for (let i = 1; i <= 3; i++) {
      // A price saved just before the crash (by another machine of the shop).
      list = list.map((u) => (u.id === 'a' ? { ...u, fiyat: 100 + i } : u));
      fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify(list));
      await crash(host.page);
      await until('the kiosk back on its customer screen', () =>
        host.page.evaluate(() => document.activeElement && document.activeElement.id === 'odak'));
      await scan(host.page, '8690000000005');
      await until('the scanned product', () => host.page.evaluate(() =>
        !document.getElementById('sonuc').hidden && document.getElementById('sFiyat').textContent));
      assert.match(await host.page.evaluate(() => document.getElementById('sFiyat').textContent), new RegExp(`${100 + i},00`));
      dataFolderWhole(host.dataDir);
    }
    host.closeButton();
    assert.equal(await host.exit, 0);
    dataFolderWhole(host.dataDir);
    assert.deepEqual(pageErrors(host.log), []);
  } finally {
    await host.dispose();
  }
});

test('the label program comes back after three crashes with every saved price, then shows the message', async () => {
  const host = await startHost('ganel', [], {
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify([product('a', '8690000000005', 'Beyaz peynir', 100)]));
    },
  });
  try {
    await host.page.waitForSelector('#liste tr[data-id="a"]');
    for (let i = 1; i <= 3; i++) {
      await host.page.click('#liste tr[data-id="a"] .duz');
      await host.page.waitForSelector('#dUrun.acik');
      await host.page.fill('#uFiyat', String(150 + i));
      await host.page.click('#uKaydet');
      await until('the price on disk', () => JSON.parse(readDocument(host.dataDir, 'urunler'))[0].fiyat === 150 + i);
      await crash(host.page);
      await until('the list back', () => host.page.evaluate((n) => {
        const r = document.querySelector('#liste tr[data-id="a"]');
        return !!r && r.textContent.includes(n + ',00');
      }, String(150 + i)));
      dataFolderWhole(host.dataDir);
    }
    // A fourth within the ten minutes: the message, not another reload.
    await crash(host.page);
    await until('the message', () => host.page.evaluate(() => document.getElementById('dene') && document.body.textContent));
    const text = await host.page.evaluate(() => document.body.innerText);
    assert.match(text, /Sayfa yeniden açılamıyor/);
    if (SHOTS) await host.page.screenshot({ path: path.join(SHOTS, 'kurtarma-mesaji-1366x860.png') });
    await host.page.click('#dene');
    await until('the list back after "Yeniden dene"', () => host.page.evaluate(() => {
      const r = document.querySelector('#liste tr[data-id="a"]');
      return !!r && r.textContent.includes('153,00');
    }));
    host.closeButton();
    assert.equal(await host.exit, 0);
    dataFolderWhole(host.dataDir);
    assert.equal(JSON.parse(readDocument(host.dataDir, 'urunler'))[0].fiyat, 153);
    assert.deepEqual(pageErrors(host.log), []);
  } finally {
    await host.dispose();
  }
});
