function indirimli(u) {
  const f = VN.sayi(u.fiyat), e = VN.sayi(u.eski);
  return e > f && f > 0;
}
function indirimYuzde(u) {
  return Math.round((1 - VN.sayi(u.fiyat) / VN.sayi(u.eski)) * 100);
}

function yaziAlani(v) { return v == null ? '' : String(v).trim(); }

const girisler = new WeakMap();
function canlandir(el, sure) {
  if (typeof el.animate !== 'function') return;
  const onceki = girisler.get(el);
  if (onceki) onceki.cancel();
  girisler.set(el, el.animate([
    { opacity: 0, transform: 'translateY(16px) scale(.94)' },
    { opacity: 1, transform: 'none' }
  ], { duration: sure, easing: 'cubic-bezier(.2,.9,.3,1.15)' }));
}

let sayacAnimasyonu = null;

function goster(kod) {
  kod = String(kod == null ? '' : kod).replace(/\s+/g, '');
  if (!kod) return;
  if (!ayarHazir) { erkenKod = kod; return; }
  slaytKapat();
  sonEtkinlik = Date.now();
  clearTimeout(sonucZamani);
  const u = bul(kod);
  $('bekleme').hidden = true;
  if (!u) {
    $('sonuc').hidden = true;
    const yok = $('yok');
    yok.hidden = false;
    canlandir(yok, 300);
    bip(false);
    yokSay(kod);
    istKaydet();
    sonucZamani = setTimeout(bekle, 4500);
    return;
  }
  bip(true);
  const anahtar = String(u.barkod);
  ist.o[anahtar] = (ist.o[anahtar] || 0) + 1;
  istKaydet();

  const ad = yaziAlani(u.ad);
  $('sAd').textContent = ad;
  $('sAd').className = ad.length > 40 ? 'uzun' : '';
  const bilgi = $('sBilgi');
  bilgi.textContent = '';
  const cipler = [];
  const miktar = VN.sayi(u.miktar);
  if (miktar) {
    const birim = BIRIMLER[u.birim] ? u.birim : '';
    cipler.push(miktar.toLocaleString('tr-TR', { maximumFractionDigits: 3 }) + (birim ? ' ' + birim : ''));
  }
  if (yaziAlani(u.mensei)) cipler.push('Menşe: ' + yaziAlani(u.mensei));
  if (yaziAlani(u.raf)) cipler.push('Reyon ' + yaziAlani(u.raf));
  if (yaziAlani(u.kategori)) cipler.push(yaziAlani(u.kategori));
  for (const c of cipler) {
    const s = document.createElement('span');
    s.textContent = c;
    bilgi.appendChild(s);
  }

  const metin = VN.para(u.fiyat, true);
  const virgul = metin.lastIndexOf(',');
  const tam = virgul < 0 ? metin : metin.slice(0, virgul);
  const kurus = virgul < 0 ? '' : metin.slice(virgul + 1);
  const fiyat = $('sFiyat');
  fiyat.textContent = tam;
  // the lira sign stands where money is written everywhere else: in front
  const lira = document.createElement('small');
  lira.className = 'tl';
  lira.textContent = '₺';
  fiyat.prepend(lira);
  const kucukKisim = document.createElement('small');
  kucukKisim.textContent = ',' + kurus;
  fiyat.appendChild(kucukKisim);
  // sold loose: the price is per kilogram, litre or metre, and says so
  if (VN.fiyatBirimi(u)) fiyat.appendChild(Object.assign(document.createElement('small'), { className: 'birimEki', textContent: VN.fiyatBirimi(u) }));

  const ind = indirimli(u);
  const rozet = $('sRozet'), eski = $('sEski'), birimF = $('sBirim');
  rozet.hidden = eski.hidden = !ind;
  if (ind) {
    rozet.textContent = '%' + indirimYuzde(u) + ' İNDİRİM';
    eski.textContent = VN.para(u.eski);
  }
  const bf = VN.birimFiyat(u);
  birimF.hidden = !bf;
  birimF.textContent = bf || '';

  const kart = $('sonuc');
  kart.classList.toggle('indirimli', ind);
  $('yok').hidden = true;
  kart.hidden = false;
  fiyatiSigdir();
  canlandir(kart, 320);

  const cubuk = $('sSayac');
  if (sayacAnimasyonu) sayacAnimasyonu.cancel();
  const sure = saniye('sure');
  if (typeof cubuk.animate === 'function') {
    sayacAnimasyonu = cubuk.animate([{ transform: 'scaleX(1)' }, { transform: 'scaleX(0)' }],
      { duration: sure * 1000, easing: 'linear', fill: 'forwards' });
  }
  sonucZamani = setTimeout(bekle, sure * 1000);
}

// One measurement per scan: a long price is scaled down rather than pushing the discount column off the card.
function fiyatiSigdir() {
  const fiyat = $('sFiyat');
  fiyat.style.removeProperty('--olcek');
  const satir = fiyat.parentNode;
  const yan = $('sYan');
  const stil = getComputedStyle(satir);
  // On a portrait screen the badges stand under the price, which then has the whole width.
  const altAlta = stil.flexDirection === 'column';
  const bosluk = yan.offsetWidth && !altAlta ? parseFloat(stil.columnGap) || 0 : 0;
  const yer = satir.clientWidth - (altAlta ? 0 : yan.offsetWidth) - bosluk;
  const gereken = fiyat.scrollWidth;
  if (gereken > yer && gereken > 0) fiyat.style.setProperty('--olcek', String(Math.max(0.35, (yer / gereken) * 0.98)));
}

function bekle() {
  clearTimeout(sonucZamani);
  $('sonuc').hidden = true;
  $('yok').hidden = true;
  $('bekleme').hidden = false;
}

// Timings as whole seconds inside their ranges, whatever a hand-edited settings file holds.
function saniye(alan) {
  const r = ARALIK[alan];
  const n = Math.trunc(VN.sayi(ayar[alan]));
  if (!n) return VARS[alan];
  return Math.min(r[1], Math.max(r[0], n));
}
