// ---- fitting the name ------------------------------------------------------
// The name takes what the price, the pack size, the unit price and the bars
// leave of the label, and shrinks (in more, smaller lines) until the whole of
// it fits: a pack size written in the name must never fall off a small roll.
// Heights follow etiket.css, in fractions of the label height H.
const AD_EN_KUCUK_MM = 1.6;   // about 4.5 pt: still read at 203 dpi
let olcuTuvali = null;
function metinEni(s, boyMm) {
  if (!olcuTuvali) olcuTuvali = document.createElement('canvas').getContext('2d');
  // measured at 100 px a millimetre so rounding inside the font engine stays small
  olcuTuvali.font = '700 ' + (boyMm * 100) + 'px "Segoe UI", Arial, sans-serif';
  return olcuTuvali.measureText(s).width / 100;
}
// Lines the name takes at a font size in a box enMm wide, wrapping as the
// label does (at spaces, and anywhere inside a word longer than the line).
function adSatirlari(ad, boyMm, enMm) {
  const bosluk = metinEni(' ', boyMm);
  let satir = 1, dolu = 0;
  for (const kelime of ad.split(/\s+/).filter(Boolean)) {
    let w = metinEni(kelime, boyMm);
    const ek = dolu ? bosluk + w : w;
    if (dolu + ek <= enMm) { dolu += ek; continue; }
    if (dolu) { satir++; dolu = 0; }
    while (w > enMm) {
      // a word wider than the line breaks where it reaches the edge
      let parca = 0, i = 0;
      const harfler = [...kelime.slice(kelime.length - Math.ceil(kelime.length * w / metinEni(kelime, boyMm)))];
      for (; i < harfler.length; i++) { const e = metinEni(harfler[i], boyMm); if (parca + e > enMm) break; parca += e; }
      w -= parca || enMm;
      satir++;
    }
    dolu = w;
  }
  return satir;
}
// Font size (mm) and line count for the name in a box enMm × yukMm: the
// largest size up to enBuyukMm at which the whole name fits (in two lines at
// most near the full size, as the label was designed), or null when it does
// not fit even at the smallest readable size.
function adSigdir(ad, enMm, yukMm, enBuyukMm) {
  ad = metin(ad).trim();
  if (!ad) return { boy: enBuyukMm, satir: 1 };
  const en = enMm * 0.96;
  for (let boy = enBuyukMm; boy >= AD_EN_KUCUK_MM - 1e-9; boy = Math.round((boy - 0.1) * 1000) / 1000) {
    const satir = adSatirlari(ad, boy, en);
    if (satir * boy * 1.12 <= yukMm && (satir <= 2 || boy <= enBuyukMm * 0.8)) return { boy, satir };
  }
  return null;
}
// Height of what stands under the name, per layout, in mm.
function etiketAltYuku(sb, a, plan, eskiVar, bfSay, altVar) {
  const H = sb.h, icEn = sb.w - 2 * a.bosluk;
  const fy = H * 0.30 * 0.92;
  const eski = eskiVar ? H * 0.11 : 0;
  const alt = altVar ? H * 0.062 * 1.2 + icEn * 0.02 : 0;
  const yer = plan ? plan.yer : '';
  if (sb.raf && yer !== 'alt' && yer !== 'yok') return yer === 'yan' ? plan.boyMm + H * 0.02 : 0;
  if (yer === 'alt' || yer === 'yok') {
    const satirlar = (eskiVar ? 1 : 0) + bfSay;
    const sg = eski + bfSay * H * 0.07 * 1.12 + Math.max(0, satirlar - 1) * H * 0.02;
    const sira = yer === 'alt' ? H * 0.03 + plan.boyMm : H * 0.03 + H * 0.075 * 1.15;
    return Math.max(fy, sg) + sira + alt;
  }
  const sol = fy + (bfSay ? H * 0.02 + H * 0.075 * 1.12 : 0);
  const sg = yer === 'yan' ? eski + (eski ? H * 0.02 : 0) + plan.boyMm : eski;
  return Math.max(sol, sg) + alt;
}
// The name's box, and whether the footer and then the old price give way for
// it. Null when nothing helps (the name is then cut as it always was).
// logo: the height (and width) of the "Yerli Üretim" logo beside the name, 0 for none.
function adPlani(u, sb, a, plan, ind, bfSay, altVar, logo) {
  const H = sb.h;
  const ust = ind ? H * 0.10 + a.bosluk * 0.6 : a.bosluk;
  const ic = H - ust - a.bosluk - 0.3;
  const raf = sb.raf && !(plan && (plan.yer === 'alt' || plan.yer === 'yok'));
  const enMm = (sb.w - 2 * a.bosluk) * (raf ? 0.52 : 1);
  const secenek = [[altVar, ind]];
  if (altVar) secenek.push([false, ind]);
  if (ind) secenek.push([false, false]);
  for (const [altVar_, eskiVar] of secenek) {
    const bos = ic - etiketAltYuku(sb, a, plan, eskiVar, bfSay, altVar_);
    if (logo && bos < logo) continue;
    const r = adSigdir(u.ad, enMm - (logo ? logo + 1 : 0), bos, H * 0.12);
    if (r) return Object.assign(r, { altYok: altVar && !altVar_, eskiYok: ind && !eskiVar });
  }
  return null;
}
