// ---- saves that fail: a line that stays until a save goes through -----------
// The documents the user's work goes into, each with its working copy as the page holds it now.
const KAYIT_BELGELERI = { urunler: () => liste, 'etiket-ayar': () => ayar };
const KAYIT_TEKRAR_MS = 10000;
const kaydedilemeyen = new Set();
let kayitTekrarZamani = 0;

// The host's own reason when it gives one; else what makes a shop's disk refuse a write.
let kayitHostNedeni = '';
function kayitNedeni() {
  if (kayitHostNedeni) return kayitHostNedeni;
  if (kaydedilemeyen.has('urunler') && !$('ortakUyari').hidden) return 'ortak klasöre ulaşılamıyor';
  if (!VN.yerelMi) return 'tarayıcının depolama alanı dolu';
  return 'disk dolu, klasör yazmaya kapalı ya da dosya başka bir programda açık';
}

function kayitDurumuCiz() {
  const sorun = kaydedilemeyen.size > 0;
  if (sorun) $('kayitUyariMetin').textContent = 'Değişiklikler kaydedilemiyor: ' + kayitNedeni() + '. Son değişiklikler bu pencerede duruyor.';
  $('kayitUyari').hidden = !sorun;
  document.body.classList.toggle('kayitYok', sorun);
}

function kayitSonucu(ad, basarili, neden) {
  if (!KAYIT_BELGELERI[ad]) return;
  if (!basarili) kayitHostNedeni = typeof neden === 'string' ? neden : '';
  if (basarili) kaydedilemeyen.delete(ad); else kaydedilemeyen.add(ad);
  if (kaydedilemeyen.size && !kayitTekrarZamani) kayitTekrarZamani = setTimeout(kayitTekrar, KAYIT_TEKRAR_MS);
  if (!kaydedilemeyen.size && kayitTekrarZamani) { clearTimeout(kayitTekrarZamani); kayitTekrarZamani = 0; }
  kayitDurumuCiz();
}

// Each try writes the working copy as it is now, so the first write that goes through holds every change.
function kayitTekrar() {
  kayitTekrarZamani = 0;
  for (const ad of kaydedilemeyen) VN.yaz(ad, KAYIT_BELGELERI[ad](), true);
}

if (typeof VN.yazimDinle === 'function') VN.yazimDinle(kayitSonucu);
