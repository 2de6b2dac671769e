// A page that stops answering on the development host: the relay tells the host as
// WebView2's ProcessFailed tells "render process unresponsive", the host waits its 5 s
// and loads the page again; a page only busy for a while is left as it is. The real
// host, bridge, store and pages; Chromium as the engine, with the relay's threshold
// shortened so that the test need not wait half a minute (yet longer than the kiosk's
// own start-up work holds its page on a loaded machine, seen at about 2 s).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';
import { until } from './until.mjs';

const product = (id, barkod, ad, fiyat) => ({ id, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, adet: 1 });
const LIST = [product('a', '8690000000005', 'Beyaz peynir 500 g', 100), product('b', '8690000000012', 'Kaşar', 200)];

function kiosk(unresponsiveMs) {
  return startHost('irves', [], {
    viewport: { width: 1920, height: 1080 },
    unresponsiveMs,
    before: ({ dataDir }) => {
      fs.mkdirSync(dataDir, { recursive: true });
      fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(LIST));
    },
  });
}

const onCustomerScreen = (page) => page.evaluate(() => document.activeElement && document.activeElement.id === 'odak');

async function scanFinds(page, code, price) {
  await scan(page, code);
  await until('the scanned product', () => page.evaluate(() =>
    !document.getElementById('sonuc').hidden && document.getElementById('sFiyat').textContent));
  assert.match(await page.evaluate(() => document.getElementById('sFiyat').textContent), new RegExp(price));
}

const lines = (host, re) => host.hostLog.filter((l) => re.test(l));

test('a kiosk whose page never answers again is loaded again and finds what it is asked for', async () => {
  const host = await kiosk(8000);
  try {
    await until('the customer screen', () => onCustomerScreen(host.page), 180000);
    const hung = host.page;
    // A script that never returns, as a fault in a page or the engine would leave it.
    hung.evaluate(() => { for (;;) { /* hangs */ } }).catch(() => {});
    await until('a page in place of the hung one', () => host.page !== hung);
    await until('the kiosk back on its customer screen', () => onCustomerScreen(host.page));
    await scanFinds(host.page, '8690000000005', '100,00');
    await until('the recovery\'s log line', () => lines(host, /Recovery: render process unresponsive; page loaded again/).length);
    assert.equal(lines(host, /Recovery: render process unresponsive/).length, 1, host.hostLog.join('\n'));
    assert.equal(lines(host, /Engine: render process unresponsive/).length, 1);
    // ending the hung renderer is the relay's own doing, not another fault of the engine
    assert.deepEqual(lines(host, /render process exited/), []);
    host.closeButton();
    assert.equal(await host.exit, 0);
  } finally {
    await host.dispose();
  }
});

test('a kiosk page busy for a while, yet less than the threshold, is not loaded again', async () => {
  const host = await kiosk(10000);
  try {
    await until('the customer screen', () => onCustomerScreen(host.page), 180000);
    const page = host.page;
    await page.evaluate(() => { window.__ayniSayfa = true; });
    for (let i = 0; i < 3; i++) {
      await page.evaluate(() => { const end = performance.now() + 1500; while (performance.now() < end) { /* busy */ } });
      // the relay has asked since, and been answered: any report would have been made by now
      const seen = host.answers;
      await until('the relay\'s next answered question', () => host.answers >= seen + 2);
    }
    assert.equal(host.page, page);
    assert.equal(await page.evaluate(() => window.__ayniSayfa), true);
    assert.deepEqual(lines(host, /render process unresponsive/), []);
    await scanFinds(page, '8690000000012', '200,00');
    host.closeButton();
    assert.equal(await host.exit, 0);
  } finally {
    await host.dispose();
  }
});

test('a web product whose page hangs is loaded again where its user was', async () => {
  const address = 'https://nolte.vernok.com.tr/';
  const host = await startHost('nolte', [], {
    files: { [address]: '<!doctype html><title>Teklifler</title><p>Teklifler</p>' },
    unresponsiveMs: 8000,
  });
  try {
    await host.page.waitForURL(address);
    await host.page.evaluate(() => { location.hash = 'sepet'; });
    const hung = host.page;
    hung.evaluate(() => { for (;;) { /* hangs */ } }).catch(() => {});
    await until('a page in place of the hung one', () => host.page !== hung);
    // The engine's Reload: the address the page had, not the fresh page's blank one.
    await until('the product page again', () => host.page.url() === address + '#sepet' &&
      host.page.evaluate(() => document.title === 'Teklifler'));
    await until('the recovery\'s log line', () => lines(host, /Recovery: render process unresponsive; page loaded again/).length);
    assert.equal(lines(host, /Recovery: render process unresponsive/).length, 1);
    host.closeButton();
    assert.equal(await host.exit, 0);
  } finally {
    await host.dispose();
  }
});
