// urunleriCoz on large pasted blocks (10,000 and 100,000 rows) and csvYaz on
// the same lists. Prints figures only.
// Run: node tests/pages/helpers/product-list.bench.mjs
import { openBench } from '../harness/index.mjs';

const bench = await openBench();
const { page } = await bench.load('<!doctype html><html lang="tr"><body><!--ORTAK--></body></html>', { kind: 'browser' });
for (const rows of [10000, 100000]) {
  const r = await page.evaluate((rows) => {
    const lines = ['Barkod\tÜrün adı\tFiyat\tEski fiyat\tBirim\tMiktar\tMenşe\tRaf\tKategori'];
    for (let i = 0; i < rows; i++) {
      lines.push((8690000000000 + i * 7) + '\tÜrün "' + i + '" çeşit ' + (i % 97) + '\t' + (i % 1000) + ',' + (i % 100) +
        '\t' + (i % 3 ? '' : '1.234,50') + '\t' + ['adet', 'gr', 'Kg', 'ml', 'Litre', 'm'][i % 6] + '\t' + (i % 500) + '\tTürkiye\tA-' + (i % 40) + '\tGıda');
    }
    const text = lines.join('\r\n');
    const best = (f) => { let b = Infinity, v; for (let k = 0; k < 3; k++) { const t = performance.now(); v = f(); b = Math.min(b, performance.now() - t); } return [b, v]; };
    const [parseMs, list] = best(() => VN.urunleriCoz(text));
    const [writeMs, csv] = best(() => VN.csvYaz(list));
    const [backMs] = best(() => VN.urunleriCoz(csv));
    return { rows: list.length, mb: (text.length / 1e6).toFixed(1), parseMs, writeMs, backMs };
  }, rows);
  console.log(`urunleriCoz ${r.rows} pasted rows (${r.mb} M chars): ${r.parseMs.toFixed(0)} ms (${Math.round(r.rows / r.parseMs * 1000)} rows/s); ` +
    `csvYaz ${r.writeMs.toFixed(0)} ms; reading that CSV ${r.backMs.toFixed(0)} ms`);
}
await bench.close();
