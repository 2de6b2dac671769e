/* ---------- sound ---------- */

// Opening the sound device takes a fifth of a second or more: done once the kiosk is up, not at the first
// customer's scan (a scan before then opens it itself). Without a key pressed yet the engine may hold the
// context suspended; the first beep, inside a key press, resumes it.
function sesHazirla() {
  if (sesBaglam) return sesBaglam;
  try {
    const Baglam = window.AudioContext || window.webkitAudioContext;
    if (Baglam) sesBaglam = new Baglam();
  } catch (e) { /* no sound is better than no kiosk */ }
  return sesBaglam;
}
function bip(bulundu) {
  if (String(ayar.ses) !== '1') return;
  try {
    if (!sesHazirla()) return;
    if (sesBaglam.state === 'suspended' && typeof sesBaglam.resume === 'function') sesBaglam.resume().catch(() => {});
    const o = sesBaglam.createOscillator();
    const g = sesBaglam.createGain();
    o.type = 'sine';
    o.frequency.value = bulundu ? 1320 : 330;
    g.gain.value = 0.08;
    o.connect(g);
    g.connect(sesBaglam.destination);
    const t = sesBaglam.currentTime;
    o.start(t);
    o.stop(t + (bulundu ? 0.09 : 0.25));
  } catch (e) { /* no sound is better than no kiosk */ }
}
