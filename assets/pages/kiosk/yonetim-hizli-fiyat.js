/* quick price correction */

// Name matches beyond this many are not listed: staff narrow the search instead.
const HIZLI_LISTE_EN_COK = 20;
// The names folded for a search without Turkish letters, made from the lower-cased names they follow.
let katliAdlar = [], katliKaynak = null;

// Beside the price field, the value as it will be stored.
function hizliParaGoster() {
  const t = $('hFiyatAlan').value.trim(), n = VN.paraOku(t), g = $('hFiyatGor');
  g.textContent = !t ? '' : n > 0 ? VN.para(n) : 'okunamadı';
  g.classList.toggle('okunamadi', !!t && !(n > 0));
  hizliSoruKapat();
}
$('hFiyatAlan').addEventListener('input', hizliParaGoster);

// A price that more than halves or doubles is asked about once; "Düzelt" (the focus, and Escape) saves nothing.
function hizliSoruKapat() { $('hSoru').hidden = true; }
$('hSoruDuzelt').addEventListener('click', () => { hizliSoruKapat(); $('hFiyatAlan').focus(); $('hFiyatAlan').select(); });
$('hSoruEvet').addEventListener('click', () => { hizliSoruKapat(); hizliKaydet(true); });
$('hSoru').addEventListener('keydown', (e) => {
  if (e.key !== 'Escape') return;
  e.preventDefault();
  e.stopPropagation();
  $('hSoruDuzelt').click();
});

function hizliDurum(u) {
  return yaziAlani(u.ad) + ' · şu an ' + VN.para(u.fiyat);
}

// A name that fits several products never picks one silently: staff choose from the list.
function hizliAra() {
  const t = $('hAra').value.trim();
  const durum = $('hDurum');
  hizliUrun = null;
  hizliSoruKapat();
  hizliListeCiz([]);
  if (!t) { durum.textContent = ''; return; }
  hizliUrun = indeks.get(t) || null;
  if (!hizliUrun) {
    const k = VN.kucuk(t);
    const eslesen = [];
    if (k.length > 2) {
      if (!kucukAdlar) kucukAdlar = urunler.map((u) => (u && typeof u === 'object' ? VN.kucuk(u.ad == null ? '' : String(u.ad)) : ''));
      // Turkish letters typed plainly ("sut") still find the product; the exact matches come first
      if (katliKaynak !== kucukAdlar) { katliAdlar = kucukAdlar.map(VN.katla); katliKaynak = kucukAdlar; }
      const kk = VN.katla(k), yakin = [];
      for (let i = 0; i < kucukAdlar.length; i++) {
        if (kucukAdlar[i].indexOf(k) >= 0) eslesen.push(urunler[i]);
        else if (katliAdlar[i].indexOf(kk) >= 0) yakin.push(urunler[i]);
      }
      eslesen.push(...yakin);
    }
    if (eslesen.length === 1) hizliUrun = eslesen[0];
    else if (eslesen.length > 1) {
      durum.textContent = eslesen.length + ' ürün eşleşti; düzeltilecek ürünü listeden seçin.';
      hizliListeCiz(eslesen);
      return;
    }
  }
  durum.textContent = hizliUrun ? hizliDurum(hizliUrun) : 'Bulunamadı';
}
$('hAra').addEventListener('input', hizliAra);

