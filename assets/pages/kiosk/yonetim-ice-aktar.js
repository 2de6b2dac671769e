/* import */

function aktarimOku() {
  const metin = $('iMetin').value;
  aktarimSatirlari = metin.trim() ? VN.urunleriCoz(metin) : [];
  $('iDurum').textContent = aktarimSatirlari.length ? aktarimSatirlari.length + ' satır okundu' : '';
}
$('iMetin').addEventListener('input', aktarimOku);

$('iDosya').addEventListener('change', (e) => {
  const dosya = e.target.files && e.target.files[0];
  if (!dosya) return;
  $('iDosyaAd').textContent = dosya.name;
  dosya.arrayBuffer().then((b) => {
    let metin = new TextDecoder('utf-8').decode(b);
    if (metin.indexOf('\uFFFD') >= 0) metin = new TextDecoder('windows-1254').decode(b);
    $('iMetin').value = metin;
    aktarimOku();
    e.target.value = '';
  });
});

let aktariliyor = false;
$('iAktar').addEventListener('click', () => {
  if (aktariliyor || !aktarimSatirlari.length) return;
  aktariliyor = true;
  $('iAktar').disabled = true;
  const satirlar = aktarimSatirlari;
  listeTazele().then(() => {
    const simdi = Date.now();
    let eklenen = 0, guncellenen = 0;
    const yeniler = [];
    for (const r of satirlar) {
      const u = r.barkod ? indeks.get(r.barkod) : null;
      if (u) {
        if (r.fiyat !== 0 && r.fiyat !== VN.sayi(u.fiyat)) {
          u.fiyat = r.fiyat;
          u.eski = r.eski || 0;
          u.fiyatTarih = simdi;
          guncellenen++;
        }
        if (r.ad) u.ad = r.ad;
      } else if (r.ad && r.fiyat > 0) {
        yeniler.push({
          id: VN.kimlik(),
          barkod: r.barkod,
          ad: r.ad,
          fiyat: r.fiyat,
          eski: r.eski,
          birim: r.birim,
          miktar: r.miktar,
          mensei: r.mensei,
          raf: r.raf,
          kategori: r.kategori,
          adet: 1,
          eklendi: simdi,
          fiyatTarih: simdi
        });
        eklenen++;
      }
    }
    for (const y of yeniler) urunler.push(y);
    return VN.yaz('urunler', urunler, true).then(() => {
      indeksle();
      $('iMetin').value = '';
      aktarimSatirlari = [];
      $('iDurum').textContent = '';
      VN.bildir(eklenen + ' ürün eklendi, ' + guncellenen + ' fiyat güncellendi.', 'ok');
    });
  }).finally(() => {
    aktariliyor = false;
    $('iAktar').disabled = false;
  });
});
