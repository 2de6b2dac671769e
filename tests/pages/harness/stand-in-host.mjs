// StandInHost: a Node stand-in for the shell's host side, used by the page
// tests because the WebView2 host cannot run here. It keeps the host's
// contracts: the binding registry with its argument count and decoding rules,
// replies as the bridge's resolve/reject scripts evaluated after the call has
// been handled and in call order, the program window's functions (recorded),
// the local programs' store and export on temp folders, and the launcher's
// three functions. The end-to-end tier runs the same pages against the real
// host.
import fs from 'node:fs';
import path from 'node:path';
import { resolveScript, rejectScript } from './bridge-scripts.mjs';
import {
  readDocument, writeDocument, exportFile, readDocumentVersioned, documentVersion, writeDocumentConditional,
  sharedFolderSetting, setSharedFolder, writeDocumentVersionKept, failWrites,
} from './stand-in-store.mjs';

// A bound function may answer with an error instead of a value.
export class HostError {
  constructor(message) { this.message = String(message); }
}

const KIND = { text: 'string', bool: 'boolean', texts: 'array', object: 'object', count: 'number' };

function jsonKind(v) {
  if (v === null) return 'null';
  if (Array.isArray(v)) return 'array';
  return typeof v;
}

function typeError(want, got) {
  return '[json.exception.type_error.302] type must be ' + want + ', but is ' + got;
}

// Decode one argument into its parameter type; null gives the zero value.
function decodeArg(type, value) {
  const zero = { text: '', bool: false, texts: [], object: {}, count: 0 }[type];
  if (value === null) return { value: zero };
  const kind = jsonKind(value);
  if (kind !== KIND[type]) return { error: typeError(KIND[type], kind) };
  if (type === 'count' && !(Number.isInteger(value) && value >= 0 && value <= 0xffffffff)) {
    return { error: 'json: cannot decode number ' + value + ' into an unsigned integer' };
  }
  if (type === 'texts') {
    for (const item of value) {
      const ik = jsonKind(item);
      if (ik !== 'string' && ik !== 'null') return { error: typeError('string', ik) };
    }
    return { value: value.map((x) => (x === null ? '' : x)) };
  }
  return { value };
}

export function createStandInHost(options = {}) {
  const host = {
    productName: options.title ?? 'Sayfa',
    dataDir: options.dataDir,
    documentsDir: options.documentsDir,
    bindings: new Map(),
    order: [],
    calls: [],
    log: [],
    title: options.title ?? 'Sayfa',
    fullScreen: false,
    minimised: 0,
    closed: false,
    opened: [],
    explorer: [],
    appStarts: [],
    installed: options.installed ?? false,
    page: null,
    replies: Promise.resolve(),
  };

  // params: list of 'text' | 'bool' | 'texts' | 'object'; result: 'none' or 'value'.
  host.bind = (name, params, fn, result = 'value') => {
    if (!host.bindings.has(name)) host.order.push(name);
    host.bindings.set(name, { params, fn, result });
  };

  host.callsOf = (method) => host.calls.filter((c) => c.method === method).map((c) => c.params);

  function reply(script) {
    const page = host.page;
    host.replies = host.replies.then(() => page.evaluate(script).catch(() => {}));
  }

  // One page message, handled synchronously like the host's message callback.
  host.message = (text) => {
    let msg;
    try {
      msg = JSON.parse(text);
      if (msg === null || typeof msg !== 'object' || Array.isArray(msg)) throw new Error('not an object');
      msg.id = msg.id ?? 0;
      msg.method = msg.method ?? '';
      msg.params = msg.params ?? [];
      if (!Number.isInteger(msg.id) || typeof msg.method !== 'string' || !Array.isArray(msg.params)) {
        throw new Error('not an RPC message');
      }
    } catch (e) {
      host.log.push('invalid RPC message: ' + e.message);
      return;
    }
    const seq = String(msg.id);
    const b = host.bindings.get(msg.method);
    host.calls.push({ method: msg.method, params: msg.params });
    if (!b) return reply(resolveScript(seq, 'null'));
    if (msg.params.length !== b.params.length) return reply(rejectScript(seq, 'function arguments mismatch'));
    const args = [];
    for (let i = 0; i < b.params.length; i++) {
      const d = decodeArg(b.params[i], msg.params[i]);
      if (d.error) return reply(rejectScript(seq, d.error));
      args.push(d.value);
    }
    let out;
    try {
      out = b.fn(...args);
    } catch (e) {
      out = new HostError(e && e.message ? e.message : String(e));
    }
    const answer = (v) => {
      if (v instanceof HostError) return rejectScript(seq, v.message);
      return resolveScript(seq, b.result === 'none' || v === undefined ? 'null' : JSON.stringify(sortKeys(v)));
    };
    if (out && typeof out.then === 'function') {
      // A function whose work takes time (printing) answers when it is done,
      // still in call order.
      const page = host.page;
      host.replies = host.replies
        .then(() => out)
        .then(answer, (e) => rejectScript(seq, e && e.message ? e.message : String(e)))
        .then((script) => page.evaluate(script).catch(() => {}));
      return;
    }
    reply(answer(out));
  };

  // Waits until every message the page has sent so far is in (the bench sets
  // `drain`) and every reply queued for them has been evaluated in the page.
  host.settle = async () => {
    let seen;
    const drain = async () => { if (host.drain) await host.drain(); };
    await drain();
    do {
      seen = host.replies;
      await seen;
      await drain();  // messages the replies themselves caused
    } while (seen !== host.replies);
  };

  host.readDocument = (name) => readDocument(host.dataDir, name);
  // Every write into the folder (the data folder by default) fails until called with false.
  host.failWrites = (on = true, dir = host.dataDir) => failWrites(dir, on);
  return host;
}

