// ---- export --------------------------------------------------------------
function iki(n) { return (n < 10 ? '0' : '') + n; }
function disaAktar() {
  const d = new Date();
  const ad = 'urunler-' + d.getUTCFullYear() + '-' + iki(d.getUTCMonth() + 1) + '-' + iki(d.getUTCDate()) + '.csv';
  return Promise.resolve(VN.disaKaydet(ad, VN.csvYaz(liste))).then((yol) => {
    if (yol) VN.bildir('Kaydedildi: ' + yol, 'ok');
  }, () => {});
}
$('btnDis').addEventListener('click', disaAktar);
$('sYedek').addEventListener('click', disaAktar);
