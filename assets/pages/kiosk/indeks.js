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

// The codes a product is found by, into the map.
function indekseKoy(m, u) {
  if (!u || typeof u !== 'object') return;
  const b = u.barkod == null ? '' : String(u.barkod);
  if (!b) return;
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
function indeksHazir(l, m, bas) {
  urunler = l;
  indeks = m;
  kucukAdlar = null;
  $('urunSayisi').textContent = urunler.length.toLocaleString('tr-TR');
  olc('irves-indeks', bas);
}

// The number of the latest list taken in: an index made in slices for an older one is dropped.
let indeksNo = 0;
function indeksle() {
  indeksNo++;
  const bas = performance.now();
  const m = new Map();
  for (let i = 0; i < urunler.length; i++) indekseKoy(m, urunler[i]);
  indeksHazir(urunler, m, bas);
}
// A list that came while the kiosk is at work (the minute's re-read) is indexed INDEKS_DILIMI products
// per task, and it and its index replace the old ones at once when all are in: a scan meanwhile is
// answered from the list the kiosk had. The promise settles when the list is in, or was overtaken.
const INDEKS_DILIMI = 5000;
function indeksleDilimli(l) {
  const no = ++indeksNo, bas = performance.now(), m = new Map();
  let i = 0;
  return new Promise((bitti) => {
    const adim = () => {
      if (no !== indeksNo) { bitti(); return; }
      const son = Math.min(l.length, i + INDEKS_DILIMI);
      for (; i < son; i++) indekseKoy(m, l[i]);
      if (i < l.length) { VN.sonraki(adim); return; }
      indeksHazir(l, m, bas);
      bitti();
    };
    VN.sonraki(adim);
  });
}

function bul(kod) {
  let u = indeks.get(kod);
  if (!u && kod.length === 12) u = indeks.get('0' + kod);
  if (!u && kod.length === 13 && kod[0] === '0') u = indeks.get(kod.slice(1));
  return u || null;
}
