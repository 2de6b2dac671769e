/* ---------- ticker, header, clock ---------- */

function kayanKur() {
  const satirlar = String(ayar.kayan == null ? '' : ayar.kayan).split(/\r\n|\r|\n/).map((s) => s.trim()).filter(Boolean);
  const bar = $('kayan'), ic = $('kayanIc');
  ic.textContent = '';
  if (!satirlar.length) { bar.hidden = true; return; }
  let harf = 0;
  for (let tur = 0; tur < 2; tur++) {
    for (const s of satirlar) {
      const span = document.createElement('span');
      const nokta = document.createElement('i');
      nokta.textContent = '●';
      span.append(nokta, s);
      ic.appendChild(span);
      if (tur === 0) harf += s.length;
    }
  }
  ic.style.animationDuration = Math.max(18, harf / 6) + 's';
  bar.hidden = false;
}

// Relative luminance of an sRGB colour, as WCAG defines it.
function parlaklik(rgb) {
  const d = rgb.map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
  return 0.2126 * d[0] + 0.7152 * d[1] + 0.0722 * d[2];
}

// White text on the theme colour must read at 4.5:1 (WCAG AA): a theme colour too light for that,
// green or orange say, is darkened just enough for the grounds that carry text.
function temaZemini(renk) {
  const yoklama = document.createElement('i');
  yoklama.style.color = renk;
  document.body.appendChild(yoklama);
  const m = /rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)/.exec(getComputedStyle(yoklama).color);
  yoklama.remove();
  if (!m) return renk;
  let rgb = [Number(m[1]), Number(m[2]), Number(m[3])];
  for (let i = 0; i < 40 && 1.05 / (parlaklik(rgb) + 0.05) < 4.6; i++) rgb = rgb.map((v) => v * 0.95);
  return 'rgb(' + rgb.map((v) => Math.round(v)).join(', ') + ')';
}

function ayarUygula() {
  const renk = typeof ayar.renk === 'string' && window.CSS && CSS.supports('color', ayar.renk) ? ayar.renk : VARS.renk;
  document.documentElement.style.setProperty('--tema', renk);
  document.documentElement.style.setProperty('--tema-zemin', temaZemini(renk));
  $('magazaAd').textContent = ayar.ad == null ? '' : String(ayar.ad);
  $('altyazi').textContent = ayar.alt == null ? '' : String(ayar.alt);
  kayanKur();
}

function saatCiz() {
  const t = new Date();
  $('saatZaman').textContent = t.toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit', hour12: false });
  $('saatTarih').textContent = t.toLocaleDateString('tr-TR', { weekday: 'long', day: 'numeric', month: 'long' });
}
