// A list written without the store's version token (a backup copied back by hand, an older program on
// another machine, the shop's own export script) still reaches the kiosk at its next minute check: the
// version the store gives follows the file's size and last-write time too (stand-in store, as the host).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { bindSharedListFunctions } from '../harness/index.mjs';
import { openKioskBench, loadKiosk, advance, settle, product, screen, typeKeys } from './kiosk-bench.mjs';

let bench;
before(async () => { bench = await openKioskBench(); });
after(async () => { await bench.close(); });

const list = [product({ id: 'a', barkod: '8690000000012', ad: 'Çay', fiyat: 100 }), product({ id: 'b', barkod: '96385074', ad: 'Tuz', fiyat: 8 })];

async function price(page, host, code) {
  await typeKeys(page, code);
  await page.keyboard.press('Enter');
  await settle(page, host);
  return (await screen(page)).price;
}

for (const [name, copy] of [
  ['of the same size (only the last-write time tells)', [{ ...list[0], fiyat: 200 }, list[1]]],
  ['of another size', [{ ...list[0], fiyat: 1250 }, list[1], product({ id: 'c', barkod: '4006381333931', ad: 'Yeni', fiyat: 5 })]],
]) {
  test('a list copied over the file ' + name + ' is shown at the next minute check', async () => {
    const { page, host } = await loadKiosk(bench, { documents: { urunler: list }, bind: bindSharedListFunctions });
    try {
      assert.match(await price(page, host, '8690000000012'), /100/);
      const file = path.join(host.dataDir, 'urunler.json');
      const token = fs.readFileSync(file + '.surum', 'utf8');
      fs.writeFileSync(file, JSON.stringify(copy));
      const later = new Date(Date.now() + 5000);
      fs.utimesSync(file, later, later);
      assert.equal(fs.readFileSync(file + '.surum', 'utf8'), token, 'the copy left the token as it was');
      await advance(page, host, 60_000);
      await advance(page, host, 10_000);
      const want = String(copy[0].fiyat).replace(/\B(?=(\d{3})+$)/, '.');
      assert.match(await price(page, host, '8690000000012'), new RegExp(want));
      if (copy[2]) assert.match(await price(page, host, '4006381333931'), /5/);
    } finally { await page.close(); }
  });
}
