/* ---------- administration ---------- */

function sekmeSec(ad) {
  sekme = ad;
  for (const b of $('sekmeler').children) {
    const secili = b.getAttribute('data-sekme') === ad;
    b.classList.toggle('secili', secili);
    b.setAttribute('aria-selected', secili ? 'true' : 'false');
  }
  for (const p of document.querySelectorAll('[data-panel]')) p.hidden = p.getAttribute('data-panel') !== ad;
}
$('sekmeler').addEventListener('click', (e) => {
  const b = e.target.closest('button[data-sekme]');
  if (b) sekmeSec(b.getAttribute('data-sekme'));
});

// Price editing must not stay open for anyone passing by.
const YONETIM_BOSTA_MS = 3 * 60000;
let yonBostaZamani = 0;

function yonBostaKur() {
  clearTimeout(yonBostaZamani);
  if (yonetimAcik) yonBostaZamani = setTimeout(yonBostaBitti, YONETIM_BOSTA_MS);
}

function yonBostaBitti() {
  if (!yonetimAcik) return;
  // An import or a correction being written finishes first; its toast belongs on this screen.
  if (aktariliyor || hizliKaydediliyor) { yonBostaKur(); return; }
  yonKapat();
}

for (const tur of ['pointerdown', 'keydown', 'input', 'change', 'wheel']) {
  $('yonetim').addEventListener(tur, yonBostaKur, { capture: true, passive: true });
}
$('yonetim').addEventListener('scroll', yonBostaKur, { passive: true });

function yonAc() {
  yonetimAcik = true;
  yonBostaKur();
  slaytKapat();
  $('yonetim').hidden = false;
  $('yonetim').scrollTop = 0;
  $('aAd').value = ayar.ad == null ? '' : String(ayar.ad);
  $('aAlt').value = ayar.alt == null ? '' : String(ayar.alt);
  $('aSure').value = String(ayar.sure);
  $('aBos').value = String(ayar.bos);
  $('aSl').value = String(ayar.sl);
  $('aRenk').value = String(ayar.renk);
  $('aPin').value = '';
  $('aPin2').value = '';
  $('aSes').value = String(ayar.ses) === '0' ? '0' : '1';
  $('kOto').checked = !!ayar.oto;
  $('kMetin').value = ayar.kayan == null ? '' : String(ayar.kayan);
  sekmeSec(sekme);
  slaytSatirCiz();
  istCiz();
  pinUyarisiGoster();
  if (varsayilanPinGecerli()) VN.bildir('Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.');
}

// The build's default PIN is known to anyone who has the program: the screen keeps saying so until it is changed.
function pinUyarisiGoster() { $('pinUyari').hidden = !varsayilanPinGecerli(); }

// A field still being edited is committed before the screen goes away.
function duzenlemeyiBitir() {
  const a = document.activeElement;
  if (a && a !== document.body && $('yonetim').contains(a)) a.blur();
}

function yonKapat() {
  duzenlemeyiBitir();
  pinYarimKaldi();
  bekleyenleriYaz();
  clearTimeout(yonBostaZamani);
  yonetimAcik = false;
  $('yonetim').hidden = true;
  ayarUygula();
  bekle();
  sonEtkinlik = Date.now();
  odakla();
}

$('yDon').addEventListener('click', yonKapat);
$('yTamEkran').addEventListener('click', () => {
  if (typeof window.vnTamEkran === 'function') window.vnTamEkran();
});

let kapaniyor = false;
$('yKapatProgram').addEventListener('click', () => {
  if (kapaniyor) return;
  if (!window.confirm('IRVES kapatılsın mı?')) return;
  kapaniyor = true;
  duzenlemeyiBitir();
  // A host that never answers must not keep the kiosk from closing.
  const sinir = new Promise((tamam) => setTimeout(tamam, 5000));
  Promise.race([bekleyenleriYaz(), sinir]).then(() => {
    if (typeof window.vnKapat === 'function') window.vnKapat();
    else window.close();
  });
});
