// ---- the question a big price jump asks ------------------------------------
// "Düzelt" is the safe answer: it has the focus, Escape gives it, and only "Evet, kaydet" saves.
let fiyatSoruEvet = null, fiyatSoruDuzelt = null;
function fiyatSor(soru, evet, duzelt) {
  fiyatSoruEvet = evet;
  fiyatSoruDuzelt = duzelt;
  $('fsSoru').textContent = soru;
  diyalogAc('dFiyatSoru');
  diyalogOdagi('dFiyatSoru', 'fsDuzelt');
}
function fiyatSoruBitti(evetMi) {
  const f = evetMi ? fiyatSoruEvet : fiyatSoruDuzelt;
  fiyatSoruEvet = fiyatSoruDuzelt = null;
  diyalogKapat('dFiyatSoru');
  if (f) f();
}
$('fsEvet').addEventListener('click', () => fiyatSoruBitti(true));
$('fsDuzelt').addEventListener('click', () => fiyatSoruBitti(false));
// ahead of the page's own Escape, which would close the product dialog behind the question too
$('dFiyatSoru').addEventListener('keydown', (e) => {
  if (e.key === 'Escape') { e.stopPropagation(); e.preventDefault(); fiyatSoruBitti(false); }
});
