// The preview fills the sheets in sight at once and the others as they are
// scrolled near, so a long print list does not stall the screen.
let gozcu = null;
function onizle() {
  const alan = $('onizleme');
  const sb = sablonBul(ayar.sablon);
  let z = (alan.clientWidth - 44) / (sb.sw * 3.78);
  if (!(z >= 0.3)) z = 0.3;
  if (z > 1.6) z = 1.6;
  z = Math.round(z * 1000) / 1000;
  const gorunen = Math.ceil(Math.max(alan.clientHeight, 400) / (sb.sh * 3.78 * z + 18)) + 1;
  if (gozcu) { gozcu.disconnect(); gozcu = null; }
  const p = sayfalar(alan, z, ayar.gCer, gorunen);
  onizle.dpi = p.dpi;
  if (p.sayfaSay <= gorunen || typeof IntersectionObserver !== 'function') {
    if (p.sayfaSay > gorunen) for (const el of alan.querySelectorAll('.sayfa')) if (+el.dataset.k >= gorunen) el.innerHTML = sayfaIci(p, +el.dataset.k);
    return;
  }
  const g = new IntersectionObserver((girdiler) => {
    for (const e of girdiler) {
      if (!e.isIntersecting) continue;
      e.target.innerHTML = sayfaIci(p, +e.target.dataset.k);
      g.unobserve(e.target);
    }
  }, { root: alan, rootMargin: '600px 0px' });
  for (const el of alan.querySelectorAll('.sayfa')) if (+el.dataset.k >= gorunen) g.observe(el);
  gozcu = g;
}
function ayarlariOku(e) {
  const sablonDegisti = $('pSablon').value !== ayar.sablon;
  ayar.sablon = $('pSablon').value;
  let b = sayi($('pBosluk').value);
  ayar.bosluk = b < 0 ? 0 : b > 6 ? 6 : b;
  for (const k of KUTULAR) ayar[k] = $(k).checked;
  ayar.renk = $('pRenk').value;
  // the printer is remembered per template: a new template shows its own
  if (sablonDegisti) { yazicilariGoster(); sablonDugmeleri(); }
  else if (e && e.target === $('pYazici')) { yaziciSecimi(true)[ayar.sablon] = $('pYazici').value; kaydirmaGoster(); }
  ayarKaydet();
  onizle();
}
$('pAyarlar').addEventListener('change', ayarlariOku);
$('pAtla').addEventListener('input', onizle);
$('pBosluk').addEventListener('input', ayarlariOku);
