// The kiosk administration on the shared product list (the host's functions served by the
// stand-in host): the banner while the shared folder is away, and the folder setting.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { bindSharedListFunctions } from '../harness/index.mjs';
import { openKioskBench, loadKiosk, openAdmin, tab, settle } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const withSetting = (folder) => (host) => {
  bindSharedListFunctions(host);
  fs.mkdirSync(host.dataDir, { recursive: true });
  if (folder) fs.writeFileSync(path.join(host.dataDir, 'ortak-klasor.txt'), folder);
  fs.writeFileSync(path.join(host.dataDir, 'urunler.json'), JSON.stringify([{ id: 'a', barkod: '8690000000005', ad: 'Peynir', fiyat: 100 }]));
};

test('a shared folder that is away: the last list answers scans and the administration says so', async () => {
  const { page, host } = await loadKiosk(bench, { bind: withSetting(path.join(os.tmpdir(), 'vn-yok-' + process.pid)) });
  try {
    for (const ch of '8690000000005') await page.keyboard.press(ch);
    await page.keyboard.press('Enter');
    await settle(page, host);
    assert.match(await page.textContent('#sFiyat'), /100,00/);
    await openAdmin(page, host);
    assert.equal(await page.isVisible('#ortakUyari'), true);
    assert.equal(await page.textContent('#ortakUyari'), 'Ortak klasöre ulaşılamıyor — son alınan liste gösteriliyor');
  } finally { await page.close(); }
});

test('"Dene ve kaydet" answers the reason for a folder that cannot be used, and keeps a good one', async () => {
  const share = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-ortak-'));
  const { page, host } = await loadKiosk(bench, { bind: withSetting('') });
  try {
    await openAdmin(page, host);
    assert.equal(await page.isVisible('#ortakUyari'), false);
    await tab(page, 'ayarlar');
    await page.fill('#oKlasor', share + '-yok');
    await page.click('#oKaydet');
    await settle(page, host);
    assert.equal(await page.textContent('#oDurum'), 'Klasör bulunamadı: ' + share + '-yok');
    assert.equal(fs.existsSync(path.join(host.dataDir, 'ortak-klasor.txt')), false);
    await page.fill('#oKlasor', share);
    await page.click('#oKaydet');
    await settle(page, host);
    assert.match(await page.textContent('#oDurum'), /^Kaydedildi/);
    assert.equal(fs.readFileSync(path.join(host.dataDir, 'ortak-klasor.txt'), 'utf8'), share);
    // The kiosk's list went to the empty share.
    assert.equal(JSON.parse(fs.readFileSync(path.join(share, 'urunler.json'), 'utf8'))[0].id, 'a');
  } finally {
    await page.close();
    fs.rmSync(share, { recursive: true, force: true });
  }
});
