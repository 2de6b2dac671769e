/* ---------- start-up ---------- */

saatCiz();
setInterval(slaytDenetle, 1000);
setInterval(odakla, 1500);
setInterval(saatCiz, 15000);
setInterval(listeYenile, 60000);
sekmeSec(sekme);

if (typeof window.vnSurum === 'function') {
  Promise.resolve(window.vnSurum()).then((v) => {
    $('surum').textContent = 'IRVES Kiosk ' + (v == null ? '' : String(v)) + ' · VERNOK ekosistemi';
  }, () => {});
}

Promise.all([listeOku(), VN.oku('fiyat-ayar'), VN.oku('fiyat-istatistik')]).then(([liste, a, i]) => {
  urunler = liste || [];
  indeksle();
  ayar = ayarBirlestir(a);
  ayarHazir = true;
  if (pinAcik) pinKilitCiz();
  const okunan = istHazirla(i);
  for (const k of Object.keys(ist.o)) okunan.o[k] = (okunan.o[k] || 0) + ist.o[k];
  for (const k of Object.keys(ist.y)) okunan.y[k] = (okunan.y[k] || 0) + ist.y[k];
  ist = okunan;
  istHazir = true;
  if (istBekleyen) { istBekleyen = false; istKaydet(); }
  ayarUygula();
  odakla();
  if (erkenKod) { const k = erkenKod; erkenKod = ''; goster(k); }
  // a moment after the screen is ready, which it would otherwise hold back
  if (String(ayar.ses) === '1') setTimeout(sesHazirla, 1000);
});

// The digest functions, for checking them against published vectors; they hold no secret.
window.irvesOzet = Object.freeze({ sha256: sha256, pbkdf2: pbkdf2 });
