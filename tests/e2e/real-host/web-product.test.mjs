// A web product's edition with the real host: the program window navigates to the
// product's address, the page calls the window's functions through the real bridge,
// the close button ends the program. Chromium stands in for the WebView2 engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from '../../../tools/devhost/relay.mjs';

const ADDRESS = 'https://nolte.vernok.com.tr/';
const PAGE = `<!doctype html><title>Teklifler</title><script>
window.sonuc = (async () => {
  const r = {};
  r.surum = await olvarSurum();
  r.tamEkranOnce = await olvarTamEkranMi();
  r.tamEkran = await olvarTamEkran();
  r.tamEkranSonra = await olvarTamEkranMi();
  r.fazla = await olvarTema(true).then(() => 'resolved', (e) => 'rejected: ' + e.message);
  r.donus = await vnKucult();
  return r;
})();
</script>`;

test('the NOLTE edition opens its address and answers the page through the real bridge', async () => {
  const host = await startHost('nolte', [], { files: { [ADDRESS]: PAGE } });
  try {
    const { page } = host;
    await page.waitForURL(ADDRESS);
    const r = await page.evaluate(() => window.sonuc);
    assert.equal(r.surum, 'VERNOK Masaüstü 1.1.0');
    assert.equal(r.tamEkranOnce, false);
    assert.equal(r.tamEkranSonra, true);
    assert.match(r.fazla, /^rejected: /);
    assert.equal(r.donus, null);
    host.closeButton();
    assert.equal(await host.exit, 0);
    assert.deepEqual(host.log, []);
  } finally {
    await host.dispose();
  }
});
