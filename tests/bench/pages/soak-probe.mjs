// What a page holds after days of work, for the soak benchmarks: JS heap after a forced garbage
// collection, DOM nodes, event listeners (DevTools' own counters) and live timers (counted by wrapping
// the timer functions in a document-creation script, after the bench's paused clock has replaced them).
import fs from 'node:fs';

export const TIMER_COUNTER = `(() => {
  const live = new Set();
  const st = window.setTimeout, si = window.setInterval, ct = window.clearTimeout, ci = window.clearInterval;
  window.setTimeout = function (f, ms, ...a) {
    const id = st.call(window, function (...b) { live.delete(id); if (typeof f === 'function') return f.apply(this, b); }, ms, ...a);
    live.add(id);
    return id;
  };
  window.setInterval = function (f, ms, ...a) { const id = si.call(window, f, ms, ...a); live.add(id); return id; };
  window.clearTimeout = function (id) { live.delete(id); return ct.call(window, id); };
  window.clearInterval = function (id) { live.delete(id); return ci.call(window, id); };
  window.__liveTimers = () => live.size;
})();`;

// The heap's compiled code (bytecode, optimised code, type feedback: everything a heap snapshot files as
// code), in KiB. It grows as the day makes functions hot, the page's own and the bench's injected
// scripts alike, and is bounded by the code there is, not by the work done.
async function compiledCodeKiB(cdp) {
  const parts = [];
  const take = (e) => parts.push(e.chunk);
  cdp.on('HeapProfiler.addHeapSnapshotChunk', take);
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  cdp.off('HeapProfiler.addHeapSnapshotChunk', take);
  const s = JSON.parse(parts.join(''));
  const m = s.snapshot.meta, nf = m.node_fields.length, code = m.node_types[0].indexOf('code');
  const iT = m.node_fields.indexOf('type'), iS = m.node_fields.indexOf('self_size');
  let n = 0;
  for (let i = 0; i < s.nodes.length; i += nf) if (s.nodes[i + iT] === code) n += s.nodes[i + iS];
  return Math.round(n / 1024);
}

export async function measure(page, { code = false } = {}) {
  const cdp = await page.context().newCDPSession(page);
  try {
    // Twice: what the first collection frees can hold the rest alive for one more round.
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = await cdp.send('Runtime.getHeapUsage');
    const dom = await cdp.send('Memory.getDOMCounters');
    const timers = await page.evaluate(() => window.__liveTimers());
    const r = { heapKiB: Math.round(heap.usedSize / 1024), nodes: dom.nodes, listeners: dom.jsEventListeners, documents: dom.documents, timers };
    if (code) { r.codeKiB = await compiledCodeKiB(cdp); r.dataKiB = r.heapKiB - r.codeKiB; }
    return r;
  } finally { await cdp.detach().catch(() => {}); }
}

// Where the nodes are: every node under each named container, the rest of the document, and what else
// the engine counts ("detached": the fields' own inner nodes, and nodes out of the document that
// something still holds, such as the undo history's).
export async function nodesByPlace(page, ids) {
  // counted from DevTools' copy of the tree, so that no script wrapper is made for a node
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('HeapProfiler.collectGarbage');
    const dom = await cdp.send('Memory.getDOMCounters');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1, pierce: true });
    const count = (n) => { let c = 1; for (const k of n.children || []) c += count(k); return c; };
    const out = {};
    let inside = 0;
    const walk = (n) => {
      const at = n.attributes ? n.attributes.indexOf('id') : -1;
      if (at >= 0 && at % 2 === 0 && ids.includes(n.attributes[at + 1])) { const c = count(n) - 1; out[n.attributes[at + 1]] = c; inside += c; return; }
      for (const k of n.children || []) walk(k);
    };
    walk(root);
    const attached = count(root);
    await cdp.send('DOM.disable').catch(() => {});
    return { ...out, rest: attached - inside, attached, detached: dom.nodes - attached };
  } finally { await cdp.detach().catch(() => {}); }
}

export function printFigures(rows) {
  const keys = ['heapKiB', 'codeKiB', 'dataKiB', 'nodes', 'listeners', 'documents', 'timers'].filter((k) => rows[0][k] !== undefined);
  const names = { heapKiB: 'JS heap after GC (KiB)', codeKiB: 'compiled code (KiB)', dataKiB: 'heap less code (KiB)', nodes: 'DOM nodes', listeners: 'event listeners', documents: 'documents', timers: 'live timers' };
  const [first, last] = [rows[0], rows[rows.length - 1]];
  const pad = (s, n) => String(s).padStart(n);
  console.log(pad('', 26) + rows.map((r) => pad(r.label, 12)).join('') + pad('change', 10));
  for (const k of keys) {
    const change = first[k] ? ((last[k] - first[k]) / first[k] * 100).toFixed(1) + ' %' : (last[k] - first[k] === 0 ? '0' : '+' + (last[k] - first[k]));
    console.log(pad(names[k], 26) + rows.map((r) => pad(r[k], 12)).join('') + pad(change, 10));
  }
}

// A heap snapshot of the page written to `file` (for comparing two points of a soak by hand).
export async function heapSnapshot(page, file) {
  const cdp = await page.context().newCDPSession(page);
  const parts = [];
  cdp.on('HeapProfiler.addHeapSnapshotChunk', (e) => parts.push(e.chunk));
  try {
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
    fs.writeFileSync(file, parts.join(''));
  } finally { await cdp.detach().catch(() => {}); }
}
