// The label program and the kiosk at the store's limit, through the development host
// (real host, bridge and store; Chromium as the engine). Prints figures; not a test.
//   node tests/bench/devhost/large_list.mjs [count ...] [ganel|irves]   (default 10000 50000 190000, both)
// VN_DEV_DIR: folder of the vernok-dev-* hosts (default build/linux/app).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startHost, dataDir } from '../../../tools/devhost/relay.mjs';

const counts = process.argv.slice(2).map(Number).filter((n) => n > 0);
if (!counts.length) counts.push(10000, 50000, 190000);
const secilen = process.argv.slice(2).filter((a) => a === 'ganel' || a === 'irves');
const calissin = (ad) => !secilen.length || secilen.includes(ad);

// ---- a catalogue of a large shop -----------------------------------------------------
function ean13(n) {
  const d = '869' + String(n).padStart(9, '0');
  let s = 0;
  for (let i = 0; i < 12; i++) s += (+d[i]) * (i % 2 ? 3 : 1);
  return d + ((10 - (s % 10)) % 10);
}
const ADLAR = ['Beyaz peynir', 'Kaşar peyniri', 'Süzme yoğurt', 'Tereyağı', 'Zeytinyağı', 'Çay', 'Türk kahvesi', 'Makarna', 'Pirinç', 'Bulgur', 'Kırmızı mercimek', 'Domates salçası', 'Ayçiçek yağı', 'Şeker', 'Un'];
const KATEGORILER = ['Süt ürünleri', 'Kahvaltılık', 'Temel gıda', 'İçecek', 'Atıştırmalık', 'Temizlik', 'Kişisel bakım', 'Dondurulmuş'];
const MARKALAR = ['Akdeniz', 'Ege Çiftliği', 'Anadolu', 'Karadeniz', 'Trakya', 'Marmara'];
function urunler(n) {
  const t = Date.UTC(2026, 0, 1);
  const liste = new Array(n);
  for (let i = 0; i < n; i++) {
    const fiyat = Math.round((9 + ((i * 7919) % 49000) / 100) * 100) / 100;
    const indirim = i % 9 === 0;
    const u = {
      id: 'u' + i.toString(36),
      barkod: ean13(i),
      ad: ADLAR[i % ADLAR.length] + (i % 3 ? '' : ' ' + MARKALAR[i % MARKALAR.length]) + ' ' + (250 + (i % 8) * 125) + ' g',
      fiyat, birim: 'g', miktar: 250 + (i % 8) * 125,
      raf: String.fromCharCode(65 + (i % 20)) + '-' + (i % 40),
      kategori: KATEGORILER[i % KATEGORILER.length], adet: 1,
      fiyatTarih: t + (i % 3 ? 0 : 1000), basildi: t + 500,
    };
    // fields a shop leaves empty are absent, as the label program's import leaves them
    if (indirim) u.eski = Math.round(fiyat * 1.2 * 100) / 100;
    if (i % 4 === 0) u.mensei = 'Türkiye';
    liste[i] = u;
  }
  return liste;
}

// ---- measuring in the page -------------------------------------------------------------
// Big JSON work and every task over 50 ms, on the page's own clock (epoch milliseconds).
const OLCER = `(() => {
  const T = () => performance.timeOrigin + performance.now();
  const olc = window.__olc = { json: [], uzun: [], T };
  // the label program's first product rows: the end of the frame that shows them (two frames on)
  const g = new MutationObserver(() => {
    if (!document.querySelector('#liste tr[data-id]')) return;
    g.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => { olc.ilkSatirlar = T(); }));
  });
  g.observe(document, { childList: true, subtree: true });
  const P = JSON.parse, S = JSON.stringify;
  JSON.parse = function (t, r) {
    const b = T(); const v = P.call(JSON, t, r);
    // a long list is parsed in slices of a quarter MiB: each slice is counted
    if (typeof t === 'string' && t.length > 1e5) olc.json.push({ ad: 'JSON.parse', bayt: t.length, bas: b, sure: T() - b });
    return v;
  };
  JSON.stringify = function (v, r, s) {
    const b = T(); const m = S.call(JSON, v, r, s);
    if (typeof m === 'string' && m.length > 1e6) olc.json.push({ ad: 'JSON.stringify', bayt: m.length, bas: b, sure: T() - b });
    return m;
  };
  // the page's messages to the host that carry a long text, or a write: when each was handed over
  olc.ileti = [];
  document.addEventListener('DOMContentLoaded', () => {
    const e = window.external, I = e && e.invoke;
    if (typeof I !== 'function') return;
    try {
      e.invoke = function (m) {
        if (typeof m === 'string' && (m.length > 1e5 || /"vnVeriYaz/.test(m.slice(0, 80)))) olc.ileti.push({ bas: T(), bayt: m.length, ad: m.slice(0, 80) });
        return I.apply(this, arguments);
      };
    } catch (x) { /* left as it is */ }
  });
  try {
    new PerformanceObserver((l) => { for (const e of l.getEntries()) olc.uzun.push({ bas: performance.timeOrigin + e.startTime, sure: e.duration }); })
      .observe({ type: 'longtask', buffered: true });
  } catch (e) { /* no long-task timing */ }
})();`;

