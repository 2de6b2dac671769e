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

export function writeDocument(dataDir, name, text) {
  const file = documentPath(dataDir, name);
  if (!file) return false;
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
