// ---- the product table's window onto the view ------------------------------
// The view (every product passing search, filter and category) is a list of products; only the rows in
// sight and a screenful above and below exist in the page (#liste), between two spacer rows of their own
// (#ustBosluk, #altBosluk) that stand for the rest. So a table of 190,000 products lays out as few rows as one of 60, and scrolling reaches them all.
let gorunum = [];
let gorunumGuncel = true;    // false while a search or filter change waits for its redraw
let pencereBas = 0, pencereSon = 0;
let satirBoyu = 0;           // one row's height in px, measured once a row is drawn
let basBoyu = 0;             // the heading row's height
let aramaNo = 0;
// A search over a large list is checked in slices of this many milliseconds, each in a task of its own,
// so that the next key is taken between them.
const ARAMA_DILIMI_MS = 8;

function boslukBoyu(id, px) {
  const tb = $(id);
  tb.hidden = px <= 0;
  tb.firstElementChild.style.height = Math.max(0, px) + 'px';
}

// Which rows the scroll position asks for: a screenful above and below the ones in sight.
function istenenPencere() {
  const kutu = $('tabloKart'), n = gorunum.length;
  const boy = satirBoyu || 40;
  // the card grows with its rows up to the window's height less 230 px (ana-alan.css)
  const ekran = Math.ceil(Math.max(kutu.clientHeight, window.innerHeight - 230, 200) / boy) + 1;
  const ilk = Math.floor(Math.max(0, kutu.scrollTop - basBoyu) / boy);
  return { bas: Math.max(0, Math.min(ilk, n) - ekran), son: Math.min(n, ilk + 2 * ekran), ekran, ilk };
}

function satirlarHtml(bas, son) {
  let h = '';
  for (let i = bas; i < son; i++) h += satirHtml(gorunum[i], i + 2);
  return h;
}

// The window's rows made the rows of products bas..son: the rows drawn are given to the new products and
// only the difference made or removed. A row holding the focus is not given away (the user's place
// would move to another product): then all are made anew, and the focus goes, as with any new view.
function satirlariYaz(tb, bas, son) {
  const satirlar = tb.rows, n = son - bas;
  if (!satirlar.length || !satirlar[0].hasAttribute('data-id') || tb.contains(document.activeElement)) {
    tb.innerHTML = satirlarHtml(bas, son);
    return;
  }
  while (satirlar.length > n) tb.lastElementChild.remove();
  const verilen = satirlar.length;
  for (let i = 0; i < verilen; i++) satiriVer(satirlar[i], gorunum[bas + i], bas + i + 2);
  if (verilen < n) tb.insertAdjacentHTML('beforeend', satirlarHtml(bas + verilen, son));
}

// The whole window drawn anew: after the view changed.
function pencereyiYenidenCiz() {
  const tb = $('liste'), n = gorunum.length;
  $('tablo').setAttribute('aria-rowcount', String((n || (liste.length ? 1 : 0)) + 1));
  if (!n) {
    pencereBas = pencereSon = 0;
    boslukBoyu('ustBosluk', 0); boslukBoyu('altBosluk', 0);
    tb.innerHTML = liste.length ? '<tr aria-rowindex="2"><td class="not" colspan="8">Aramayla eşleşen ürün yok.</td></tr>' : '';
    return;
  }
  // The rows in sight first: the frame that shows the new view lays out one screenful, and the
  // screenfuls above and below follow once it is drawn (or on the first scroll).
  // (a view that ends above the scroll position shows its last screenful)
  const p = istenenPencere();
  pencereBas = Math.max(0, p.bas, Math.min(p.ilk, n - p.ekran));
  pencereSon = Math.min(p.son, pencereBas + p.ekran);
  satirlariYaz(tb, pencereBas, pencereSon);
  olcVeBosluklar();
  if (pencereBas > p.bas || pencereSon < p.son) pencereyiSonraTamamla();
}
// The rest of the window comes half a screenful a frame (new rows with their form controls cost a frame
// about a millisecond each here), below first, where the reader goes next.
let tamamlamaNo = 0;
function pencereyiSonraTamamla() {
  const no = ++tamamlamaNo;
  let adimNo = 0;
  const planla = () => {
    const bu = ++adimNo;
    const adim = () => {
      if (no !== tamamlamaNo || bu !== adimNo) return;
      // (a step may have drawn a new view, which started a completion of its own)
      if (pencereyiBuyut()) planla(); else if (no === tamamlamaNo) tamamlamaNo++;
    };
    requestAnimationFrame(() => VN.sonraki(adim));
    // a page not being drawn (hidden) gets no frames
    setTimeout(adim, 200);
  };
  planla();
}
// The window grown to start at `bas` or end at `son`.
function ustteEkle(tb, bas) { tb.insertAdjacentHTML('afterbegin', satirlarHtml(bas, pencereBas)); pencereBas = bas; }
function altaEkle(tb, son) { tb.insertAdjacentHTML('beforeend', satirlarHtml(pencereSon, son)); pencereSon = son; }
// One step: at most half a screenful of rows added toward the window the scroll position asks for.
// True while rows are still missing.
function pencereyiBuyut() {
  if (!gorunum.length) return false;
  const p = istenenPencere(), tb = $('liste'), k = Math.max(1, Math.ceil(p.ekran / 2));
  if (p.son <= pencereBas || p.bas >= pencereSon) { pencereyiKaydir(); return false; }
  if (p.son > pencereSon) altaEkle(tb, Math.min(p.son, pencereSon + k));
  else if (p.bas < pencereBas) ustteEkle(tb, Math.max(p.bas, pencereBas - k));
  else return false;
  olcVeBosluklar();
  return p.son > pencereSon || p.bas < pencereBas;
}

