// ---- products screen -----------------------------------------------------
// Kept with the fields it was made from: an edit of any of them makes it anew, and checking them costs a
// search over a large list far less than making the text again.
function aramaAnahtari(u) {
  const c = araMetni.get(u);
  if (c && c.ad === u.ad && c.barkod === u.barkod && c.raf === u.raf && c.kategori === u.kategori) return c.l;
  const l = VN.katla(metin(u.ad) + ' ' + metin(u.barkod) + ' ' + metin(u.raf) + ' ' + metin(u.kategori));
  araMetni.set(u, { u, ad: u.ad, barkod: u.barkod, raf: u.raf, kategori: u.kategori, l });
  return l;
}
// The key of the product at place i of the list: from the places' array while the product there is the
// same and unchanged; else from the map, and the place takes that entry (a product added at the top
// moves every place once).
function aramaAnahtariSirada(i, u) {
  const c = araSirasi[i];
  if (c !== undefined && c.u === u && c.ad === u.ad && c.barkod === u.barkod && c.raf === u.raf && c.kategori === u.kategori) return c.l;
  const l = aramaAnahtari(u);
  araSirasi[i] = araMetni.get(u);
  return l;
}
// A large list's search keys are made in slices once it arrives, so that the first search does not make
// all of them (190,000 at the store's limit) while the user waits.
const ANAHTAR_DILIMI = 4000;
let anahtarNo = 0;
function anahtarlariHazirla() {
  const no = ++anahtarNo, l = liste;
  let i = 0;
  const adim = () => {
    if (no !== anahtarNo || l !== liste) return;
    const son = Math.min(i + ANAHTAR_DILIMI, l.length);
    if (araSirasi.length > l.length) araSirasi.length = l.length;
    for (; i < son; i++) aramaAnahtariSirada(i, l[i]);
    if (i < l.length) VN.sonraki(adim);
  };
  if (l.length > ANAHTAR_DILIMI) VN.sonraki(adim);
}
// Whether a product is in the view that the search, the filter and the category ask for; `i`, when
// given, is its place in the list.
function suzgec() {
  const kat = $('kategori').value, f = $('filtre').value, q = VN.katla($('ara').value.trim());
  if (araSirasi.length > liste.length) araSirasi.length = liste.length;
  return (u, i) => {
    if (kat && metin(u.kategori) !== kat) return false;
    if (f === 'degisen' && !degisti(u)) return false;
    if (f === 'indirim' && !indirimde(u)) return false;
    if (f === 'secili' && !secim.has(u.id)) return false;
    if (f === 'barkodsuz' && !barkodHatali(u)) return false;
    if (q && (i === undefined ? aramaAnahtari(u) : aramaAnahtariSirada(i, u)).indexOf(q) < 0) return false;
    return true;
  };
}
function suzulmus() {
  const uyar = suzgec();
  const sonuc = [];
  for (let i = 0; i < liste.length; i++) if (uyar(liste[i], i)) sonuc.push(liste[i]);
  return sonuc;
}
// What a row shows of its product, as markup: shared by a new row and a drawn row given to another product.
function satirHucreleri(u) {
  const b = metin(u.barkod);
  let bk = b ? '<span class="mono">' + esc(b) + '</span>' : '<span class="sil">—</span>';
  const sorun = b ? barkodSorunu(b) : '';
  if (sorun) bk += '<span class="etk hata" role="img" title="' + esc(sorun) + '" aria-label="' + esc(sorun) + '">!</span>';
  let ad = '<b title="' + esc(u.ad) + '">' + esc(u.ad) + '</b>';
  ad += basilacakRozeti(u);
  const ind = indirimde(u);
  if (ind) ad += '<span class="etk ind">%' + indirimYuzde(u) + ' indirim</span>';
  // the old price gives way in a narrow column, never the price itself (ana-alan.css)
  const fiyat = '<div class="fy">' + (ind ? '<s>' + esc(VN.para(u.eski)) + '</s>' : '') + '<b>' + esc(VN.para(u.fiyat) + VN.fiyatBirimi(u)) + '</b></div>';
  const rk = [metin(u.raf), metin(u.kategori)].filter(Boolean).join(' · ');
  return { bk, ad, fiyat, bfy: birimFiyatYazisi(u), rk };
}
// `sira`: the row's place for screen readers (the heading row is 1).
function satirHtml(u, sira) {
  const h = satirHucreleri(u), adE = esc(u.ad), sec = secim.has(u.id);
  return '<tr data-id="' + esc(u.id) + '"' + (sira ? ' aria-rowindex="' + sira + '"' : '') + (sec ? ' class="secili"' : '') + '>' +
    '<td><input type="checkbox" class="sec" aria-label="Seç: ' + adE + '"' + (sec ? ' checked' : '') + '></td>' +
    '<td class="bk">' + h.bk + '</td><td class="ad"><div>' + h.ad + '</div></td>' +
    '<td class="sag fiyat">' + h.fiyat + '</td>' +
    '<td class="sag sil bfy">' + esc(h.bfy) + '</td>' +
    '<td class="sil rk">' + esc(h.rk) + '</td>' +
    '<td class="orta"><input type="number" class="alan adet" min="1" max="99" step="1" aria-label="Etiket adedi: ' + adE + '" value="' + adetOf(u) + '"></td>' +
    '<td><button type="button" class="dugme kucuk duz" aria-label="Düzenle: ' + adE + '">Düzenle</button></td></tr>';
}
// A drawn row given to another product, as satirHtml would draw it: its form controls stay, since making
// them anew is most of what drawing a row costs the frame.
function satiriVer(tr, u, sira) {
  const h = satirHucreleri(u), ad = metin(u.ad), sec = secim.has(u.id), c = tr.cells;
  tr.setAttribute('data-id', metin(u.id));
  tr.setAttribute('aria-rowindex', String(sira));
  if (sec) tr.className = 'secili'; else tr.removeAttribute('class');
  const k = c[0].firstElementChild;
  k.checked = sec;
  k.setAttribute('aria-label', 'Seç: ' + ad);
  c[1].innerHTML = h.bk;
  c[2].firstElementChild.innerHTML = h.ad;
  c[3].innerHTML = h.fiyat;
  c[4].textContent = h.bfy;
  c[5].textContent = h.rk;
  const a = c[6].firstElementChild;
  a.value = String(adetOf(u));
  a.setAttribute('aria-label', 'Etiket adedi: ' + ad);
  c[7].firstElementChild.setAttribute('aria-label', 'Düzenle: ' + ad);
}
// The view made anew and its rows in sight drawn (sanal-tablo.js), then the counters. The promise is
// kept for callers that wait for the drawing; the rows are in when it returns.
function ciz() {
  clearTimeout(aramaZaman);
  gorunumuKur();
  const bos = liste.length === 0;
  $('bos').hidden = !bos;
  $('tablo').hidden = bos;
  sayac();
  return Promise.resolve();
}
// A search or a filter changes the view only: the counts of the list stay as they are.
function cizGecikmeli() {
  clearTimeout(aramaZaman);
  gorunumGuncel = false;
  // screen readers (and tests) learn that the rows shown are about to change
  $('tablo').setAttribute('aria-busy', 'true');
  aramaZaman = setTimeout(gorunumuAra, 120);
}
// One product changed in place: its row alone is drawn again when it is on screen and stays in the
// view; the whole view is made again only when the view itself may change.
// `once`: its share of the counts before the change.
function satirCiz(u, once) {
  const tr = $('liste').querySelector('tr[data-id="' + CSS.escape(metin(u.id)) + '"]');
  if (!tr || !suzgec()(u)) { ciz(); return; }
  tr.outerHTML = satirHtml(u, +tr.getAttribute('aria-rowindex') || 0);
  sayacDegis(once, sayimPayi(u));
}

