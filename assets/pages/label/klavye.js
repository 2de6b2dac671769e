// ---- keyboard ------------------------------------------------------------
document.addEventListener('keydown', (e) => {
  const ctrl = e.ctrlKey || e.metaKey;
  const a = document.activeElement;
  const alanda = !!a && /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName);
  const k = e.key;
  if (k === 'Escape') { hepsiniKapat(); return; }
  if (k === 'Tab' && diyalogAcikMi()) { odakTuzagi(e); return; }
  if (ctrl && !e.altKey && (k === 'n' || k === 'N')) { e.preventDefault(); hepsiniKapat(); ac(null); return; }
  if (ctrl && !e.altKey && (k === 'p' || k === 'P')) {
    e.preventDefault();
    if (ekran() === 'ekYazdir') yazdir(); else { hepsiniKapat(); git('yazdir'); }
    return;
  }
  if ((ctrl && !e.altKey && (k === 'f' || k === 'F')) || (k === '/' && !ctrl && !alanda)) {
    e.preventDefault(); hepsiniKapat(); araOdak(); return;
  }
  if (k === 'Delete' && !alanda && !diyalogAcikMi() && ekran() === 'ekUrunler' && secim.size) { seciliSil(); return; }
  if (k === 'F11' && typeof window.vnTamEkran === 'function') { e.preventDefault(); window.vnTamEkran(); }
});
