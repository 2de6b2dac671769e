// ---- print screen --------------------------------------------------------
function sablonBul(k) {
  const b = SABLON.find((s) => s.k === k);
  if (b) return b;
  const t = ozelMi(k) ? sablonlarim().find((x) => x.k === k) : null;
  return t ? ozelSablon(t) : SABLON[0];
}
function kaynak() { const r = document.querySelector('input[name=kaynak]:checked'); return r ? r.value : 'secili'; }
function kaynakSec(v) { for (const r of document.querySelectorAll('input[name=kaynak]')) r.checked = r.value === v; }
function basilacaklar() {
  const k = kaynak();
  const urunler = liste.filter(k === 'degisen' ? degisti : k === 'indirim' ? indirimde : k === 'hepsi' ? () => true : (u) => secim.has(u.id));
  let etiket = 0;
  for (const u of urunler) etiket += adetOf(u);
  return { urunler, etiket };
}