function sortKeys(v) {
  if (v === null || typeof v !== 'object' || Array.isArray(v)) return v;
  const o = {};
  for (const k of Object.keys(v).sort()) o[k] = sortKeys(v[k]);
  return o;
}

// The program window's nine functions, in the host's binding order.
export function bindWindowFunctions(host) {
  host.bind('vnDisAc', ['text'], (address) => {
    let url = null;
    try { url = new URL(address); } catch { /* not an address: nothing opens */ }
    if (url && ['https:', 'http:', 'mailto:', 'tel:'].includes(url.protocol.toLowerCase())) host.opened.push(url.href);
  }, 'none');
  host.bind('vnBaslik', ['text'], (title) => {
    const t = title.trim();
    if (t === '') host.title = host.productName;
    else if (t.includes(host.productName)) host.title = t;
    else host.title = t + ' \u2014 ' + host.productName;
  }, 'none');
  const toggle = () => (host.fullScreen = !host.fullScreen);
  host.bind('vnTamEkran', [], toggle);
  host.bind('olvarTamEkran', [], toggle);
  host.bind('olvarTamEkranMi', [], () => host.fullScreen);
  host.bind('vnKucult', [], () => { host.minimised++; }, 'none');
  host.bind('olvarKucult', [], () => { host.minimised++; }, 'none');
  host.bind('olvarTema', ['bool', 'text'], () => {}, 'none');
  host.bind('olvarSurum', [], () => 'VERNOK Masaüstü 1.1.0');
}

// The local program window's five functions.
export function bindLocalFunctions(host) {
  host.bind('vnVeri', ['text'], (name) => readDocument(host.dataDir, name));
  host.bind('vnVeriYaz', ['text', 'text'], (name, text) => writeDocument(host.dataDir, name, text));
  host.bind('vnDisaKaydet', ['text', 'text'], (name, text) => {
    const saved = exportFile(host.documentsDir, name, text);
    if (saved) host.explorer.push(['/select,', saved]);
    return saved;
  });
  host.bind('vnSurum', [], () => '1.1.0');
  host.bind('vnKapat', [], () => { host.closed = true; }, 'none');
}

