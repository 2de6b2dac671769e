/* statistics */

function istCiz() {
  const govde = $('istTablo');
  govde.textContent = '';
  const sirali = Object.keys(ist.o).map((k) => [k, ist.o[k]]);
  sirali.sort((a, b) => b[1] - a[1]);
  if (!sirali.length) {
    const tr = document.createElement('tr');
    const td = document.createElement('td');
    td.colSpan = 3;
    td.textContent = 'Henüz okutma yok.';
    tr.appendChild(td);
    govde.appendChild(tr);
  }
  for (const [kod, sayi] of sirali.slice(0, 30)) {
    const u = indeks.get(kod);
    const tr = document.createElement('tr');
    const ad = document.createElement('td');
    ad.textContent = u ? yaziAlani(u.ad) : '—';
    const b = document.createElement('td');
    b.className = 'mono';
    b.textContent = kod;
    const s = document.createElement('td');
    s.className = 'sag';
    s.textContent = String(sayi);
    tr.append(ad, b, s);
    govde.appendChild(tr);
  }
  const yoklar = Object.keys(ist.y);
  $('istYokKodlar').textContent = yoklar.length ? yoklar.slice(0, 40).join(', ') : 'yok';
}

$('istSifirla').addEventListener('click', () => {
  if (!window.confirm('İstatistik sıfırlansın mı?')) return;
  ist.o = Object.create(null);
  ist.y = Object.create(null);
  istHazir = true;
  istBekleyen = false;
  bekleyenBelgeler.delete('fiyat-istatistik');
  VN.yaz('fiyat-istatistik', ist, true);
  istCiz();
});

// A code holding the separator or a quote would shift the columns in a spreadsheet.
function csvAlan(s) {
  return /[;"\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

$('istDisa').addEventListener('click', () => {
  const satirlar = ['Barkod;Okutma'];
  for (const k of Object.keys(ist.y)) satirlar.push(csvAlan(k) + ';' + ist.y[k]);
  VN.disaKaydet('bulunamayan-barkodlar.csv', satirlar.join('\r\n')).then((yol) => {
    if (yol) VN.bildir('Kaydedildi: ' + yol, 'ok');
  });
});
