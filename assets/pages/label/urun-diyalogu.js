// ---- product dialog ------------------------------------------------------
const ALAN_HATA = ['uBarkod', 'uAd', 'uFiyat'];
function alanHata(id, mesaj) {
  const h = $(id + 'Hata');
  h.textContent = mesaj;
  h.hidden = !mesaj;
  if (mesaj) $(id).setAttribute('aria-invalid', 'true'); else $(id).removeAttribute('aria-invalid');
}
function alanHatalariniSil() { for (const id of ALAN_HATA) alanHata(id, ''); }
for (const id of ALAN_HATA) $(id).addEventListener('input', () => { if (!$(id + 'Hata').hidden) alanHata(id, ''); });
function paraAlan(v) { const n = sayi(v); return n ? VN.para(n, true) : ''; }
// Under a price field, the value as it will be stored: "1.249" shows ₺1.249,00 before anything is saved.
function paraGoster(id) {
  const t = $(id).value.trim(), n = VN.paraOku(t), g = $(id + 'Gor');
  g.textContent = !t ? '' : n > 0 ? 'Kaydedilecek: ' + VN.para(n) : id === 'uEski' ? 'Eski fiyat yok sayılacak' : 'Fiyat okunamadı';
  g.classList.toggle('okunamadi', !!t && !(n > 0));
}
for (const id of ['uFiyat', 'uEski']) $(id).addEventListener('input', () => paraGoster(id));
function ac(u) {
  acikUrun = u || null;
  $('uBaslik').textContent = u ? 'Ürünü düzenle' : 'Yeni ürün';
  $('uBarkod').value = u ? metin(u.barkod) : '';
  $('uKategori').value = u ? metin(u.kategori) : '';
  $('uAd').value = u ? metin(u.ad) : '';
  $('uFiyat').value = u ? paraAlan(u.fiyat) : '';
  $('uEski').value = u ? paraAlan(u.eski) : '';
  $('uMiktar').value = u && sayi(u.miktar) ? String(sayi(u.miktar)).replace('.', ',') : '';
  const birim = u ? metin(u.birim) : 'adet';
  $('uBirim').value = ['adet', 'g', 'kg', 'ml', 'lt', 'm'].includes(birim) ? birim : 'adet';
  $('uMensei').value = u ? metin(u.mensei) : ayar.mensei;
  $('uRaf').value = u ? metin(u.raf) : '';
  $('uSil').hidden = !u;
  alanHatalariniSil();
  paraGoster('uFiyat');
  paraGoster('uEski');
  onUrun();
  addanOner();
  diyalogAc('dUrun');
  diyalogOdagi('dUrun', u ? 'uFiyat' : 'uBarkod');
}
function onUrun() {
  const parca = [];
  let uyari = false;
  const b = $('uBarkod').value.replace(/\s+/g, '');
  if (b) {
    const d = VN.barkodCoz(b);
    uyari = !d || (d.tur === 'code128' && kontrolUyarisi(b) !== '');
    if (!d) parca.push('Barkod okunamadı');
    else if (d.tur === 'code128') parca.push(kontrolUyarisi(b) || 'Code128 barkod');
    else parca.push(d.tur.toUpperCase() + ' barkod geçerli' + (d.yazi !== b ? ' (kontrol hanesiyle: ' + d.yazi + ')' : ''));
  }
  const bf = VN.birimFiyat({ fiyat: VN.paraOku($('uFiyat').value), miktar: $('uMiktar').value, birim: $('uBirim').value });
  if (bf) parca.push('Birim fiyat: ' + bf);
  $('uIpucu').textContent = parca.join(' · ');
  $('uIpucu').classList.toggle('uyari', uyari);
}
for (const id of ['uBarkod', 'uFiyat', 'uMiktar']) $(id).addEventListener('input', onUrun);
$('uBirim').addEventListener('change', onUrun);

