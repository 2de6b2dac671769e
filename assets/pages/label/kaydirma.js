// ---- printer offset ----------------------------------------------------------
// Office printers place a sheet 0.5–2 mm off; the shop measures it once per
// printer (with the alignment page) and every print to that printer, through
// the host or the dialog, is moved back by it. Kept in `etiket-ayar` as
// `kaydirma`: printer name ("Windows varsayılanı" for the default) -> { x, y } mm.
const KAYDIRMA_SINIR = 5;
function kaydirmaAnahtari() { return seciliYazici() || 'Windows varsayılanı'; }
function kaydirmaSayisi(v) {
  const n = Math.round(sayi(v) * 10) / 10;
  return Number.isFinite(n) ? Math.max(-KAYDIRMA_SINIR, Math.min(KAYDIRMA_SINIR, n)) : 0;
}
function kaydirma() {
  const t = ayar.kaydirma && typeof ayar.kaydirma === 'object' && !Array.isArray(ayar.kaydirma) ? ayar.kaydirma[kaydirmaAnahtari()] : null;
  return t && typeof t === 'object' ? { x: kaydirmaSayisi(t.x), y: kaydirmaSayisi(t.y) } : { x: 0, y: 0 };
}
function kaydirmaGoster() {
  const k = kaydirma();
  $('pKayX').value = String(k.x);
  $('pKayY').value = String(k.y);
  $('pKayYazici').textContent = kaydirmaAnahtari();
  $('pKayOzet').textContent = k.x || k.y ? '(' + olcuMetni(k.x) + ' / ' + olcuMetni(k.y) + ' mm)' : '';
}
function kaydirmaOku() {
  const x = kaydirmaSayisi($('pKayX').value), y = kaydirmaSayisi($('pKayY').value);
  if (!ayar.kaydirma || typeof ayar.kaydirma !== 'object' || Array.isArray(ayar.kaydirma)) ayar.kaydirma = {};
  if (x || y) ayar.kaydirma[kaydirmaAnahtari()] = { x, y };
  else delete ayar.kaydirma[kaydirmaAnahtari()];
  kaydirmaGoster();
  ayarKaydet();
}
$('pKayX').addEventListener('change', kaydirmaOku);
$('pKayY').addEventListener('change', kaydirmaOku);
