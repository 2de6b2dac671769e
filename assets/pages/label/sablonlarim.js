// ---- the shop's own templates ----------------------------------------------
// Kept in `etiket-ayar` as `sablonlarim`, records of plain numbers; drawn by the
// same layout code as the built-in ones. Keys start "oz-", which no built-in uses.
const KAGITLAR = {
  a4: { ad: 'A4 (210×297)', w: 210, h: 297 },
  a5: { ad: 'A5 (148×210)', w: 148, h: 210 },
  letter: { ad: 'Letter (216×279)', w: 215.9, h: 279.4 },
  rulo: { ad: 'Rulo: kâğıt etiket boyutunda' }
};
const SABLON_SINIR = {
  w: [10, 300, 'Etiket genişliği'], h: [10, 300, 'Etiket yüksekliği'], s: [1, 20, 'Sütun sayısı'], r: [1, 40, 'Satır sayısı'],
  x: [0, 100, 'Sol kenar'], y: [0, 100, 'Üst kenar']
};
function ozelMi(k) { return typeof k === 'string' && k.startsWith('oz-'); }
// The stored records that still make a template; a damaged one is passed over, not thrown away.
function sablonlarim() {
  const l = ayar.sablonlarim;
  return Array.isArray(l) ? l.filter((t) => t && typeof t === 'object' && ozelMi(t.k) && !sablonDenetle(t).length) : [];
}
// A record as the layout code reads a template.
function ozelSablon(t) {
  const rulo = t.kagit === 'rulo', kg = KAGITLAR[t.kagit];
  return {
    k: t.k, ad: metin(t.ad), w: +t.w, h: +t.h, s: rulo ? 1 : +t.s, r: rulo ? 1 : +t.r,
    sw: rulo ? +t.w : kg.w, sh: rulo ? +t.h : kg.h, x: rulo ? 0 : +t.x, y: rulo ? 0 : +t.y,
    px: rulo ? +t.w : +t.px, py: rulo ? +t.h : +t.py, raf: t.duzen === 'raf', rakam: t.rakam !== false, rulo, ozel: true
  };
}
// What is wrong with a record, in the shop's words, each with the field to mark; [] when it is sound.
function sablonDenetle(t) {
  const hata = [];
  const ekle = (alan, m) => { if (!hata.some((h) => h.alan === alan)) hata.push({ alan, metin: m }); };
  if (!metin(t.ad).trim()) ekle('ad', 'Şablona bir ad verin.');
  if (!KAGITLAR[t.kagit]) ekle('kagit', 'Kâğıdı seçin.');
  const rulo = t.kagit === 'rulo';
  for (const [alan, [en, enCok, ad]] of Object.entries(SABLON_SINIR)) {
    if (rulo && !'wh'.includes(alan)) continue;
    const n = t[alan];
    const tam = alan === 's' || alan === 'r';
    if (typeof n !== 'number' || !Number.isFinite(n) || n < en || n > enCok || (tam && !Number.isInteger(n))) {
      ekle(alan, ad + ' ' + olcuMetni(en) + ' ile ' + olcuMetni(enCok) + (tam ? ' arasında bir tam sayı olmalı.' : ' mm arasında olmalı.'));
    }
  }
  if (hata.length || rulo) return hata;
  for (const [alan, boy, ad, yon] of [['px', 'w', 'Yatay adım', 'genişliğinden'], ['py', 'h', 'Dikey adım', 'yüksekliğinden']]) {
    const n = t[alan];
    if (typeof n !== 'number' || !Number.isFinite(n) || n > 400) ekle(alan, ad + ' bir uzunluk olmalı (mm).');
    else if (n < t[boy] - 1e-9) ekle(alan, ad + ' etiket ' + yon + ' küçük olamaz (en az ' + olcuMetni(t[boy]) + ' mm).');
  }
  if (hata.length) return hata;
  const kg = KAGITLAR[t.kagit];
  const sag = t.x + (t.s - 1) * t.px + t.w - kg.w, alt = t.y + (t.r - 1) * t.py + t.h - kg.h;
  // a twentieth of a millimetre is the makers' rounding, not an overflow
  if (sag > 0.05) ekle('w', 'Etiketler kâğıdın sağından ' + olcuMetni(Math.round(sag * 10) / 10) + ' mm taşıyor.');
  if (alt > 0.05) ekle('h', 'Etiketler kâğıdın altından ' + olcuMetni(Math.round(alt * 10) / 10) + ' mm taşıyor.');
  return hata;
}
// The template list: the nine built-in ones, then the shop's own.
function sablonListesi() {
  const sec = $('pSablon');
  let html = SABLON.map((s) => '<option value="' + s.k + '">' + esc(s.ad) + '</option>').join('');
  const oz = sablonlarim();
  if (oz.length) html += '<optgroup label="Şablonlarım">' + oz.map((t) => '<option value="' + esc(t.k) + '">' + esc(t.ad) + '</option>').join('') + '</optgroup>';
  sec.innerHTML = html;
  sec.value = sablonBul(ayar.sablon).k;
  sablonDugmeleri();
}
function sablonDugmeleri() {
  const oz = ozelMi($('pSablon').value);
  $('pSablonDuzenle').hidden = !oz;
  $('pSablonSil').hidden = !oz;
  $('pSablonKopyala').hidden = oz;
}
// Stores a checked record (new or changed) and makes it the chosen template.
function sablonKaydet(t) {
  const l = Array.isArray(ayar.sablonlarim) ? ayar.sablonlarim : (ayar.sablonlarim = []);
  const i = l.findIndex((x) => x && x.k === t.k);
  if (i >= 0) l[i] = t; else l.push(t);
  ayar.sablon = t.k;
  sablonListesi();
  yazicilariGoster();
  ayarKaydet();
  onizle();
}
function sablonSil() {
  const k = $('pSablon').value;
  if (!ozelMi(k)) return;
  const t = sablonBul(k);
  if (!confirm('"' + t.ad + '" şablonu silinsin mi? Bu şablonla basılmış etiketler etkilenmez.')) return;
  ayar.sablonlarim = (Array.isArray(ayar.sablonlarim) ? ayar.sablonlarim : []).filter((x) => !x || x.k !== k);
  const y = yaziciSecimi();
  delete y[k];
  ayar.sablon = SABLON[0].k;
  sablonListesi();
  yazicilariGoster();
  ayarKaydet();
  onizle();
  VN.bildir('Şablon silindi.', 'ok');
}
