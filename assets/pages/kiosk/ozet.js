/* ---------- SHA-256 and PBKDF2-HMAC-SHA256, computed here because a page loaded from a string may lack crypto.subtle ---------- */

const K256 = new Int32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2
]);
const H256 = new Int32Array([
  0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19
]);

// One compression: h (8 words) is updated in place; w[0..15] hold the block.
function sikistir(h, w) {
  for (let i = 16; i < 64; i++) {
    const a = w[i - 15], b = w[i - 2];
    const s0 = ((a >>> 7) | (a << 25)) ^ ((a >>> 18) | (a << 14)) ^ (a >>> 3);
    const s1 = ((b >>> 17) | (b << 15)) ^ ((b >>> 19) | (b << 13)) ^ (b >>> 10);
    w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
  }
  let A = h[0], B = h[1], C = h[2], D = h[3], E = h[4], F = h[5], G = h[6], H = h[7];
  for (let i = 0; i < 64; i++) {
    const S1 = ((E >>> 6) | (E << 26)) ^ ((E >>> 11) | (E << 21)) ^ ((E >>> 25) | (E << 7));
    const t1 = (H + S1 + ((E & F) ^ (~E & G)) + K256[i] + w[i]) | 0;
    const S0 = ((A >>> 2) | (A << 30)) ^ ((A >>> 13) | (A << 19)) ^ ((A >>> 22) | (A << 10));
    const t2 = (S0 + ((A & B) ^ (A & C) ^ (B & C))) | 0;
    H = G; G = F; F = E; E = (D + t1) | 0; D = C; C = B; B = A; A = (t1 + t2) | 0;
  }
  h[0] = (h[0] + A) | 0; h[1] = (h[1] + B) | 0; h[2] = (h[2] + C) | 0; h[3] = (h[3] + D) | 0;
  h[4] = (h[4] + E) | 0; h[5] = (h[5] + F) | 0; h[6] = (h[6] + G) | 0; h[7] = (h[7] + H) | 0;
}

// Runs the padded message through the compression starting from state h; onceki counts bytes already hashed.
function sha256Devam(h, veri, onceki) {
  const n = veri.length;
  const toplam = (((n + 9 + 63) >> 6) << 6);
  const tampon = new Uint8Array(toplam);
  tampon.set(veri);
  tampon[n] = 0x80;
  const bit = (n + onceki) * 8;
  const yuksek = Math.floor(bit / 0x100000000);
  const dusuk = bit >>> 0;
  tampon[toplam - 8] = yuksek >>> 24; tampon[toplam - 7] = yuksek >>> 16; tampon[toplam - 6] = yuksek >>> 8; tampon[toplam - 5] = yuksek;
  tampon[toplam - 4] = dusuk >>> 24; tampon[toplam - 3] = dusuk >>> 16; tampon[toplam - 2] = dusuk >>> 8; tampon[toplam - 1] = dusuk;
  const w = new Int32Array(64);
  for (let o = 0; o < toplam; o += 64) {
    for (let j = 0; j < 16; j++) {
      const k = o + j * 4;
      w[j] = (tampon[k] << 24) | (tampon[k + 1] << 16) | (tampon[k + 2] << 8) | tampon[k + 3];
    }
    sikistir(h, w);
  }
  return h;
}

function kelimedenBayta(h, cikti, konum, adet) {
  for (let i = 0; i < adet; i++) cikti[konum + i] = (h[i >> 2] >>> (24 - 8 * (i & 3))) & 255;
}

function sha256(veri) {
  const h = sha256Devam(new Int32Array(H256), veri, 0);
  const cikti = new Uint8Array(32);
  kelimedenBayta(h, cikti, 0, 32);
  return cikti;
}

function padDurumu(anahtar, xor) {
  const blok = new Uint8Array(64);
  for (let i = 0; i < 64; i++) blok[i] = (anahtar[i] || 0) ^ xor;
  const h = new Int32Array(H256);
  const w = new Int32Array(64);
  for (let j = 0; j < 16; j++) w[j] = (blok[j * 4] << 24) | (blok[j * 4 + 1] << 16) | (blok[j * 4 + 2] << 8) | blok[j * 4 + 3];
  sikistir(h, w);
  return h;
}

// PBKDF2 with HMAC-SHA-256 (RFC 8018); the pad states are prepared once so each round costs two compressions.
function pbkdf2(parola, tuz, tekrar, uzunluk) {
  const anahtar = parola.length > 64 ? sha256(parola) : parola;
  const ic = padDurumu(anahtar, 0x36);
  const dis = padDurumu(anahtar, 0x5c);
  const cikti = new Uint8Array(uzunluk);
  const h = new Int32Array(8), u = new Int32Array(8), t = new Int32Array(8), w = new Int32Array(64);
  for (let blok = 1; (blok - 1) * 32 < uzunluk; blok++) {
    const ilk = new Uint8Array(tuz.length + 4);
    ilk.set(tuz);
    ilk[tuz.length] = blok >>> 24; ilk[tuz.length + 1] = blok >>> 16; ilk[tuz.length + 2] = blok >>> 8; ilk[tuz.length + 3] = blok;
    h.set(ic);
    sha256Devam(h, ilk, 64);
    const icOzet = new Uint8Array(32);
    kelimedenBayta(h, icOzet, 0, 32);
    h.set(dis);
    sha256Devam(h, icOzet, 64);
    u.set(h); t.set(h);
    for (let r = 1; r < tekrar; r++) {
      for (let j = 0; j < 8; j++) w[j] = u[j];
      w[8] = 0x80000000 | 0; w[9] = 0; w[10] = 0; w[11] = 0; w[12] = 0; w[13] = 0; w[14] = 0; w[15] = 768;
      h.set(ic);
      sikistir(h, w);
      for (let j = 0; j < 8; j++) w[j] = h[j];
      w[8] = 0x80000000 | 0; w[9] = 0; w[10] = 0; w[11] = 0; w[12] = 0; w[13] = 0; w[14] = 0; w[15] = 768;
      h.set(dis);
      sikistir(h, w);
      for (let j = 0; j < 8; j++) { u[j] = h[j]; t[j] ^= h[j]; }
    }
    const kalan = Math.min(32, uzunluk - (blok - 1) * 32);
    kelimedenBayta(t, cikti, (blok - 1) * 32, kalan);
  }
  return cikti;
}

function onaltili(b) {
  let s = '';
  for (let i = 0; i < b.length; i++) s += (b[i] < 16 ? '0' : '') + b[i].toString(16);
  return s;
}
function onaltilidan(s) {
  const b = new Uint8Array(s.length >> 1);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(s.substr(i * 2, 2), 16);
  return b;
}
function utf8(s) { return new TextEncoder().encode(String(s)); }