function hizliListeCiz(eslesen) {
  const liste = $('hListe');
  liste.textContent = '';
  liste.hidden = !eslesen.length;
  for (const u of eslesen.slice(0, HIZLI_LISTE_EN_COK)) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'hSecenek';
    b.setAttribute('aria-pressed', 'false');
    const ad = document.createElement('span');
    ad.className = 'ad';
    ad.textContent = yaziAlani(u.ad);
    const kod = document.createElement('span');
    kod.className = 'mono';
    kod.textContent = u.barkod == null || u.barkod === '' ? '—' : String(u.barkod);
    const fiyat = document.createElement('span');
    fiyat.className = 'fiyat';
    fiyat.textContent = VN.para(u.fiyat);
    b.append(ad, kod, fiyat);
    b.addEventListener('click', () => hizliSec(u, b));
    liste.appendChild(b);
  }
  if (eslesen.length > HIZLI_LISTE_EN_COK) {
    const fazla = document.createElement('div');
    fazla.id = 'hFazla';
    fazla.textContent = 'daha fazla sonuç var, aramayı daraltın';
    liste.appendChild(fazla);
  }
  // On a low screen the list would start below the edge, unseen: the card moves up, search field and all.
  const kart = liste.closest('.kart');
  if (eslesen.length && kart && liste.getBoundingClientRect().top > window.innerHeight * 0.6) kart.scrollIntoView({ block: 'start' });
}

function hizliSec(u, dugme) {
  hizliUrun = u;
  for (const b of $('hListe').querySelectorAll('.hSecenek')) b.setAttribute('aria-pressed', b === dugme ? 'true' : 'false');
  $('hDurum').textContent = hizliDurum(u);
  $('hFiyatAlan').focus();
}

// Arrow keys move between the search field and the matches, as in any search list.
$('hAra').addEventListener('keydown', (e) => {
  if (e.key !== 'ArrowDown') return;
  const ilk = $('hListe').querySelector('.hSecenek');
  if (ilk) { e.preventDefault(); ilk.focus(); }
});
$('hListe').addEventListener('keydown', (e) => {
  if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp') return;
  const hepsi = [...$('hListe').querySelectorAll('.hSecenek')];
  const i = hepsi.indexOf(document.activeElement);
  if (i < 0) return;
  e.preventDefault();
  if (e.key === 'ArrowUp' && i === 0) $('hAra').focus();
  else (hepsi[i + (e.key === 'ArrowDown' ? 1 : -1)] || hepsi[i]).focus();
});

let hizliKaydediliyor = false;
function hizliKaydet(onayli) {
  if (hizliKaydediliyor) return;
  const yeni = VN.paraOku($('hFiyatAlan').value);
  if (!hizliUrun || !(yeni > 0)) { VN.bildir('Ürün ve fiyat seçin.', 'h'); return; }
  const soru = onayli ? '' : VN.fiyatSorusu(hizliUrun.fiyat, yeni);
  if (soru) {
    $('hSoruMetin').textContent = soru;
    $('hSoru').hidden = false;
    $('hSoruDuzelt').focus();
    return;
  }
  const aranan = hizliUrun;
  hizliKaydediliyor = true;
  listeTazele().then(() => {
    const b = aranan.barkod == null ? '' : String(aranan.barkod);
    let u = b ? indeks.get(b) : null;
    if (!u && aranan.id != null) u = urunler.find((x) => x && x.id === aranan.id) || null;
    // deleted meanwhile (on another machine, through the shared list): staff must not believe it changed
    if (!u) { VN.bildir('Ürün listeden silinmiş; fiyat kaydedilmedi.', 'h'); return; }
    u.fiyat = yeni;
    u.fiyatTarih = Date.now();
    return VN.yaz('urunler', urunler, true).then(() => {
      indeksle();
      VN.bildir(yaziAlani(u.ad) + ': ' + VN.para(yeni) + ' (GANEL\'te “fiyatı değişen” olarak işaretlendi)', 'ok');
      $('hAra').value = '';
      $('hFiyatAlan').value = '';
      hizliParaGoster();
      $('hDurum').textContent = '';
      hizliListeCiz([]);
      hizliUrun = null;
    });
  }).finally(() => { hizliKaydediliyor = false; });
}
$('hKaydet').addEventListener('click', () => hizliKaydet(false));
$('hFiyatAlan').addEventListener('keydown', (e) => { if (e.key === 'Enter') $('hKaydet').click(); });
