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
// Selected products the search or filter hides when the dialog opens; without the user's word
// a bulk change touches only what the table shows.
let topluGizli = new Set();
function seciliUrunler() {
  const tumu = !topluGizli.size || $('tTumu').checked;
  return liste.filter((u) => secim.has(u.id) && (tumu || !topluGizli.has(u.id)));
}
function topluDeger(islem) { return islem === 'tutar' ? VN.paraOku($('tDeger').value) : sayi($('tDeger').value); }
function topluOnizle() {
  const islem = $('tIslem').value, d = topluDeger(islem);
  $('tDeger').disabled = islem === 'indirimBitir';
  const sec = seciliUrunler();
  $('tSayi').textContent = sec.length;
  const satir = sec.slice(0, 4).map((u) => {
    const y = topluHesap(u, islem, d);
    return esc(u.ad) + ': ' + esc(VN.para(u.fiyat)) + ' → <b>' + esc(VN.para(y.fiyat)) + '</b>' +
      (y.eski > y.fiyat ? ' (eski ' + esc(VN.para(y.eski)) + ')' : '');
  });
  if (sec.length > 4) satir.push('…');
  // the largest change, wherever it is in the selection, so that a slip in the value shows
  let en = null, enOran = 0;
  for (const u of sec) {
    const p = sayi(u.fiyat), y = topluHesap(u, islem, d).fiyat;
    const oran = p > 0 ? Math.abs(y - p) / p : 0;
    if (oran > enOran) { enOran = oran; en = { u, p, y }; }
  }
  $('tOnizle').innerHTML = satir.join('<br>');
  const eb = $('tEnBuyuk');
  eb.hidden = !en;
  eb.classList.toggle('atla', !!en && !!VN.fiyatSorusu(en.p, en.y));
  eb.innerHTML = en ? 'En büyük değişim: ' + esc(en.u.ad) + ': ' + esc(VN.para(en.p)) + ' → <b>' + esc(VN.para(en.y)) + '</b> (%' +
    Math.round(enOran * 100) + (en.y < en.p ? ' düşüş' : ' artış') + ')' : '';
}
$('btnToplu').addEventListener('click', () => {
  if (!secim.size) return;
  const gorunen = new Set(suzulmus().map((u) => u.id));
  topluGizli = new Set([...secim].filter((id) => !gorunen.has(id)));
  $('tGizli').hidden = !topluGizli.size;
  $('tGizliMetin').textContent = topluGizli.size + ' seçili ürün şu an listede görünmüyor';
  $('tGorunen').checked = true;
  topluOnizle();
  diyalogAc('dToplu');
  diyalogOdagi('dToplu', 'tIslem');
});
$('tIslem').addEventListener('change', topluOnizle);
$('tDeger').addEventListener('input', topluOnizle);
for (const id of ['tGorunen', 'tTumu']) $(id).addEventListener('change', topluOnizle);
$('tUygula').addEventListener('click', () => {
  const islem = $('tIslem').value, d = topluDeger(islem), simdi = Date.now();
  const geri = [];
  for (const u of seciliUrunler()) {
    const y = topluHesap(u, islem, d);
    if (y.fiyat > 0 && (y.fiyat !== sayi(u.fiyat) || y.eski !== sayi(u.eski))) {
      geri.push({ id: u.id, fiyat: u.fiyat, eski: u.eski, fiyatTarih: u.fiyatTarih, yeniFiyat: y.fiyat, yeniEski: y.eski });
      u.fiyat = y.fiyat;
      u.eski = y.eski;
      u.fiyatTarih = simdi;
    }
  }
  kaydetVeCiz();
  diyalogKapat('dToplu');
  geriAlinabilir(geri.length + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', geri);
});
$('btnSecimTemizle').addEventListener('click', () => { secim.clear(); ciz(); });

// ---- taking a bulk change back ------------------------------------------------
const GERI_AL_MS = 15000;
// The toast of a bulk change carries "Geri al" for a while; it puts back exactly the products that
// change touched, and of those only the ones still as it left them (a later edit, here or on another
// machine through the shared list, is not undone with it).
function geriAlinabilir(mesaj, geri) {
  if (!geri.length) { VN.bildir(mesaj, 'ok'); return; }
  const kutu = $('bildirim');
  const d = document.createElement('div');
  d.className = 'bld ok';
  d.append(mesaj);
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'geriAl';
  b.textContent = 'Geri al';
  d.appendChild(b);
  kutu.appendChild(d);
  let bitti = false;
  const kaldir = () => { if (bitti) return; bitti = true; d.classList.add('git'); setTimeout(() => d.remove(), 400); };
  const zaman = setTimeout(kaldir, GERI_AL_MS);
  b.addEventListener('click', () => {
    if (bitti) return;
    clearTimeout(zaman);
    kaldir();
    let n = 0, kalan = 0;
    for (const g of geri) {
      const u = urunBul(g.id);
      if (!u) continue;
      if (sayi(u.fiyat) !== g.yeniFiyat || sayi(u.eski) !== g.yeniEski) { kalan++; continue; }
      u.fiyat = g.fiyat;
      u.eski = g.eski;
      if (g.fiyatTarih === undefined) delete u.fiyatTarih; else u.fiyatTarih = g.fiyatTarih;
      n++;
    }
    kaydetVeCiz();
    VN.bildir(n + ' ürünün fiyatı geri alındı.' + (kalan ? ' ' + kalan + ' ürün bu arada yeniden değiştiği için olduğu gibi bırakıldı.' : ''), 'ok');
  });
}
