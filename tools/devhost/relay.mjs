// Runs the Linux development host (the real start-up, windows, bridge, store and
// pages over the simulated Windows) with Chromium standing in for the WebView2
// engine, which cannot run here. The host speaks the engine seam as JSON lines on
// two pipes (webhost/pipe/pipe_engine.hpp); this relay carries them out in a page.
// The tests, the run command (run.mjs) and the benchmarks all start hosts here.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { onLines, parseLine } from './host_line.mjs';

export const REPO = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
// Chromium as an engine stand-in: no sandbox (root), no GPU, no calls home (the
// machine may have no network at all).
export const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// The development host of an edition ("ganel", "irves", "nolte") or of the suite ("suite").
export const devHost = (edition) => path.join(process.env.VN_DEV_DIR ?? path.join(REPO, 'build/linux/app'), 'vernok-dev-' + edition);
// Where NavigateToString's documents are shown: WebView2 gives them an origin of their own.
const LOCAL_URL = 'http://yerel.test/';
// Texts this long between the host and the local page go over HTTP on that origin:
// DevTools carries a long string through the page's main thread at a few MB/s, far
// slower than the engine would, and the figures measured through it would be its own.
const LONG_TEXT = 64 * 1024;
// How long the page may leave a cheap question unanswered before it is told to the
// host as hung (WebView2's "render process unresponsive"). Generous: on a loaded
// machine running many browsers at once a busy page must never count as hung, since
// the host reloads a page that still does not answer 5 s later. VN_YANITSIZ_MS or the
// `unresponsiveMs` option shortens it for a test.
const UNRESPONSIVE_MS = 30000;
// An upload's piece: a Blob costs the page's thread by its size, whatever the pieces,
// and each piece is a round trip.
const UPLOAD_PIECE = 4 * 1024 * 1024;
// A long text from the host is decoded this many bytes a task.
const DECODE_PIECE = 2 * 1024 * 1024;
// Trace times are epoch milliseconds, comparable with a page's timeOrigin + now().
const saat = () => performance.timeOrigin + performance.now();

