// ---- saves that fail: a line that stays until a save goes through -----------
VN.kayitIzle({ urunler: () => liste, 'etiket-ayar': () => ayar }, (satir) => {
  if (satir) $('kayitUyariMetin').textContent = satir;
  $('kayitUyari').hidden = !satir;
  document.body.classList.toggle('kayitYok', !!satir);
}, () => !$('ortakUyari').hidden);
