// ---- printing --------------------------------------------------------------
// Draws the print container and asks for the sheet size; null when there is nothing to print.
function baskiHazirla() {
  const r = sayfalar($('baski'), 0, false);
  if (!r.etiket) { VN.bildir('Basılacak etiket yok.', 'h'); return null; }
  if (!buyukBaskiOnayi(r)) return null;
  sayfaBoyu(r.sb);
  return r;
}
// A print of more than 5 sheets (50 labels on a roll) is asked first: a wrong
// source or a stray "adet" wastes a pile of label stock.
function buyukBaskiOnayi(r) {
  if (ruloMu(r.sb) ? r.etiket <= 50 : r.sayfaSay <= 5) return true;
  return confirm(r.sayfaSay + ' sayfa (' + r.etiket + ' etiket) basılacak. Devam edilsin mi?');
}
function sayfaBoyu(sb) {
  let st = $('sayfaStil');
  if (!st) { st = document.createElement('style'); st.id = 'sayfaStil'; document.head.appendChild(st); }
  st.textContent = '@page { size: ' + sb.sw + 'mm ' + sb.sh + 'mm; margin: 0 }';
}
function basildiIsaretle(r) {
  const simdi = Date.now();
  for (const u of r.urunler) u.basildi = simdi;
  kaydetVeCiz();
  if (ekran() === 'ekYazdir') onizle();
  VN.bildir(r.etiket + ' etiket yazdırmaya gönderildi.', 'ok');
}
// The host's answer in words for the shop.
function yazdirmaHatasi(yanit) {
  if (yanit === 'yazici-yok') return 'yazıcı bulunamadı ya da bağlı değil';
  if (typeof yanit === 'string' && yanit.startsWith('hata:')) return yanit.slice(5).trim() || 'bilinmeyen hata';
  return 'beklenmeyen yanıt (' + metin(yanit) + ')';
}
// Through the host to the template's printer, at the sheet's exact size; the
// marks clear only when the host says the labels were printed.
function yazdir() {
  if (yazdiriliyor) return;
  if (typeof window.vnYazdir !== 'function') { pencereyleYazdir(); return; }
  const r = baskiHazirla();
  if (!r) return;
  const yazici = seciliYazici();
  yazdiriliyor = true;
  $('btnYazdir').disabled = true;
  setTimeout(() => {
    Promise.resolve()
      .then(() => window.vnYazdir({ yazici, genislikMm: r.sb.sw, yukseklikMm: r.sb.sh }))
      .then((y) => y, (e) => 'hata: ' + metin(e && e.message ? e.message : e))
      .then((yanit) => {
        yazdiriliyor = false;
        $('btnYazdir').disabled = false;
        baskiyiBirak();
        if (yanit === 'tamam') { basildiIsaretle(r); return; }
        if (yanit === 'desteklenmiyor') { pencereyleYazdir(); return; }
        VN.bildir('Yazdırılamadı (' + yaziciAdi(yazici) + '): ' + yazdirmaHatasi(yanit) + '. Etiketlerin işaretleri duruyor.', 'h');
      });
  }, 60);
}
// The last print's sheets stay while the print screen is open; once it is left they go, with the
// preview's sheets (opening the screen draws the preview anew). A print the host still has keeps
// its sheets until the host answers: it prints what is in the page.
function baskiyiBirak() {
  if (ekran() === 'ekYazdir') return;
  if (gozcu) { gozcu.disconnect(); gozcu = null; }
  $('onizleme').textContent = '';
  if (!yazdiriliyor) $('baski').textContent = '';
}
// The engine's print dialog: the page cannot tell a printed sheet from a
// cancelled dialog, so it asks before clearing any mark.
let soruBaski = null;
function pencereyleYazdir() {
  if (yazdiriliyor) return;
  const r = baskiHazirla();
  if (!r) return;
  yazdiriliyor = true;
  setTimeout(() => {
    try { window.print(); } finally {
      yazdiriliyor = false;
      soruBaski = r;
      $('bSoru').textContent = r.etiket + ' etiket yazdırma penceresine gönderildi. Etiketler çıktıysa ve okunaklıysa işaretleri kaldırın; ' +
        'pencere kapatıldıysa ya da baskı bozuk çıktıysa işaretler kalsın, sonra yeniden basabilirsiniz.';
      diyalogAc('dBasildi');
      diyalogOdagi('dBasildi', 'bHayir');
    }
  }, 60);
}
$('btnYazdir').addEventListener('click', yazdir);
$('btnPencere').addEventListener('click', pencereyleYazdir);
$('bEvet').addEventListener('click', () => {
  const r = soruBaski;
  soruBaski = null;
  diyalogKapat('dBasildi');
  if (r) basildiIsaretle(r);
});
$('bHayir').addEventListener('click', () => { soruBaski = null; diyalogKapat('dBasildi'); });
window.addEventListener('resize', () => {
  if (!$('ekYazdir').classList.contains('acik')) return;
  clearTimeout(boyutZaman);
  boyutZaman = setTimeout(onizle, 150);
});
