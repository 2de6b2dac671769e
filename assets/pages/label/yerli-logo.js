// ---- "Yerli Üretim" logo -------------------------------------------------------
// Goods produced in Türkiye carry the ministry's logo on their price label. The
// program cannot ship the image: the shop gives it once (PNG or SVG, at most
// 200 KB), kept in `etiket-ayar` as `yerliLogo`, a data address.
const LOGO_SINIR = 200 * 1024;
const YERLI_MENSE = ['turkiye', 'tr', 'turkiye cumhuriyeti', 'yerli'];
function katla(s) {
  return metin(s).toLocaleLowerCase('tr').replace(/ı/g, 'i').normalize('NFD').replace(/[\u0300-\u036f]/g, '')
    .replace(/[.\s]+$/, '').trim().replace(/\s+/g, ' ');
}
function yerliMi(u) { return YERLI_MENSE.includes(katla(u && u.mensei)); }
// The stored logo when it is one this page would have taken; '' otherwise.
function yerliLogo() {
  const l = ayar.yerliLogo;
  return typeof l === 'string' && /^data:image\/(png|svg\+xml);base64,[A-Za-z0-9+/=]+$/.test(l) && l.length <= LOGO_SINIR * 1.4 ? l : '';
}
// The image is set once in a style rule, not in every label's markup.
function logoGoster(durum, hata) {
  const l = yerliLogo();
  let st = $('yerliStil');
  if (!st) { st = document.createElement('style'); st.id = 'yerliStil'; document.head.appendChild(st); }
  st.textContent = l ? '.et .yerli{background-image:url("' + l + '")}' : '';
  $('sLogoOn').innerHTML = l ? '<img alt="Yerli Üretim logosu" src="' + esc(l) + '">' : '<span id="sLogoYok">Logo seçilmedi</span>';
  $('sLogoKaldir').hidden = !l;
  $('sLogoDurum').textContent = durum || '';
  $('sLogoDurum').classList.toggle('h', !!hata);
}
// Checks the file by its bytes, not only its name: a PNG's signature, or SVG markup.
function logoDosyasi(dosya) {
  if (!dosya) return Promise.resolve({ hata: '' });
  if (dosya.size > LOGO_SINIR) return Promise.resolve({ hata: 'Dosya çok büyük (' + Math.ceil(dosya.size / 1024) + ' KB). En çok 200 KB olabilir.' });
  return dosya.arrayBuffer().then((b) => {
    const bayt = new Uint8Array(b);
    const png = bayt.length > 8 && [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a].every((v, i) => bayt[i] === v);
    const svg = !png && /<svg[\s>]/i.test(new TextDecoder().decode(bayt.subarray(0, 4096)));
    if (!png && !svg) return { hata: 'Bu dosya PNG ya da SVG değil.' };
    let ikili = '';
    for (let i = 0; i < bayt.length; i += 0x8000) ikili += String.fromCharCode.apply(null, bayt.subarray(i, i + 0x8000));
    return { adres: 'data:image/' + (png ? 'png' : 'svg+xml') + ';base64,' + btoa(ikili) };
  }, () => ({ hata: 'Dosya okunamadı.' }));
}
$('sLogo').addEventListener('change', () => {
  const girdi = $('sLogo'), dosya = girdi.files && girdi.files[0];
  logoDosyasi(dosya).then((r) => {
    girdi.value = '';
    if (!r.adres) { if (r.hata) logoGoster(r.hata, true); return; }
    ayar.yerliLogo = r.adres;
    ayarKaydet();
    logoGoster('Logo kaydedildi. Menşei Türkiye olan ürünlerin etiketinde görünecek.');
  });
});
$('sLogoKaldir').addEventListener('click', () => {
  delete ayar.yerliLogo;
  ayarKaydet();
  logoGoster('Logo kaldırıldı.');
});