// What depends on the selection alone: a tick in one row does not count the whole list again.
function secimSayac() {
  $('cSecili').textContent = secim.size;
  $('btnToplu').disabled = secim.size === 0;
  $('btnSecimTemizle').hidden = secim.size === 0;
  $('sySecili').textContent = secim.size + ' ürün';
}
// The counts as the last full count left them, so that one product's edit moves only its own share.
let sayim = null;
function sayimPayi(u) { return { d: degisti(u), i: indirimde(u), k: metin(u.kategori) }; }
// A large list is counted some tens of thousands of products a task (190,000 in one task held the first
// drawn list, and every redraw after an edit, for a tenth of a second); a newer count drops an older one
// unfinished, and the counts on screen stay the last full count's until it is done.
const SAYIM_DILIMI = 20000;
let sayimNo = 0, sayimBitti = 0;
function sayac() {
  const no = ++sayimNo, l = liste;
  let degisen = 0, indirim = 0, i = 0;
  const katlar = new Map();
  const adim = () => {
    if (no !== sayimNo) return;
    for (const son = Math.min(l.length, i + SAYIM_DILIMI); i < son; i++) {
      const u = l[i];
      if (degisti(u)) degisen++;
      if (indirimde(u)) indirim++;
      const k = metin(u.kategori);
      if (k) katlar.set(k, (katlar.get(k) || 0) + 1);
    }
    if (i < l.length) { VN.sonraki(adim); return; }
    sayim = { degisen, indirim, katlar };
    sayimBitti = no;
    sayacYaz();
  };
  adim();
}
function sayacDegis(once, sonra) {
  // a count under way may have passed the product already: it is counted again
  if (!sayim || sayimBitti !== sayimNo) { sayac(); return; }
  sayim.degisen += sonra.d - once.d;
  sayim.indirim += sonra.i - once.i;
  const m = sayim.katlar;
  if (once.k !== sonra.k) {
    if (once.k) { const n = (m.get(once.k) || 0) - 1; if (n > 0) m.set(once.k, n); else m.delete(once.k); }
    if (sonra.k) m.set(sonra.k, (m.get(sonra.k) || 0) + 1);
  }
  sayacYaz();
}
function sayacYaz() {
  const { degisen, indirim, katlar } = sayim;
  $('nUrun').textContent = liste.length;
  $('cUrun').textContent = liste.length;
  $('cDegisen').textContent = degisen;
  $('nDegisen').textContent = degisen;
  $('nDegisen').hidden = degisen === 0;
  $('cIndirim').textContent = indirim;
  secimSayac();
  $('syDegisen').textContent = degisen + ' ürün';
  $('syIndirim').textContent = indirim + ' ürün';
  $('syHepsi').textContent = liste.length + ' ürün';
  const sirali = Array.from(katlar.keys()).sort(siralayici.compare);
  const anahtar = sirali.join('\n');
  if (anahtar !== sayacYaz.katlar) {
    sayacYaz.katlar = anahtar;
    const sec = $('kategori'), eski = sec.value;
    sec.innerHTML = '<option value="">Tüm kategoriler</option>' +
      sirali.map((k) => '<option value="' + esc(k) + '">' + esc(k) + '</option>').join('');
    sec.value = eski;
    if (sec.value !== eski) {
      // the chosen category has gone from the list: keep it chosen so the view does not jump
      const o = document.createElement('option');
      o.value = eski; o.textContent = eski;
      if (eski) { sec.appendChild(o); sec.value = eski; }
    }
    $('katListe').innerHTML = sirali.map((k) => '<option value="' + esc(k) + '">').join('');
  }
}

