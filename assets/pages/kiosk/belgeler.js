/* ---------- documents ---------- */

function varsayilanAyar() {
  return JSON.parse(JSON.stringify(VARS));
}

function ayarBirlestir(kayitli) {
  const a = varsayilanAyar();
  if (kayitli && typeof kayitli === 'object' && !Array.isArray(kayitli)) {
    for (const k of Object.keys(kayitli)) a[k] = kayitli[k];
  }
  if (!Array.isArray(a.slaytlar)) a.slaytlar = [];
  a.slaytlar = a.slaytlar.filter((s) => s && typeof s === 'object');
  return a;
}

function harita(kaynak) {
  const m = Object.create(null);
  if (kaynak && typeof kaynak === 'object') {
    for (const k of Object.keys(kaynak)) {
      const n = Number(kaynak[k]);
      if (Number.isFinite(n)) m[k] = n;
    }
  }
  return m;
}

function istHazirla(kayitli) {
  if (kayitli && typeof kayitli === 'object' && kayitli.o) return { o: harita(kayitli.o), y: harita(kayitli.y) };
  return { o: Object.create(null), y: Object.create(null) };
}

function ayarKaydet() {
  // A four-digit PIN left over from an older kiosk never goes back to disk as digits.
  if (typeof ayar.pin === 'string' && /^[0-9]{4}$/.test(ayar.pin)) ayar.pin = pinKaydiYap(ayar.pin);
  bekleyenBelgeler.add('fiyat-ayar');
  VN.yaz('fiyat-ayar', ayar);
}

function istKaydet() {
  // Counts made before the stored statistics arrived are merged into them first, never written over them.
  if (!istHazir) { istBekleyen = true; return; }
  bekleyenBelgeler.add('fiyat-istatistik');
  VN.yaz('fiyat-istatistik', ist);
}

// Writes every delayed change now; the close button waits for it so nothing is lost with the window.
function bekleyenleriYaz() {
  let is;
  if (typeof VN.bekleyenleriYaz === 'function') {
    is = Promise.resolve(VN.bekleyenleriYaz());
  } else {
    const yazilar = [];
    if (bekleyenBelgeler.has('fiyat-ayar')) yazilar.push(VN.yaz('fiyat-ayar', ayar, true));
    if (bekleyenBelgeler.has('fiyat-istatistik') && istHazir) yazilar.push(VN.yaz('fiyat-istatistik', ist, true));
    is = Promise.all(yazilar);
  }
  bekleyenBelgeler.clear();
  return is.catch(() => {});
}

// The stored list, or null when the store gave nothing usable.
function listeOku() {
  return VN.oku('urunler').then((v) => (Array.isArray(v) ? v : null), () => null);
}

// An unreadable list (the label program replacing the file at that moment, say) must not empty the kiosk,
// and must never become the base of a write: the copy we already hold is kept instead.
function listeTazele() {
  const bas = performance.now();
  return listeOku().then((v) => {
    if (v !== null || urunler.length === 0) urunler = v || [];
    indeksle();
    olc('irves-liste', bas);
  });
}
