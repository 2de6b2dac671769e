// Stand-in for the host's document store and file export, on temp folders.
// It keeps the host's contract (name rule, 40 MiB limit, ".tmp" then ".bak"
// replacement, byte-order mark for ".csv" exports, cleaned export names) so a
// page meets here what it meets in the shell; the real host is run against the
// same pages by the end-to-end tier.
import fs from 'node:fs';
import path from 'node:path';

export const DOCUMENT_NAME = /^[a-z0-9-]{1,40}$/;
export const DOCUMENT_LIMIT = 41943040;

export function documentPath(dataDir, name) {
  if (typeof name !== 'string' || !DOCUMENT_NAME.test(name)) return null;
  return path.join(dataDir, name + '.json');
}

export function readDocument(dataDir, name) {
  const file = documentPath(dataDir, name);
  if (!file) return '';
  try {
    return fs.readFileSync(file, 'utf8');
  } catch {
    return '';
  }
}

// Folders whose writes fail, as a full disk, a read-only folder or a file another
// program holds open make the host's writes fail: before anything on disk changes.
const failing = new Set();
export function failWrites(dir, on = true) {
  const key = path.resolve(dir);
  if (on) failing.add(key); else failing.delete(key);
}
const writesFail = (dir) => failing.has(path.resolve(dir));

export function writeDocument(dataDir, name, text) {
  const file = documentPath(dataDir, name);
  if (!file || writesFail(dataDir)) return false;
  text = String(text);
  if (Buffer.byteLength(text, 'utf8') > DOCUMENT_LIMIT) return false;
  fs.mkdirSync(dataDir, { recursive: true, mode: 0o755 });
  try {
    fs.writeFileSync(file + '.tmp', text, { mode: 0o644 });
  } catch {
    return false;
  }
  if (fs.existsSync(file)) {
    try { fs.rmSync(file + '.bak', { force: true }); } catch { /* ignored as on the host */ }
    try { fs.renameSync(file, file + '.bak'); } catch { /* ignored as on the host */ }
  }
  try {
    fs.renameSync(file + '.tmp', file);
    return true;
  } catch {
    return false;
  }
}

// The last element of a Windows path, as the host's export keeps it.
export function windowsBaseName(name) {
  let p = String(name).trim();
  if (p === '') return '.';
  while (p.length > 0 && (p.endsWith('\\') || p.endsWith('/'))) p = p.slice(0, -1);
  if (p === '') return '\\';
  const volume = /^[A-Za-z]:/.exec(p) || /^[\\/]{2}[^\\/]+[\\/][^\\/]+/.exec(p);
  if (volume) p = p.slice(volume[0].length);
  const cut = Math.max(p.lastIndexOf('\\'), p.lastIndexOf('/'));
  if (cut >= 0) p = p.slice(cut + 1);
  return p === '' ? '\\' : p;
}

export function exportFile(documentsDir, name, text) {
  const base = windowsBaseName(name);
  if (base === '' || base === '.' || base === '..' || /[\\/:*?"<>|]/.test(base)) return '';
  const folder = path.join(documentsDir, 'VERNOK');
  try { fs.mkdirSync(folder, { recursive: true, mode: 0o755 }); } catch { /* shows in the write */ }
  const target = path.join(folder, base);
  let bytes = Buffer.from(String(text), 'utf8');
  if (base.toLowerCase().endsWith('.csv')) bytes = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), bytes]);
  try {
    fs.writeFileSync(target, bytes, { mode: 0o644 });
  } catch {
    return '';
  }
  return target;
}

// ---- the shared product list: versions, the conditional write, the shared folder ----
// As the host keeps them: a version token in "<name>.json.surum" that every write
// changes once versions are in use; the document "urunler" in the folder named by
// "ortak-klasor.txt" in the data folder, with the data folder's copy answering
// while that folder is away.
import crypto from 'node:crypto';

export const SHARED_DOCUMENT = 'urunler';
const newVersion = () => crypto.randomBytes(8).toString('hex');
const versionFile = (file) => file + '.surum';
const readToken = (file) => { try { return fs.readFileSync(versionFile(file), 'utf8').trim(); } catch { return ''; } };
// The version a page sees: the token, and the document's size and last-write time, so
// that a list written without the token (a plain file copy) still reads as changed.
const readVersion = (file) => {
  const token = readToken(file);
  if (!token) return '';
  let st = null;
  try { st = fs.statSync(file); } catch { /* no document yet */ }
  return token + (st ? '-' + st.size + '-' + st.mtimeMs : '-yok');
};
const isFolder = (dir) => { try { return fs.statSync(dir).isDirectory(); } catch { return false; } };

