// ---- import --------------------------------------------------------------
// What was read last (VN.listeOku) and the field chosen for each column, kept per heading row.
let iceOkunan = null;
function iceOku(eslem) {
  iceOkunan = VN.listeOku($('iMetin').value, eslem);
  iceSatirlar = iceOkunan.satirlar;
}
const ICE_AYRINTI = 5;
function iceOzet() {
  const o = iceOkunan;
  const oz = $('iOzet');
  const ayrinti = [];
  let bilimsel = o ? o.atlananlar.length : 0;
  if (!iceSatirlar.length) {
    oz.textContent = bilimsel ? VN.bilimselUyarisi(bilimsel) + '.' : 'Henüz okunacak satır yok.';
  } else {
    const var_ = new Map();
    for (const u of liste) { const b = metin(u.barkod); if (b && !var_.has(b)) var_.set(b, u); }
    // rows the merge will skip, found the way "Aktar" merges: a barcode added
    // by an earlier row of the same text counts as in the list
    const eklenecek = new Set();
    let gun = 0, atla = 0, sicrama = 0, indirimli = 0;
    const atlananlar = [], sicramalar = [];
    for (const r of iceSatirlar) {
      if (r.eski > r.fiyat && r.fiyat > 0) indirimli++;
      const u = r.barkod ? var_.get(r.barkod) : null;
      if (u) {
        gun++;
        const soru = r.fiyat !== 0 ? VN.fiyatSorusu(u.fiyat, r.fiyat) : '';
        if (soru) { sicrama++; sicramalar.push({ r, u }); }
        continue;
      }
      if (r.barkod && eklenecek.has(r.barkod)) continue;
      if (r.ad && r.fiyat > 0) { if (r.barkod) eklenecek.add(r.barkod); } else { atla++; atlananlar.push(r); }
    }
    const ilk = iceSatirlar[0];
    oz.innerHTML = '<b>' + iceSatirlar.length + '</b> satır okundu · <b>' + (iceSatirlar.length - gun) +
      '</b> yeni ürün · <b>' + gun + '</b> güncelleme. İlk satır: ' + esc(ilk.ad) + ' · ' + esc(VN.para(ilk.fiyat)) +
      (atla ? ' · <span class="atla"><b>' + atla + '</b> satır atlanacak: ad ya da fiyat yok</span>' : '') +
      (bilimsel ? ' · <span class="atla">' + esc(VN.bilimselUyarisi(bilimsel)) + '</span>' : '') +
      (sicrama ? ' · <span class="atla"><b>' + sicrama + '</b> üründe fiyat yarıdan fazla değişiyor</span>' : '');
    const eskiSutun = o.alanlar.indexOf('eski');
    if (eskiSutun >= 0 && indirimli) ayrinti.push(esc(VN.sutunAdi(o, eskiSutun)) + ' eski fiyat olarak okunuyor: <b>' + indirimli + '</b> ürün indirimde görünecek');
    for (const { r, u } of sicramalar.slice(0, ICE_AYRINTI)) {
      ayrinti.push('<span class="atla">Satır ' + r.satir + ': ' + esc(metin(u.ad)) + ' ' + esc(VN.para(u.fiyat)) + ' → <b>' + esc(VN.para(r.fiyat)) + '</b></span>');
    }
    for (const r of atlananlar.slice(0, ICE_AYRINTI)) {
      ayrinti.push('<span class="atla">Satır ' + r.satir + ': ' + esc(r.ad || r.barkod) + ' — ' + (r.ad ? 'fiyat yok' : 'ad yok') + '</span>');
    }
  }
  if (o) {
    for (const a of o.atlananlar.slice(0, ICE_AYRINTI)) {
      ayrinti.push('<span class="atla">Satır ' + a.satir + ': ' + esc(a.barkod) + (a.ad ? ' (' + esc(a.ad) + ')' : '') + ' — barkodun son haneleri kaybolmuş</span>');
    }
  }
  iceAddanGoster();
  $('iAyrinti').innerHTML = ayrinti.map((x) => '<li>' + x + '</li>').join('');
  $('iAyrinti').hidden = !ayrinti.length;
  $('iSutunlar').innerHTML = VN.sutunTablosu(o);
  $('iSutunlar').hidden = !$('iSutunlar').innerHTML;
  $('iAktar').disabled = iceSatirlar.length === 0;
}
function iceYenidenOku() {
  iceOku(null);
  iceOku(VN.sutunEslemi(ayar, iceOkunan.imza));
  iceOzet();
}
// A column sent to another field, remembered for the next list with the same headings.
VN.sutunSecimiDinle($('iSutunlar'), () => iceOkunan, () => ayar, ayarKaydet, (alanlar) => { iceOku(alanlar); iceOzet(); });
$('btnIce').addEventListener('click', () => {
  $('iMetin').value = '';
  $('iDosya').value = '';
  $('iDosyaAd').textContent = '';
  $('iAddanAl').checked = true;
  iceYenidenOku();
  diyalogAc('dIce');
  diyalogOdagi('dIce', 'iMetin');
});
$('iMetin').addEventListener('input', iceYenidenOku);
// What was pasted goes when the dialog closes, however it closes: the next import starts empty anyway
// (the field's undo history goes with every closing dialog's, alan-gecmisi.js).
function iceBirak() {
  $('iMetin').value = '';
  $('iDosya').value = '';
  $('iDosyaAd').textContent = '';
  iceYenidenOku();
}
new MutationObserver(() => { if (!$('dIce').classList.contains('acik')) iceBirak(); })
  .observe($('dIce'), { attributes: true, attributeFilter: ['class'] });
