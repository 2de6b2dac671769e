// ---- start-up ------------------------------------------------------------
function renkGecerli(r) { return RENKLER.includes(r) || /^#[0-9a-fA-F]{6}$/.test(r); }
function basla() {
  // the product list is edited here: its saves then send only what changed
  const oku = (ad) => Promise.resolve(VN.oku(ad, ad === 'urunler')).catch(() => null);
  Promise.all([oku('urunler'), oku('etiket-ayar')]).then(([u, a]) => {
    liste = Array.isArray(u) ? u.filter((x) => x && typeof x === 'object' && !Array.isArray(x)) : [];
    // The ids are checked in tasks after the first rows (at the store's limit that is 190,000 of them,
    // and the list is on screen the sooner); rows drawn with an id that had to change are drawn again.
    const ilkListe = liste;
    const kimlikler = kimlikleriDuzeltDilimli(ilkListe).then((n) => { if (n && liste === ilkListe) ciz(); });
    ayar = Object.assign({}, VARS, a && typeof a === 'object' && !Array.isArray(a) ? a : {});
    if (!renkGecerli(ayar.renk)) ayar.renk = VARS.renk;
    ayar.bosluk = Math.min(6, Math.max(0, sayi(ayar.bosluk)));
    for (const k of KUTULAR) ayar[k] = !!ayar[k];
    ayar.magaza = metin(ayar.magaza);
    ayar.mensei = metin(ayar.mensei);
    ayar.yuv = ['', '0.5', '1', '0.9', '0.99'].includes(ayar.yuv) ? ayar.yuv : '';
    sablonListesi();
    const ys = yaziciSecimi();
    for (const k of Object.keys(ys)) if (typeof ys[k] !== 'string') delete ys[k];
    yazicilariGoster();
    $('pBosluk').value = ayar.bosluk;
    for (const k of KUTULAR) $(k).checked = ayar[k];
    $('pRenk').value = ayar.renk;
    if ($('pRenk').value !== ayar.renk) {
      const o = document.createElement('option'); o.value = ayar.renk; o.textContent = ayar.renk;
      $('pRenk').appendChild(o); $('pRenk').value = ayar.renk;
    }
    $('sMagaza').value = ayar.magaza;
    $('sMensei').value = ayar.mensei;
    $('sYuv').value = ayar.yuv;
    logoGoster();
    if (typeof window.vnSurum === 'function') {
      Promise.resolve(window.vnSurum()).then((v) => { $('surum').textContent = metin(v); }, () => {});
    }
    const cizildi = ciz(true);
    anahtarlariHazirla();
    git('urunler');
    hazir = true;
    yazicilariOku();
    Promise.all([cizildi, kimlikler]).then(() => { document.documentElement.dataset.hazir = '1'; });
  });
}
basla();