const simdi = () => performance.timeOrigin + performance.now();
const ms = (v) => (v == null || !isFinite(v) ? '—' : v < 10 ? v.toFixed(1) : Math.round(v).toString());
const mb = (b) => (b / 1048576).toFixed(1) + ' MiB';
// Resolves when the product table has been drawn anew (the search's own delay is the page's).
const degisince = (page) => page.evaluate(() => new Promise((r) => {
  const g = new MutationObserver(() => { g.disconnect(); r(); });
  g.observe(document.getElementById('liste'), { childList: true });
}));
// Measured inside the page, from the action to the task right after the frame that shows it (the
// frame has left the main thread), as the kiosk's Enter is: no DevTools round trip in the figure.
// A search: { kare } from the input event, and { gosterildi } when the rows were replaced.
const aramaKaresi = (page, q) => page.evaluate((q) => new Promise((r) => {
  const a = document.getElementById('ara'), k = new MessageChannel();
  let t0 = 0, gosterildi = 0;
  k.port1.onmessage = () => r({ kare: performance.now() - t0, gosterildi: gosterildi - t0 });
  const g = new MutationObserver(() => { g.disconnect(); gosterildi = performance.now(); requestAnimationFrame(() => k.port2.postMessage(0)); });
  g.observe(document.getElementById('liste'), { childList: true });
  t0 = performance.now();
  a.value = q;
  a.dispatchEvent(new Event('input', { bubbles: true }));
}), q);
const tiklamaKaresi = (page, id) => page.evaluate((id) => new Promise((r) => {
  const k = new MessageChannel(), t0 = performance.now();
  k.port1.onmessage = () => r(performance.now() - t0);
  document.getElementById(id).click();
  requestAnimationFrame(() => k.port2.postMessage(0));
}), id);
const frame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.timeOrigin + performance.now())))));
async function olcumler(page) {
  return page.evaluate(() => ({
    json: window.__olc.json.splice(0), uzun: window.__olc.uzun.splice(0), ileti: window.__olc.ileti.splice(0),
    role: (window.__vnRoleIsi || []).splice(0).map((r) => ({ bas: performance.timeOrigin + r.bas, sure: r.sure })),
    teslim: (window.__vnRoleTeslim || []).splice(0).map((r) => ({ bas: performance.timeOrigin + r.bas, sure: r.sure })),
  }));
}
const enUzun = (o, bas) => Math.max(0, ...o.uzun.filter((e) => e.bas >= bas - 1).map((e) => e.sure));
// The longest task less the relay's own uploads inside it (the engine has none): the page's share.
const enUzunSayfa = (o, bas) => Math.max(0, ...o.uzun.filter((e) => e.bas >= bas - 1).map((e) => e.sure
  - o.role.filter((r) => r.bas >= e.bas - 0.5 && r.bas <= e.bas + e.sure).reduce((t, r) => t + r.sure, 0)));
// The longest task that did not begin while the relay was bringing a long text into the page (a
// collector's pause there is the relay's allocation, which the engine does apart from the page).
const enUzunTeslimDisi = (o, bas) => Math.max(0, ...o.uzun.filter((e) => e.bas >= bas - 1
  && !o.teslim.some((r) => e.bas >= r.bas - 0.5 && e.bas <= r.bas + r.sure)).map((e) => e.sure));
const satir = (ad, deger, ek = '') => console.log('  ' + ad.padEnd(44) + String(deger).padStart(8) + ' ms' + (ek ? '   ' + ek : ''));
// The goal lines, printed together at the end of each program's run.
const hedefler = [];
const hedef = (ad, deger, amac, not = '') => hedefler.push({ ad, deger, amac, not });
function hedefleriYaz(baslik) {
  console.log('  -- hedefler: ' + baslik);
  for (const h of hedefler.splice(0)) console.log('  ' + h.ad.padEnd(58) + String(h.deger).padStart(8) + ' ms   hedef ' + h.amac + (h.not ? '   ' + h.not : ''));
}

// The host's log, if any, then the window closed through its close button.
async function kapat(host) {
  if (host.log.length) console.log('  günlük: ' + host.log.slice(0, 5).join(' | '));
  host.closeButton();
  await host.exit;
}

