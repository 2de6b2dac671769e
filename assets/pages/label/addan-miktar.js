// ---- net amount taken from the name ----------------------------------------
// Only ever offered to a product with no net amount; a filled amount is never replaced.
function addanYazi(a) {
  const m = String(a.miktar).replace('.', ',');
  const kisa = m + ' ' + a.birim;
  // the name's own words are shown too when they read differently ("330 ml (33 cl)", "9 lt (6x1,5 lt)")
  return a.metin.replace(/\s+/g, '').startsWith(m) ? kisa : kisa + ' (' + a.metin + ')';
}

// An imported row takes the amount in its name when neither the row nor the product it updates
// has one, and the unit it will have is a piece or the name's own unit: a product sold by the
// kilogram keeps its price per kilogram.
function iceAddan(r, u) {
  if (sayi(r.miktar) || (u && sayi(u.miktar))) return null;
  const a = VN.addanMiktar(r.ad || (u ? metin(u.ad) : ''));
  if (!a) return null;
  const birim = r.birim && r.birim !== 'adet' ? r.birim : (u && metin(u.birim)) || 'adet';
  return birim === 'adet' || birim === a.birim ? a : null;
}
// The rows "Aktar" will give an amount from their names; a product or barcode met twice counts once.
function iceAddanListesi() {
  const var_ = new Map();
  for (const u of liste) { const b = metin(u.barkod); if (b && !var_.has(b)) var_.set(b, u); }
  const gorulen = new Set(), sonuc = [];
  for (const r of iceSatirlar) {
    const u = r.barkod ? var_.get(r.barkod) : null;
    if (!u && !(r.ad && r.fiyat > 0)) continue;
    const anahtar = u || r.barkod;
    if (anahtar && gorulen.has(anahtar)) continue;
    if (anahtar) gorulen.add(anahtar);
    const a = iceAddan(r, u);
    if (a) sonuc.push({ r, u, a });
  }
  return sonuc;
}
function iceAddanGoster() {
  const l = iceSatirlar.length ? iceAddanListesi() : [];
  $('iAddan').hidden = !l.length;
  if (!l.length) return;
  const al = $('iAddanAl').checked;
  $('iOzet').insertAdjacentHTML('beforeend', ' · <span class="addanOzet"><b>' + l.length + '</b> üründe miktar addan ' + (al ? 'alınacak' : 'alınmayacak') + '</span>');
  $('iAddanListe').innerHTML = l.map(({ r, u, a }) => '<li>Satır ' + r.satir + ': ' + esc(r.ad || metin(u.ad)) + ' → <b>' + esc(addanYazi(a)) + '</b></li>').join('');
  $('iAddanListe').classList.toggle('kapali', !al);
}
$('iAddanAl').addEventListener('change', iceOzet);

// ---- the product dialog's suggestion under the amount field
let uAddan = null;
function addanOner() {
  uAddan = sayi($('uMiktar').value) ? null : VN.addanMiktar($('uAd').value);
  $('uAddan').hidden = !uAddan;
  if (uAddan) $('uAddanYazi').textContent = addanYazi(uAddan);
}
for (const id of ['uAd', 'uMiktar']) $(id).addEventListener('input', addanOner);
$('uAddanUygula').addEventListener('click', (e) => {
  e.preventDefault();
  if (!uAddan) return;
  $('uMiktar').value = String(uAddan.miktar).replace('.', ',');
  $('uBirim').value = uAddan.birim;
  addanOner();
  onUrun();
  $('uMiktar').focus();
});
