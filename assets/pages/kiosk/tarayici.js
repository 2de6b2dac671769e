function odakla() {
  if (yonetimAcik) return;
  $('odak').focus({ preventScroll: true });
}


/* ---------- keys and pointer ---------- */

// A scanner without an Enter suffix ends its code with a pause of TAMPON_MS. A timer that fires late
// means the page was busy meanwhile and the scan's next keys may still be on their way: the pause is
// counted again from now, while the page can take them.
const TAMPON_MS = 250;
function tamponKur() {
  clearTimeout(tamponZamani);
  tamponKuruldu = performance.now();
  tamponZamani = setTimeout(tamponBitti, TAMPON_MS);
}
function tamponBitti() {
  if (performance.now() - tamponKuruldu > TAMPON_MS + 50) { tamponKur(); return; }
  const k = tampon;
  tampon = '';
  if (k.length >= 6) goster(k);
}

document.addEventListener('keydown', (e) => {
  if (pinAcik) { pinKlavye(e); return; }
  if (yonetimAcik) {
    yonBostaKur();
    if (e.key === 'Escape') { e.preventDefault(); yonKapat(); }
    return;
  }
  if (e.key === 'F10') { e.preventDefault(); pinAc(); return; }
  if (e.key === 'F11') {
    e.preventDefault();
    if (typeof window.vnTamEkran === 'function') window.vnTamEkran();
    return;
  }
  if (e.key === 'Enter') {
    e.preventDefault();
    const k = tampon;
    tampon = '';
    clearTimeout(tamponZamani);
    goster(k);
    return;
  }
  if (e.key && e.key.length === 1) {
    e.preventDefault();
    tampon += e.key;
    tamponKur();
  }
  slaytKapat();
});

document.addEventListener('pointerdown', () => {
  sonEtkinlik = Date.now();
  slaytKapat();
}, true);

$('kose').addEventListener('pointerdown', () => {
  if (yonetimAcik || pinAcik) return;
  clearTimeout(koseZamani);
  koseSayac++;
  if (koseSayac >= 5) {
    koseSayac = 0;
    pinAc();
    return;
  }
  koseZamani = setTimeout(() => { koseSayac = 0; }, 1800);
});