function kur(liste) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-bench-'));
  fs.mkdirSync(dataDir(home), { recursive: true });
  const dosya = path.join(dataDir(home), 'urunler.json');
  fs.writeFileSync(dosya, JSON.stringify(liste));
  return { home, dosya, bayt: fs.statSync(dosya).size };
}

async function basla(edition, home, viewport) {
  const izler = [];
  const t0 = simdi();
  let cdp;
  const host = await startHost(edition, [], {
    home, viewport, trace: (e) => izler.push(e),
    prepare: async (context, page) => {
      await page.addInitScript({ content: OLCER });
      cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    },
  });
  // CPU time the page's main thread has spent so far (ms): on a busy machine a steadier
  // figure than wall time.
  const cpu = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const al = (n) => ((metrics.find((m) => m.name === n) || { value: 0 }).value) * 1000;
    return { is: al('TaskDuration'), betik: al('ScriptDuration'), yerlesim: al('LayoutDuration') + al('RecalcStyleDuration') };
  };
  // From the host's start: the browser standing in for the engine was launched before it.
  const basladi = izler.find((e) => e.tur === 'basladi');
  return { host, izler, t0: basladi ? basladi.t : t0, cpu, iz: (fn) => gorevIzi(cdp, fn) };
}
// Every task the page's main thread ran while fn ran, from the browser's own trace (the long-task
// API reports only tasks of 50 ms and more): { sonuc, enUzun, sayi, uzunlar } in ms, and what the
// longest was spent on (enUzununIci).
async function gorevIzi(cdp, fn) {
  const olaylar = [];
  const al = (d) => { for (const e of d.value) olaylar.push(e); };
  cdp.on('Tracing.dataCollected', al);
  await cdp.send('Tracing.start', { categories: 'toplevel,devtools.timeline,__metadata', transferMode: 'ReportEvents' });
  let sonuc;
  try {
    sonuc = await fn();
  } finally {
    const bitti = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
    await cdp.send('Tracing.end');
    await bitti;
    cdp.off('Tracing.dataCollected', al);
  }
  const ana = new Set(olaylar.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain')
    .map((e) => e.pid + ':' + e.tid));
  const anada = olaylar.filter((e) => e.ph === 'X' && ana.has(e.pid + ':' + e.tid));
  const gorevler = anada.filter((e) => e.name === 'ThreadControllerImpl::RunTask').sort((a, b) => b.dur - a.dur);
  // what the longest task was spent on: the timeline's own steps inside it, longest first
  const ic = (g) => {
    const t = {};
    for (const e of anada) {
      if (e === g || e.ts < g.ts || e.ts + e.dur > g.ts + g.dur) continue;
      if (!['FunctionCall', 'TimerFire', 'EventDispatch', 'UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize', 'Commit',
        'MajorGC', 'MinorGC', 'V8.GC_SCAVENGER', 'HitTest', 'ParseHTML', 'FireAnimationFrame'].includes(e.name)) continue;
      t[e.name] = (t[e.name] || 0) + e.dur / 1000;
    }
    return Object.entries(t).sort((a, b) => b[1] - a[1]).slice(0, 4).map(([k, v]) => k + ' ' + ms(v)).join(', ');
  };
  return { sonuc, enUzun: gorevler.length ? gorevler[0].dur / 1000 : 0, sayi: gorevler.length,
    uzunlar: gorevler.slice(0, 5).map((e) => e.dur / 1000), enUzununIci: gorevler.length ? ic(gorevler[0]) : '' };
}
const fark = (a, b) => 'CPU ' + ms(b.is - a.is) + ' (betik ' + ms(b.betik - a.betik) + ', yerleşim ' + ms(b.yerlesim - a.yerlesim) + ')';

// Where a read of the whole list went: the host (file read, reply script, pipe), carrying
// the reply into the page, evaluating it there, parsing the JSON.
function okumaDokumu(izler, o, sonra) {
  const soru = izler.find((e) => e.tur === 'ileti' && e.t >= sonra && /"vnVeri(Surumlu)?"/.test(e.bas) && e.bas.includes('urunler'));
  const cevap = soru && izler.find((e) => e.tur === 'istek' && (e.islem === 'calistir' || e.islem === 'ileti') && e.t >= soru.t && e.bayt > 1e5);
  const calisti = cevap && izler.find((e) => (e.tur === 'calisti' || e.tur === 'iletildi') && e.t >= cevap.t && e.bayt > 1e5);
  const parcalar = o.json.filter((j) => j.ad === 'JSON.parse' && j.bas >= sonra);
  const parse = parcalar.length ? { sure: parcalar.reduce((t, j) => t + j.sure, 0), bas: parcalar[0].bas,
    son: Math.max(...parcalar.map((j) => j.bas + j.sure)), n: parcalar.length, enUzun: Math.max(...parcalar.map((j) => j.sure)) } : null;
  return {
    host: soru && cevap ? cevap.t - soru.t : null,
    soruT: soru ? soru.t : null,
    hatBayt: cevap ? cevap.bayt : 0,
    tasima: calisti ? calisti.sure - calisti.sayfada : null,
    eval: calisti ? calisti.sayfada : null,
    parse: parse ? parse.sure : null,
    parseBitti: parse ? parse.son : null,
    parseNot: parse ? (parse.n > 1 ? parse.n + ' dilimde, en uzunu ' + ms(parse.enUzun) + ' ms; ilk dilimden son dilime ' + ms(parse.son - parse.bas) + ' ms' : 'tek parça') : '',
  };
}

