/* import */

// What was read last (VN.listeOku); rows that will be skipped, by reason, and prices that would
// more than halve or double, the first few of each named by their line.
let aktarimOkunan = null;
let aktarimAtlanan = { bilimsel: [], eksik: [], sicrama: [] };
const AKTARIM_AYRINTI = 5;
function aktarimOku(eslem) {
  const metin = $('iMetin').value;
  const o = metin.trim() ? VN.listeOku(metin, eslem) : null;
  aktarimOkunan = o;
  aktarimSatirlari = o ? o.satirlar : [];
  const eksik = [], sicrama = [];
  for (const r of aktarimSatirlari) {
    const u = r.barkod ? indeks.get(r.barkod) : null;
    if (u) { if (r.fiyat !== 0 && VN.fiyatSorusu(u.fiyat, r.fiyat)) sicrama.push({ r, u }); continue; }
    if (!(r.ad && r.fiyat > 0)) eksik.push(r);
  }
  aktarimAtlanan = { bilimsel: o ? o.atlananlar : [], eksik, sicrama };
  const parca = [];
  if (aktarimSatirlari.length) parca.push(aktarimSatirlari.length + ' satır okundu');
  if (eksik.length) parca.push(eksik.length + ' satır atlanacak: ad ya da fiyat yok');
  if (aktarimAtlanan.bilimsel.length) parca.push(VN.bilimselUyarisi(aktarimAtlanan.bilimsel.length));
  if (sicrama.length) parca.push(sicrama.length + ' üründe fiyat yarıdan fazla değişiyor');
  $('iDurum').textContent = parca.join(' · ');
  aktarimAtlananCiz();
  const t = $('iSutunlar');
  t.innerHTML = VN.sutunTablosu(o);
  t.hidden = !t.innerHTML;
}
// A list whose headings were read before is read with the columns the user chose then.
function aktarimYenidenOku() {
  aktarimOku(null);
  const eslem = aktarimOkunan && VN.sutunEslemi(ayar, aktarimOkunan.imza);
  if (eslem) aktarimOku(eslem);
}
function aktarimAtlananCiz() {
  const l = $('iAtlanan');
  l.textContent = '';
  const satirlar = [
    ...aktarimAtlanan.sicrama.slice(0, AKTARIM_AYRINTI).map(({ r, u }) => 'Satır ' + r.satir + ': ' + u.ad + ' ' + VN.para(u.fiyat) + ' → ' + VN.para(r.fiyat)),
    ...aktarimAtlanan.eksik.slice(0, AKTARIM_AYRINTI).map((r) => 'Satır ' + r.satir + ': ' + (r.ad || r.barkod) + ' — ' + (r.ad ? 'fiyat yok' : 'ad yok')),
    ...aktarimAtlanan.bilimsel.slice(0, AKTARIM_AYRINTI).map((a) => 'Satır ' + a.satir + ': ' + a.barkod + (a.ad ? ' (' + a.ad + ')' : '') + ' — barkodun son haneleri kaybolmuş'),
  ];
  for (const m of satirlar) {
    const li = document.createElement('li');
    li.textContent = m;
    l.appendChild(li);
  }
  l.hidden = !satirlar.length;
}
$('iMetin').addEventListener('input', aktarimYenidenOku);
// A column sent to another field, remembered for the next list with the same headings.
VN.sutunSecimiDinle($('iSutunlar'), () => aktarimOkunan, () => ayar, ayarKaydet, aktarimOku);

$('iDosya').addEventListener('change', (e) => {
  const dosya = e.target.files && e.target.files[0];
  if (!dosya) return;
  $('iDosyaAd').textContent = dosya.name;
  dosya.arrayBuffer().then((b) => {
    let metin = new TextDecoder('utf-8').decode(b);
    if (metin.indexOf('\uFFFD') >= 0) metin = new TextDecoder('windows-1254').decode(b);
    $('iMetin').value = metin;
    aktarimYenidenOku();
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
    const bilimsel = aktarimAtlanan.bilimsel.length;
    let eklenen = 0, guncellenen = 0, atlanan = 0;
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
        // a new name is on the shelf label: the label program lists it to print
        if (r.ad && r.ad !== u.ad) { u.ad = r.ad; u.etiketTarih = simdi; }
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
      } else {
        atlanan++;
      }
    }
    for (const y of yeniler) urunler.push(y);
    return VN.yaz('urunler', urunler, true).then(() => {
      indeksle();
      $('iMetin').value = '';
      aktarimOku(null);
      VN.bildir(eklenen + ' ürün eklendi, ' + guncellenen + ' fiyat güncellendi.' +
        (atlanan ? ' ' + atlanan + ' satır atlandı: ad ya da fiyat yok.' : '') +
        (bilimsel ? ' ' + VN.bilimselUyarisi(bilimsel, true) + '.' : ''), 'ok');
    });
  }).finally(() => {
    aktariliyor = false;
    $('iAktar').disabled = false;
  });
});