export function sharedFolderSetting(dataDir) {
  try { return fs.readFileSync(path.join(dataDir, 'ortak-klasor.txt'), 'utf8').trim(); } catch { return ''; }
}

function folderFor(dataDir, name) {
  return name === SHARED_DOCUMENT ? sharedFolderSetting(dataDir) : '';
}

function writeWithVersion(dir, name, text, version) {
  const file = documentPath(dir, name);
  if (!file || writesFail(dir)) return false;
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(versionFile(file), version);
  return writeDocument(dir, name, text);
}

function readVersioned(dir, name) {
  const file = documentPath(dir, name);
  if (!file) return { metin: '', surum: '', okundu: false };
  if (!isFolder(dir)) return { metin: '', surum: '', okundu: !fs.existsSync(dir) };
  if (!readToken(file)) fs.writeFileSync(versionFile(file), newVersion());
  const surum = readVersion(file);
  let metin = '';
  try { metin = fs.readFileSync(file, 'utf8'); } catch (e) { if (e.code !== 'ENOENT') return { metin: '', surum: '', okundu: false }; }
  return { metin, surum, okundu: true };
}

function conditionalWrite(dir, name, text, version) {
  const file = documentPath(dir, name);
  if (!file || Buffer.byteLength(String(text), 'utf8') > DOCUMENT_LIMIT) return { sonuc: 'hata', surum: '' };
  const now = readVersion(file);
  if (now !== version) return { sonuc: 'yeni', surum: now };
  return writeWithVersion(dir, name, text, newVersion()) ? { sonuc: 'yazildi', surum: readVersion(file) } : { sonuc: 'hata', surum: '' };
}

// The data folder's copy of the shared folder's list, under the shared list's token.
function keepLocalCopy(dataDir, name, text, sharedDir) {
  const file = documentPath(dataDir, name);
  const token = file ? readToken(documentPath(sharedDir, name)) : '';
  if (token && readToken(file) !== token) writeWithVersion(dataDir, name, text, token);
}

export function readDocumentVersioned(dataDir, name) {
  const shared = folderFor(dataDir, name);
  const ortak = shared !== '';
  if (!ortak) { const r = readVersioned(dataDir, name); return { metin: r.metin, surum: r.surum, yerel: false, ortak }; }
  if (isFolder(shared)) {
    const r = readVersioned(shared, name);
    if (r.okundu) {
      if (r.metin) keepLocalCopy(dataDir, name, r.metin, shared);
      return { metin: r.metin, surum: r.surum, yerel: false, ortak };
    }
  }
  const r = readVersioned(dataDir, name);
  return { metin: r.metin, surum: r.surum, yerel: true, ortak };
}

export function documentVersion(dataDir, name) {
  const shared = folderFor(dataDir, name);
  const yerel = shared !== '' && !isFolder(shared);
  const file = documentPath(shared === '' || yerel ? dataDir : shared, name);
  return { surum: file ? readVersion(file) : '', yerel };
}

export function writeDocumentConditional(dataDir, name, text, version) {
  const shared = folderFor(dataDir, name);
  if (shared === '') return conditionalWrite(dataDir, name, text, version);
  if (!isFolder(shared)) return { sonuc: 'hata', surum: '' };
  const r = conditionalWrite(shared, name, text, version);
  if (r.sonuc === 'yazildi') keepLocalCopy(dataDir, name, text, shared);
  return r;
}

export function setSharedFolder(dataDir, folder) {
  const f = String(folder).trim();
  const setting = path.join(dataDir, 'ortak-klasor.txt');
  if (f === '') { fs.rmSync(setting, { force: true }); return ''; }
  if (!isFolder(f)) return 'Klasör bulunamadı: ' + f;
  try {
    const probe = path.join(f, 'vernok-deneme-' + newVersion() + '.tmp');
    fs.writeFileSync(probe, 'VERNOK deneme');
    fs.rmSync(probe);
  } catch {
    return 'Klasöre yazılamıyor (yazma izni yok ya da disk dolu): ' + f;
  }
  const sharedFile = documentPath(f, SHARED_DOCUMENT);
  const local = readDocument(dataDir, SHARED_DOCUMENT);
  if (!fs.existsSync(sharedFile) && local) conditionalWrite(f, SHARED_DOCUMENT, local, readVersion(sharedFile));
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(setting, f);
  return '';
}

// A plain write: the version changes too once versions are in use.
export function writeDocumentVersionKept(dataDir, name, text) {
  const file = documentPath(dataDir, name);
  if (file && readToken(file)) {
    if (Buffer.byteLength(String(text), 'utf8') > DOCUMENT_LIMIT) return false;
    return writeWithVersion(dataDir, name, text, newVersion());
  }
  return writeDocument(dataDir, name, text);
}
