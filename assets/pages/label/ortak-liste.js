// ---- the shared list: others' changes, the share's state, the folder setting ----
// The scroll position of the table and the selection survive a redraw with others' changes.
function disaridanGeldi(m) {
  liste = m.filter((x) => x && typeof x === 'object' && !Array.isArray(x));
  kimlikleriDuzelt();
  for (const id of [...secim]) if (!dizin.has(id)) secim.delete(id);
  // An open product dialog edits the merged record, not the one it replaced.
  if (acikUrun) acikUrun = urunBul(acikUrun.id) || acikUrun;
  const kutu = $('tabloKart'), ust = kutu.scrollTop, sol = kutu.scrollLeft;
  ciz();
  kutu.scrollTop = ust; kutu.scrollLeft = sol;
  anahtarlariHazirla();
}
let tazeleniyor = false;
function tazele() {
  if (tazeleniyor || !hazir || diyalogAcikMi() || yazdiriliyor) return;
  tazeleniyor = true;
  Promise.resolve(VN.tazele('urunler', liste)).then((m) => { if (m && !diyalogAcikMi()) disaridanGeldi(m); }, () => {})
    .finally(() => { tazeleniyor = false; });
}
let hazir = false;
if (typeof VN.ortakDinle === 'function') {
  VN.ortakDinle('urunler', (m) => { if (hazir) disaridanGeldi(m); });
  VN.durumDinle((ad, yok) => { if (ad === 'urunler') $('ortakUyari').hidden = !yok; });
  window.addEventListener('focus', tazele);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') tazele(); });
  setInterval(tazele, 60000);
}
// The list now comes from the chosen folder: take it in at once.
VN.ortakKlasorAyari({ blok: $('sOrtakBlok'), alan: $('sOrtak'), dugme: $('sOrtakKaydet'), durum: $('sOrtakDurum') },
  () => VN.tazele('urunler', liste).then((m) => { if (m) disaridanGeldi(m); }));
