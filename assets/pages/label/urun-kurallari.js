// ---- product tests -------------------------------------------------------
const sayi = (v) => VN.sayi(v);
function indirimde(u) { const f = sayi(u.fiyat), e = sayi(u.eski); return e > f && f > 0; }
function indirimYuzde(u) {
  const f = sayi(u.fiyat), e = sayi(u.eski);
  // strip binary noise first so that an exact half rounds up as the shop expects
  return Math.floor(Math.round((1 - f / e) * 100 * 1e6) / 1e6 + 0.5);
}
// "To print": never printed, or its price or anything else its label shows changed after the last print.
function degisti(u) { const b = sayi(u.basildi); return !b || sayi(u.fiyatTarih) > b || sayi(u.etiketTarih) > b; }
// What a label shows besides the prices; a change of any of them leaves a label on the shelf that
// no longer tells the truth, so it gets its moment in `etiketTarih` as a price change does in `fiyatTarih`.
function etiketIzi(u) {
  return [metin(u.barkod), metin(u.ad), sayi(u.miktar), metin(u.birim), metin(u.mensei), metin(u.raf)].join('\u0001');
}
// The unit price as the table shows it; a product sold loose is priced per its unit already.
function birimFiyatYazisi(u) {
  const bf = VN.birimFiyat(u);
  return bf || (VN.fiyatBirimi(u) ? VN.para(u.fiyat) + VN.fiyatBirimi(u) : '');
}
// On a label, after the price of a product sold loose: " / kg".
function fiyatBirimiHtml(u) { const b = VN.fiyatBirimi(u); return b ? '<i class="fb">' + esc(b) + '</i>' : ''; }
// Its width in ems of the price font, so that the price still shrinks to fit its column.
function fiyatBirimiEni(u) { return VN.fiyatBirimi(u) ? 0.9 : 0; }
// The row's badge for a product still to print: which of the reasons it is.
function basilacakRozeti(u) {
  const b = sayi(u.basildi);
  if (!b) return '<span class="etk basilmamis">etiketi yok</span>';
  if (sayi(u.fiyatTarih) > b) return '<span class="etk yeni">yeni fiyat</span>';
  if (sayi(u.etiketTarih) > b) return '<span class="etk etiket">etiket değişti</span>';
  return '';
}
// 13 or 8 digits with a wrong check digit are drawn as Code 128; most likely
// the code was mistyped, so the shop is told rather than left to find out at the till.
function kontrolUyarisi(b) {
  if (!/^(\d{13}|\d{8})$/.test(b)) return '';
  const d = VN.barkodCoz(b);
  if (!d || d.tur !== 'code128') return '';
  return (b.length === 13 ? 'EAN-13' : 'EAN-8') + ' kontrol hanesi tutmuyor (doğrusu …' +
    VN.eanKontrol(b.slice(0, -1)) + '); Code128 olarak basılacak';
}
function barkodSorunu(b) {
  let s = bkDurum.get(b);
  if (s === undefined) {
    s = !VN.barkodCoz(b) ? 'Barkod doğrulanamadı' : kontrolUyarisi(b);
    bkDurum.set(b, s);
  }
  return s;
}
// The filter lists what cannot be drawn at all; a wrong check digit still prints
// (as Code 128), so it only gets its badge.
const bkGecerli = new Map(); // barcode -> whether any symbology can draw it
function barkodHatali(u) {
  const b = u.barkod == null ? '' : String(u.barkod);
  if (!b) return true;
  let ok = bkGecerli.get(b);
  if (ok === undefined) { ok = !!VN.barkodCoz(b); bkGecerli.set(b, ok); }
  return !ok;
}
function metin(v) { return v == null ? '' : String(v); }
function adetOf(u) { const n = Math.trunc(sayi(u.adet)); return n < 1 ? 1 : n > 99 ? 99 : n; }
function urunBul(id) {
  if (!dizin) { dizin = new Map(); for (const u of liste) dizin.set(u.id, u); hazirSecimYap(); }
  return dizin.get(id);
}
let listeDegisimNo = 0;
function listeDegisti() { dizin = null; listeDegisimNo++; }
// Gives every record an id of its own (a record without one, or sharing one, would be selected and
// edited together with another) and makes the id index on the way: the first row touched after a
// large list arrives then finds its product at once. Gives how many ids it had to change.
// One record into the index `m`, given a new id first when it has none or one already taken; true then.
function kimlikKoy(m, x) {
  const yeni = typeof x.id !== 'string' || !x.id || m.has(x.id);
  if (yeni) x.id = VN.kimlik() + m.size.toString(36);
  m.set(x.id, x);
  return yeni;
}
function kimlikleriDuzelt() {
  const m = new Map();
  let degisen = 0;
  for (const x of liste) if (kimlikKoy(m, x)) degisen++;
  dizin = m;
  hazirSecimYap();
  return degisen;
}
// The same at start, some thousands of products a task: 190,000 ids in one task held the first
// drawn list for a tenth of a second. A change of the list meanwhile starts it again. Gives the
// number of ids changed.
function kimlikleriDuzeltDilimli(l) {
  return new Promise((bitti) => {
    let m = new Map(), i = 0, degisen = 0, no = listeDegisimNo;
    const adim = () => {
      if (l !== liste) { bitti(degisen); return; }
      if (no !== listeDegisimNo) { m = new Map(); i = 0; no = listeDegisimNo; }
      for (const son = Math.min(l.length, i + 20000); i < son; i++) if (kimlikKoy(m, l[i])) degisen++;
      if (i < l.length) { VN.sonraki(adim); return; }
      // An index made meanwhile by a row's look-up holds the ids as they were before the fixes (two
      // products sharing an id under one key): this one replaces it.
      dizin = m;
      hazirSecimYap();
      bitti(degisen);
    };
    VN.sonraki(adim);
  });
}

// ---- saving --------------------------------------------------------------
// The drawing refreshes the counters itself.
function kaydetVeCiz() { VN.yaz('urunler', liste); ciz(); }
function ayarKaydet() { VN.yaz('etiket-ayar', ayar); }
