/* settings */

$('aAd').addEventListener('input', (e) => { ayar.ad = e.target.value; ayarKaydet(); });
$('aAlt').addEventListener('input', (e) => { ayar.alt = e.target.value; ayarKaydet(); });
$('aRenk').addEventListener('change', (e) => { ayar.renk = e.target.value; ayarKaydet(); });
$('aSes').addEventListener('change', (e) => { ayar.ses = e.target.value; ayarKaydet(); });

function saniyeAlaniniYaz(g) {
  const alan = g.getAttribute('data-alan');
  const r = ARALIK[alan];
  let n = Math.trunc(VN.sayi(g.value));
  if (!Number.isFinite(n) || !n) n = r[0];
  n = Math.min(r[1], Math.max(r[0], n));
  g.value = String(n);
  if (ayar[alan] === n) return;
  ayar[alan] = n;
  ayarKaydet();
}
for (const id of ['aSure', 'aBos', 'aSl']) {
  const g = $(id);
  g.addEventListener('change', () => saniyeAlaniniYaz(g));
  g.addEventListener('blur', () => saniyeAlaniniYaz(g));
  g.addEventListener('keydown', (e) => { if (e.key === 'Enter') saniyeAlaniniYaz(g); });
}

// One typo must not lock staff out: a new PIN is stored only when both fields hold the same four digits.
function pinAlaniniYaz(g) {
  const v = g.value;
  if (!v) return;
  if (!/^[0-9]{4}$/.test(v)) {
    g.value = '';
    VN.bildir('PIN 4 rakam olmalı.', 'h');
    return;
  }
  const ilk = $('aPin'), tekrar = $('aPin2');
  if (!ilk.value || !tekrar.value) return;
  const yeni = ilk.value, ayni = yeni === tekrar.value;
  ilk.value = '';
  tekrar.value = '';
  if (!ayni) {
    VN.bildir('Girilen iki PIN aynı değil; PIN değişmedi.', 'h');
    return;
  }
  ayar.pin = pinKaydiYap(yeni);
  ayarKaydet();
  pinUyarisiGoster();
  VN.bildir('PIN güncellendi.', 'ok');
}

// A new PIN typed once and never repeated is dropped when the screen closes, and staff are told.
function pinYarimKaldi() {
  if (!$('aPin').value && !$('aPin2').value) return;
  $('aPin').value = '';
  $('aPin2').value = '';
  VN.bildir('Yeni PIN tekrar girilmediği için PIN değişmedi.', 'h');
}

for (const id of ['aPin', 'aPin2']) {
  const g = $(id);
  g.addEventListener('change', () => pinAlaniniYaz(g));
  g.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    pinAlaniniYaz(g);
    if (id === 'aPin' && g.value) $('aPin2').focus();
  });
}
