// ---- alignment page ----------------------------------------------------------
// One sheet of the chosen template with every label's outline, a cross at each
// centre and a millimetre scale along the top and left edges, printed with the
// printer's offset: laid over a label sheet against the light it shows what
// offset is still needed. It clears no mark.
function hizalamaSayfasi(sb, k) {
  const f = (n) => Math.round(n * 1000) / 1000;
  const parca = ['<svg class="hiz" width="' + mm(sb.sw) + '" height="' + mm(sb.sh) + '" viewBox="0 0 ' + sb.sw + ' ' + sb.sh + '">',
    '<g transform="translate(' + f(k.x) + ' ' + f(k.y) + ')" fill="none" stroke="#000" stroke-width="0.2">'];
  const px = sb.px || sb.w, py = sb.py || sb.h;
  for (let j = 0; j < sb.r; j++) {
    for (let i = 0; i < sb.s; i++) {
      const x = sb.x + i * px, y = sb.y + j * py, cx = x + sb.w / 2, cy = y + sb.h / 2, c = Math.min(3, sb.w / 4, sb.h / 4);
      parca.push('<rect x="' + f(x + 0.1) + '" y="' + f(y + 0.1) + '" width="' + f(sb.w - 0.2) + '" height="' + f(sb.h - 0.2) + '"/>' +
        '<path d="M' + f(cx - c) + ' ' + f(cy) + 'H' + f(cx + c) + 'M' + f(cx) + ' ' + f(cy - c) + 'V' + f(cy + c) + '"/>');
    }
  }
  // the scales: a tick each millimetre, longer at 5 and 10, numbered every 10
  const olcek = [], yazi = [];
  for (let n = 1; n < sb.sw; n++) olcek.push('M' + n + ' 0v' + (n % 10 ? n % 5 ? 1.2 : 2 : 3));
  for (let n = 1; n < sb.sh; n++) olcek.push('M0 ' + n + 'h' + (n % 10 ? n % 5 ? 1.2 : 2 : 3));
  for (let n = 10; n < sb.sw - 2; n += 10) yazi.push('<text x="' + n + '" y="5.6" text-anchor="middle">' + n + '</text>');
  for (let n = 10; n < sb.sh - 1; n += 10) yazi.push('<text x="3.6" y="' + (n + 0.8) + '">' + n + '</text>');
  parca.push('<path stroke-width="0.15" d="' + olcek.join('') + '"/></g>');
  parca.push('<g transform="translate(' + f(k.x) + ' ' + f(k.y) + ')" font-family="Arial,sans-serif" font-size="2.2" fill="#000">' + yazi.join('') + '</g></svg>');
  return '<div class="sayfa" style="width:' + mm(sb.sw) + ';height:' + mm(sb.sh) + '">' + parca.join('') + '</div>';
}
function hizalamaYazdir() {
  if (yazdiriliyor) return;
  const sb = sablonBul(ayar.sablon);
  $('baski').innerHTML = hizalamaSayfasi(sb, kaydirma());
  sayfaBoyu(sb);
  const yazici = seciliYazici();
  yazdiriliyor = true;
  setTimeout(() => {
    const bitti = () => { yazdiriliyor = false; baskiyiBirak(); };
    if (typeof window.vnYazdir !== 'function') {
      try { window.print(); } finally { bitti(); }
      return;
    }
    Promise.resolve()
      .then(() => window.vnYazdir({ yazici, genislikMm: sb.sw, yukseklikMm: sb.sh }))
      .then((y) => y, (e) => 'hata: ' + metin(e && e.message ? e.message : e))
      .then((yanit) => {
        bitti();
        if (yanit === 'tamam') VN.bildir('Hizalama sayfası yazdırmaya gönderildi (' + yaziciAdi(yazici) + ').', 'ok');
        else if (yanit === 'desteklenmiyor') { yazdiriliyor = true; try { window.print(); } finally { bitti(); } }
        else VN.bildir('Hizalama sayfası yazdırılamadı (' + yaziciAdi(yazici) + '): ' + yazdirmaHatasi(yanit) + '.', 'h');
      });
  }, 60);
}
$('pHizala').addEventListener('click', hizalamaYazdir);
