/* ---------- PIN pad ---------- */

// A pad left open would swallow the next customer's scan as PIN digits.
const PIN_BOSTA_MS = 30000;
// Guessing four digits on a public screen: after PIN_HATA_SINIRI wrong PINs in a row the pad waits,
// twice as long after each further one, never more than PIN_KILIT_EN_COK_MS.
const PIN_HATA_SINIRI = 5;
const PIN_KILIT_ILK_MS = 30000;
const PIN_KILIT_EN_COK_MS = 15 * 60000;

let pinBostaZamani = 0;
let pinKilitZamani = 0;

function noktaCiz() {
  const kutu = $('pinNoktalar');
  const noktalar = kutu.children;
  for (let i = 0; i < noktalar.length; i++) noktalar[i].classList.toggle('dolu', i < pinGirilen.length);
  kutu.setAttribute('aria-label', 'Girilen hane: ' + pinGirilen.length + ' / 4');
}

function pinHataSayisi() {
  const n = Math.trunc(Number(ayar.pinHata));
  return Number.isFinite(n) && n > 0 ? n : 0;
}

// Milliseconds the pad still refuses input. A stored moment further away than the longest wait
// (a clock set back, a hand-edited file) is brought back to it, so the pad always opens again.
function pinKilitKalan() {
  const bitis = Number(ayar.pinKilit);
  if (!Number.isFinite(bitis) || bitis <= 0) return 0;
  const simdi = Date.now();
  if (bitis - simdi > PIN_KILIT_EN_COK_MS) ayar.pinKilit = simdi + PIN_KILIT_EN_COK_MS;
  return Math.max(0, Number(ayar.pinKilit) - simdi);
}

function pinKilitSuresi(hata) {
  if (hata < PIN_HATA_SINIRI) return 0;
  return Math.min(PIN_KILIT_EN_COK_MS, PIN_KILIT_ILK_MS * Math.pow(2, Math.min(hata - PIN_HATA_SINIRI, 30)));
}

// Shows the lock-out with its countdown while it lasts, and the plain pad once it is over.
function pinKilitCiz() {
  clearTimeout(pinKilitZamani);
  const kalan = pinAcik ? pinKilitKalan() : 0;
  const kilitli = kalan > 0;
  $('pinPano').querySelector('.pinKart').classList.toggle('kilitli', kilitli);
  for (const b of $('pinTuslar').children) b.disabled = kilitli;
  if (kilitli) {
    $('pinNoktalar').classList.remove('hata', 'salla');
    $('pinMesaj').textContent = 'Çok fazla hatalı deneme. ' + Math.ceil(kalan / 1000) + ' sn sonra tekrar deneyin.';
    pinKilitZamani = setTimeout(pinKilitCiz, ((kalan - 1) % 1000) + 1);
  } else if (/^Çok fazla/.test($('pinMesaj').textContent)) {
    $('pinMesaj').textContent = '';
  }
}

function pinHataGoster() {
  const kutu = $('pinNoktalar');
  kutu.classList.remove('salla');
  void kutu.offsetWidth;
  kutu.classList.add('hata', 'salla');
  $('pinMesaj').textContent = 'Hatalı PIN';
}

function pinHataSil() {
  $('pinNoktalar').classList.remove('hata', 'salla');
  if ($('pinMesaj').textContent === 'Hatalı PIN') $('pinMesaj').textContent = '';
}

function pinBostaKur() {
  clearTimeout(pinBostaZamani);
  if (pinAcik) pinBostaZamani = setTimeout(pinKapat, PIN_BOSTA_MS);
}

function pinAc() {
  if (yonetimAcik) return;
  clearTimeout(pinZamani);
  pinGirilen = '';
  noktaCiz();
  pinHataSil();
  $('pinPano').hidden = false;
  pinAcik = true;
  slaytKapat();
  pinKilitCiz();
  pinBostaKur();
}

function pinKapat() {
  clearTimeout(pinZamani);
  clearTimeout(pinBostaZamani);
  pinGirilen = '';
  noktaCiz();
  $('pinPano').hidden = true;
  pinAcik = false;
  pinKilitCiz();
  pinHataSil();
}

// The count is written at once: a restart right after a wrong PIN must not forget it.
function pinSayaciYaz() {
  bekleyenBelgeler.delete('fiyat-ayar');
  VN.yaz('fiyat-ayar', ayar, true);
}

function pinYanlis() {
  const hata = pinHataSayisi() + 1;
  ayar.pinHata = hata;
  const sure = pinKilitSuresi(hata);
  if (sure) ayar.pinKilit = Date.now() + sure;
  pinSayaciYaz();
  bip(false);
  pinHataGoster();
  clearTimeout(pinZamani);
  pinZamani = setTimeout(() => {
    pinGirilen = '';
    noktaCiz();
    pinKilitCiz();
  }, 300);
}

function pinDogru() {
  if (pinHataSayisi() || ayar.pinKilit) {
    delete ayar.pinHata;
    delete ayar.pinKilit;
    pinSayaciYaz();
  }
  pinKapat();
  yonAc();
}

function pinTus(t) {
  // Until the settings are read neither the PIN in force nor the wrong-PIN count is known.
  if (!ayarHazir || pinKilitKalan() > 0) return;
  if (t === 'C') pinGirilen = '';
  else if (t === '←') pinGirilen = pinGirilen.slice(0, -1);
  else if (/^[0-9]$/.test(t)) {
    if (pinGirilen.length >= 4) return;
    pinGirilen += t;
  }
  pinHataSil();
  noktaCiz();
  if (/^[0-9]$/.test(t) && pinGirilen.length === 4) {
    if (pinDogruMu(pinGirilen)) pinDogru();
    else pinYanlis();
  }
}

function pinKlavye(e) {
  pinBostaKur();
  if (/^[0-9]$/.test(e.key)) { e.preventDefault(); pinTus(e.key); }
  else if (e.key === 'Backspace') { e.preventDefault(); pinTus('←'); }
  else if (e.key === 'Escape') { e.preventDefault(); pinKapat(); }
  else if (e.key === 'F10' || e.key === 'F11' || e.key === 'Enter') e.preventDefault();
}

$('pinPano').addEventListener('pointerdown', pinBostaKur);
$('pinTuslar').addEventListener('click', (e) => {
  const b = e.target.closest('button[data-t]');
  if (b) pinTus(b.getAttribute('data-t'));
});
$('pinVazgec').addEventListener('click', pinKapat);
