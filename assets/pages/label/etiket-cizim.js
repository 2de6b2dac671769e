function mm(n) { return Math.round(n * 1000) / 1000 + 'mm'; }

// Width of a price in ems of the price font (heavy digits about 0.62 em, the
// half-size lira sign and decimals about 1.3 em), so a long price can shrink
// to its column instead of running over the barcode.
function fiyatGenisligi(tam) {
  let n = 1.3;
  for (const ch of tam) n += /[0-9]/.test(ch) ? 0.62 : 0.3;
  return Math.round(n * 100) / 100;
}

// Pack size as the kiosk shows it: "500 g", "1,5 kg", "6 adet" (one piece says nothing).
function paketMetni(u) {
  const n = sayi(u.miktar), b = metin(u.birim);
  if (!(n > 0) || !['adet', 'g', 'kg', 'ml', 'lt', 'm'].includes(b) || (b === 'adet' && n <= 1)) return '';
  return n.toLocaleString('tr-TR', { maximumFractionDigits: 3 }) + ' ' + b;
}

function ruloMu(sb) { return sb.ozel ? sb.rulo : sb.s * sb.r === 1; }

// Where a label's barcode goes: beside the price ("yan"), in a row of its own
// under it ("alt", when beside the price it would leave the price too little
// room), or nowhere ("yok": even the whole label is too narrow for bars of
// at least 2 dots and 0.25 mm). Modules grow with room, up to 0.4 mm.
function barkodPlani(k, sb, bosluk, dpi) {
  const o = VN.barkodOlcu(k, dpi);
  if (!o) return null;
  const ic = sb.w - 2 * bosluk, noktaMm = 25.4 / dpi;
  const enBuyuk = Math.max(o.enKucukModul, Math.floor(0.4 / noktaMm));
  const en = (m) => VN.barkodEni(o, m);
  const sec = (sinir) => { let m = o.enKucukModul; while (m < enBuyuk && en(m + 1) <= sinir) m++; return m; };
  const yanSinir = ic * (sb.raf ? 0.52 : 0.5);
  let yer, m;
  if (en(o.enKucukModul) <= yanSinir) { yer = 'yan'; m = sec(sb.raf ? yanSinir : ic * 0.42); }
  else if (en(o.enKucukModul) <= sb.w - 1) { yer = 'alt'; m = sec(Math.min(ic, sb.w - 1) * 0.8); }
  else return { o, yer: 'yok' };
  const modulMm = m * noktaMm;
  let metinMm = 0;
  if (sb.rakam !== undefined ? sb.rakam : sb.h >= 33) {
    const grupMm = o.tur === 'code128' ? (o.bit.length * modulMm) / (o.yazi.length * 0.6) : (o.tur === 'ean13' ? 42 : 28) * modulMm * 0.9 / ((o.tur === 'ean13' ? 6 : 4) * 0.6);
    metinMm = Math.max(1.6, Math.min(sb.h * 0.075, grupMm));
  }
  const boyMm = sb.h * (yer === 'alt' && sb.h < 33 ? 0.2 : 0.24);
  return { o, yer, m, enMm: en(m), boyMm, metinMm, barMm: boyMm - metinMm * 1.3 };
}

