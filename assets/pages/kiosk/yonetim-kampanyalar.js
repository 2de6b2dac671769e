/* campaign slides and ticker */

function slaytSatirCiz() {
  const kutu = $('slaytSatirlari');
  kutu.textContent = '';
  ayar.slaytlar.forEach((s, i) => {
    const satir = document.createElement('div');
    satir.className = 'slaytSatir';
    for (const [alan, yer] of [['b', 'Başlık'], ['a', 'Alt yazı'], ['e', 'Etiket']]) {
      const g = document.createElement('input');
      g.type = 'text';
      g.placeholder = yer;
      g.setAttribute('aria-label', 'Slayt ' + (i + 1) + ': ' + yer);
      g.value = s[alan] == null ? '' : String(s[alan]);
      g.addEventListener('input', () => { s[alan] = g.value; ayarKaydet(); });
      satir.appendChild(g);
    }
    const sil = document.createElement('button');
    sil.type = 'button';
    sil.className = 'dgm';
    sil.textContent = '×';
    sil.title = 'Sil';
    sil.setAttribute('aria-label', 'Slayt ' + (i + 1) + ' sil');
    sil.addEventListener('click', () => {
      ayar.slaytlar.splice(i, 1);
      ayarKaydet();
      slaytSatirCiz();
    });
    satir.appendChild(sil);
    kutu.appendChild(satir);
  });
}
$('slaytEkle').addEventListener('click', () => {
  ayar.slaytlar.push({ e: 'Kampanya', b: '', a: '' });
  ayarKaydet();
  slaytSatirCiz();
});
// A start to edit from, never shown to customers unless the shop adds it.
const ORNEK_SLAYT = { e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" };
$('slaytOrnek').addEventListener('click', () => {
  ayar.slaytlar.push(Object.assign({}, ORNEK_SLAYT));
  ayarKaydet();
  slaytSatirCiz();
});
$('kOto').addEventListener('change', (e) => { ayar.oto = e.target.checked; ayarKaydet(); });
$('kMetin').addEventListener('input', (e) => { ayar.kayan = e.target.value; ayarKaydet(); });
