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
  if (kayitli && typeof kayitli === 'object' && kayitli.o) {
    const i = { o: harita(kayitli.o), y: harita(kayitli.y) };
    yokSinirla(i.y, YOK_EN_COK);
    return i;
  }
  return { o: Object.create(null), y: Object.create(null) };
}

/* ---------- statistics kept small: a kiosk reads codes for years ---------- */

// Codes that are not products: partial reads, other shops' codes. Only so many are kept; a new one
// pushes out the least-read, and of those the oldest.
const YOK_EN_COK = 2000;
// When each not-found code came in this run; codes read from disk are older than all of them, in the
// order they are stored.
const yokGelis = new Map();
let yokSayac = 0;

function yokSinirla(y, en) {
  const kodlar = Object.keys(y);
  if (kodlar.length <= en) return;
  const sira = kodlar.map((k, i) => [k, y[k], yokGelis.has(k) ? yokGelis.get(k) : i - kodlar.length]);
  sira.sort((a, b) => a[1] - b[1] || a[2] - b[2]);
  for (let i = 0; i < kodlar.length - en; i++) { delete y[sira[i][0]]; yokGelis.delete(sira[i][0]); }
}

function yokSay(kod) {
  if (!(kod in ist.y)) {
    yokSinirla(ist.y, YOK_EN_COK - 1);
    // what is left of a map reset meanwhile
    if (yokGelis.size >= 2 * YOK_EN_COK) for (const k of yokGelis.keys()) if (!(k in ist.y)) yokGelis.delete(k);
    yokGelis.set(kod, ++yokSayac);
  }
  ist.y[kod] = (ist.y[kod] || 0) + 1;
}

// The found codes are products. Counts of products taken off the list stay on the statistics screen
// until the map outgrows the list by the not-found limit; then those are dropped, checked once per
// list (never against an empty list: an unreadable list must not wipe the counts).
let bulunanIndeksi = null;
function bulunanlariSinirla() {
  if (bulunanIndeksi === indeks || indeks.size === 0) return;
  bulunanIndeksi = indeks;
  const kodlar = Object.keys(ist.o);
  if (kodlar.length <= indeks.size + YOK_EN_COK) return;
  for (const k of kodlar) if (!bul(k)) delete ist.o[k];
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
  bulunanlariSinirla();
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
