// The suite's launcher with the real host: the install button runs the real install
// (the program copied into the user's Programs folder, the icons beside it; the
// PowerShell part is recorded by the in-memory Windows) and the page shows the new
// state. Chromium stands in for the WebView2 engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startHost, devHost } from '../../../tools/devhost/relay.mjs';

test('installing from the launcher page copies the program and its icons and the page says so', async () => {
  const host = await startHost('suite', []);
  try {
    const { page } = host;
    const footer = () => page.evaluate(() => ['rozet', 'kur'].map((id) => document.getElementById(id).textContent));
    await page.waitForFunction(() => document.querySelectorAll('.kart').length === 11);
    assert.deepEqual(await footer(), ['Kurulmadı', 'Bu bilgisayara kur']);
    await page.click('#kur');
    await page.waitForFunction(() => document.getElementById('rozet').textContent !== 'Kurulmadı');
    assert.deepEqual(await footer(), ['Kurulu · 1.1.0', 'Kısayolları güncelle']);
    const folder = path.join(host.home, 'Local', 'Programs', 'VERNOK');
    assert.equal(await page.evaluate(() => document.getElementById('toast').textContent), 'Kuruldu: ' + path.join(folder, 'VERNOK.exe'));
    assert.ok(fs.readFileSync(path.join(folder, 'VERNOK.exe')).equals(fs.readFileSync(devHost('suite'))), 'an exact copy');
    const icons = fs.readdirSync(path.join(folder, 'simge')).sort();
    assert.equal(icons.length, 13);
    assert.ok(icons.includes('vernok.ico') && icons.includes('nolte.ico'));
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