// One label's class and inner markup; the caller positions it in its cell.
// x is the label's left edge on the page, which the bars are aligned from.
function etiketHtml(u, p, x) {
  const sb = p.sb, a = p.ayar;
  const ind = a.gIndirim && indirimde(u);
  const t = VN.para(u.fiyat, true);
  const v = t.lastIndexOf(',');
  const tam = v >= 0 ? t.slice(0, v) : t;
  const fiyat = '<div class="fy" style="--n:' + (fiyatGenisligi(tam) + fiyatBirimiEni(u)) + '"><i class="tl">₺</i>' + esc(tam) + '<i>' + esc(v >= 0 ? t.slice(v) : '') + '</i>' + fiyatBirimiHtml(u) + '</div>';
  const bfler = [paketMetni(u), a.gBirim ? VN.birimFiyat(u) : ''].filter(Boolean);
  const plan = a.gBarkod && metin(u.barkod) ? barkodPlani(metin(u.barkod), sb, a.bosluk, p.dpi) : null;
  const yer = plan ? plan.yer : '';
  const raf = sb.raf && yer !== 'alt' && yer !== 'yok';
  const alt = [];
  if (sb.h >= 28 && !sb.raf) {
    if (a.gMagaza && a.magaza) alt.push(a.magaza);
    if (a.gRaf && metin(u.raf)) alt.push('Raf ' + metin(u.raf));
    if (a.gMensei && metin(u.mensei)) alt.push('Menşe: ' + metin(u.mensei));
    if (a.gTarih) alt.push(etiketTarihi(u, p.tarih));
  }
  const yigin = yer === 'alt' || yer === 'yok';
  const bfSay = yigin ? bfler.length : Math.min(1, bfler.length);
  // the "Yerli Üretim" logo: at least 6 mm high on sheets, 5 mm on rolls, in the corner beside the name
  let logo = p.logo && yerliMi(u) ? (ruloMu(sb) ? Math.max(5, sb.h * 0.12) : Math.max(6, sb.h * 0.16)) : 0;
  let adP = adPlani(u, sb, a, plan, ind, bfSay, alt.length > 0, logo);
  if (!adP && logo) { logo = 0; adP = adPlani(u, sb, a, plan, ind, bfSay, alt.length > 0, 0); }
  if (adP && adP.altYok) alt.length = 0;
  const eski = ind && !(adP && adP.eskiYok) ? '<div class="es">' + esc(VN.para(u.eski)) + '</div>' : '';
  const serit = ind ? '<div class="ser"></div><div class="roz">İNDİRİM %' + indirimYuzde(u) + '</div>' : '';
  const adYuk = adP ? adP.satir * adP.boy * 1.12 + 0.05 : 0;
  const ad = (adP
    ? '<div class="ad sig" style="font-size:' + mm(adP.boy) + ';-webkit-line-clamp:' + adP.satir + ';max-height:' + mm(Math.max(adYuk, logo)) +
      (logo ? ';min-height:' + mm(logo) + ';padding-right:' + mm(logo + 1) : '') + '">' + esc(u.ad) + '</div>'
    : '<div class="ad">' + esc(u.ad) + '</div>') +
    (logo ? '<div class="yerli" role="img" aria-label="Yerli Üretim" style="width:' + mm(logo) + ';height:' + mm(logo) +
      ';top:' + mm(ind ? sb.h * 0.10 + a.bosluk * 0.6 : a.bosluk) + ';right:' + mm(a.bosluk + (raf ? (sb.w - 2 * a.bosluk) * 0.48 : 0)) + '"></div>' : '');
  const bkYer = (solMm, ek) => '<div class="bkYer" style="width:' + mm(plan.enMm) + ';height:' + mm(plan.boyMm) + (ek || '') + '">' +
    VN.barkodBaski(plan.o, { modul: plan.m, sayfaXmm: x + solMm, barMm: plan.barMm, metinMm: plan.metinMm }) + '</div>';
  const uyari = yer === 'yok' && p.onizleme ? '<div class="bkUyari">Barkod sığmıyor</div>' : '';
  // a label too low for two name lines under a stacked barcode keeps one whole line
  const tek = yigin && sb.h < 33 && !adP;
  // a one-colour thermal printer dithers a colour to grey: rolls, and the black accent, print solid black
  const siyah = ind && (ruloMu(sb) || a.renk === '#111111');
  const cls = 'et' + (raf ? ' raf' : '') + (ind ? ' ind' : '') + (siyah ? ' siyah' : '') + (tek ? ' tek' : '');
  if (raf) {
    return { cls, ic: serit + '<div class="rs">' + ad + (yer === 'yan' ? bkYer(a.bosluk) : '') + '</div><div class="rg">' +
      (eski || '<div class="es" style="visibility:hidden">&nbsp;</div>') + fiyat +
      '<div class="bf" style="--m:' + (bfler.join(' · ').length * 0.55 + 0.5).toFixed(1) + '">' + esc(bfler.join(' · ')) + '</div></div>' };
  }
  const altHtml = alt.length ? '<div class="alt">' + alt.map((s) => '<span>' + esc(s) + '</span>').join('') + '</div>' : '';
  if (yer === 'alt' || yer === 'yok') {
    // the price keeps the row; the pack size and unit price stand beside it
    const sag = eski + bfler.map((s) => '<div class="bf">' + esc(s) + '</div>').join('');
    const sira = yer === 'alt'
      ? bkYer((sb.w - plan.enMm) / 2, ';margin-left:' + mm((sb.w - plan.enMm) / 2 - a.bosluk))
      : '<div class="bkMetin">' + esc(plan.o.yazi) + '</div>';
    return { cls, ic: serit + ad + '<div class="sat"><div class="sol">' + fiyat + '</div>' +
      (sag ? '<div class="sg" style="width:auto;max-width:50%">' + sag + '</div>' : '') + '</div>' +
      '<div class="bkSira">' + sira + '</div>' + altHtml + uyari };
  }
  const bf = bfler.join(' · ');
  const sgEn = yer === 'yan' ? ';width:' + mm(Math.max(plan.enMm, (sb.w - 2 * a.bosluk) * 0.42)) : '';
  return { cls, ic: serit + ad +
    '<div class="sat"><div class="sol">' + fiyat + (bf ? '<div class="bf" style="--m:' + (bf.length * 0.55 + 0.5).toFixed(1) + '">' + esc(bf) + '</div>' : '') + '</div>' +
    '<div class="sg"' + (sgEn ? ' style="' + sgEn.slice(1) + '"' : '') + '>' + eski + (yer === 'yan' ? bkYer(sb.w - a.bosluk - plan.enMm) : '') + '</div></div>' + altHtml };
}
function bugun() { return new Date().toLocaleDateString('tr-TR'); }
// The label states the day its price took effect (price-label regulation,
// 2018); a product that never recorded one shows the printing day.
function etiketTarihi(u, bugunMetni) {
  const t = Number(u.fiyatTarih);
  if (!(t > 0) || !Number.isFinite(t)) return bugunMetni;
  const d = new Date(t);
  return isNaN(d.getTime()) ? bugunMetni : d.toLocaleDateString('tr-TR');
}

