// The kiosk PIN digest: the page's own SHA-256 and PBKDF2 against published vectors and Node's
// crypto, and the build tool that turns the default PIN into the record the page checks.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createHash, pbkdf2Sync, randomBytes } from 'node:crypto';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { REPO, readAsset } from '../harness/index.mjs';
import { openKioskBench, loadKiosk, screen, typeKeys, settle } from './kiosk-bench.mjs';
import { PLACEHOLDER, ROUNDS, pinRecord, pinMatches, fillPage, isPin } from '../../../tools/kiosk-pin.mjs';

const TOOL = path.join(REPO, 'tools', 'kiosk-pin.mjs');

let bench, page;
before(async () => {
  bench = await openKioskBench();
  ({ page } = await loadKiosk(bench));
});
after(async () => { await bench.close(); });

// Runs the page's digest functions on byte arrays given as hex.
const pageSha256 = (hex) => page.evaluate((h) => {
  const b = new Uint8Array(h.length / 2).map((_, i) => parseInt(h.substr(i * 2, 2), 16));
  return [...window.irvesOzet.sha256(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
}, hex);
const pagePbkdf2 = (pass, salt, rounds, len) => page.evaluate(([p, s, r, l]) => {
  const bytes = (h) => new Uint8Array(h.length / 2).map((_, i) => parseInt(h.substr(i * 2, 2), 16));
  return [...window.irvesOzet.pbkdf2(bytes(p), bytes(s), r, l)].map((x) => x.toString(16).padStart(2, '0')).join('');
}, [pass, salt, rounds, len]);
const hex = (s) => Buffer.from(s, 'utf8').toString('hex');

test('SHA-256 of the page matches the FIPS 180-2 examples', async () => {
  const vectors = [
    ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
    ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
    ['abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq', '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1'],
    ['a'.repeat(1000000), 'cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0'],
  ];
  for (const [message, digest] of vectors) {
    assert.equal(await pageSha256(hex(message)), digest, `${message.length} bytes`);
  }
});

test('SHA-256 of the page equals Node\'s at every length around the block edges', async () => {
  const inputs = [];
  for (let n = 0; n <= 200; n++) inputs.push(randomBytes(n).toString('hex'));
  const got = await page.evaluate((list) => list.map((h) => {
    const b = new Uint8Array(h.length / 2).map((_, i) => parseInt(h.substr(i * 2, 2), 16));
    return [...window.irvesOzet.sha256(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
  }), inputs);
  inputs.forEach((h, n) => assert.equal(got[n], createHash('sha256').update(Buffer.from(h, 'hex')).digest('hex'), `${n} bytes`));
});

test('PBKDF2-HMAC-SHA-256 of the page matches the RFC 7914 vectors', async () => {
  assert.equal(await pagePbkdf2(hex('passwd'), hex('salt'), 1, 64),
    '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783');
  assert.equal(await pagePbkdf2(hex('Password'), hex('NaCl'), 80000, 64),
    '4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d');
});

test('PBKDF2 of the page equals Node\'s for long keys, odd lengths and several rounds', async () => {
  const cases = [
    [randomBytes(4), randomBytes(16), 10000, 32],
    [randomBytes(64), randomBytes(8), 3, 20],
    [randomBytes(65), randomBytes(0), 2, 33],
    [randomBytes(200), randomBytes(100), 17, 70],
    [Buffer.alloc(0), randomBytes(16), 1, 32],
  ];
  for (const [pass, salt, rounds, len] of cases) {
    assert.equal(await pagePbkdf2(pass.toString('hex'), salt.toString('hex'), rounds, len),
      pbkdf2Sync(pass, salt, rounds, len, 'sha256').toString('hex'), `${pass.length}/${salt.length}/${rounds}/${len}`);
  }
});

test('the tool makes a salted record that only its PIN matches, with a new salt each time', () => {
  const a = pinRecord('1234');
  const b = pinRecord('1234');
  assert.match(a, /^pbkdf2-sha256\$10000\$[0-9a-f]{32}\$[0-9a-f]{64}$/);
  assert.equal(ROUNDS, 10000);
  assert.notEqual(a, b, 'a random salt per record');
  assert.equal(pinMatches('1234', a), true);
  assert.equal(pinMatches('1234', b), true);
  for (const wrong of ['1235', '0000', '123', '12345', '']) assert.equal(pinMatches(wrong, a), false, wrong);
  const salt = Buffer.from('000102030405060708090a0b0c0d0e0f', 'hex');
  assert.equal(pinRecord('0000', salt), 'pbkdf2-sha256$10000$000102030405060708090a0b0c0d0e0f$' +
    pbkdf2Sync('0000', salt, 10000, 32, 'sha256').toString('hex'));
  for (const bad of ['123', '12345', '12a4', ' 1234', '١٢٣٤', null, 1234]) {
    assert.equal(isPin(bad), false, String(bad));
    assert.equal(pinRecord(bad), '', String(bad));
  }
});

test('the kiosk page holds the placeholder exactly once, and filling it leaves no trace of it', () => {
  const html = readAsset('kiosk.html');
  assert.equal(html.split(PLACEHOLDER).length, 2);
  const record = pinRecord('9876');
  const filled = fillPage(html, record);
  assert.equal(filled.includes(PLACEHOLDER), false);
  assert.equal(filled.split(record).length, 2);
  assert.equal(fillPage('<html></html>', record), null);
});

test('tool on the command line: prints the record, fills a page, refuses bad arguments', () => {
  const out = execFileSync(process.execPath, [TOOL, '4821'], { encoding: 'utf8' });
  assert.match(out, /^pbkdf2-sha256\$10000\$[0-9a-f]{32}\$[0-9a-f]{64}\n$/);
  assert.equal(pinMatches('4821', out.trim()), true);

  const salted = execFileSync(process.execPath, [TOOL, '--salt', '00112233445566778899aabbccddeeff', '4821'], { encoding: 'utf8' });
  assert.equal(salted.trim(), pinRecord('4821', Buffer.from('00112233445566778899aabbccddeeff', 'hex')));

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kiosk-pin-'));
  try {
    const target = path.join(dir, 'kiosk.html');
    const source = path.join(dir, 'kiosk-unfilled.html');
    fs.writeFileSync(source, readAsset('kiosk.html'));
    const printed = execFileSync(process.execPath, [TOOL, '4821', source, target], { encoding: 'utf8' }).trim();
    const page = fs.readFileSync(target, 'utf8');
    assert.equal(page, fillPage(readAsset('kiosk.html'), printed));
    for (const args of [[], ['123'], ['12345'], ['abcd'], ['--salt', 'zz', '1234'], ['1234', target]]) {
      const r = spawnSync(process.execPath, [TOOL, ...args], { encoding: 'utf8' });
      assert.equal(r.status, 2, JSON.stringify(args));
      assert.equal(r.stdout, '');
      assert.match(r.stderr, /kiosk-pin|usage/);
    }
    const r = spawnSync(process.execPath, [TOOL, '1234', path.join(dir, 'kiosk.html'), path.join(dir, 'again.html')], { encoding: 'utf8' });
    assert.equal(r.status, 2, 'a page that was already filled has no placeholder left');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a page whose placeholder was never filled accepts no PIN at all', async () => {
  const { page: raw, host } = await loadKiosk(bench, { html: readAsset('kiosk.html') });
  try {
    for (const pin of ['1234', '0000', '4821']) {
      await raw.keyboard.press('F10');
      await typeKeys(raw, pin);
      await settle(raw, host);
      assert.equal((await screen(raw)).admin, false, pin);
      await raw.keyboard.press('Escape');
    }
  } finally { await raw.close(); }
});

test('the page checks the build\'s record for the default PIN', async () => {
  const record = pinRecord('0357');
  const { page: p, host } = await loadKiosk(bench, { record });
  try {
    await p.keyboard.press('F10');
    await typeKeys(p, '0357');
    await settle(p, host);
    assert.equal((await screen(p)).admin, true);
    const text = (await p.content()).split(record).join('');
    assert.equal(text.includes('0357'), false, 'the digits themselves are nowhere in the page');
  } finally { await p.close(); }
});
