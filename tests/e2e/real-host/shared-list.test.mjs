// One product list for the shop: the label program's and the kiosk's development hosts
// (two machines: two user folders) pointing at one shared folder, a local folder
// standing in for the share. The real store, bridge and pages; Chromium as engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startHost } from '../../../tools/devhost/relay.mjs';
import { scan } from './scanner.mjs';
import { until } from './until.mjs';

export const CLOCK_START = new Date('2026-03-14T10:00:00+03:00').getTime();
const pausedClock = async (context) => {
  await context.clock.install({ time: CLOCK_START });
  await context.clock.pauseAt(CLOCK_START + 1000);
};
const product = (id, barkod, ad, fiyat) => ({ id, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, adet: 1 });
const readShared = (share) => JSON.parse(fs.readFileSync(path.join(share, 'urunler.json'), 'utf8'));

function newShare(list) {
  const share = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-ortak-'));
  if (list) fs.writeFileSync(path.join(share, 'urunler.json'), JSON.stringify(list));
  return share;
}
const settingFor = (share) => ({ dataDir }) => {
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(path.join(dataDir, 'ortak-klasor.txt'), share);
};

async function scanPrice(page, code) {
  await scan(page, code);
  return page.evaluate(() => document.getElementById('sFiyat').textContent);
}

async function withHosts(share, { label = {}, kiosk = {} }, fn) {
  const hosts = [];
  try {
    const g = await startHost('ganel', [], label);
    hosts.push(g);
    const k = await startHost('irves', [], { viewport: { width: 1920, height: 1080 }, ...kiosk });
    hosts.push(k);
    await g.page.waitForSelector('html[data-hazir]');
    await k.page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    await fn(g, k);
    for (const h of hosts) { h.closeButton(); assert.equal(await h.exit, 0); assert.deepEqual(h.log, []); }
  } finally {
    for (const h of hosts) await h.dispose();
    fs.rmSync(share, { recursive: true, force: true });
    fs.rmSync(share + '-yok', { recursive: true, force: true });
  }
}

test('a price saved in the label program shows on the kiosk after its minute re-read', async () => {
  const share = newShare([product('a', '8690000000005', 'Beyaz peynir', 100)]);
  await withHosts(share, { kiosk: { before: settingFor(share), prepare: pausedClock } }, async (g, k) => {
    // The label program joins the share from its settings screen.
    await g.page.click('.nav[data-ekran="ayarlar"]');
    await g.page.fill('#sOrtak', share);
    await g.page.click('#sOrtakKaydet');
    await g.page.waitForFunction(() => document.getElementById('sOrtakDurum').textContent.startsWith('Kaydedildi'));
    await g.page.click('.nav[data-ekran="urunler"]');
    await g.page.waitForSelector('#liste tr[data-id="a"]');
    assert.match(await scanPrice(k.page, '8690000000005'), /100,00/);

    await g.page.click('#liste tr[data-id="a"] .duz');
    await g.page.waitForSelector('#dUrun.acik');
    await g.page.fill('#uFiyat', '120');
    await g.page.click('#uKaydet');
    await until('the price on the share', () => readShared(share)[0].fiyat === 120);

    await k.page.clock.runFor(60000);
    await until('the kiosk showing the new price', () => scanPrice(k.page, '8690000000005').then((t) => t.includes('120,00')));
  });
});

test('a kiosk quick correction made while the label program is open survives the label program\'s next save', async () => {
  const share = newShare([product('a', '8690000000005', 'Beyaz peynir', 100), product('b', '8690000000012', 'Kaşar', 200)]);
  await withHosts(share, { label: { before: settingFor(share) }, kiosk: { before: settingFor(share) } }, async (g, k) => {
    await g.page.waitForSelector('#liste tr[data-id="b"]');
    // Kiosk administration, quick price correction of product a.
    await k.page.keyboard.press('F10');
    for (const ch of '1234') await k.page.keyboard.press(ch);
    // The PIN's key derivation is slow on a busy machine.
    await k.page.waitForSelector('#yonetim:not([hidden])', { timeout: 120000 });
    await k.page.fill('#hAra', '8690000000005');
    await k.page.fill('#hFiyatAlan', '95');
    await k.page.click('#hKaydet');
    await until('the correction on the share', () => readShared(share).find((x) => x.id === 'a').fiyat === 95);

    // The label program, which read the list before the correction, saves a change of product b.
    await g.page.click('#liste tr[data-id="b"] .duz');
    await g.page.waitForSelector('#dUrun.acik');
    await g.page.fill('#uFiyat', '210');
    await g.page.click('#uKaydet');
    await until('both changes on the share', () => {
      const l = readShared(share);
      return l.find((x) => x.id === 'b').fiyat === 210 && l;
    });
    const l = readShared(share);
    assert.equal(l.find((x) => x.id === 'a').fiyat, 95);
    // The label program's screen shows the kiosk's price too, without a reload.
    await g.page.waitForFunction(() => document.querySelector('#liste tr[data-id="a"]').textContent.includes('95,00'));
  });
});

test('the share going away and coming back: the kiosk keeps its list, the label program shows the banner and its change arrives', async () => {
  const share = newShare([product('a', '8690000000005', 'Beyaz peynir', 100)]);
  const away = share + '-yok';
  await withHosts(share, { label: { before: settingFor(share) }, kiosk: { before: settingFor(share), prepare: pausedClock } }, async (g, k) => {
    await g.page.waitForSelector('#liste tr[data-id="a"]');
    assert.match(await scanPrice(k.page, '8690000000005'), /100,00/);
    fs.renameSync(share, away);

    await k.page.clock.runFor(60000);
    assert.match(await scanPrice(k.page, '8690000000005'), /100,00/, 'the kiosk answers from its local copy');

    await g.page.click('#liste tr[data-id="a"] .duz');
    await g.page.waitForSelector('#dUrun.acik');
    await g.page.fill('#uFiyat', '130');
    await g.page.click('#uKaydet');
    await g.page.waitForSelector('#ortakUyari:not([hidden])');
    assert.equal(await g.page.textContent('#ortakUyari'), 'Ortak klasöre ulaşılamıyor — son alınan liste gösteriliyor');
    assert.equal(JSON.parse(fs.readFileSync(path.join(away, 'urunler.json'), 'utf8'))[0].fiyat, 100);

    fs.renameSync(away, share);
    // The window comes to the front again: the label program re-reads and sends what waited.
    await g.page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await until('the change on the share', () => readShared(share)[0].fiyat === 130);
    await g.page.waitForSelector('#ortakUyari[hidden]', { state: 'attached' });
    await k.page.clock.runFor(60000);
    await until('the kiosk showing the change', () => scanPrice(k.page, '8690000000005').then((t) => t.includes('130,00')));
  });
});
