// ---- printers --------------------------------------------------------------
// The installed printers as the host lists them; null until known (and in a
// plain browser, where there is no list).
let yazicilar = null;
// Printer per template; the settings document gains the field only once a printer is chosen.
function yaziciSecimi(olustur) {
  const y = ayar.yazicilar;
  if (y && typeof y === 'object' && !Array.isArray(y)) return y;
  return olustur ? (ayar.yazicilar = {}) : {};
}
function seciliYazici() { const y = yaziciSecimi()[ayar.sablon]; return typeof y === 'string' ? y : ''; }
function yaziciAdi(ad) { return ad || 'Windows varsayılanı'; }
// Dots per inch of the printer the template goes to; the usual label printer's
// 203 on a roll and an office printer's 300 on a sheet when the host cannot tell.
function yaziciDpi(sb) {
  const ad = seciliYazici();
  const y = (yazicilar || []).find((x) => ad ? x.ad === ad : x.varsayilan);
  const dpi = y ? Math.round(sayi(y.dpi)) : 0;
  return dpi >= 72 && dpi <= 4800 ? dpi : ruloMu(sb) ? 203 : 300;
}
function yazicilariGoster() {
  const sec = $('pYazici'), ad = seciliYazici();
  const liste_ = yazicilar || [];
  const vars = liste_.find((x) => x.varsayilan);
  let html = '<option value="">' + esc('Windows varsayılanı' + (vars ? ' (' + vars.ad + ')' : '')) + '</option>';
  for (const y of liste_) html += '<option value="' + esc(y.ad) + '">' + esc(y.ad) + '</option>';
  if (ad && !liste_.some((y) => y.ad === ad)) {
    html += '<option value="' + esc(ad) + '">' + esc(ad + (yazicilar ? ' (bulunamadı)' : '')) + '</option>';
  }
  sec.innerHTML = html;
  sec.value = ad;
  kaydirmaGoster();
}
function yazicilariOku() {
  if (typeof window.vnYazicilar !== 'function') { yazicilariGoster(); return Promise.resolve(); }
  return Promise.resolve(window.vnYazicilar()).then((t) => {
    let l = null;
    try { l = typeof t === 'string' ? JSON.parse(t) : t; } catch (e) { l = null; }
    yazicilar = Array.isArray(l) ? l.filter((y) => y && typeof y.ad === 'string' && y.ad).map((y) => ({ ad: y.ad, varsayilan: y.varsayilan === true, dpi: sayi(y.dpi) })) : [];
  }, () => { yazicilar = []; }).then(() => {
    const dpi = yaziciDpi(sablonBul(ayar.sablon));
    yazicilariGoster();
    if (ekran() === 'ekYazdir' && dpi !== onizle.dpi) onizle();
  });
}
