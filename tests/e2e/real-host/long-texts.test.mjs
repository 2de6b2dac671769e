// A product list too long for a reply script: the host answers with a web message the
// page parses, and the page's long save message reaches the store whole. Real host,
// real store, Chromium standing in for the WebView2 engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost, readDocument } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';
import { until } from './until.mjs';

const LONG = 64 * 1024;
// About 450 KiB: every read of it is a long answer, every save a long message.
const urunler = Array.from({ length: 3000 }, (_, i) => ({
  id: 'u' + i, barkod: '869' + String(i).padStart(9, '0') + String((10 - ((i % 10) * 3 % 10)) % 10).slice(-1),
  ad: 'Süzme yoğurt "' + i + '" — çeşit ' + (i % 7), fiyat: 10 + i / 100, birim: 'g', miktar: 500, adet: 1,
}));
const withList = ({ dataDir }) => {
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(path.join(dataDir, 'urunler.json'), JSON.stringify(urunler));
};

test('the label program gets a long list as a message, keeps every product and saves only the product changed', async () => {
  const trace = [];
  const host = await startHost('ganel', [], { before: withList, trace: (e) => trace.push(e) });
  try {
    const { page } = host;
    await page.waitForSelector('html[data-hazir]');
    assert.equal(await page.evaluate(() => document.getElementById('nUrun').textContent), '3000');
    assert.ok(trace.some((e) => e.tur === 'iletildi' && e.bayt >= LONG), 'the list came as a message');
    assert.ok(!trace.some((e) => e.tur === 'calisti' && e.bayt >= LONG), 'no long reply script');
    // Stray and broken reply messages (no such call, no number, bad JSON) settle nothing and break nothing.
    await page.evaluate(() => {
      for (const m of ['vn-yanit 999999 "x"', 'vn-yanit', 'vn-yanit 1 {', 'başka bir ileti']) window.__vnIleti(m);
    });
    // One product's copies change; after the page's delay the host gets that product alone
    // and writes the list, the rest copied from the text it gave the page.
    await page.evaluate(() => {
      const f = document.querySelector('#liste tr[data-id="u0"] input.adet');
      f.value = '4';
      f.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await until('the change on disk', () => JSON.parse(readDocument(host.dataDir, 'urunler'))[0].adet === 4);
    const pieces = trace.filter((e) => e.tur === 'ileti' && e.bas.includes('"vnVeriParca"'));
    assert.equal(pieces.length, 1);
    assert.ok(pieces[0].bayt < 1000, 'one product sent: ' + pieces[0].bayt + ' bytes');
    assert.ok(trace.some((e) => e.tur === 'ileti' && e.bas.includes('"vnVeriYazKosulluPlanli"')));
    assert.ok(!trace.some((e) => e.tur === 'ileti' && /"vnVeriYazKosullu(Parcali)?"/.test(e.bas)), 'nothing sent whole');
    // the products not changed are the very text that was read
    assert.ok(readDocument(host.dataDir, 'urunler').endsWith(JSON.stringify(urunler.slice(1)).slice(1)));
    // Long texts of characters outside the BMP, at both offsets, longer than the relay's
    // upload piece (4 MiB of UTF-16 units): none is cut in two on the way.
    for (const [ad, text] of [['uzun-a', '["' + '🥛'.repeat(2100000) + '"]'], ['uzun-b', '["x' + '🥛'.repeat(2100000) + '"]']]) {
      assert.equal(await page.evaluate(([a, t]) => window.vnVeriYaz(a, t), [ad, text]), true);
      assert.equal(readDocument(host.dataDir, ad), text);
    }
    host.closeButton();
    assert.equal(await host.exit, 0);
    const saved = JSON.parse(readDocument(host.dataDir, 'urunler'));
    assert.equal(saved.length, urunler.length);
    assert.equal(saved[0].adet, 4);
    assert.deepEqual(saved.slice(1).map((u) => [u.id, u.ad, u.fiyat]), urunler.slice(1).map((u) => [u.id, u.ad, u.fiyat]));
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});

test('the kiosk finds the last product of a long list', async () => {
  const host = await startHost('irves', [], { viewport: { width: 1920, height: 1080 }, before: withList });
  try {
    const { page } = host;
    await page.waitForFunction(() => document.getElementById('urunSayisi')?.textContent === '3.000');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    const last = urunler[urunler.length - 1];
    await scan(page, last.barkod);
    await page.waitForFunction(() => !document.getElementById('sonuc').hidden);
    assert.equal(await page.evaluate(() => document.getElementById('sAd').textContent), last.ad);
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
