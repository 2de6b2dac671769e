// The host's lines to the relay, read from its pipe. Most are short JSON objects; a
// reply to a page is {"islem":…,"metin":"…"} and may be tens of megabytes. Decoding
// such a line into a string, parsing it and encoding its text again for the page
// is work the engine does not have, so its text is unescaped straight into the
// UTF-8 bytes the page fetches.

// Calls `each` with every line of `stream` as a Buffer (without its line end).
export function onLines(stream, each) {
  let parts = [];
  stream.on('data', (chunk) => {
    let from = 0, end;
    while ((end = chunk.indexOf(10, from)) !== -1) {
      parts.push(chunk.subarray(from, end));
      const line = parts.length === 1 ? parts[0] : Buffer.concat(parts);
      parts = [];
      from = end + 1;
      each(line.length && line[line.length - 1] === 13 ? line.subarray(0, line.length - 1) : line);
    }
    if (from < chunk.length) parts.push(chunk.subarray(from));
  });
}

const HEAD = /^\{"islem":"([a-z]+)","metin":"/;

// A line as an object. A long text line gives { islem, metinBytes } (UTF-8); any
// other line, or one not of exactly that shape, is parsed as JSON (throws if bad).
export function parseLine(line, longAt) {
  if (line.length >= longAt) {
    const head = HEAD.exec(line.subarray(0, 40).toString('latin1'));
    if (head) {
      const r = jsonStringBytes(line, head[0].length - 1);
      if (r && r.next === line.length - 1 && line[r.next] === 125) return { islem: head[1], metinBytes: r.bytes };
    }
  }
  return JSON.parse(line.toString('utf8'));
}

const ESCAPED = { 34: 34, 92: 92, 47: 47, 98: 8, 102: 12, 110: 10, 114: 13, 116: 9 };

function hex4(buf, i) {
  const s = buf.toString('latin1', i, i + 4);
  return /^[0-9a-fA-F]{4}$/.test(s) ? Number.parseInt(s, 16) : -1;
}

function putUtf8(out, o, cp) {
  if (cp < 0x80) { out[o++] = cp; }
  else if (cp < 0x800) { out[o++] = 0xC0 | (cp >> 6); out[o++] = 0x80 | (cp & 63); }
  else if (cp < 0x10000) { out[o++] = 0xE0 | (cp >> 12); out[o++] = 0x80 | ((cp >> 6) & 63); out[o++] = 0x80 | (cp & 63); }
  else {
    out[o++] = 0xF0 | (cp >> 18); out[o++] = 0x80 | ((cp >> 12) & 63);
    out[o++] = 0x80 | ((cp >> 6) & 63); out[o++] = 0x80 | (cp & 63);
  }
  return o;
}

// The text of the JSON string literal whose opening quote is at buf[start], as UTF-8
// bytes, and the index after its closing quote; null when it is not a sound literal.
// A lone surrogate becomes U+FFFD, as it would when the text is sent on as UTF-8.
function jsonStringBytes(buf, start) {
  if (buf[start] !== 34) return null;
  const out = Buffer.allocUnsafe(buf.length - start);
  let o = 0;
  for (let i = start + 1; i < buf.length; i++) {
    const c = buf[i];
    if (c === 34) return { bytes: out.subarray(0, o), next: i + 1 };
    if (c < 0x20) return null;
    if (c !== 92) { out[o++] = c; continue; }
    const e = buf[++i];
    if (e !== 117) {
      const v = ESCAPED[e];
      if (v === undefined) return null;
      out[o++] = v;
      continue;
    }
    let cp = hex4(buf, i + 1);
    if (cp < 0) return null;
    i += 4;
    if (cp >= 0xD800 && cp <= 0xDBFF && buf[i + 1] === 92 && buf[i + 2] === 117) {
      const lo = hex4(buf, i + 3);
      if (lo >= 0xDC00 && lo <= 0xDFFF) { cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00); i += 6; }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    o = putUtf8(out, o, cp);
  }
  return null;
}
