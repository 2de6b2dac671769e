// ---- navigation ----------------------------------------------------------
function ekran() { const e = document.querySelector('.ekran.acik'); return e ? e.id : ''; }
function git(ad) {
  for (const b of document.querySelectorAll('.nav')) b.classList.toggle('acik', b.dataset.ekran === ad);
  const hedef = { urunler: 'ekUrunler', yazdir: 'ekYazdir', ayarlar: 'ekAyarlar' }[ad];
  for (const e of document.querySelectorAll('.ekran')) e.classList.toggle('acik', e.id === hedef);
  if (ad === 'yazdir') {
    // the labels whose price changed are the day's work: the screen opens on them
    if (liste.some(degisti)) kaynakSec('degisen');
    onizle();
    yazicilariOku();
  } else baskiyiBirak();
}
for (const b of document.querySelectorAll('.nav')) b.addEventListener('click', () => git(b.dataset.ekran));
function araOdak() { git('urunler'); $('ara').focus(); $('ara').select(); }
