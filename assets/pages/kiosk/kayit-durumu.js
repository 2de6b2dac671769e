/* ---------- saves that fail: told until one succeeds ---------- */

// The statistics are not among the watched documents: a lost count is not worth alarming anybody.
// Staff see the whole line in the administration; the customer screen only a small mark.
const kayitDurumu = VN.kayitIzle({ urunler: () => urunler, 'fiyat-ayar': () => ayar }, (satir) => {
  const s = $('kayitUyari');
  if (satir) s.textContent = satir;
  s.hidden = !satir;
  $('kayitIsareti').hidden = !satir;
}, () => !$('ortakUyari').hidden);

// A change not yet on disk must not be replaced by the stored list at the minute check.
function kaydedilemediMi(ad) { return kayitDurumu.kaydedilemediMi(ad); }
