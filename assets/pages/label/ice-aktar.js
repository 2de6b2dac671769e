// ---- import --------------------------------------------------------------
function iceOzet() {
  iceSatirlar = VN.urunleriCoz($('iMetin').value);
  const oz = $('iOzet');
  if (!iceSatirlar.length) {
    oz.textContent = 'Henüz okunacak satır yok.';
  } else {
    const var_ = new Set();
    for (const u of liste) { const b = metin(u.barkod); if (b) var_.add(b); }
    // rows the merge will skip, found the way "Aktar" merges: a barcode added
    // by an earlier row of the same text counts as in the list
    const eklenecek = new Set();
    let gun = 0, atla = 0;
    for (const r of iceSatirlar) {
      if (r.barkod && var_.has(r.barkod)) { gun++; continue; }
      if (r.barkod && eklenecek.has(r.barkod)) continue;
      if (r.ad && r.fiyat > 0) { if (r.barkod) eklenecek.add(r.barkod); } else atla++;
    }
    const ilk = iceSatirlar[0];
    oz.innerHTML = '<b>' + iceSatirlar.length + '</b> satır okundu · <b>' + (iceSatirlar.length - gun) +
      '</b> yeni ürün · <b>' + gun + '</b> güncelleme. İlk satır: ' + esc(ilk.ad) + ' · ' + esc(VN.para(ilk.fiyat)) +
      (atla ? ' · <span class="atla"><b>' + atla + '</b> satır atlanacak: ad ya da fiyat yok</span>' : '');
  }
  $('iAktar').disabled = iceSatirlar.length === 0;
}
$('btnIce').addEventListener('click', () => {
  $('iMetin').value = '';
  $('iDosya').value = '';
  $('iDosyaAd').textContent = '';
  iceOzet();
  diyalogAc('dIce');
  diyalogOdagi('dIce', 'iMetin');
});
$('iMetin').addEventListener('input', iceOzet);
$('iDosya').addEventListener('change', () => {
  const f = $('iDosya').files && $('iDosya').files[0];
  if (!f) return;
  $('iDosyaAd').textContent = f.name;
  f.arrayBuffer().then((buf) => {
    let t = new TextDecoder('utf-8').decode(buf);
    if (t.indexOf('\uFFFD') >= 0) t = new TextDecoder('windows-1254').decode(buf);
    $('iMetin').value = t;
    iceOzet();
  }, () => { VN.bildir('Dosya okunamadı: ' + f.name, 'h'); });
});
$('iAktar').addEventListener('click', () => {
  const simdi = Date.now();
  const bkDizin = new Map();
  for (const u of liste) { const b = metin(u.barkod); if (b && !bkDizin.has(b)) bkDizin.set(b, u); }
  let eklenen = 0, guncellenen = 0, atlanan = 0;
  for (const r of iceSatirlar) {
    const u = r.barkod ? bkDizin.get(r.barkod) : null;
    if (u) {
      if (r.fiyat !== 0 && (r.fiyat !== sayi(u.fiyat) || sayi(r.eski) !== sayi(u.eski))) {
        u.fiyatTarih = simdi;
        guncellenen++;
      }
      if (r.ad) u.ad = r.ad;
      if (r.birim && r.birim !== 'adet') u.birim = r.birim;
      if (r.mensei) u.mensei = r.mensei;
      if (r.raf) u.raf = r.raf;
      if (r.kategori) u.kategori = r.kategori;
      if (r.fiyat !== 0) { u.fiyat = r.fiyat; u.eski = sayi(r.eski); }
      if (r.miktar) u.miktar = r.miktar;
    } else if (r.ad && r.fiyat > 0) {
      const y = {
        id: VN.kimlik(), barkod: r.barkod, ad: r.ad, fiyat: r.fiyat, eski: sayi(r.eski), birim: r.birim || 'adet',
        miktar: r.miktar, mensei: r.mensei || ayar.mensei, raf: r.raf, kategori: r.kategori,
        adet: 1, eklendi: simdi, fiyatTarih: simdi
      };
      liste.push(y);
      if (y.barkod) bkDizin.set(y.barkod, y);
      eklenen++;
    } else {
      atlanan++;
    }
  }
  listeDegisti();
  kaydetVeCiz();
  diyalogKapat('dIce');
  VN.bildir(eklenen + ' ürün eklendi, ' + guncellenen + ' ürünün fiyatı güncellendi.' +
    (atlanan ? ' ' + atlanan + ' satır atlandı: ad ya da fiyat yok.' : ''), 'ok');
});
