// Joins a page folder's parts into the one page the host shows.
//
// A page folder (assets/pages/label/, assets/pages/kiosk/) holds its markup (.html), style (.css) and
// script (.js) in parts with one job each, and "sira.txt", which names every part once, in the order
// they are joined (empty lines and lines starting with # are skipped). Markup parts are copied as they
// are; each run of style parts goes into one <style> element, each run of script parts into one
// <script> element inside one strict function scope, so the parts share the page's private names as
// they would in one file. A part the order does not name, a name without its file, a name given twice
// or a kind other than these three is an error: a page never ships with a part silently missing.
//
// Usage:
//     node tools/pages/assemble.mjs [--pin <four digits>] <page folder> <out>
//         the page as the build embeds it (the shared-helpers marker kept; the default-PIN record
//         filled when --pin is given)
//     node tools/pages/assemble.mjs --all [--pin <four digits>] [<out folder>]
//         every page folder of assets/pages as the host shows it, the shared helpers in place of the
//         marker and the kiosk's default-PIN record filled (PIN 1234 unless given), written to
//         <out folder>/<page>.html (default build/pages)
// Exit status 2 on bad arguments or a broken page folder.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fillPage, pinRecord, isPin, PLACEHOLDER } from '../kiosk-pin.mjs';

export const ORDER_FILE = 'sira.txt';
export const SHARED_MARKER = '<!--ORTAK-->';
const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const PAGES_DIR = path.join(REPO, 'assets', 'pages');
// The pages made of parts, by the name they are embedded under (pages/<name>.html).
export const ASSEMBLED_PAGES = ['label', 'kiosk'];

const KINDS = { '.html': 'markup', '.css': 'style', '.js': 'script' };

// The part names in their order; throws with the folder's fault.
export function partOrder(folder) {
  const orderPath = path.join(folder, ORDER_FILE);
  if (!fs.existsSync(orderPath)) throw new Error(`${folder}: no ${ORDER_FILE}`);
  const names = fs.readFileSync(orderPath, 'utf8').split(/\r?\n/)
    .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  const seen = new Set();
  for (const n of names) {
    if (seen.has(n)) throw new Error(`${folder}: ${n} is named twice in ${ORDER_FILE}`);
    seen.add(n);
    if (n.includes('/') || n.includes('\\')) throw new Error(`${folder}: ${n}: parts live in the page folder itself`);
    if (!KINDS[path.extname(n)]) throw new Error(`${folder}: ${n} is neither markup, style nor script`);
    if (!fs.existsSync(path.join(folder, n))) throw new Error(`${folder}: ${n} is named in ${ORDER_FILE} but missing`);
  }
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    if (entry.name === ORDER_FILE) continue;
    if (!entry.isFile()) throw new Error(`${folder}: ${entry.name} is not a part (page folders are flat)`);
    if (!seen.has(entry.name)) throw new Error(`${folder}: ${entry.name} is not named in ${ORDER_FILE}`);
  }
  if (!names.length) throw new Error(`${folder}: ${ORDER_FILE} names no part`);
  return names;
}

function partText(folder, name) {
  const text = fs.readFileSync(path.join(folder, name), 'utf8').replace(/\s+$/, '');
  if (KINDS[path.extname(name)] !== 'markup' && /<\/(script|style)/i.test(text)) {
    throw new Error(`${folder}: ${name} holds a closing tag that would end its element early`);
  }
  return text + '\n';
}

// The page as the build embeds it: the shared-helpers marker is left for the host.
export function assemblePage(folder) {
  const names = partOrder(folder);
  let out = '';
  for (let i = 0; i < names.length;) {
    const kind = KINDS[path.extname(names[i])];
    let j = i;
    while (j < names.length && KINDS[path.extname(names[j])] === kind) j++;
    const texts = names.slice(i, j).map((n) => partText(folder, n));
    if (kind === 'markup') out += texts.join('');
    else if (kind === 'style') out += '<style>\n' + texts.join('\n') + '</style>\n';
    else out += "<script>\n(function () {\n'use strict';\n\n" + texts.join('\n') + '})();\n</script>\n';
    i = j;
  }
  return out;
}

// As the host fills the page: the first marker replaced by the helpers in one script element.
export function insertHelpers(html, helpers) {
  const at = html.indexOf(SHARED_MARKER);
  if (at < 0) return html;
  return html.slice(0, at) + '<script>' + helpers + '</script>' + html.slice(at + SHARED_MARKER.length);
}

function withPin(html, pin) {
  if (!html.includes(PLACEHOLDER)) return html;
  const filled = fillPage(html, pinRecord(pin));
  return filled;
}

function main(argv) {
  const args = argv.slice();
  let all = false;
  let pin;
  while (args[0] === '--all' || args[0] === '--pin') {
    const flag = args.shift();
    if (flag === '--all') all = true;
    else pin = args.shift();
  }
  if (pin !== undefined && !isPin(pin)) {
    process.stderr.write('assemble: --pin wants four digits\n');
    return 2;
  }
  try {
    if (all) {
      if (args.length > 1) throw new Error('usage');
      const outDir = path.resolve(args[0] ?? path.join(REPO, 'build', 'pages'));
      fs.mkdirSync(outDir, { recursive: true });
      const helpers = fs.readFileSync(path.join(PAGES_DIR, 'helpers.js'), 'utf8');
      for (const name of ASSEMBLED_PAGES) {
        const page = withPin(insertHelpers(assemblePage(path.join(PAGES_DIR, name)), helpers), pin ?? '1234');
        const target = path.join(outDir, name + '.html');
        fs.writeFileSync(target, page);
        process.stdout.write(target + '\n');
      }
      return 0;
    }
    if (args.length !== 2) throw new Error('usage');
    let page = assemblePage(path.resolve(args[0]));
    if (pin !== undefined) {
      if (!page.includes(PLACEHOLDER)) throw new Error(`${args[0]}: no ${PLACEHOLDER} to fill`);
      page = withPin(page, pin);
    }
    fs.mkdirSync(path.dirname(path.resolve(args[1])), { recursive: true });
    fs.writeFileSync(args[1], page);
    return 0;
  } catch (e) {
    process.stderr.write(e.message === 'usage'
      ? 'usage: node tools/pages/assemble.mjs [--pin <digits>] <page folder> <out>\n' +
        '       node tools/pages/assemble.mjs --all [--pin <digits>] [<out folder>]\n'
      : 'assemble: ' + e.message + '\n');
    return 2;
  }
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  process.exitCode = main(process.argv.slice(2));
}