function satirUrunu(el) { const tr = el.closest('tr[data-id]'); return tr ? urunBul(tr.dataset.id) : null; }
$('liste').addEventListener('change', (e) => {
  const t = e.target, u = satirUrunu(t);
  if (!u) return;
  if (t.classList.contains('sec')) {
    if (t.checked) secim.add(u.id); else secim.delete(u.id);
    t.closest('tr').classList.toggle('secili', t.checked);
    secimSayac();
  } else if (t.classList.contains('adet')) {
    let n = Math.trunc(sayi(t.value));
    if (!(n >= 1)) n = 1;
    if (n > 99) n = 99;
    u.adet = n;
    t.value = n; // show what will be printed, not what was typed
    // no counter depends on the number of copies
    VN.yaz('urunler', liste);
  }
});
$('liste').addEventListener('click', (e) => {
  if (e.target.closest('button.duz')) { const u = satirUrunu(e.target); if (u) ac(u); }
});
$('liste').addEventListener('dblclick', (e) => {
  if (e.target.closest('input,button,select,textarea')) return;
  const u = satirUrunu(e.target);
  if (u) ac(u);
});
$('hepsi').addEventListener('change', () => tumunuSec($('hepsi').checked));
$('ara').addEventListener('input', cizGecikmeli);
$('filtre').addEventListener('change', cizGecikmeli);
$('kategori').addEventListener('change', cizGecikmeli);
