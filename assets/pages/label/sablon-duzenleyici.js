// ---- own template editor ---------------------------------------------------
// "Yeni şablon", "Düzenle" and "Kopyala" open it; a live drawing shows the
// labels on the paper, and a template whose labels leave the paper is refused
// with the overflow in words and the field marked.
const Z_ALAN = { ad: 'zAd', kagit: 'zKagit', w: 'zW', h: 'zH', s: 'zS', r: 'zR', x: 'zX', y: 'zY', px: 'zPx', py: 'zPy' };
let zDuzenlenen = null;   // key of the template being changed, null for a new one
let zOnceki = { w: 0, h: 0 };
function zSayi(id) {
  const v = String($(id).value).trim().replace(',', '.');
  return v === '' ? NaN : Math.round(Number(v) * 100) / 100;
}
function formdanSablon() {
  return {
    k: zDuzenlenen || '', ad: $('zAd').value.trim(), kagit: $('zKagit').value,
    w: zSayi('zW'), h: zSayi('zH'), s: zSayi('zS'), r: zSayi('zR'), x: zSayi('zX'), y: zSayi('zY'),
    px: zSayi('zPx'), py: zSayi('zPy'), duzen: $('zDuzen').value === 'raf' ? 'raf' : 'standart', rakam: $('zRakam').checked
  };
}
function sablonFormu(t) {
  $('zAd').value = t.ad || '';
  $('zKagit').value = KAGITLAR[t.kagit] ? t.kagit : 'a4';
  for (const a of ['w', 'h', 's', 'r', 'x', 'y', 'px', 'py']) $(Z_ALAN[a]).value = Number.isFinite(t[a]) ? String(t[a]) : '';
  $('zDuzen').value = t.duzen === 'raf' ? 'raf' : 'standart';
  $('zRakam').checked = t.rakam !== false;
  zOnceki = { w: t.w, h: t.h };
}
// A built-in template, or one from the ready-made list, as a record of the editor.
function kayittanSablon(sb) {
  const rulo = sb.kagit ? sb.kagit === 'rulo' : sb.s * sb.r === 1 && sb.sw === sb.w && sb.sh === sb.h;
  const kagit = sb.kagit || (rulo ? 'rulo' : Object.keys(KAGITLAR).find((k) => KAGITLAR[k].w === sb.sw && KAGITLAR[k].h === sb.sh) || 'a4');
  return {
    ad: sb.ad, kagit, w: sb.w, h: sb.h, s: sb.s, r: sb.r, x: sb.x, y: sb.y, px: sb.px || sb.w, py: sb.py || sb.h,
    duzen: sb.raf ? 'raf' : 'standart', rakam: sb.rakam !== undefined ? sb.rakam : sb.h >= 33
  };
}
function sablonDuzenleyiciAc(kip) {
  const sb = sablonBul($('pSablon').value);
  let t;
  if (kip === 'duzenle' && sb.ozel) { zDuzenlenen = sb.k; t = sablonlarim().find((x) => x.k === sb.k); }
  else if (kip === 'kopyala') { zDuzenlenen = null; t = Object.assign(kayittanSablon(sb), { ad: sb.ad + ' (kopya)' }); }
  else { zDuzenlenen = null; t = { ad: '', kagit: 'a4', w: 70, h: 37, s: 3, r: 8, x: 0, y: 0.5, px: 70, py: 37, duzen: 'standart', rakam: true }; }
  $('zBaslik').textContent = zDuzenlenen ? 'Şablonu düzenle' : 'Yeni şablon';
  $('zHazir').value = '';
  sablonFormu(t);
  zGuncelle();
  diyalogAc('dSablon');
  diyalogOdagi('dSablon', zDuzenlenen || kip === 'kopyala' ? 'zAd' : 'zHazir');
}
// The pitch follows the label's size while the user has not set it apart.
function zAdimIzle() {
  for (const [b, a] of [['w', 'px'], ['h', 'py']]) {
    const yeni = zSayi(Z_ALAN[b]), adim = zSayi(Z_ALAN[a]);
    if (Number.isFinite(yeni) && (!Number.isFinite(adim) || Math.abs(adim - zOnceki[b]) < 1e-9)) $(Z_ALAN[a]).value = String(yeni);
    zOnceki[b] = yeni;
  }
}
function zGuncelle() {
  const t = formdanSablon();
  const rulo = t.kagit === 'rulo';
  for (const el of document.querySelectorAll('#dSablon .zSayfa')) el.hidden = rulo;
  const hata = sablonDenetle(Object.assign({}, t, { k: 'oz-' }));
  for (const [a, id] of Object.entries(Z_ALAN)) $(id).setAttribute('aria-invalid', hata.some((h) => h.alan === a) ? 'true' : 'false');
  $('zHata').textContent = hata.map((h) => h.metin).join(' ');
  $('zCizim').innerHTML = sablonCizimi(t);
  const n = rulo ? 1 : t.s * t.r;
  $('zOzet').textContent = Number.isFinite(n) && n > 0 ? (rulo ? 'Rulo: her etiket bir sayfa' : n + ' etiket bir sayfada') +
    (Number.isFinite(t.w) && Number.isFinite(t.h) ? ' · ' + olcuMetni(t.w) + '×' + olcuMetni(t.h) + ' mm' : '') : '';
  return hata;
}
// The paper and its labels to scale; labels past the paper's edge in red.
function sablonCizimi(t) {
  const sayilar = ['w', 'h', 's', 'r', 'x', 'y', 'px', 'py'].every((a) => Number.isFinite(t[a]) && t[a] >= 0);
  if (!sayilar || !(t.w > 0 && t.h > 0)) return '';
  const rulo = t.kagit === 'rulo', kg = KAGITLAR[t.kagit] || KAGITLAR.a4;
  const pw = rulo ? t.w : kg.w, ph = rulo ? t.h : kg.h;
  const s = rulo ? 1 : Math.min(20, Math.max(1, Math.trunc(t.s))), r = rulo ? 1 : Math.min(40, Math.max(1, Math.trunc(t.r)));
  const x0 = rulo ? 0 : t.x, y0 = rulo ? 0 : t.y, px = rulo ? t.w : t.px, py = rulo ? t.h : t.py;
  const genis = Math.max(pw, x0 + (s - 1) * px + t.w), yuksek = Math.max(ph, y0 + (r - 1) * py + t.h);
  const olcek = Math.min(312 / genis, 400 / yuksek);
  const parca = ['<svg width="' + Math.round(genis * olcek) + '" height="' + Math.round(yuksek * olcek) + '" viewBox="0 0 ' + genis + ' ' + yuksek + '">',
    '<rect x="0" y="0" width="' + pw + '" height="' + ph + '" fill="#fff" stroke="#5f6679" stroke-width="' + (1 / olcek) + '"/>'];
  for (let j = 0; j < r; j++) {
    for (let i = 0; i < s; i++) {
      const x = x0 + i * px, y = y0 + j * py;
      const tasar = x + t.w > pw + 0.05 || y + t.h > ph + 0.05;
      parca.push('<rect x="' + x + '" y="' + y + '" width="' + t.w + '" height="' + t.h + '" rx="' + Math.min(1.5, t.h / 8) + '" fill="' +
        (tasar ? '#fecaca' : '#ede9fe') + '" stroke="' + (tasar ? '#dc2626' : '#7c3aed') + '" stroke-width="' + (1 / olcek) + '"/>');
    }
  }
  parca.push('</svg>');
  return parca.join('');
}
function zKaydet() {
  const hata = zGuncelle();
  if (hata.length) { $(Z_ALAN[hata[0].alan]).focus(); return; }
  const t = formdanSablon();
  if (t.kagit === 'rulo') Object.assign(t, { s: 1, r: 1, x: 0, y: 0, px: t.w, py: t.h });
  t.k = zDuzenlenen || 'oz-' + VN.kimlik();
  diyalogKapat('dSablon');
  sablonKaydet(t);
  VN.bildir('Şablon kaydedildi: ' + t.ad, 'ok');
}
function hazirOlcuListesi() {
  const grup = (kagit, ad) => '<optgroup label="' + ad + '">' + HAZIR_OLCULER.filter((h) => (h.kagit === 'rulo') === (kagit === 'rulo'))
    .map((h) => '<option value="' + esc(h.k) + '">' + esc(h.ad) + '</option>').join('') + '</optgroup>';
  $('zHazir').innerHTML = '<option value="">Bir ölçü seçin…</option>' + grup('a4', 'A4 etiket sayfaları') + grup('rulo', 'Termal ve termal transfer rulolar');
}
hazirOlcuListesi();
$('zHazir').addEventListener('change', () => {
  const h = HAZIR_OLCULER.find((x) => x.k === $('zHazir').value);
  if (!h) return;
  sablonFormu(Object.assign(kayittanSablon(h), { rakam: h.h >= 25 }));
  zGuncelle();
});
$('zW').addEventListener('input', zAdimIzle);
$('zH').addEventListener('input', zAdimIzle);
$('dSablon').addEventListener('input', zGuncelle);
$('dSablon').addEventListener('change', zGuncelle);
$('zKaydet').addEventListener('click', zKaydet);
$('pSablonYeni').addEventListener('click', () => sablonDuzenleyiciAc('yeni'));
$('pSablonDuzenle').addEventListener('click', () => sablonDuzenleyiciAc('duzenle'));
$('pSablonKopyala').addEventListener('click', () => sablonDuzenleyiciAc('kopyala'));
$('pSablonSil').addEventListener('click', sablonSil);
