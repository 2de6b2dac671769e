// Reads the embedded page texts from assets/ and fills them the way the build
// and the host do, so tests load exactly what the executable would carry.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { assemblePage, insertHelpers as assembledWithHelpers, ORDER_FILE } from '../../../tools/pages/assemble.mjs';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const PAGES = path.join(REPO, 'assets', 'pages');
export const TEST_HOME_DOMAIN = 'vernok.com.tr';

// A page kept as a folder of parts is joined by the build's own assembler, as the
// executable carries it (the shared-helpers marker and the PIN placeholder kept).
export function readAsset(name) {
  const folder = path.join(PAGES, name.replace(/\.html$/, ''));
  if (name.endsWith('.html') && fs.existsSync(path.join(folder, ORDER_FILE))) return assemblePage(folder);
  return fs.readFileSync(path.join(PAGES, name), 'utf8');
}

export function helpersText() {
  return readAsset('helpers.js');
}

// The home domain is a build setting; the program window puts it where the
// script holds "{{ALAN_ADI}}".
export function integrationText(homeDomain = TEST_HOME_DOMAIN) {
  return readAsset('integration.js').split('{{ALAN_ADI}}').join(homeDomain);
}

// The host replaces the first marker only, with the helpers in one script element.
export function insertHelpers(html, helpers = helpersText()) {
  return assembledWithHelpers(html, helpers);
}

// The catalog's JSON form: compact, "<", ">", "&", U+2028 and U+2029 escaped.
export function catalogJson(rows) {
  return JSON.stringify(rows.map((r) => ({ anahtar: r.anahtar, ad: r.ad, aciklama: r.aciklama, adres: r.adres, grup: r.grup })))
    .replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026')
    .replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

// icons: key -> PNG bytes (Buffer) or undefined for a missing icon.
export function iconsLiteral(rows, icons = {}) {
  return '{' + rows.map((r) => JSON.stringify(r.anahtar) + ':' +
    JSON.stringify('data:image/png;base64,' + (icons[r.anahtar] ? Buffer.from(icons[r.anahtar]).toString('base64') : ''))).join(',') + '}';
}

// One pass over the template; inserted text is not searched again.
export function fillLauncher(template, rows, icons = {}, version = '1.1.0') {
  const values = { '{{UYGULAMALAR}}': catalogJson(rows), '{{SIMGELER}}': iconsLiteral(rows, icons), '{{SURUM}}': version };
  return template.replace(/\{\{(UYGULAMALAR|SIMGELER|SURUM)\}\}/g, (m) => values[m]);
}

// The web catalog as the launcher receives it, with addresses under the test
// domain. The descriptions are this bench's Turkish wording of the product data.
export function webCatalog(homeDomain = TEST_HOME_DOMAIN) {
  const rows = [
    ['olvar', 'OLVAR', 'Ön muhasebe, stok, e-fatura ve kasa', 'İşletme'],
    ['tarvo', 'TARVO', 'Mağaza ve restoranlar için satış noktası', 'İşletme'],
    ['nolte', 'NOLTE', 'Müşteriler, teklifler ve satış takibi', 'İşletme'],
    ['doranka', 'DORANKA', 'Muhasebe bürosu yönetimi', 'İşletme'],
    ['sulep', 'SULEP', 'Personel, izin ve bordro', 'İşletme'],
    ['ravik', 'RAVIK', 'Araçlar, yakıt, bakım ve sürücüler', 'İşletme'],
    ['melvo', 'MELVO-B2B', 'Bayi portalı, depo ve siparişler', 'İşletme'],
    ['zalvo', 'ZALVO', 'Pazaryeri ve e-ticaret entegrasyonu', 'İşletme'],
    ['pomar', 'POMAR', 'Oto yıkama için ön ödemeli kart bakiyesi', 'Hizmet'],
    ['kebra', 'KEBRA', 'Çevrim içi eğitim, sınav ve sertifika', 'Hizmet'],
    ['vernok', 'VERNOK Yönetim', 'Ekosistemin yönetim paneli', 'Yönetim'],
  ];
  return rows.map(([anahtar, ad, aciklama, grup]) => ({
    anahtar, ad, aciklama, grup,
    adres: anahtar === 'vernok' ? 'https://' + homeDomain + '/admin' : 'https://' + anahtar + '.' + homeDomain + '/',
  }));
}

// The launcher page as the shell fills it: the web catalog and the real icons.
export function launcherPage(homeDomain = TEST_HOME_DOMAIN, rows = webCatalog(homeDomain)) {
  const icons = {};
  for (const r of rows) {
    const f = path.join(REPO, 'assets', 'simge', r.anahtar + '.png');
    if (fs.existsSync(f)) icons[r.anahtar] = fs.readFileSync(f);
  }
  return fillLauncher(readAsset('launcher.html'), rows, icons);
}
