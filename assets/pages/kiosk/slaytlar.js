/* ---------- slides ---------- */

function slaytlar() {
  const liste = [];
  for (const s of ayar.slaytlar) {
    if (yaziAlani(s.b)) liste.push({ e: yaziAlani(s.e), b: String(s.b), a: s.a == null ? '' : String(s.a) });
  }
  if (ayar.oto) {
    for (const x of enIndirimliler()) {
      liste.push({
        e: '%' + indirimYuzde(x.u) + ' indirim',
        b: yaziAlani(x.u.ad),
        a: VN.para(x.u.eski) + '  →  ' + VN.para(x.u.fiyat),
        urun: x.u
      });
    }
  }
  return liste;
}

// The eight largest discounts, worked out once per list: every change of the list (a re-read, an
// import, a quick correction) indexes it anew, and a slide every few seconds must not go through
// a large shop's whole list each time.
let enIndirimliIndeksi = null, enIndirimliListe = [];
function enIndirimliler() {
  if (enIndirimliIndeksi === indeks) return enIndirimliListe;
  const en = [];
  for (const u of urunler) {
    if (!u || typeof u !== 'object' || !indirimli(u)) continue;
    const oran = (VN.sayi(u.eski) - VN.sayi(u.fiyat)) / VN.sayi(u.eski);
    if (en.length === 8 && oran <= en[7].oran) continue;
    let i = en.length;
    while (i > 0 && en[i - 1].oran < oran) i--;
    en.splice(i, 0, { oran: oran, u: u });
    if (en.length > 8) en.pop();
  }
  enIndirimliIndeksi = indeks;
  enIndirimliListe = en;
  return en;
}

function slaytGoster() {
  if (yonetimAcik || pinAcik) return;
  const bas = performance.now();
  const liste = slaytlar();
  olc('irves-slaytlar', bas);
  if (!liste.length) { slaytKapat(); return; }
  const s = liste[slaytSayac % liste.length];
  slaytSayac++;
  $('slEtiket').textContent = s.e || 'Kampanya';
  $('slBaslik').textContent = s.b;
  $('slBaslik').className = s.b.length > 60 ? 'cokUzun' : s.b.length > 28 ? 'uzun' : '';
  const alt = $('slAlt');
  alt.textContent = '';
  if (s.urun) {
    const eski = document.createElement('s');
    eski.textContent = VN.para(s.urun.eski);
    const yeni = document.createElement('b');
    yeni.textContent = VN.para(s.urun.fiyat);
    alt.append(eski, '\u00a0', yeni);
  } else {
    alt.textContent = s.a;
  }
  const ortu = $('slayt');
  ortu.hidden = false;
  slaytAcik = true;
  canlandir($('slaytIc'), 600);
  bekle();
  clearTimeout(slaytZamani);
  slaytZamani = setTimeout(slaytGoster, saniye('sl') * 1000);
}

function slaytKapat() {
  clearTimeout(slaytZamani);
  if (!slaytAcik) return;
  slaytAcik = false;
  $('slayt').hidden = true;
}

// The pad counts too: a slide must never cover someone typing the PIN.
function slaytDenetle() {
  if (yonetimAcik || pinAcik || slaytAcik || $('bekleme').hidden) return;
  if (Date.now() - sonEtkinlik > saniye('bos') * 1000) slaytGoster();
}
