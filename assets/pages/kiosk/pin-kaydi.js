// Stored form: "pbkdf2-sha256$<rounds>$<salt hex>$<digest hex>".
function pinKaydiCoz(kayit) {
  const m = /^pbkdf2-sha256\$([1-9][0-9]{0,9})\$((?:[0-9a-f]{2}){8,64})\$([0-9a-f]{64})$/.exec(typeof kayit === 'string' ? kayit : '');
  if (!m) return null;
  const tekrar = Number(m[1]);
  if (tekrar > PIN_TEKRAR_EN_COK) return null;
  return { tekrar: tekrar, tuz: m[2], ozet: m[3] };
}

function pinKaydiYap(pin) {
  const tuz = new Uint8Array(16);
  if (window.crypto && typeof window.crypto.getRandomValues === 'function') window.crypto.getRandomValues(tuz);
  else for (let i = 0; i < 16; i++) tuz[i] = Math.floor(Math.random() * 256);
  return 'pbkdf2-sha256$' + PIN_TEKRAR + '$' + onaltili(tuz) + '$' + onaltili(pbkdf2(utf8(pin), tuz, PIN_TEKRAR, 32));
}

function pinKaydiUyar(pin, kayit) {
  const k = pinKaydiCoz(kayit);
  if (!k) return false;
  const ozet = onaltili(pbkdf2(utf8(pin), onaltilidan(k.tuz), k.tekrar, 32));
  let fark = 0;
  for (let i = 0; i < 64; i++) fark |= ozet.charCodeAt(i) ^ k.ozet.charCodeAt(i);
  return fark === 0;
}

// The stored PIN counts only in a form we can check; anything else leaves the build's default in force.
function kayitliPin() {
  const p = ayar.pin;
  if (typeof p !== 'string') return null;
  if (/^[0-9]{4}$/.test(p) || pinKaydiCoz(p)) return p;
  return null;
}
function varsayilanPinGecerli() { return kayitliPin() === null; }
function pinDogruMu(girilen) {
  const p = kayitliPin();
  if (p === null) return pinKaydiUyar(girilen, VARSAYILAN_PIN);
  if (/^[0-9]{4}$/.test(p)) return girilen === p;
  return pinKaydiUyar(girilen, p);
}
