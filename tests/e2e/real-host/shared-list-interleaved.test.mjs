// Both programs saving the shared list 200 times each, in an order the test sets: the
// label program's and the kiosk's development hosts on one shared folder, each save
// through the page helpers' conditional write and merge, as the pages' own saves go.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startHost } from '../../../tools/devhost/relay.mjs';

// Paused page clocks: no re-read of the programs' own falls between the test's steps.
const pausedClock = async (context) => {
  const start = new Date('2026-03-14T10:00:00+03:00').getTime();
  await context.clock.install({ time: start });
  await context.clock.pauseAt(start + 1000);
};
const product = (id, ad, fiyat) => ({ id, barkod: '', ad, fiyat, eski: 0, birim: 'adet', miktar: 0, adet: 1 });

test('both programs saving different products 200 times in a controlled interleaving lose nothing', async () => {
  const seeded = [];
  for (let i = 0; i < 20; i++) seeded.push(product('s' + i, 'Ürün ' + i, 10), product('t' + i, 'Mal ' + i, 10));
  const share = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-ortak-'));
  fs.writeFileSync(path.join(share, 'urunler.json'), JSON.stringify(seeded));
  const setting = ({ dataDir }) => { fs.mkdirSync(dataDir, { recursive: true }); fs.writeFileSync(path.join(dataDir, 'ortak-klasor.txt'), share); };
  const hosts = [];
  try {
    const g = await startHost('ganel', [], { before: setting, prepare: pausedClock });
    hosts.push(g);
    const k = await startHost('irves', [], { before: setting, prepare: pausedClock, viewport: { width: 1920, height: 1080 } });
    hosts.push(k);
    await g.page.waitForSelector('html[data-hazir]');
    await k.page.waitForFunction(() => document.activeElement && document.activeElement.id === 'odak');
    // Each program keeps a working copy through the page helpers, as its own saves do.
    const hazirla = (p) => p.evaluate(() => VN.oku('urunler').then((l) => {
      window.__l = l;
      VN.ortakDinle('urunler', (m) => { window.__l = m; });
    }));
    await hazirla(g.page);
    await hazirla(k.page);
    // Each save changes one of the program's own seeded products and adds one.
    const degistir = (p, prefix, i) => p.evaluate(([prefix, i]) => {
      const u = window.__l.find((x) => x.id === prefix + (i % 20));
      u.fiyat = 1000 + i;
      window.__l.push({ id: prefix + 'yeni' + i, ad: prefix + ' yeni ' + i, fiyat: i + 1 });
      return VN.yaz('urunler', window.__l, true);
    }, [prefix, i]);
    for (let i = 0; i < 200; i++) {
      // Alternating, reversed and at the same time: every save but the first meets a newer list.
      const sira = i % 3;
      if (sira === 0) assert.deepEqual(await Promise.all([degistir(g.page, 's', i), degistir(k.page, 't', i)]), [true, true]);
      else if (sira === 1) { assert.equal(await degistir(g.page, 's', i), true); assert.equal(await degistir(k.page, 't', i), true); }
      else { assert.equal(await degistir(k.page, 't', i), true); assert.equal(await degistir(g.page, 's', i), true); }
    }
    const l = JSON.parse(fs.readFileSync(path.join(share, 'urunler.json'), 'utf8'));
    const byId = new Map(l.map((x) => [x.id, x]));
    assert.equal(l.length, 440);
    for (let i = 0; i < 20; i++) {
      assert.equal(byId.get('s' + i).fiyat, 1180 + i, 's' + i);
      assert.equal(byId.get('t' + i).fiyat, 1180 + i, 't' + i);
    }
    for (let i = 0; i < 200; i++) assert.ok(byId.has('syeni' + i) && byId.has('tyeni' + i), 'new ' + i);
    for (const h of hosts) { h.closeButton(); assert.equal(await h.exit, 0); assert.deepEqual(h.log, []); }
  } finally {
    for (const h of hosts) await h.dispose();
    fs.rmSync(share, { recursive: true, force: true });
  }
});