// The shared product list's functions, which the host binds after the others;
// a test asks for them with `bind: bindSharedListFunctions`. The plain read and
// write of "urunler" then follow the shared folder too, as on the host.
export function bindSharedListFunctions(host) {
  const routed = (name) => name === 'urunler' && sharedFolderSetting(host.dataDir) !== '';
  host.bind('vnVeri', ['text'], (name) => (routed(name) ? readDocumentVersioned(host.dataDir, name).metin : readDocument(host.dataDir, name)));
  host.bind('vnVeriYaz', ['text', 'text'], (name, text) => {
    if (!routed(name)) return writeDocumentVersionKept(host.dataDir, name, text);
    const v = readDocumentVersioned(host.dataDir, name);
    return !v.yerel && writeDocumentConditional(host.dataDir, name, text, v.surum).sonuc === 'yazildi';
  });
  // The text the host last gave a page or wrote for it, by document: a planned write
  // names ranges of its elements.
  const known = new Map();
  // as when another window of the program read or wrote another version since
  host.forgetKnownTexts = () => known.clear();
  const conditional = (name, text, version) => {
    const r = writeDocumentConditional(host.dataDir, name, text, version);
    if (r && r.sonuc === 'yazildi') known.set(name, { surum: r.surum, text });
    return r;
  };
  host.bind('vnVeriSurumlu', ['text'], (name) => {
    const r = readDocumentVersioned(host.dataDir, name);
    if (r && r.metin) known.set(name, { surum: r.surum, text: r.metin });
    return r;
  });
  host.bind('vnVeriSurumu', ['text'], (name) => documentVersion(host.dataDir, name));
  host.bind('vnVeriYazKosullu', ['text', 'text', 'text'], (name, text, version) => conditional(name, text, version));
  host.bind('vnOrtakKlasor', [], () => sharedFolderSetting(host.dataDir));
  host.bind('vnOrtakKlasorKaydet', ['text'], (folder) => setSharedFolder(host.dataDir, folder));
  // A long conditional write in pieces: pieces by name (four names kept at most), then
  // the write of their text, refused when a piece is missing.
  const pieces = new Map();
  host.bind('vnVeriParca', ['text', 'text'], (key, piece) => {
    if (!key || Buffer.byteLength(key) > 64) return false;
    let p = pieces.get(key);
    if (!p) {
      if (pieces.size >= 4) pieces.delete(pieces.keys().next().value);
      p = [];
      pieces.set(key, p);
    }
    p.push(piece);
    return true;
  });
  const take = (key, count) => {
    const p = pieces.get(key);
    pieces.delete(key);
    return p && p.length === count ? p : null;
  };
  host.bind('vnVeriYazKosulluParcali', ['text', 'text', 'count', 'text'], (name, key, count, version) => {
    const p = take(key, count);
    if (!p) return { sonuc: 'hata', surum: '' };
    return conditional(name, p.join(''), version);
  });
  // Only what changed, the rest named as ranges of the known text's elements; refused
  // as "tabansiz" when the host knows no text at that version or the plan does not fit.
  host.bind('vnVeriYazKosulluPlanli', ['text', 'text', 'count', 'text', 'text'], (name, key, count, plan, version) => {
    const p = take(key, count);
    const k = known.get(name);
    const text = p && k && k.surum === version ? plannedText(k, p, plan) : null;
    if (text === null) return { sonuc: 'tabansiz' };
    host.plannedWrites = (host.plannedWrites ?? 0) + 1;
    return conditional(name, text, version);
  });
}

// The document a planned write names: "[" + its items joined by "," + "]", a number
// being a piece and [a, b] elements a..b-1 of the known text; null when it does not fit.
// `k`: { text } (its elements' bounds are kept on it).
export function plannedText(k, pieces, plan) {
  let items;
  try { items = JSON.parse(plan); } catch { return null; }
  if (!Array.isArray(items)) return null;
  k.bounds ??= arrayElements(k.text);
  if (!k.bounds) return null;
  const out = [];
  for (const it of items) {
    if (Number.isInteger(it) && it >= 0 && it < pieces.length) { if (pieces[it]) out.push(pieces[it]); continue; }
    if (!Array.isArray(it) || it.length !== 2 || !it.every(Number.isInteger)) return null;
    const [a, b] = it;
    if (a < 0 || a > b || b > k.bounds.length) return null;
    for (let i = a; i < b; i++) out.push(k.text.slice(k.bounds[i][0], k.bounds[i][1]));
  }
  return '[' + out.join(',') + ']';
}

