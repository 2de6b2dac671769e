// Turns the kiosk's default administrator PIN (the build setting VN_KIOSK_DEFAULT_PIN, four digits)
// into the salted digest record the kiosk page checks, so the digits never reach the executable.
//
// The kiosk page (its part assets/pages/kiosk/durum.js) holds the placeholder text
//     __IRVES_VARSAYILAN_PIN_OZETI__
// exactly once, inside a JavaScript string. The build (tools/pages/assemble.mjs --pin) replaces it
// with this script's output before embedding the page.
//
// Usage:
//     node tools/kiosk-pin.mjs <four digits>                 prints the record on stdout
//     node tools/kiosk-pin.mjs <four digits> <page> <out>    writes <page> with the placeholder filled to <out>
// The salt is random on each run; --salt <hex> before the digits fixes it (for tests).
// Exit status 2 on bad arguments.
//
// Record: "pbkdf2-sha256$<rounds>$<salt hex>$<digest hex>", PBKDF2-HMAC-SHA-256 of the PIN's
// ASCII digits, 32-byte digest. The page computes the same function itself (it cannot count on
// crypto.subtle when loaded from a string) and stores PINs set on the kiosk in the same form.

import { pbkdf2Sync, randomBytes } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export const PLACEHOLDER = '__IRVES_VARSAYILAN_PIN_OZETI__';
export const ROUNDS = 10000;

const RECORD = /^pbkdf2-sha256\$([1-9][0-9]{0,9})\$((?:[0-9a-f]{2}){8,64})\$([0-9a-f]{64})$/;

export function isPin(pin) {
  return typeof pin === 'string' && /^[0-9]{4}$/.test(pin);
}

// salt: a Buffer; random when omitted. Returns the record text, or '' for a PIN that is not four digits.
export function pinRecord(pin, salt, rounds = ROUNDS) {
  if (!isPin(pin)) return '';
  const s = salt ?? randomBytes(16);
  const digest = pbkdf2Sync(Buffer.from(pin, 'utf8'), s, rounds, 32, 'sha256');
  return `pbkdf2-sha256$${rounds}$${s.toString('hex')}$${digest.toString('hex')}`;
}

export function pinMatches(pin, record) {
  const m = RECORD.exec(record ?? '');
  if (!m) return false;
  const digest = pbkdf2Sync(Buffer.from(String(pin), 'utf8'), Buffer.from(m[2], 'hex'), Number(m[1]), 32, 'sha256');
  return digest.toString('hex') === m[3];
}

// The page text with its placeholder replaced by the record; null when the page holds no placeholder.
export function fillPage(html, record) {
  const at = html.indexOf(PLACEHOLDER);
  if (at < 0) return null;
  return html.slice(0, at) + record + html.slice(at + PLACEHOLDER.length);
}

function main(argv) {
  const args = argv.slice();
  let salt;
  if (args[0] === '--salt') {
    if (!/^(?:[0-9a-f]{2}){8,64}$/.test(args[1] ?? '')) {
      process.stderr.write('kiosk-pin: --salt wants 16 to 128 hex digits\n');
      return 2;
    }
    salt = Buffer.from(args[1], 'hex');
    args.splice(0, 2);
  }
  const [pin, pagePath, outPath] = args;
  if (!isPin(pin) || (pagePath && !outPath)) {
    process.stderr.write('usage: node tools/kiosk-pin.mjs [--salt <hex>] <four digits> [<page> <out>]\n');
    return 2;
  }
  const record = pinRecord(pin, salt);
  if (pagePath) {
    const filled = fillPage(readFileSync(pagePath, 'utf8'), record);
    if (filled === null) {
      process.stderr.write(`kiosk-pin: ${pagePath} has no ${PLACEHOLDER}\n`);
      return 2;
    }
    writeFileSync(outPath, filled);
  }
  process.stdout.write(record + '\n');
  return 0;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  process.exitCode = main(process.argv.slice(2));
}
