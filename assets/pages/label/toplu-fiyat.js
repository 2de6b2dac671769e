// ---- bulk price ----------------------------------------------------------
function yuvarla(v) {
  let n = Math.round((v + Number.EPSILON) * 100) / 100;
  const y = ayar.yuv;
  if (y === '0.5') n = Math.floor(n * 2 + 0.5 + 1e-9) / 2;
  else if (y === '1') n = Math.floor(n + 0.5 + 1e-9);
  else if (y === '0.9') n = Math.floor(n + 1e-9) + 0.9;
  else if (y === '0.99') n = Math.floor(n + 1e-9) + 0.99;
  return Math.round(n * 100) / 100;
}
function topluHesap(u, islem, d) {
  const P = sayi(u.fiyat), E = sayi(u.eski);
  const B = E > P ? E : P;
  switch (islem) {
    case 'yuzde': return { fiyat: yuvarla(P * (1 + d / 100)), eski: E };
    case 'yuzdeAz': return { fiyat: yuvarla(P * (1 - d / 100)), eski: E };
    case 'tutar': return { fiyat: yuvarla(P + d), eski: E };
    case 'indirim': return { fiyat: yuvarla(B * (1 - d / 100)), eski: B };
    case 'indirimBitir': return { fiyat: B, eski: 0 };
  }
  return { fiyat: P, eski: E };
}
function seciliUrunler() { return liste.filter((u) => secim.has(u.id)); }
function topluOnizle() {
  const islem = $('tIslem').value, d = sayi($('tDeger').value);
  $('tDeger').disabled = islem === 'indirimBitir';
  const sec = seciliUrunler();
  $('tSayi').textContent = sec.length;
  const satir = sec.slice(0, 4).map((u) => {
    const y = topluHesap(u, islem, d);
    return esc(u.ad) + ': ' + esc(VN.para(u.fiyat)) + ' → <b>' + esc(VN.para(y.fiyat)) + '</b>' +
      (y.eski > y.fiyat ? ' (eski ' + esc(VN.para(y.eski)) + ')' : '');
  });
  if (sec.length > 4) satir.push('…');
  $('tOnizle').innerHTML = satir.join('<br>');
}
$('btnToplu').addEventListener('click', () => {
  if (!secim.size) return;
  topluOnizle();
  diyalogAc('dToplu');
  diyalogOdagi('dToplu', 'tIslem');
});
$('tIslem').addEventListener('change', topluOnizle);
$('tDeger').addEventListener('input', topluOnizle);
$('tUygula').addEventListener('click', () => {
  const islem = $('tIslem').value, d = sayi($('tDeger').value), simdi = Date.now();
  let n = 0;
  for (const u of seciliUrunler()) {
    const y = topluHesap(u, islem, d);
    if (y.fiyat > 0 && (y.fiyat !== sayi(u.fiyat) || y.eski !== sayi(u.eski))) {
      u.fiyat = y.fiyat;
      u.eski = y.eski;
      u.fiyatTarih = simdi;
      n++;
    }
  }
  kaydetVeCiz();
  diyalogKapat('dToplu');
  VN.bildir(n + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', 'ok');
});