// [start, end) of each element of a top-level JSON array, or null.
function arrayElements(text) {
  const ws = (c) => c === ' ' || c === '\n' || c === '\r' || c === '\t';
  let i = 0;
  while (i < text.length && ws(text[i])) i++;
  if (text[i] !== '[') return null;
  i++;
  const out = [];
  let start = -1, depth = 0, end = -1;
  for (; i < text.length; i++) {
    const c = text[i];
    if (c === '"') {
      if (start < 0) start = i;
      for (i++; i < text.length && text[i] !== '"'; i++) if (text[i] === '\\') i++;
      if (i >= text.length) return null;
      end = i + 1;
    } else if (ws(c)) continue;
    else if (depth === 0 && (c === ',' || c === ']')) {
      if (start < 0) { if (c === ']' && out.length === 0) break; return null; }
      out.push([start, end]);
      start = -1;
      if (c === ']') break;
    } else {
      if (start < 0) start = i;
      if (c === '{' || c === '[') depth++;
      else if (c === '}' || c === ']') { depth--; if (depth < 0) return null; }
      end = i + 1;
    }
  }
  if (i >= text.length) return null;
  for (i++; i < text.length; i++) if (!ws(text[i])) return null;
  return out;
}

// The launcher's three functions. `kur(keys)` stands in for the installation
// and returns { ok, mesaj } or a HostError; by default it succeeds.
export function bindLauncherFunctions(host, launcher = {}) {
  const installFolder = launcher.folder ?? 'C:\\Users\\test\\AppData\\Local\\Programs\\VERNOK';
  const kur = launcher.kur ?? (() => {
    host.installed = true;
    return { ok: true, mesaj: 'Kuruldu: ' + installFolder + '\\VERNOK.exe' };
  });
  host.bind('vnUygulamaAc', ['text'], (key) => { host.appStarts.push(['--uygulama', key]); }, 'none');
  host.bind('vnKur', ['texts'], (keys) => kur(keys));
  host.bind('vnDurum', [], () => ({ kurulu: host.installed, surum: '1.1.0', klasor: installFolder }));
}

// The label program's two printing functions, bound after the five. The WebView2
// printer cannot run here: `printers` is the list vnYazicilar gives (objects
// { ad, varsayilan, dpi }), and `print(ayar, host)` stands in for the printing
// itself, answering "tamam", "yazici-yok", "hata: ..." or "desteklenmiyor"
// (may return a promise). Every request is kept in host.printed.
export function bindPrintFunctions(host, { printers = [], print = () => 'tamam' } = {}) {
  host.printed = [];
  host.printers = printers;
  host.bind('vnYazicilar', [], () => JSON.stringify(host.printers));
  host.bind('vnYazdir', ['object'], (ayar) => {
    host.printed.push(ayar);
    return print(ayar, host);
  });
}

// A print function for bindPrintFunctions that prints the page as it is to a
// PDF of the asked paper size, with no margins and backgrounds on, as the
// host does; the file's path is kept in host.pdfs.
export function printToPdf(dir) {
  let n = 0;
  return async (ayar, host) => {
    const file = path.join(dir, 'baski-' + (++n) + '.pdf');
    const pdf = await host.page.pdf({
      width: ayar.genislikMm + 'mm', height: ayar.yukseklikMm + 'mm',
      margin: { top: 0, right: 0, bottom: 0, left: 0 }, printBackground: true, preferCSSPageSize: false,
    });
    fs.writeFileSync(file, pdf);
    (host.pdfs ??= []).push(file);
    return 'tamam';
  };
}