// Heights from the drawn rows: the spacers stand for the rows not drawn at the same height.
function olcVeBosluklar() {
  const tb = $('liste');
  if (!satirBoyu) {
    const tr = tb.querySelector('tr[data-id]');
    const h = tr ? tr.getBoundingClientRect().height : 0;
    if (h > 0) satirBoyu = h;
    basBoyu = $('tablo').tHead ? $('tablo').tHead.getBoundingClientRect().height : 0;
  }
  const boy = satirBoyu || 40;
  boslukBoyu('ustBosluk', pencereBas * boy);
  boslukBoyu('altBosluk', (gorunum.length - pencereSon) * boy);
}

// On scrolling: rows that leave the window go, rows that enter it are made; the rows that stay are
// left as they are, so a field with the focus keeps it (Tab through the copies fields scrolls the table).
function pencereyiKaydir() {
  const n = gorunum.length;
  if (!n) return;
  const p = istenenPencere();
  // a margin of half a screen before the window moves, so that a slow scroll does not redraw on every step
  const yarim = Math.floor(p.ekran / 2);
  if ((p.ilk - pencereBas >= yarim || pencereBas === 0) && (pencereSon - p.ilk >= p.ekran + yarim || pencereSon === n) &&
      p.ilk >= pencereBas && p.ilk < pencereSon) return;
  const tb = $('liste');
  if (p.son <= pencereBas || p.bas >= pencereSon) { pencereyiYenidenCiz(); return; }
  // the rows are the window's products in order
  while (pencereBas < p.bas) { tb.firstElementChild.remove(); pencereBas++; }
  while (pencereSon > p.son) { tb.lastElementChild.remove(); pencereSon--; }
  if (p.bas < pencereBas) ustteEkle(tb, p.bas);
  if (p.son > pencereSon) altaEkle(tb, p.son);
  olcVeBosluklar();
}
// The engine sends scroll events once a frame, right before drawing it: the window moves in that frame.
$('tabloKart').addEventListener('scroll', pencereyiKaydir, { passive: true });
window.addEventListener('resize', () => { satirBoyu = 0; if (gorunum.length) olcVeBosluklar(); pencereyiKaydir(); });

// The view taken in: the window, the match count beside the search and the heading's select-all box.
function gorunumuGoster(s, hepsiSecili) {
  gorunum = s;
  gorunumGuncel = true;
  $('tablo').removeAttribute('aria-busy');
  pencereyiYenidenCiz();
  const e = $('eslesen');
  e.textContent = s.length.toLocaleString('tr-TR') + ' ürün';
  e.hidden = liste.length === 0;
  $('hepsi').checked = s.length > 0 && hepsiSecili;
}

// The view made anew at once (a change of the list itself).
function gorunumuKur() {
  const s = suzulmus();
  let hepsi = s.length > 0;
  for (const u of s) if (!secim.has(u.id)) { hepsi = false; break; }
  aramaNo++;
  gorunumuGoster(s, hepsi);
}

// A search or filter change: the products are checked a slice at a time and the view is shown when all
// are checked; a newer change drops an older one unfinished. The promise settles when it is shown.
function gorunumuAra() {
  const no = ++aramaNo;
  const uyar = suzgec(), l = liste, s = [];
  let i = 0, hepsi = true;
  return new Promise((bitti) => {
    const adim = () => {
      if (no !== aramaNo) { bitti(); return; }
      const son = performance.now() + ARAMA_DILIMI_MS;
      while (i < l.length) {
        const kadar = Math.min(l.length, i + 2000);
        for (; i < kadar; i++) {
          const u = l[i];
          if (uyar(u, i)) { s.push(u); if (hepsi && !secim.has(u.id)) hepsi = false; }
        }
        if (performance.now() > son) break;
      }
      if (i < l.length) { VN.sonraki(adim); return; }
      gorunumuGoster(s, hepsi && s.length > 0);
      bitti();
    };
    adim();
  });
}

// Select-all over every product of the view; the rows on screen follow without a redraw, unless the
// view itself is the selection ("Seçililer").
function tumunuSec(on) {
  if (!gorunumGuncel) { clearTimeout(aramaZaman); gorunumuKur(); }
  // Over the whole list, one step: the selection cleared, or every id taken from the set made ahead.
  const hepsiListe = gorunum.length === liste.length;
  const hazir = on && hepsiListe ? hazirSecimAl() : null;
  if (!on && hepsiListe) secim.clear();
  else if (hazir) { secim = hazir; hazirSecimYap(); }
  else for (const u of gorunum) { if (on) secim.add(u.id); else secim.delete(u.id); }
  if ($('filtre').value === 'secili') gorunumuKur();
  else {
    for (const tr of $('liste').querySelectorAll('tr[data-id]')) {
      tr.classList.toggle('secili', on);
      const k = tr.querySelector('input.sec');
      if (k) k.checked = on;
    }
    $('hepsi').checked = on && gorunum.length > 0;
  }
  secimSayac();
}

// Ctrl+A on the products screen with no field focused ticks every product of the view, as the heading's
// box does: the page's text would be only the rows drawn.
document.addEventListener('keydown', (e) => {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || (e.key !== 'a' && e.key !== 'A')) return;
  const a = document.activeElement;
  if (a && /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName) && !(a.type === 'checkbox')) return;
  if (diyalogAcikMi() || ekran() !== 'ekUrunler' || !liste.length) return;
  e.preventDefault();
  tumunuSec(true);
});
