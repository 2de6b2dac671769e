// Kiosk page on the page test bench (stand-in host, headless Chromium), with the page's timers on
// Playwright's controlled clock and a recording stand-in for the audio context (no sound card here).
import { openBench, readAsset, CLOCK_START, pausedClock, settle, advance, axeViolations } from '../harness/index.mjs';
import { fillPage, pinRecord } from '../../../tools/kiosk-pin.mjs';

export const DEFAULT_PIN = '4821';
// A fixed salt keeps the page text identical between tests; the digest is still the real one.
export const DEFAULT_RECORD = pinRecord(DEFAULT_PIN, Buffer.from('00112233445566778899aabbccddeeff', 'hex'));

// Records every oscillator the page starts: frequency, gain, start and stop times.
const AUDIO_RECORDER = `(() => {
  window.__tonlar = [];
  window.__sesBaglamlari = 0;
  class KayitBaglam {
    constructor() { window.__sesBaglamlari++; this.currentTime = 0; this.destination = { dugum: 'hedef' }; }
    createGain() { return { gain: { value: 1 }, connect(h) { this.hedef = h; } }; }
    createOscillator() {
      const o = { type: 'sine', frequency: { value: 440 }, connect(g) { o.kazanc = g; },
        start(t) { o.baslangic = t; }, stop(t) {
          o.bitis = t;
          window.__tonlar.push({ tur: o.type, hz: o.frequency.value, kazanc: o.kazanc && o.kazanc.gain.value,
            sure: Math.round((o.bitis - o.baslangic) * 1000) / 1000, hedefte: !!(o.kazanc && o.kazanc.hedef && o.kazanc.hedef.dugum) });
        } };
      return o;
    }
  }
  window.AudioContext = KayitBaglam;
  window.webkitAudioContext = KayitBaglam;
})();`;

export function kioskHtml(record = DEFAULT_RECORD) {
  const filled = fillPage(readAsset('kiosk.html'), record);
  if (filled === null) throw new Error('kiosk page lost its PIN placeholder');
  return filled;
}

// One Chromium per test file. Each kiosk page gets, before it loads, a clock that stands still until
// the test moves it (so timers fire exactly when it says) and the audio recorder; options.clock false
// and options.audio false keep the real ones.
export const START = CLOCK_START;
export async function openKioskBench(options = {}) {
  const bench = await openBench(options);
  bench.kiosk = { clock: options.clock !== false, audio: options.audio !== false };
  return bench;
}

function prepare(bench) {
  return async (context) => {
    if (bench.kiosk?.clock !== false) {
      await pausedClock(START)(context);
    }
    if (bench.kiosk?.audio !== false) await context.addInitScript({ content: AUDIO_RECORDER });
  };
}

// Loads the kiosk and waits until its start-up reads have been answered (options.settle false: does not wait).
export async function loadKiosk(bench, options = {}) {
  const { page, host } = await bench.load(options.html ?? kioskHtml(options.record), {
    documents: options.documents ?? {},
    title: 'IRVES Kiosk',
    bind: options.bind,
    kind: options.kind,
    viewport: options.viewport,
    prepare: prepare(bench),
  });
  page.dialogs = [];
  page.answer = true;
  page.on('dialog', (d) => {
    page.dialogs.push(d.message());
    return page.answer ? d.accept() : d.dismiss();
  });
  if (options.settle !== false) await settle(page, host);
  return { page, host };
}

export { settle, advance };

export async function typeKeys(page, text) {
  for (const ch of text) await page.keyboard.press(ch);
}

// What the customer sees: which panel, and the texts on it.
export async function screen(page) {
  return page.evaluate(() => {
    const g = (id) => !document.getElementById(id).hidden;
    const t = (id) => document.getElementById(id).textContent;
    return {
      waiting: g('bekleme'),
      result: g('sonuc'),
      notFound: g('yok'),
      slide: g('slayt'),
      pad: g('pinPano'),
      admin: g('yonetim'),
      ticker: g('kayan'),
      name: t('sAd'),
      chips: [...document.querySelectorAll('#sBilgi span')].map((s) => s.textContent),
      price: t('sFiyat'),
      badge: g('sRozet') ? t('sRozet') : '',
      old: g('sEski') ? t('sEski') : '',
      unit: g('sBirim') ? t('sBirim') : '',
      discounted: document.getElementById('sonuc').classList.contains('indirimli'),
      slideTag: t('slEtiket'),
      slideTitle: t('slBaslik'),
      slideSub: t('slAlt'),
      toasts: [...document.querySelectorAll('#bildirim .bld')].map((b) => b.textContent),
    };
  });
}

export function product(fields) {
  return {
    id: fields.id ?? 'p' + (fields.barkod ?? Math.random().toString(36).slice(2)),
    barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '',
    adet: 1, eklendi: 1, fiyatTarih: 1, ...fields,
  };
}

export function stored(host, name) {
  const text = host.readDocument(name);
  return text ? JSON.parse(text) : null;
}

// Opens the administration screen with F10 and the default PIN.
export async function openAdmin(page, host, pin = DEFAULT_PIN) {
  await page.keyboard.press('F10');
  await typeKeys(page, pin);
  await settle(page, host);
}

// Loads the kiosk, runs `fn` on it and closes the page whatever happens.
export async function withKiosk(bench, options, fn) {
  const { page, host } = await loadKiosk(bench, options);
  try { await fn(page, host); } finally { await page.close(); }
}

export async function tab(page, name) {
  await page.click(`#sekmeler button[data-sekme="${name}"]`);
}

// Types into a field and leaves it, as a shop worker would.
export async function fill(page, selector, value) {
  await page.fill(selector, value);
  await page.locator(selector).blur();
}

export const writesOf = (host, name) => host.callsOf('vnVeriYaz').filter((p) => p[0] === name);

// axe-core steps from rule to rule through zero-delay timers, which stand still on the paused
// clock. While it runs, zero-delay timers go through a message channel instead; the page's own
// delays (all longer) stay on the paused clock, and nothing of the page runs meanwhile.
export async function axeOnPausedClock(page, options) {
  await page.evaluate(() => {
    const paused = window.setTimeout;
    window.__pausedSetTimeout = paused;
    window.setTimeout = function (fn, ms, ...args) {
      if (ms > 1 || typeof fn !== 'function') return paused(fn, ms, ...args);
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { channel.port1.close(); fn(...args); };
      channel.port2.postMessage(0);
      return 0;
    };
  });
  try {
    return await axeViolations(page, options);
  } finally {
    await page.evaluate(() => { window.setTimeout = window.__pausedSetTimeout; });
  }
}
