function listeYenile() {
  if (yonetimAcik) return;
  // With versions the host says whether the list changed before it is read whole.
  if (VN.surumlu) {
    // read, parsed and indexed in slices: scans meanwhile are answered from the list the kiosk has
    Promise.resolve(VN.tazele('urunler', urunler)).then((m) => {
      if (Array.isArray(m)) return indeksleDilimli(m);
    }).catch(() => {});
    return;
  }
  if (!kaydedilemediMi('urunler')) listeTazele();
}

/* ---------- the shared list: merged saves, the share's state, the folder ---------- */

if (typeof VN.ortakDinle === 'function') {
  // A save that met a newer list merged it: the merged list is the kiosk's now.
  VN.ortakDinle('urunler', (m) => { if (Array.isArray(m)) { urunler = m; indeksle(); } });
  VN.durumDinle((ad, yok) => { if (ad === 'urunler') $('ortakUyari').hidden = !yok; });
}
VN.ortakKlasorAyari({ blok: $('oKart'), alan: $('oKlasor'), dugme: $('oKaydet'), durum: $('oDurum') }, () => listeTazele());
