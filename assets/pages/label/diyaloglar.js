// ---- dialogs -------------------------------------------------------------
// While a dialog is open the page behind it takes neither clicks nor focus;
// when the last one closes the focus goes back where the user was.
let donus = null;
function donusNoktasi(el) {
  if (!el || el === document.body || el.closest('.perde')) return null;
  const tr = el.closest('tr[data-id]');
  return { el, satir: tr ? tr.dataset.id : '', sinif: el.classList.contains('duz') ? 'button.duz' : el.classList.contains('sec') ? 'input.sec' : '' };
}
function odakGeriVer() {
  const d = donus;
  donus = null;
  if (!d) return;
  let el = d.el;
  // the list was redrawn: the same control of the same product's row (a drawn row may since show another)
  const tr = el.isConnected && el.closest('tr[data-id]');
  if (d.satir && d.sinif && (!el.isConnected || (tr && tr.getAttribute('data-id') !== d.satir))) {
    el = $('liste').querySelector('tr[data-id="' + CSS.escape(d.satir) + '"] ' + d.sinif);
  }
  if (el && el.isConnected && el.getClientRects().length) el.focus();
}
function arkaPlan(kilitli) { $('yan').inert = kilitli; $('ana').inert = kilitli; }
function diyalogAc(id) {
  if (!diyalogAcikMi()) donus = donusNoktasi(document.activeElement);
  $(id).classList.add('acik');
  arkaPlan(true);
}
function diyalogKapat(id) {
  $(id).classList.remove('acik');
  if (diyalogAcikMi()) return;
  arkaPlan(false);
  odakGeriVer();
}
function hepsiniKapat() {
  if (!diyalogAcikMi()) return;
  for (const d of document.querySelectorAll('.perde.acik')) d.classList.remove('acik');
  arkaPlan(false);
  odakGeriVer();
}
function diyalogAcikMi() { return !!document.querySelector('.perde.acik'); }
// The dialog's first field gets the focus now, and again a moment later only if the focus is not in the
// dialog by then: a field the user has already clicked into keeps it.
function diyalogOdagi(diyalog, alan) {
  const ver = () => { if (!$(diyalog).contains(document.activeElement)) $(alan).focus(); };
  ver();
  setTimeout(ver, 30);
}
for (const b of document.querySelectorAll('[data-kapat]')) {
  b.addEventListener('click', () => diyalogKapat(b.closest('.perde').id));
}
// a click on the dimmed page beside the card leaves the focus where it was
for (const p of document.querySelectorAll('.perde')) p.addEventListener('mousedown', (e) => { if (e.target === p) e.preventDefault(); });
function odaklanabilir(kap) {
  return Array.from(kap.querySelectorAll('button,input,select,textarea,a[href],[tabindex]')).filter((e) =>
    !e.disabled && e.tabIndex >= 0 && e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden');
}
// Tab and Shift+Tab go round the open dialog's controls.
function odakTuzagi(e) {
  const perde = document.querySelectorAll('.perde.acik');
  const kap = perde[perde.length - 1].querySelector('.diyalog');
  const l = odaklanabilir(kap);
  if (!l.length) { e.preventDefault(); return; }
  const i = l.indexOf(document.activeElement);
  if (e.shiftKey ? i <= 0 : i < 0 || i === l.length - 1) {
    e.preventDefault();
    l[e.shiftKey ? l.length - 1 : 0].focus();
  }
}
