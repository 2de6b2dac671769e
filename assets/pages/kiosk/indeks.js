/* ---------- index and look-up ---------- */

// What the periodic work costs, in milliseconds, for a profiler and the benchmark: the latest figure of
// each kind in window.irvesSure and as a user-timing entry. Only the latest is kept: a kiosk runs for
// months and the entries would pile up.
const sureler = {};
window.irvesSure = sureler;
function olc(ad, bas) {
  sureler[ad] = performance.now() - bas;
  try {
    performance.clearMeasures(ad);
    performance.measure(ad, { start: bas });
  } catch (e) { /* an engine without user timing gives no figures */ }
}

function indeksle() {
  const bas = performance.now();
  const m = new Map();
  for (let i = 0; i < urunler.length; i++) {
    const u = urunler[i];
    if (!u || typeof u !== 'object') continue;
    const b = u.barkod == null ? '' : String(u.barkod);
    if (!b) continue;
    m.set(b, u);
    // Only these shapes have a human-readable form of their own: 12 or 7 digits get their check digit
    // (what barkodCoz would give, without drawing the whole symbol), blanks at the ends are dropped.
    if (/^(?:[0-9]{12}|[0-9]{7})$/.test(b)) {
      m.set(b + VN.eanKontrol(b), u);
    } else if (b !== b.trim()) {
      const c = VN.barkodCoz(b);
      if (c && c.yazi && c.yazi !== b) m.set(c.yazi, u);
    }
  }
  indeks = m;
  kucukAdlar = null;
  $('urunSayisi').textContent = urunler.length.toLocaleString('tr-TR');
  olc('irves-indeks', bas);
}

function bul(kod) {
  let u = indeks.get(kod);
  if (!u && kod.length === 12) u = indeks.get('0' + kod);
  if (!u && kod.length === 13 && kod[0] === '0') u = indeks.get(kod.slice(1));
  return u || null;
}
