// The relay's reading of the host's pipe: lines split anywhere between reads, and a
// long text line unescaped into the very text JSON.parse would give.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PassThrough } from 'node:stream';
import { onLines, parseLine } from '../../../tools/devhost/host_line.mjs';

const TEXTS = [
  '',
  'düz metin',
  'tırnak " ters bölü \\ bölü / \b\f\n\r\t',
  '\u0000\u0001\u001f denetim',
  'İıĞğŞşÇçÖöÜü € ✓',
  '😀 dışarıda 𝄞',
  '{"id":"u1","ad":"Süzme \\"yoğurt\\"","fiyat":12.5}',
];

test('a text line gives the text JSON.parse gives, at every escape form', () => {
  const escapes = [
    [JSON.stringify('a\u00e7\u00FC'), 'açü'],
    ['"\\u00e7\\u00FC\\/"', 'çü/'],
    ['"\\ud83d\\ude00"', '😀'],
    ['"\\ud83d x"', '\ufffd x'],  // a lone surrogate is sent on as U+FFFD
    ['"\\ude00"', '\ufffd'],
  ];
  const cases = [...TEXTS.map((t) => [JSON.stringify(t), t]), ...escapes];
  for (const [literal, text] of cases) {
    const line = Buffer.from('{"islem":"ileti","metin":' + literal + '}');
    const m = parseLine(line, 0);
    assert.equal(m.islem, 'ileti', literal);
    assert.equal(m.metinBytes.toString('utf8'), text, literal);
  }
});

test('a line of another shape, or a broken one, goes to JSON.parse', () => {
  assert.deepEqual(parseLine(Buffer.from('{"islem":"hazirla"}'), 0), { islem: 'hazirla' });
  assert.deepEqual(parseLine(Buffer.from('{"islem":"ileti","metin":"a","x":1}'), 0), { islem: 'ileti', metin: 'a', x: 1 });
  // short lines are always parsed as they are
  assert.deepEqual(parseLine(Buffer.from('{"islem":"ileti","metin":"a"}'), 1000), { islem: 'ileti', metin: 'a' });
  for (const bad of ['{"islem":"ileti","metin":"a', '{"islem":"ileti","metin":"\\x"}', '{"islem":"ileti","metin":"\\u12"}', 'çöp']) {
    assert.throws(() => parseLine(Buffer.from(bad), 0), SyntaxError, bad);
  }
});

test('lines split at any byte between reads arrive whole, CRLF or LF', async () => {
  const text = TEXTS.join('|');
  const whole = Buffer.from(['{"islem":"hazirla"}', '{"islem":"ileti","metin":' + JSON.stringify(text) + '}\r', '{"a":1}', ''].join('\n'));
  for (const size of [1, 2, 3, 7, whole.length]) {
    const stream = new PassThrough();
    const got = [];
    onLines(stream, (l) => got.push(l.toString('utf8')));
    for (let i = 0; i < whole.length; i += size) stream.write(whole.subarray(i, i + size));
    await new Promise((r) => setImmediate(r));
    assert.equal(got.length, 3, 'size ' + size);
    assert.equal(JSON.parse(got[1]).metin, text, 'size ' + size);
    assert.deepEqual(JSON.parse(got[2]), { a: 1 });
  }
});