// Starts the development host of `edition` with `args`; resolves once the engine has
// been embedded. `page` is the window's content, `closeButton()` presses the window's
// close button, `exit` resolves with the host's exit code.
// Options: `files` (address → html served), `viewport`, `before({ home, dataDir })`
// run before the host starts; `headless` (default true; false shows a Chromium window,
// which needs a DISPLAY, and closing that window presses the close button); `home`, a
// user folder to use and keep instead of a fresh temporary one (two hosts of one user
// share it); `prepare(context, page)`, awaited before the host starts (init scripts, a
// paused clock); `trace(event)`, told of each host request and page message with its
// size and time, for benchmarks; `unresponsiveMs`, see UNRESPONSIVE_MS.
// `hostLog` holds the host's log lines (its standard error, passed on as well).
// Printing: the host's stand-in printers (app/linux_main.cpp) print with Chromium's
// print-to-PDF at the asked paper size into `printerDir`/<printer name>/baski-<n>.pdf;
// printerDir is VN_YAZICI_KLASORU, else "Yazicilar" in the user folder. `printAnswer(request)`
// may answer a print instead (a printer error: "yazici-yok", "hata: ..."); nothing is
// printed then. `prints` lists every print as {yazici, genislikMm, yukseklikMm, sonuc, pdf}.
export async function startHost(edition, args, { files = {}, viewport = { width: 1366, height: 860 }, before, headless = true, home: fixedHome, prepare, trace, printAnswer, unresponsiveMs } = {}) {
  const hungAfter = unresponsiveMs ?? (Number(process.env.VN_YANITSIZ_MS) || UNRESPONSIVE_MS);
  const home = fixedHome ? path.resolve(fixedHome) : fs.mkdtempSync(path.join(os.tmpdir(), 'vn-e2e-'));
  fs.mkdirSync(home, { recursive: true });
  const printerDir = process.env.VN_YAZICI_KLASORU || path.join(home, 'Yazicilar');
  const env = {
    ...process.env, LOCALAPPDATA: path.join(home, 'Local'), APPDATA: path.join(home, 'Roaming'),
    USERPROFILE: home, TEMP: path.join(home, 'Temp'), TMP: path.join(home, 'Temp'), VN_BORU: '3,4',
    VN_YAZICI_KLASORU: printerDir,
  };
  const prints = [];
  if (before) before({ home, dataDir: dataDir(home) });
  // The local origin is served from here: its document and the long texts either way.
  let localHtml = '';
  // long texts waiting: the host's for the page to fetch, the page's as they come in
  const toPage = new Map(), fromPage = new Map();
  let lastText = 0;
  const server = http.createServer((req, res) => {
    const m = /^\/__vn\/(al|ver)\/(\d+)$/.exec(req.url);
    if (req.method === 'GET' && req.url.split(/[?#]/)[0] === '/') {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      res.end(localHtml);
    } else if (m && m[1] === 'al' && req.method === 'GET') {
      const text = toPage.get(+m[2]) ?? '';
      toPage.delete(+m[2]);
      res.writeHead(200, { 'content-type': 'text/plain; charset=utf-8' });
      res.end(text);
    } else if (m && m[1] === 'ver' && req.method === 'POST') {
      // a long message comes in pieces, each added to what came before
      const parts = [];
      req.on('data', (c) => parts.push(c));
      req.on('end', () => { fromPage.set(+m[2], (fromPage.get(+m[2]) ?? '') + Buffer.concat(parts).toString('utf8')); res.end('ok'); });
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const port = server.address().port;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless,
    // a visible window: Turkish, no offer to translate the page
    args: [...CHROMIUM_ARGS, `--host-resolver-rules=MAP yerel.test 127.0.0.1:${port}`,
      ...(headless ? [] : ['--lang=tr', '--disable-features=Translate', `--window-size=${viewport.width},${viewport.height}`])],
  });
  // A visible window is sized by its user, so its page follows the window.
  const context = await browser.newContext({ viewport: headless ? viewport : null });
  let page = await context.newPage();
  if (prepare) await prepare(context, page);
  const note = trace ?? (() => {});
  note({ tur: 'basladi', t: saat() });
  const child = spawn(devHost(edition), args, { env, stdio: ['ignore', 'inherit', 'pipe', 'pipe', 'pipe'] });
  const hostLog = [];
  child.stderr.on('data', (c) => process.stderr.write(c));
  onLines(child.stderr, (line) => {
    hostLog.push(line.toString('utf8'));
    if (hostLog.length > 5000) hostLog.splice(0, 1000);
  });
  const toHost = child.stdio[3];
  // A host that is killed resets its pipes; that is its exit, reported through `exit`.
  child.stdio[3].on('error', () => {});
  child.stdio[4].on('error', () => {});
  const send = (o) => { if (!toHost.destroyed) toHost.write(JSON.stringify(o) + '\n'); };
  const log = [];
  // A host that cannot start (not built) ends at once instead of leaving the caller waiting.
  const exit = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve(signal ?? code));
    child.on('error', (e) => { log.push('host: ' + e.message); resolve('error'); });
  });
  let userClosed = false;
  const onClose = () => { userClosed = true; send({ tur: 'kapat' }); };
  function watch(p) {
    p.on('pageerror', (e) => log.push('page error: ' + e.message));
    // The page's process died: told to the host as WebView2's ProcessFailed would
    // (render process exited), so that the host's own recovery runs. Playwright does
    // nothing more with a crashed page: the window's content goes on in a new one,
    // ready before the host's next request is carried out.
    p.on('crash', () => {
      if (live && live.page === p) live.stopped = true;
      // a hung page the relay ended itself: the host was told it hung, and the load it asked for goes on
      if (p === ending) return;
      note({ tur: 'ariza', t: saat() });
      queue = queue.then(replacePage).catch((e) => log.push('crash: ' + e.message));
      send({ tur: 'ariza', tur_no: 1 });
    });
    if (!headless) p.on('close', onClose);
    live = watchLiveness(p);
  }
  // The engine's Reload after a crash loads the page the dead one showed, not the new blank one.
  let reloadUrl = '';
  async function replacePage() {
    const old = page;
    reloadUrl = old.url();
    page = await context.newPage();
    watch(page);
    await bindPipe(page);
    old.off('close', onClose);
    await old.close().catch(() => {});
  }
  // The engine tells of a page that stops answering; here a cheap question is asked of
  // the page again and again, and one left unanswered for `hungAfter` is that, told
  // once until the page answers again. Page evaluations of the host's then no longer
  // hold its later requests back (its reload among them, see orHung). A page showing a
  // dialog (confirm) waits for its user, as the engine's own watch knows.
  let live = null, ending = null, ended = false;
  function watchLiveness(p) {
    const w = { page: p, hung: false, stopped: false, answers: 0, cdp: null, waiting: new Set(), dialog: false };
    const every = Math.min(1000, hungAfter / 4);
    (async () => {
      w.cdp = await context.newCDPSession(p).catch(() => null);
      if (!w.cdp) return;
      w.cdp.on('Page.javascriptDialogOpening', () => { w.dialog = true; });
      w.cdp.on('Page.javascriptDialogClosed', () => { w.dialog = false; });
      w.cdp.send('Page.enable').catch(() => {});
      while (!w.stopped && !ended && !p.isClosed()) {
        let answered = false, timer;
        // After a stall of this process itself an answer may be waiting unread: it is read first.
        const wait = () => {
          timer = setTimeout(() => setImmediate(() => {
            if (answered || w.stopped || ended || w.hung || p !== page) return;
            if (w.dialog) { wait(); return; }
            w.hung = true;
            for (const f of w.waiting) f();
            w.waiting.clear();
            note({ tur: 'yanitsiz', t: saat() });
            send({ tur: 'ariza', tur_no: 2 });
          }), hungAfter);
          timer.unref();
        };
        wait();
        await w.cdp.send('Runtime.evaluate', { expression: '0' }).catch(() => {});
        answered = true;
        clearTimeout(timer);
        w.answers++;
        w.hung = false;
        await new Promise((r) => setTimeout(r, every).unref());
      }
    })();
    return w;
  }
  // What `work` in the page gives, or `ifHung()` once the page is told hung.
  function orHung(work, ifHung) {
    const w = live;
    work.catch(() => {});
    if (w.hung) return Promise.resolve().then(ifHung);
    return new Promise((resolve, reject) => {
      const f = () => Promise.resolve().then(ifHung).then(resolve, reject);
      w.waiting.add(f);
      work.then(resolve, reject).finally(() => w.waiting.delete(f));
    });
  }
  // Before a load, a hung page's renderer is ended as a crash ends it (DevTools'
  // Page.crash reaches even a script that never returns) and the load goes to a fresh
  // page: no process is left spinning, and none can be given the load.
  async function endHung() {
    const old = page;
    ending = old;
    const gone = new Promise((r) => old.once('crash', r));
    live.cdp.send('Page.crash').catch(() => {});
    let late;
    await Promise.race([gone, new Promise((r) => { late = setTimeout(r, 10000); })]);
    clearTimeout(late);
    await replacePage();
  }
  watch(page);

  // Addresses: the local origin (served above), files the caller serves, nothing else.
  await context.route('**/*', (route) => {
    const url = route.request().url().split('#')[0];
    if (url.startsWith(LOCAL_URL)) return route.continue();
    if (files[url] !== undefined) return route.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: files[url] });
    return route.abort('blockedbyclient');
  });
  // A DevTools binding of its own takes the message text as it is; Playwright's
  // exposeBinding would escape it once more inside the page, which WebView2 does not.
  async function bindPipe(p) {
    const cdp = await context.newCDPSession(p);
    cdp.on('Runtime.bindingCalled', (e) => {
      if (e.name !== '__vnBoru') return;
      let metin = typeof e.payload === 'string' ? e.payload : '';
      // a long message, sent ahead over HTTP under this number
      if (metin.startsWith('\u0000vn-uzun ')) { const n = +metin.slice(9); metin = fromPage.get(n) ?? ''; fromPage.delete(n); }
      note({ tur: 'ileti', bayt: metin.length, t: saat(), bas: metin.slice(0, 60) });
      send({ tur: 'ileti', metin });
    });
    await cdp.send('Runtime.enable');
    await cdp.send('Runtime.addBinding', { name: '__vnBoru' });
  }
  await bindPipe(page);
  // window.chrome.webview as WebView2 gives it: postMessage out, message events in. On
  // the local origin a long message is uploaded first, in pieces in tasks of their own
  // (the engine copies a message off the page's thread at once; an upload of one long
  // text would hold the page for seconds), and then named; messages keep their order,
  // a short one waiting for a long one before it. Each long message's upload starts at
  // once, beside those of the messages before it: one after another, a list sent as a
  // hundred pieces waited a hundred round trips.
  await context.addInitScript({
    content: `window.chrome = window.chrome || {};
(function () {
  var t = new EventTarget(), F = window.fetch.bind(window);
  function boru(s) { window.__vnBoru(s); }
  var yerel = location.origin + '/' === ${JSON.stringify(LOCAL_URL)}, sira = Promise.resolve(), acik = 0, no = 0;
  function gonder(s) {
    s = typeof s === 'string' ? s : '';
    var uzun = yerel && s.length >= ${LONG_TEXT};
    if (!uzun && acik === 0) { boru(s); return; }
    acik++;
    var n = uzun ? ++no : 0;
    var yuklendi = uzun ? parcalar(n, s, 0) : null;
    if (yuklendi) yuklendi.catch(function () {});
    sira = sira.then(function () { return yuklendi; })
      .then(function () { boru(uzun ? '\u0000vn-uzun ' + n : s); }, function () { boru(''); })
      .then(function () { acik--; });
  }
  var kanal = new MessageChannel(), sonraki = [];
  kanal.port1.onmessage = function () { sonraki.shift()(); };
  // the next task, not one of the page's timers (which a test may have paused)
  function gorev() { return new Promise(function (r) { sonraki.push(r); kanal.port2.postMessage(0); }); }
  // What the relay's own uploads hold the page's thread for ({ bas, sure } on the page's clock), so
  // that a benchmark can tell them from the page's own work: the engine has no such cost.
  var isler = [];
  Object.defineProperty(window, '__vnRoleIsi', { value: isler });
  // and the spans in which it brings a long text from the host into the page (fetched, decoded:
  // what the engine does apart from the page), { bas, sure, teslim: true }
  var teslimler = [];
  Object.defineProperty(window, '__vnRoleTeslim', { value: teslimler });
  function parcalar(n, s, i) {
    if (i >= s.length) return null;
    var son = Math.min(s.length, i + ${UPLOAD_PIECE}), c = s.charCodeAt(son);
    if (c >= 0xDC00 && c <= 0xDFFF) son--;  // a surrogate pair stays in one piece
    var bas = performance.now();
    // a Blob body: a string body costs the page's thread several times as much
    var yol = F('/__vn/ver/' + n, { method: 'POST', body: new Blob([s.slice(i, son)]) });
    isler.push({ bas: bas, sure: performance.now() - bas });
    if (isler.length > 1000) isler.splice(0, 500);
    return yol.then(gorev).then(function () { return parcalar(n, s, son); });
  }
  window.chrome.webview = { postMessage: gonder, addEventListener: t.addEventListener.bind(t), removeEventListener: t.removeEventListener.bind(t) };
  Object.defineProperty(window, '__vnIleti', { value: function (s) { t.dispatchEvent(new MessageEvent('message', { data: s })); } });
  // A long text from the host, decoded a few MiB a task: the engine hands a message over without
  // holding the page, and one decode of 40 MiB held it for over half a second.
  Object.defineProperty(window, '__vnAl', { value: function (n) {
    var basla = performance.now();
    var teslim = F('/__vn/al/' + n).then(function (r) { return r.arrayBuffer(); }).then(function (ab) {
      var d = new TextDecoder(), u = new Uint8Array(ab), i = 0, s = '';
      return new Promise(function (bitti) {
        (function adim() {
          var bas = performance.now(), son = Math.min(u.length, i + ${DECODE_PIECE});
          s += d.decode(u.subarray(i, son), { stream: son < u.length });
          i = son;
          if (i >= u.length) s.indexOf('\u0000');  // made one flat text here, as the engine hands it over
          isler.push({ bas: bas, sure: performance.now() - bas });
          if (i < u.length) gorev().then(adim); else bitti(s);
        })();
      });
    });
    return teslim.then(function (s) {
      teslimler.push({ bas: basla, sure: performance.now() - basla });
      if (teslimler.length > 1000) teslimler.splice(0, 500);
      return s;
    });
  } });
})();`,
  });

  let embedded;
  const ready = new Promise((r) => { embedded = r; });
  // The host's requests are carried out one after another, in order.
  let queue = Promise.resolve();
  onLines(child.stdio[4], (line) => {
    const geldi = saat();
    let m;
    try { m = parseLine(line, LONG_TEXT); } catch { log.push('bad line: ' + line.subarray(0, 80).toString()); return; }
    note({ tur: 'istek', islem: m.islem, bayt: line.length, t: geldi, cozuldu: saat() });
    queue = queue.then(() => carryOut(m)).catch((e) => { if (!userClosed) log.push(m.islem + ': ' + e.message); });
  });
  async function carryOut(m) {
    // A long text stays in bytes only for the local page to fetch; anything else takes it as a string.
    const fetched = (m.islem === 'calistir' || m.islem === 'ileti') && page.url().startsWith(LOCAL_URL);
    if (m.metinBytes && !fetched) { m.metin = m.metinBytes.toString('utf8'); m.metinBytes = null; }
    if (m.islem === 'hazirla') { send({ tur: 'hazir' }); embedded(); }
    else if (m.islem === 'betik') await context.addInitScript({ content: m.metin });
    else if (m.islem === 'html' || m.islem === 'git' || m.islem === 'yenile') {
      if (live.hung) await endHung();
      const again = reloadUrl;
      reloadUrl = '';
      if (m.islem === 'html') localHtml = m.html;
      const load = m.islem === 'html' ? page.goto(LOCAL_URL) : m.islem === 'git' ? page.goto(m.adres)
        : again ? page.goto(again) : page.reload();
      await orHung(load, () => null);
    }
    else if (m.islem === 'calistir' || m.islem === 'ileti') {
      const bas = saat();
      const ileti = m.islem === 'ileti';
      const bayt = m.metinBytes ? m.metinBytes.length : m.metin.length;
      let n = 0;
      if (m.metinBytes) toPage.set(n = ++lastText, m.metinBytes);
      // the time the script or the message's listeners took inside the page, apart from carrying it there
      const sayfada = await orHung(page.evaluate(async ([s, n, ileti]) => {
        if (n) s = await window.__vnAl(n);
        const b = performance.now();
        if (ileti) window.__vnIleti(s); else (0, eval)(s);
        return performance.now() - b;
      }, [n ? '' : m.metin, n, ileti]).catch(() => 0), () => 0);
      if (n) toPage.delete(n);
      note({ tur: ileti ? 'iletildi' : 'calisti', bayt, t: saat(), sure: saat() - bas, sayfada });
    }
    else if (m.islem === 'yazdir') send({ tur: 'yazdirildi', no: m.no, sonuc: await print(m) });
  }
  async function print(m) {
    const record = { yazici: m.yazici, genislikMm: m.genislikMm, yukseklikMm: m.yukseklikMm, sonuc: '', pdf: '' };
    prints.push(record);
    record.sonuc = (printAnswer && printAnswer(record)) || '';
    if (record.sonuc) return record.sonuc;
    try {
      // A printer name may hold anything but a path separator in its folder name.
      const folder = path.join(printerDir, String(m.yazici).replace(/[\\/\0]/g, '_') || '_');
      fs.mkdirSync(folder, { recursive: true });
      record.pdf = path.join(folder, `baski-${m.no}.pdf`);
      // The page's print styles apply; the asked paper wins over its @page size.
      // (a hung page prints nothing, and does not hold back the host's reload of it)
      await orHung(page.pdf({
        path: record.pdf, width: `${m.genislikMm}mm`, height: `${m.yukseklikMm}mm`,
        margin: { top: '0', right: '0', bottom: '0', left: '0' }, printBackground: true, preferCSSPageSize: false,
      }), () => { throw new Error('sayfa yanıt vermiyor'); });
      record.sonuc = 'tamam';
    } catch (e) {
      record.sonuc = 'hata: ' + e.message.split('\n')[0];
    }
    return record.sonuc;
  }

  const closed = exit.then(async (code) => {
    ended = true;
    await queue.catch(() => {});
    await browser.close().catch(() => {});
    server.closeAllConnections();
    await new Promise((r) => server.close(r));
    return code;
  });
  await Promise.race([ready, exit]);
  return {
    // the window's content now (a new page after a crash)
    get page() { return page; },
    // how often the page has answered the relay's question of whether it lives
    get answers() { return live.answers; },
    context, home, log, hostLog, exit: closed, dataDir: dataDir(home), printerDir, prints,
    closeButton: () => send({ tur: 'kapat' }),
    // Ends the host (if still running) and removes the user folder unless it was given.
    async dispose() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      await closed;
      if (!fixedHome) fs.rmSync(home, { recursive: true, force: true });
    },
  };
}

export function dataDir(home) { return path.join(home, 'Local', 'VERNOK', 'Veri'); }

export function readDocument(dir, name) {
  try { return fs.readFileSync(path.join(dir, name + '.json'), 'utf8'); } catch { return null; }
}