async function etiketProgrami(liste, bayt) {
  const { home, dosya } = kur(liste);
  console.log(`GANEL, ${liste.length} ürün (${mb(bayt)})`);
  let t = simdi();
  const d = fs.readFileSync(dosya); const dosyaOku = simdi() - t; void d;
  const { host, izler, t0, cpu, iz } = await basla('ganel', home, { width: 1366, height: 860 });
  const { page } = host;
  try {
    // the first rows (a screenful) are drawn at once, the rest of the 600 in the next task
    await page.waitForFunction(() => document.documentElement.hasAttribute('data-hazir'), null, { timeout: 600000, polling: 20 });
    const tumu = await frame(page);
    await page.waitForFunction(() => window.__olc.ilkSatirlar !== undefined, null, { timeout: 60000 });
    const cizildi = await page.evaluate(() => window.__olc.ilkSatirlar);
    let c0 = { is: 0, betik: 0, yerlesim: 0 }, c1 = await cpu();
    let o = await olcumler(page);
    const dk = okumaDokumu(izler, o, t0);
    satir('başlangıç → ilk çizilen liste', ms(cizildi - t0), fark(c0, c1));
    satir('  dosya okuma (node, aynı dosya)', ms(dosyaOku));
    satir('  ana program: okuma + yanıt betiği + boru', ms(dk.host), 'hat ' + mb(dk.hatBayt));
    satir('  yanıtın sayfaya taşınması (röle)', ms(dk.tasima));
    satir('  yanıt betiğinin sayfada çalışması', ms(dk.eval));
    satir('  JSON.parse', ms(dk.parse), dk.parseNot);
    satir('  çizim (parse sonrası → kare)', ms(dk.parseBitti ? cizildi - dk.parseBitti : null));
    satir('  sayfanın payı: JSON.parse başından ilk çizilen listeye', ms(dk.parseBitti ? cizildi - dk.parseBitti + dk.parse : null));
    satir('  en uzun görev', ms(enUzun(o, t0)), 'uzun görevler (başlangıçtan ms, süre): ' + o.uzun.filter((e) => e.bas >= t0 - 1).map((e) => ms(e.bas - t0) + ':' + ms(e.sure)).join(' ')
      + ' · parse ' + ms(dk.parseBitti ? dk.parseBitti - dk.parse - t0 : null) + '–' + ms(dk.parseBitti ? dk.parseBitti - t0 : null));
    satir('başlangıç → hazır (görünen satırlar çizilmiş)', ms(tumu - t0));
    hedef('etiket: başlangıçtan ilk çizilen listeye en uzun görev', ms(enUzun(o, t0)), '≤ 100 (190k)',
      'röle yüklemeleri dışında ' + ms(enUzunSayfa(o, t0)) + ' · rölenin yanıtı sayfaya getirdiği sürede başlayanlar dışında ' + ms(enUzunTeslimDisi(o, t0))
      + ' · yanıtın röleyle taşınması ' + ms(dk.tasima) + ' ms (WebView2\'de yok)');

    // search redraw: one query, after the page's own 120 ms coalescing; the user's first search
    // comes a moment after the list appears (the page makes the search keys in the meantime)
    await new Promise((r) => setTimeout(r, 2000));
    c0 = await cpu();
    t = await page.evaluate(() => { const a = document.getElementById('ara'); a.value = 'kaşar peyniri'; a.dispatchEvent(new Event('input', { bubbles: true })); return performance.timeOrigin + performance.now(); });
    await degisince(page);
    let bitti = await frame(page);
    o = await olcumler(page);
    c1 = await cpu();
    satir('arama ile yeniden çizim (2 s sonra; 120 ms beklemesiz)', ms(bitti - t - 120), 'en uzun görev ' + ms(enUzun(o, t)) + ' · ' + fark(c0, c1));
    const eslesen = await page.evaluate(() => { const e = document.getElementById('eslesen'); return e ? e.textContent : document.querySelectorAll('#liste tr[data-id]').length + ' satır'; });
    // the same again, measured inside the page (a query of the same size: another name)
    await page.evaluate(() => { const a = document.getElementById('ara'); a.value = ''; a.dispatchEvent(new Event('input', { bubbles: true })); });
    await degisince(page);
    await frame(page);
    const aramaCdp = bitti - t - 120;
    t = simdi();
    const izli = await iz(() => aramaKaresi(page, 'beyaz peynir'));
    const ak = izli.sonuc;
    o = await olcumler(page);
    satir('  sayfa içinde: girdiden karenin çıkışına (120 ms hariç)', ms(ak.kare - 120), 'satırlar ' + ms(ak.gosterildi - 120) + ' ms\'de değişti · en uzun görev ' + ms(izli.enUzun));
    satir('  arama sırasında ana iş parçacığının görevleri (iz)', ms(izli.enUzun), izli.sayi + ' görev; en uzun beşi ' + izli.uzunlar.map(ms).join(', ') + ' · en uzununda ' + izli.enUzununIci);
    hedef('etiket: son tuştan aramanın çizilen karesine (120 ms hariç)', ms(ak.kare - 120), '≤ 50',
      eslesen + ' · sayfa içinde ölçüldü; DevTools üzerinden iki kareyle ' + ms(aramaCdp) + ' ms');
    hedef('etiket: arama sırasında en uzun görev', ms(izli.enUzun), '≤ 16', 'tarayıcının izinden, her görev (iz açıkken ölçüldü)');
    await page.evaluate(() => { const a = document.getElementById('ara'); a.value = ''; a.dispatchEvent(new Event('input', { bubbles: true })); });
    await degisince(page);
    await frame(page); await olcumler(page);

    // select all
    c0 = await cpu();
    t = await page.evaluate(() => { document.getElementById('hepsi').click(); return performance.timeOrigin + performance.now(); });
    bitti = await frame(page);
    o = await olcumler(page);
    c1 = await cpu();
    satir('tümünü seç', ms(bitti - t), 'en uzun görev ' + ms(enUzun(o, t)) + ' · ' + fark(c0, c1));
    const secili = await page.evaluate(() => document.getElementById('cSecili').textContent), secimCdp = bitti - t;
    t = await page.evaluate(() => { document.getElementById('hepsi').click(); return performance.timeOrigin + performance.now(); });
    bitti = await frame(page);
    o = await olcumler(page);
    satir('seçimi kaldır (tümü)', ms(bitti - t), 'en uzun görev ' + ms(enUzun(o, t)));
    // the same two, measured inside the page
    const secKare = await tiklamaKaresi(page, 'hepsi');
    const kaldirKare = await tiklamaKaresi(page, 'hepsi');
    satir('  sayfa içinde: tümünü seç / kaldır → karenin çıkışı', ms(secKare) + ' / ' + ms(kaldirKare));
    hedef('etiket: tümünü seç (çizilen kareye)', ms(secKare), '≤ 50', 'sayfa içinde ölçüldü; DevTools üzerinden iki kareyle ' + ms(secimCdp) + ' ms · seçili ' + secili);
    hedef('etiket: seçimi kaldır (çizilen kareye)', ms(kaldirKare), '≤ 50', 'sayfa içinde ölçüldü');
    await frame(page); await olcumler(page);

    // one product's copies changed: saved after the 350 ms delay, until the file is replaced; then
    // another's, a moment later: the first save of a session makes the whole text, a later one
    // only the slices whose products changed
    for (const [kacinci, sira, deger] of [['ilk', 0, '3'], ['sonraki', 1, '4']]) {
      const once = fs.statSync(dosya);
      c0 = await cpu();
      let degisim;
      [t, degisim] = await page.evaluate(([sira, deger]) => {
        const f = document.querySelectorAll('#liste input.adet')[sira];
        const b = performance.timeOrigin + performance.now();
        f.value = deger; f.dispatchEvent(new Event('change', { bubbles: true }));
        return [b, performance.timeOrigin + performance.now() - b];
      }, [sira, deger]);
      // the page's own 350 ms delay runs on its real clock
      const tYaz = t + 350;
      for (;;) {
        const s = fs.statSync(dosya, { throwIfNoEntry: false });
        if (s && (s.ino !== once.ino || s.mtimeMs !== once.mtimeMs)) break;
        if (simdi() - tYaz > 120000) throw new Error('the document was not written');
        await new Promise((r) => setTimeout(r, 2));
      }
      const diskte = simdi();
      await new Promise((r) => setTimeout(r, 100));
      o = await olcumler(page);
      c1 = await cpu();
      // the write's message as the host got it (the last piece's write, or the whole text's)
      const yazIleti = izler.find((e) => e.tur === 'ileti' && e.t >= t && /"vnVeriYaz/.test(e.bas));
      const str = o.json.find((j) => j.ad === 'JSON.stringify' && j.bas >= t);
      // the page's side, by when it handed each message over: its text made, then sent in pieces
      const parcalar = o.ileti.filter((m) => m.bas >= t && m.ad.includes('"vnVeriParca"'));
      const yazma = o.ileti.find((m) => m.bas >= t && /"vnVeriYaz/.test(m.ad));
      const ilkIleti = parcalar.length ? parcalar[0] : yazma;
      const roleIsi = o.role.filter((r) => r.bas >= t && r.bas <= diskte).reduce((a, r) => a + r.sure, 0);
      const parcaGeldi = izler.filter((e) => e.tur === 'ileti' && e.t >= t && e.bas.includes('"vnVeriParca"'));
      satir('bir ürün kaydı (' + kacinci + '): gecikme sonrası → diskte', ms(diskte - tYaz), fark(c0, c1) + ' (dahil 100 ms sonrası)');
      satir('  değişikliğin işlenmesi (sayfa)', ms(degisim));
      satir('  JSON.stringify tek parça (sayfa)', ms(str ? str.sure : null), str ? mb(str.bayt) : 'dilimlerle yapıldı');
      satir('  sayfa: metnin yapılması (→ ilk ileti)', ms(ilkIleti ? ilkIleti.bas - tYaz : null));
      satir('  sayfa: parçaların verilmesi (ilk → yazma iletisi)', ms(parcalar.length && yazma ? yazma.bas - parcalar[0].bas : null),
        parcalar.length ? parcalar.length + ' parça, ' + mb(parcalar.reduce((a, m) => a + m.bayt, 0)) : 'tek ileti');
      satir('  röle: parçaların ana programa taşınması', ms(parcaGeldi.length && parcalar.length ? parcaGeldi[parcaGeldi.length - 1].t - parcalar[parcalar.length - 1].bas : null),
        'son parçanın verilişinden gelişine · sayfadaki yükleme işi toplam ' + ms(roleIsi) + ' ms');
      satir('  röle: yazma iletisinin taşınması', ms(yazIleti && yazma ? yazIleti.t - yazma.bas : null));
      satir('  ana program: yazma iletisi → diskte', ms(yazIleti ? diskte - yazIleti.t : null), yazIleti ? 'ileti ' + mb(yazIleti.bayt) : '');
      satir('  girdiyi engelleyen en uzun görev', ms(enUzun(o, t)), 'röle yüklemeleri dışında ' + ms(enUzunSayfa(o, t)));
      // the relay's share: from the page handing the write over to the host getting it (the
      // pieces ahead of it included), and its uploads' work on the page's thread before that
      hedef('etiket: bir ürün düzenlemesi (' + kacinci + '), yazma başından diskte', ms(diskte - tYaz), '≤ 500 (10k) / ≤ 2000 (190k)',
        'sayfa ' + ms(yazma ? yazma.bas - tYaz : null) + ' (röle yüklemeleri ' + ms(roleIsi) + ' dahil) · röle taşıması '
        + ms(yazIleti && yazma ? yazIleti.t - yazma.bas : null) + ' (WebView2\'de yok) · ana program ' + ms(yazIleti ? diskte - yazIleti.t : null) + ' ms');
      hedef('etiket: bu sırada (' + kacinci + ') girdiyi engelleyen en uzun görev', ms(enUzun(o, t)), '≤ 50', 'röle yüklemeleri dışında ' + ms(enUzunSayfa(o, t)));
      // the first save's answer comes back before the next edit
      await new Promise((r) => setTimeout(r, 3000));
    }

    // one product edited in its dialog and saved: the page's part until the dialog closes
    await page.evaluate(() => document.querySelectorAll('#liste button.duz')[1].click());
    await page.waitForSelector('#dUrun.acik');
    await page.fill('#uFiyat', '77,50');
    await olcumler(page);
    t = simdi();
    const kayit = await page.evaluate(() => { const b = performance.now(); document.getElementById('uKaydet').click(); return performance.now() - b; });
    await new Promise((r) => setTimeout(r, 1500));
    o = await olcumler(page);
    satir('ürün düzenleme penceresinden kayıt (tıklama)', ms(kayit), 'en uzun görev ' + ms(enUzun(o, t)) + ', röle yüklemeleri dışında ' + ms(enUzunSayfa(o, t)));

    // the print screen with every product
    c0 = await cpu();
    t = await page.evaluate(() => {
      for (const r of document.querySelectorAll('input[name=kaynak]')) r.checked = r.value === 'hepsi';
      document.querySelector('.nav[data-ekran=yazdir]').click();
      return performance.timeOrigin + performance.now();
    });
    bitti = await frame(page);
    o = await olcumler(page);
    c1 = await cpu();
    const ozet = await page.evaluate(() => document.getElementById('pOzet').textContent);
    satir('yazdırma ekranı (tüm ürünler)', ms(bitti - t), 'en uzun görev ' + ms(enUzun(o, t)) + ' · ' + fark(c0, c1) + ' · ' + ozet);
    const sayfaSayisi = await page.evaluate(() => document.querySelectorAll('#onizleme .sayfa').length);
    console.log('    önizlemedeki sayfa öğeleri: ' + sayfaSayisi);
    hedefleriYaz('GANEL, ' + liste.length + ' ürün');
    await kapat(host);
  } finally {
    await host.dispose();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

async function kiosk(liste, bayt) {
  const { home } = kur(liste);
  console.log(`IRVES, ${liste.length} ürün (${mb(bayt)})`);
  const { host, izler, t0, cpu } = await basla('irves', home, { width: 1920, height: 1080 });
  const { page } = host;
  const sayi = liste.length.toLocaleString('tr-TR');
  try {
    await page.waitForFunction((s) => { const e = document.getElementById('urunSayisi'); return !!e && e.textContent === s; }, sayi, { timeout: 600000, polling: 20 });
    const hazir = await frame(page);
    let o = await olcumler(page);
    const dk = okumaDokumu(izler, o, t0);
    satir('başlangıç → hazır', ms(hazir - t0), fark({ is: 0, betik: 0, yerlesim: 0 }, await cpu()));
    satir('  ana program: okuma + yanıt betiği + boru', ms(dk.host), 'hat ' + mb(dk.hatBayt));
    satir('  yanıtın sayfaya taşınması (röle)', ms(dk.tasima));
    satir('  yanıt betiğinin sayfada çalışması', ms(dk.eval));
    satir('  JSON.parse', ms(dk.parse), dk.parseNot);
    satir('  dizin (parse sonrası → kare)', ms(dk.parseBitti ? hazir - dk.parseBitti : null));

    // Enter to painted result: real key presses, timed by the browser's own event timing (from the
    // key's time stamp to the next paint after its handlers); the handlers' own share beside it.
    await page.evaluate(() => {
      window.__enter = [];
      new PerformanceObserver((l) => {
        for (const e of l.getEntries()) {
          if (e.name === 'keydown' && window.__enterBas !== undefined && Math.abs(e.startTime - window.__enterBas) < 1) {
            window.__enter.push({ boya: e.duration, isleyici: e.processingEnd - e.processingStart, bekleme: e.processingStart - e.startTime,
              cizim: e.startTime + e.duration - e.processingEnd });
          }
        }
      }).observe({ type: 'event', durationThreshold: 16, buffered: false });
      // the page's own part: until the frame with the result has left the main thread (the task
      // right after that frame's rendering), whatever the compositor then takes to show it
      window.__cerceve = [];
      const kanal = new MessageChannel();
      kanal.port1.onmessage = () => window.__cerceve.push(performance.now() - window.__enterBas);
      window.addEventListener('keydown', (e) => {
        if (e.key !== 'Enter') return;
        window.__enterBas = e.timeStamp;
        requestAnimationFrame(() => kanal.port2.postMessage(0));
      }, true);
    });
    // the first customer comes a moment after the screen is up (the kiosk opens its sound meanwhile)
    await new Promise((r) => setTimeout(r, 2000));
    const sirala = (a) => a.filter((v) => v != null).sort((x, y) => x - y);
    const orta = (a) => ms(a[Math.floor(a.length / 2)]);
    // 25 scans over the list. A customer reads one product at a time: the next scan comes once the card
    // has come in. Back to back (`arkaArkaya`), the next Enter meets the last card's entry still running,
    // which this software compositor draws again every frame: the frame waits for it.
    const enterOlc = async (arkaArkaya) => {
      await page.evaluate(() => { window.__enter = []; window.__cerceve = []; });
      for (let i = 0; i < 25; i++) {
        const kod = liste[Math.floor((i + (arkaArkaya ? 0.25 : 0.5)) * liste.length / 25)].barkod;
        await page.keyboard.type(kod);
        await page.keyboard.press('Enter');
        // an entry comes only for a key whose paint took 16 ms or more; a faster one leaves none
        await frame(page); await frame(page);
        await new Promise((r) => setTimeout(r, 30));
        const n = await page.evaluate(() => window.__enter.length);
        if (n < i + 1) await page.evaluate(() => window.__enter.push({ boya: 0, isleyici: null, bekleme: null, hizli: true }));
        if (!arkaArkaya) {
          await page.waitForFunction(() => !document.getElementById('sonuc').getAnimations().some((a) => a.playState === 'running'), null, { polling: 20 });
        }
      }
      return { kareler: await page.evaluate(() => window.__enter), cerceve: sirala(await page.evaluate(() => window.__cerceve)) };
    };
    const { kareler, cerceve } = await enterOlc(false);
    const boya = sirala(kareler.map((k) => k.boya));
    const isleyici = sirala(kareler.map((k) => k.isleyici));
    const hizli = kareler.filter((k) => k.hizli).length;
    const ad = await page.evaluate(() => document.getElementById('sAd').textContent);
    // a key under 16 ms left no entry and counts as 0
    satir('Enter → boyanan sonuç (ortanca)', boya[Math.floor(boya.length / 2)] === 0 ? '<16' : orta(boya),
      'en kötü ' + ms(boya[boya.length - 1]) + ' · 1 kare 16.7 ms · 16 ms altı: ' + hizli + '/25 · "' + ad + '"');
    satir('  Enter → sonucun karesi ana iş parçacığından çıktı', orta(cerceve), 'en kötü ' + ms(cerceve[cerceve.length - 1]));
    if (isleyici.length) {
      satir('  16 ms üstü olanlarda ortanca: bekleme', orta(sirala(kareler.map((k) => k.bekleme))),
        'işleyici ' + orta(isleyici) + ' · işleyiciden boyamaya ' + orta(sirala(kareler.map((k) => k.cizim))));
    }
    const arka = await enterOlc(true);
    satir('  arka arkaya okutmada (kart daha gelirken)', orta(arka.cerceve), 'en kötü ' + ms(arka.cerceve[arka.cerceve.length - 1]));
    hedef('kiosk: Enter → sonucun karesi ana iş parçacığından çıktı (ortanca)', orta(cerceve), '≤ 16',
      'en kötü ' + ms(cerceve[cerceve.length - 1]) + ' · okutmalar kart geldikten sonra; arka arkaya ' + orta(arka.cerceve));

    // the minute's re-read, on the page's real clock
    await olcumler(page);
    const c0 = await cpu();
    const t = simdi();
    // with versions the kiosk re-reads a changed list and indexes it again
    await page.evaluate(() => { delete window.irvesSure['irves-indeks']; });
    // another machine's save: a new version of the list (the kiosk reads only a changed list)
    fs.writeFileSync(path.join(dataDir(home), 'urunler.json.surum'), 'bench-' + Date.now());
    await page.waitForFunction(() => window.irvesSure && window.irvesSure['irves-indeks'] !== undefined, null, { timeout: 600000, polling: 20 });
    const bitti = await frame(page);
    o = await olcumler(page);
    const dk2 = okumaDokumu(izler, o, t);
    satir('dakikalık yeniden okuma (sorudan kareye)', ms(dk2.soruT ? bitti - dk2.soruT : null), 'en uzun görev ' + ms(enUzun(o, t)) + ' · ' + fark(c0, await cpu()));
    satir('  ana program: okuma + yanıt betiği + boru', ms(dk2.host));
    satir('  yanıt betiğinin sayfada çalışması', ms(dk2.eval));
    satir('  JSON.parse', ms(dk2.parse), dk2.parseNot);
    satir('  uzun görevler (sorudan ms, süre)', o.uzun.filter((e) => e.bas >= t - 1).map((e) => ms(e.bas - (dk2.soruT || t)) + ':' + ms(e.sure)).join(' ') || '—',
      'parse ' + ms(dk2.parseBitti ? dk2.parseBitti - (dk2.soruT || t) : null) + ' ms\'de bitti · dizin hazır ' + ms(bitti - (dk2.soruT || t)));
    hedef('kiosk: dakikalık yeniden okumada en uzun görev', ms(enUzun(o, t)), '≤ 50',
      'röle yüklemeleri dışında ' + ms(enUzunSayfa(o, t)) + ' · rölenin yanıtı sayfaya getirdiği sürede başlayanlar dışında ' + ms(enUzunTeslimDisi(o, t))
      + ' · yanıtın röleyle taşınması ' + ms(dk2.tasima) + ' ms (WebView2\'de yok)');
    hedefleriYaz('IRVES, ' + liste.length + ' ürün');
    await kapat(host);
  } finally {
    await host.dispose();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

for (const n of counts) {
  const liste = urunler(n);
  const bayt = Buffer.byteLength(JSON.stringify(liste));
  if (calissin('ganel')) await etiketProgrami(liste, bayt);
  if (calissin('irves')) await kiosk(liste, bayt);
}