$('iDosya').addEventListener('change', () => {
  const f = $('iDosya').files && $('iDosya').files[0];
  if (!f) return;
  $('iDosyaAd').textContent = f.name;
  f.arrayBuffer().then((buf) => {
    let t = new TextDecoder('utf-8').decode(buf);
    if (t.indexOf('\uFFFD') >= 0) t = new TextDecoder('windows-1254').decode(buf);
    $('iMetin').value = t;
    iceYenidenOku();
  }, () => { VN.bildir('Dosya okunamadı: ' + f.name, 'h'); });
});
$('iAktar').addEventListener('click', () => {
  const simdi = Date.now();
  const bkDizin = new Map();
  for (const u of liste) { const b = metin(u.barkod); if (b && !bkDizin.has(b)) bkDizin.set(b, u); }
  let eklenen = 0, guncellenen = 0, atlanan = 0, addan = 0;
  const addanAl = $('iAddanAl').checked;
  for (const r of iceSatirlar) {
    const u = r.barkod ? bkDizin.get(r.barkod) : null;
    const a = addanAl ? iceAddan(r, u) : null;
    if (a) addan++;
    if (u) {
      const iz = etiketIzi(u);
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
      if (a) { u.miktar = a.miktar; u.birim = a.birim; }
      if (etiketIzi(u) !== iz) u.etiketTarih = simdi;
    } else if (r.ad && r.fiyat > 0) {
      const y = {
        id: VN.kimlik(), barkod: r.barkod, ad: r.ad, fiyat: r.fiyat, eski: sayi(r.eski), birim: a ? a.birim : r.birim || 'adet',
        miktar: a ? a.miktar : r.miktar, mensei: r.mensei || ayar.mensei, raf: r.raf, kategori: r.kategori,
        adet: 1, eklendi: simdi, fiyatTarih: simdi
      };
      liste.push(y);
      if (y.barkod) bkDizin.set(y.barkod, y);
      eklenen++;
    } else {
      if (a) addan--;
      atlanan++;
    }
  }
  listeDegisti();
  kaydetVeCiz();
  diyalogKapat('dIce');
  const bilimsel = iceOkunan ? iceOkunan.atlananlar.length : 0;
  VN.bildir(eklenen + ' ürün eklendi, ' + guncellenen + ' ürünün fiyatı güncellendi.' +
    (atlanan ? ' ' + atlanan + ' satır atlandı: ad ya da fiyat yok.' : '') +
    (addan ? ' ' + addan + ' üründe miktar addan alındı.' : '') +
    (bilimsel ? ' ' + VN.bilimselUyarisi(bilimsel, true) + '.' : ''), 'ok');
});