// `onayli`: the user has said yes to the question a big price jump asks.
function urunKaydet(onayli) {
  const ad = $('uAd').value.trim();
  const fiyat = VN.paraOku($('uFiyat').value);
  if (!ad || !(fiyat > 0)) {
    alanHata('uAd', ad ? '' : 'Ürün adı zorunlu.');
    alanHata('uFiyat', fiyat > 0 ? '' : $('uFiyat').value.trim() ? 'Fiyat sıfırdan büyük olmalı.' : 'Satış fiyatı zorunlu.');
    $(ad ? 'uFiyat' : 'uAd').focus();
    VN.bildir('Ürün adı ve fiyat zorunlu.', 'h');
    return;
  }
  let barkod = $('uBarkod').value.replace(/\s+/g, '');
  const d = barkod ? VN.barkodCoz(barkod) : null;
  if (d && d.tur !== 'code128') barkod = d.yazi;
  if (barkod) {
    const diger = liste.find((x) => x !== acikUrun && metin(x.barkod) === barkod);
    if (diger) {
      alanHata('uBarkod', 'Bu barkod zaten kayıtlı: ' + metin(diger.ad));
      $('uBarkod').focus();
      VN.bildir('Bu barkod zaten kayıtlı: ' + metin(diger.ad), 'h');
      return;
    }
  }
  const simdi = Date.now();
  const yeni = !acikUrun || liste.indexOf(acikUrun) < 0;
  const soru = yeni || onayli === true ? '' : VN.fiyatSorusu(acikUrun.fiyat, fiyat);
  if (soru) {
    fiyatSor(soru, () => urunKaydet(true), () => { $('uFiyat').focus(); $('uFiyat').select(); });
    return;
  }
  const u = yeni ? { id: VN.kimlik(), adet: 1, eklendi: simdi } : acikUrun;
  const pay = yeni ? null : sayimPayi(u);
  const iz = yeni ? '' : etiketIzi(u);
  const eski = VN.paraOku($('uEski').value);
  if (yeni || fiyat !== sayi(u.fiyat) || eski !== sayi(u.eski)) u.fiyatTarih = simdi;
  u.barkod = barkod;
  u.ad = ad;
  u.fiyat = fiyat;
  u.eski = eski;
  u.miktar = sayi($('uMiktar').value);
  u.birim = $('uBirim').value;
  u.mensei = $('uMensei').value.trim();
  u.raf = $('uRaf').value.trim();
  u.kategori = $('uKategori').value.trim();
  if (!yeni && etiketIzi(u) !== iz) u.etiketTarih = simdi;
  if (yeni) { liste.unshift(u); secim.add(u.id); listeDegisti(); kaydetVeCiz(); } else { VN.yaz('urunler', liste); satirCiz(u, pay); }
  diyalogKapat('dUrun');
  VN.bildir(yeni ? 'Ürün eklendi ve yazdırma için seçildi.' : 'Ürün güncellendi.', 'ok');
}
$('uKaydet').addEventListener('click', () => urunKaydet());
for (const id of ['uAd', 'uFiyat']) {
  $(id).addEventListener('keydown', (e) => { if (e.key === 'Enter' && !e.isComposing) { e.preventDefault(); urunKaydet(); } });
}
$('uSil').addEventListener('click', () => {
  const u = acikUrun;
  if (!u) return;
  if (!confirm('“' + metin(u.ad) + '” silinsin mi?')) return;
  const i = liste.indexOf(u);
  if (i >= 0) liste.splice(i, 1);
  secim.delete(u.id);
  listeDegisti();
  kaydetVeCiz();
  diyalogKapat('dUrun');
});
$('btnYeni').addEventListener('click', () => ac(null));

function seciliSil() {
  if (!confirm(secim.size + ' seçili ürün silinsin mi?')) return;
  liste = liste.filter((u) => !secim.has(u.id));
  secim.clear();
  listeDegisti();
  kaydetVeCiz();
}
$('sSil').addEventListener('click', () => {
  if (!liste.length) return;
  if (!confirm('Tüm ürünler (' + liste.length + ') silinsin mi? Bu işlem geri alınamaz.')) return;
  liste = [];
  secim.clear();
  listeDegisti();
  kaydetVeCiz();
});
