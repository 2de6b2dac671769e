// The pages kept as folders of parts: joined by one assembler, every part once and in the order
// the folder states, and a folder that does not account for every one of its files refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { assemblePage, partOrder, ASSEMBLED_PAGES, PAGES_DIR, ORDER_FILE } from '../../../tools/pages/assemble.mjs';
import { pinMatches, PLACEHOLDER } from '../../../tools/kiosk-pin.mjs';
import { REPO, helpersText, insertHelpers } from '../harness/index.mjs';

const TOOL = path.join(REPO, 'tools', 'pages', 'assemble.mjs');

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vn-assemble-'));
}

function pageFolder(files, order = Object.keys(files)) {
  const dir = tempDir();
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  fs.writeFileSync(path.join(dir, ORDER_FILE), '# parts\n\n' + order.join('\n') + '\n');
  return dir;
}

test('each program page holds every part of its folder once, in the stated order', () => {
  for (const name of ASSEMBLED_PAGES) {
    const folder = path.join(PAGES_DIR, name);
    const page = assemblePage(folder);
    const order = partOrder(folder);
    const files = fs.readdirSync(folder).filter((f) => f !== ORDER_FILE).sort();
    assert.deepEqual([...order].sort(), files, name + ': the order names exactly the folder\'s parts');
    let at = 0;
    for (const part of order) {
      const text = fs.readFileSync(path.join(folder, part), 'utf8').replace(/\s+$/, '');
      assert.ok(text.length > 0, `${name}/${part} is empty`);
      const found = page.indexOf(text, at);
      assert.ok(found >= at, `${name}/${part} is in the page after the part before it`);
      assert.equal(page.indexOf(text, found + 1), -1, `${name}/${part} is in the page once`);
      at = found + text.length;
    }
    assert.equal(page.split('<!--ORTAK-->').length, 2, name + ': one shared-helpers marker');
    assert.equal((page.match(/<script>/g) || []).length, 1, name + ': the script parts share one element');
    assert.match(page, /^<!DOCTYPE html>\n/i);
    assert.match(page, /<\/html>\n$/);
  }
});

test('markup is copied, style and script runs are wrapped once, script parts share one scope', () => {
  const dir = pageFolder({
    'a.html': '<!DOCTYPE html><head>\n', 'b.css': 'p{color:red}\n', 'c.css': 'i{color:blue}\n\n\n',
    'd.html': '<body><p id="p"></p>\n', 'e.js': 'const ortak = 41;\n', 'f.js': "document.getElementById('p').textContent = ortak + 1;\n",
    'g.html': '</body>\n',
  });
  try {
    assert.equal(assemblePage(dir),
      '<!DOCTYPE html><head>\n<style>\np{color:red}\n\ni{color:blue}\n</style>\n<body><p id="p"></p>\n' +
      "<script>\n(function () {\n'use strict';\n\nconst ortak = 41;\n\ndocument.getElementById('p').textContent = ortak + 1;\n" +
      '})();\n</script>\n</body>\n');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a folder that does not account for its files is refused, by the function and the command', () => {
  const cases = [
    ['a part the order does not name', { 'a.html': 'x', 'b.js': 'y' }, ['a.html'], /b\.js is not named/],
    ['a name without its file', { 'a.html': 'x' }, ['a.html', 'b.js'], /b\.js is named .* but missing/],
    ['a name given twice', { 'a.html': 'x' }, ['a.html', 'a.html'], /named twice/],
    ['a kind that is not a part', { 'a.html': 'x', 'n.txt': 'y' }, ['a.html', 'n.txt'], /neither markup, style nor script/],
    ['a script part that would close its element', { 'a.js': 'const s = "</script>";' }, ['a.js'], /closing tag/],
    ['an empty order', { 'a.html': 'x' }, [], /not named|names no part/],
  ];
  for (const [what, files, order, message] of cases) {
    const dir = pageFolder(files, order);
    try {
      assert.throws(() => assemblePage(dir), message, what);
      const r = spawnSync(process.execPath, [TOOL, dir, path.join(dir, 'out.html')], { encoding: 'utf8' });
      assert.equal(r.status, 2, what);
      assert.match(r.stderr, message, what);
      assert.equal(fs.existsSync(path.join(dir, 'out.html')), false, what + ': nothing written');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('the documented command writes each page as the host shows it: helpers in, the PIN record filled', () => {
  const dir = tempDir();
  try {
    const r = spawnSync(process.execPath, [TOOL, '--all', '--pin', '4821', dir], { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    for (const name of ASSEMBLED_PAGES) {
      const written = fs.readFileSync(path.join(dir, name + '.html'), 'utf8');
      assert.equal(written.includes('<!--ORTAK-->'), false);
      assert.equal(written.includes(PLACEHOLDER), false);
      const shown = insertHelpers(assemblePage(path.join(PAGES_DIR, name)), helpersText());
      if (name === 'kiosk') {
        const record = /pbkdf2-sha256\$10000\$[0-9a-f]{32}\$[0-9a-f]{64}/.exec(written)[0];
        assert.equal(pinMatches('4821', record), true);
        assert.equal(written, shown.replace(PLACEHOLDER, record));
      } else {
        assert.equal(written, shown);
      }
    }
    const bad = spawnSync(process.execPath, [TOOL, '--all', '--pin', '12a4', dir], { encoding: 'utf8' });
    assert.equal(bad.status, 2);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