// Which labels go into which cells; the label markup is made per product and
// column on first use, so a sheet can be drawn on its own.
function sayfaPlani(cer, onizleme) {
  const sb = sablonBul(ayar.sablon);
  const { urunler, etiket } = basilacaklar();
  const hucre = sb.s * sb.r;
  let atla = Math.trunc(sayi($('pAtla').value));
  if (!(atla > 0) || hucre === 1) atla = 0;
  if (atla > hucre - 1) atla = hucre - 1;
  const sayfaSay = etiket ? Math.max(1, Math.ceil((atla + etiket) / hucre)) : 0;
  const sira = new Array(etiket);
  let i = 0;
  for (const u of urunler) for (let c = adetOf(u); c > 0; c--) sira[i++] = u;
  return {
    sb, urunler, etiket, sayfaSay, hucre, atla, sira, cer, onizleme: !!onizleme, dpi: yaziciDpi(sb),
    ayar: Object.assign({}, ayar), tarih: bugun(), onbellek: new Map(), kay: onizleme ? { x: 0, y: 0 } : kaydirma(), logo: !!yerliLogo()
  };
}
function etiketParcasi(p, u, sutun, x) {
  let hepsi = p.onbellek.get(u);
  if (!hepsi) { hepsi = []; p.onbellek.set(u, hepsi); }
  let e = hepsi[sutun];
  if (e) return e;
  const h = etiketHtml(u, p, x);
  e = { bas: '<div class="' + h.cls + '" style="left:', son: '">' + h.ic + '</div>' };
  hepsi[sutun] = e;
  return e;
}
function sayfaIci(p, k) {
  const sb = p.sb, parca = [];
  const ilk = k * p.hucre;
  const cerHtml = p.cer ? '<div class="cer" style="width:' + mm(sb.w - 0.2) + ';height:' + mm(sb.h - 0.2) : '';
  for (let j = Math.max(0, p.atla - ilk); j < p.hucre; j++) {
    const i = ilk + j - p.atla;
    if (i >= p.etiket) break;
    const sutun = j % sb.s;
    // across, the offset moves the cells themselves, so the bars are laid on the dot grid where they land
    const x = p.kay.x + sb.x + sutun * (sb.px || sb.w), y = sb.y + Math.floor(j / sb.s) * (sb.py || sb.h);
    const e = etiketParcasi(p, p.sira[i], sutun, x);
    parca.push(e.bas + mm(x) + ';top:' + mm(y) + e.son);
    if (p.cer) parca.push(cerHtml + ';left:' + mm(x + 0.1) + ';top:' + mm(y + 0.1) + '"></div>');
  }
  // Down, it moves the sheet's drawing and not its layout: a label laid out past
  // the paper's foot would lose its lower part to a page break in the print.
  return p.kay.y
    ? '<div class="kay" style="transform:translateY(' + mm(p.kay.y) + ')">' + parca.join('') + '</div>'
    : parca.join('');
}

// Draws the sheets into hedef; zoom 0 means print size. Only the first `dolu`
// sheets get their labels now (all when it is not given); the others are
// empty pages of the right size for the caller to fill. Returns the plan.
function sayfalar(hedef, zoom, cer, dolu) {
  const p = sayfaPlani(cer, hedef.id === 'onizleme');
  const sb = p.sb;
  // a roll is counted in labels: each is a page of its own
  $('pOzet').textContent = p.urunler.length + ' ürün · ' + p.etiket + ' etiket' + (ruloMu(sb) ? '' : ' · ' + p.sayfaSay + ' sayfa');
  $('pAtla').disabled = p.hucre === 1;
  if (!p.etiket) {
    hedef.innerHTML = '<div class="yok"><b>Basılacak etiket yok</b>Ürünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.</div>';
    return p;
  }
  const stil = '--w:' + mm(sb.w) + ';--h:' + mm(sb.h) + ';--b:' + mm(p.ayar.bosluk) + ';--r:' + p.ayar.renk +
    ';width:' + mm(sb.sw) + ';height:' + mm(sb.sh) + (zoom ? ';zoom:' + zoom : '');
  const n = dolu === undefined ? p.sayfaSay : Math.min(dolu, p.sayfaSay);
  const html = [];
  for (let k = 0; k < p.sayfaSay; k++) {
    html.push('<div class="sayfa" data-k="' + k + '" style="' + stil + '">' + (k < n ? sayfaIci(p, k) : '') + '</div>');
  }
  hedef.innerHTML = html.join('');
  return p;
}
