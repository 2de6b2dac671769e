// The integration script in a suite product's window: links, window.open,
// zoom, keys, Ctrl+wheel and the title, with the window's functions recorded
// by the stand-in host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBench } from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const BASE = 'https://nolte.vernok.com.tr/teklif/';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page records, after the integration script, whether each click and key
// had its default cancelled, and then cancels it itself so nothing navigates.
const RECORDER = `<script>
  window.kayit = [];
  document.addEventListener('click', function (e) { kayit.push(e.defaultPrevented); e.preventDefault(); });
  document.addEventListener('keydown', function (e) {
    if (!/^(Control|Shift|Alt|Meta)$/.test(e.key)) kayit.push(e.key + ':' + e.defaultPrevented);
  });
</script>`;

function page(body, { title = 'Teklifler', kabuk = false } = {}) {
  return '<!doctype html><html lang="tr"><head><meta charset="utf-8">' + (title === null ? '' : '<title>' + title + '</title>') +
    '</head><body>' + (kabuk ? '<script>window.__msKabuk = true;</script>' : '') + body + RECORDER + '</body></html>';
}

const LINKS = [
  // href, target, external address handed to vnDisAc (null: left to the page)
  ['https://vernok.com.tr/admin', null],
  ['https://a.b.vernok.com.tr/x', null],
  ['https://NOLTE.vernok.com.tr/y', null],
  ['/yerel/yol', null],
  ['baska.html', null],
  ['https://evilvernok.com.tr/', 'https://evilvernok.com.tr/'],
  ['https://vernok.com.tr.kotu.com/', 'https://vernok.com.tr.kotu.com/'],
  ['http://example.org/a?b=1#c', 'http://example.org/a?b=1#c'],
  ['//example.org/p', 'https://example.org/p'],
  ['mailto:satis@example.org', 'mailto:satis@example.org'],
  ['tel:+905551112233', 'tel:+905551112233'],
  ['#', null],
  ['#bolum', null],
  ['javascript:void(0)', null],
  ['data:text/html,merhaba', null],
  ['blob:https://example.org/x', null],
  ['about:blank', null],
  ['http://[kirik', null],
];

test('links: inside the home domain stay, outside go to the default browser', async () => {
  const body = LINKS.map(([href], i) => '<a id="l' + i + '" href="' + href + '">link ' + i + '</a><br>').join('') +
    '<a id="indir" href="https://example.org/f.csv" download>indir</a><a id="ic" href="https://example.org/"><span id="icspan">iç</span></a>' +
    '<a id="bos" href="">boş</a><a id="hrefsiz">yok</a>';
  const { page: p, host } = await bench.load(page(body), { kind: 'web', url: BASE, title: 'NOLTE' });
  for (let i = 0; i < LINKS.length; i++) {
    const [href, outside] = LINKS[i];
    const before = host.callsOf('vnDisAc').length;
    await p.click('#l' + i);
    await host.settle();
    const calls = host.callsOf('vnDisAc').slice(before);
    const prevented = await p.evaluate(() => kayit[kayit.length - 1]);
    assert.deepEqual(calls, outside ? [[outside]] : [], href);
    assert.equal(prevented, !!outside, href);
  }
  for (const id of ['indir', 'bos', 'hrefsiz']) {
    await p.click('#' + id);
    assert.equal(await p.evaluate(() => kayit[kayit.length - 1]), false, id);
  }
  await p.click('#icspan');
  assert.equal(await p.evaluate(() => kayit[kayit.length - 1]), true);
  await host.settle();
  assert.deepEqual(host.callsOf('vnDisAc').at(-1), ['https://example.org/']);
  assert.equal(p.url(), BASE);
  // Without vnDisAc the outside link is still cancelled and nothing opens.
  await p.evaluate(() => { delete window.vnDisAc; });
  const n = host.calls.length;
  await p.click('#l7');
  assert.equal(await p.evaluate(() => kayit[kayit.length - 1]), true);
  assert.equal(host.calls.length, n);
  await p.close();
});

test('a _blank link inside the suite opens in the same window', async () => {
  const target = 'https://nolte.vernok.com.tr/hedef';
  const { page: p, context } = await bench.load('<title>a</title><a id="y" href="/hedef" target="_blank">yeni</a>' +
    '<a id="k" href="http://[kirik" target="_blank">kırık</a>', {
    kind: 'web', url: BASE, files: { [target]: '<title>hedef</title>' },
  });
  const pages = context.pages().length;
  await p.click('#k');
  await sleep(200);
  assert.equal(p.url(), BASE);
  await Promise.all([p.waitForURL(target), p.click('#y')]);
  assert.equal(context.pages().length, pages);
  await p.close();
});

test('window.open: outside to the browser, inside in this window, no address as before', async () => {
  const target = 'https://nolte.vernok.com.tr/ic';
  const { page: p, host } = await bench.load(page(''), { kind: 'web', url: BASE, files: { [target]: '<title>ic</title>' } });
  const r = await p.evaluate(() => {
    const out = window.open('https://example.org/x', '_blank');
    const none = window.open();
    const popup = none !== null && none !== window && typeof none.document === 'object';
    if (none) none.close();
    let thrown = '';
    try { window.open('http://[kirik'); } catch (e) { thrown = e.name; }
    return [out, popup, thrown];
  });
  assert.deepEqual(r, [null, true, 'TypeError']);
  await host.settle();
  assert.deepEqual(host.callsOf('vnDisAc'), [['https://example.org/x']]);
  const [same] = await Promise.all([
    p.evaluate(() => window.open('/ic') === window),
    p.waitForURL(target),
  ]).catch(() => [null]);
  assert.ok(same === true || p.url() === target);
  assert.equal(p.url(), target);
  await p.close();
});

const zoomOf = (p) => p.evaluate(() => [document.documentElement.style.zoom, localStorage.getItem('vn.zoom')]);

test('zoom keys step by 0.1 within 0.67 and 1.75 and are stored', async () => {
  const { page: p } = await bench.load(page('<p>metin</p>'), { kind: 'web', url: BASE });
  const seen = [];
  for (let i = 0; i < 9; i++) { await p.keyboard.press('Control+='); seen.push((await zoomOf(p))[0]); }
  assert.deepEqual(seen, ['1.1', '1.2', '1.3', '1.4', '1.5', '1.6', '1.7', '1.75', '1.75']);
  await p.keyboard.press('Control+0');
  assert.deepEqual(await zoomOf(p), ['', '1']);
  seen.length = 0;
  for (let i = 0; i < 5; i++) { await p.keyboard.press('Control+-'); seen.push((await zoomOf(p))[0]); }
  assert.deepEqual(seen, ['0.9', '0.8', '0.7', '0.67', '0.67']);
  seen.length = 0;
  for (let i = 0; i < 4; i++) { await p.keyboard.press('Control+Shift+Equal'); seen.push((await zoomOf(p))[1]); }
  assert.deepEqual(seen, ['0.77', '0.87', '0.97', '1.07']);
  // The zoom outlives the page.
  await p.reload();
  assert.deepEqual(await zoomOf(p), ['1.07', '1.07']);
  await p.close();
});

test('a stored zoom is applied as read; junk and 0 give no zoom', async () => {
  const cases = [['3', '3', '1.75'], ['abc', '', '1.1'], ['0', '', '1.1'], ['0.5', '0.5', '0.67']];
  for (const [stored, applied, afterIn] of cases) {
    const { page: p } = await bench.load(page('<p>x</p>'), { kind: 'web', url: BASE });
    await p.evaluate((v) => localStorage.setItem('vn.zoom', v), stored);
    await p.reload();
    assert.equal((await zoomOf(p))[0], applied, stored);
    await p.keyboard.press('Control+=');
    assert.equal((await zoomOf(p))[0], afterIn, stored);
    await p.evaluate(() => localStorage.clear());
    await p.close();
  }
});

test('Ctrl+wheel zooms, plain wheel and Meta+wheel do not', async () => {
  const { page: p } = await bench.load(page('<div style="height:3000px">uzun</div>'), { kind: 'web', url: BASE });
  await p.mouse.move(200, 200);
  await p.keyboard.down('Control');
  await p.mouse.wheel(0, -100);
  await sleep(100);
  assert.equal((await zoomOf(p))[0], '1.1');
  await p.mouse.wheel(0, 100);
  await sleep(100);
  await p.mouse.wheel(0, 100);
  await sleep(100);
  assert.equal((await zoomOf(p))[0], '0.9');
  await p.keyboard.up('Control');
  await p.mouse.wheel(0, 100);
  await sleep(100);
  assert.equal((await zoomOf(p))[0], '0.9');
  await p.close();
});

test('browser keys: reload, full screen, history, print, minimise', async () => {
  const { page: p, host } = await bench.load(page('<p>x</p>'), { kind: 'web', url: BASE, title: 'NOLTE' });
  for (const key of ['F5', 'Control+r', 'Control+Shift+R']) {
    await p.evaluate(() => { window.isaret = 1; });
    await Promise.all([p.waitForEvent('load'), p.keyboard.press(key)]);
    assert.equal(await p.evaluate(() => window.isaret), undefined, key);
  }
  await p.keyboard.press('F11');
  await p.keyboard.press('F11');
  await host.settle();
  assert.equal(host.callsOf('vnTamEkran').length, 2);
  assert.equal(host.fullScreen, false);
  await p.evaluate(() => { history.pushState({}, '', '?s=2'); });
  await p.keyboard.press('Alt+ArrowLeft');
  await p.waitForURL(BASE);
  await p.keyboard.press('Alt+ArrowRight');
  await p.waitForURL(BASE + '?s=2');
  await p.evaluate(() => { window.basildi = 0; window.print = () => { window.basildi++; }; });
  await p.keyboard.press('Control+p');
  await p.keyboard.press('Control+P');
  assert.equal(await p.evaluate(() => window.basildi), 2);
  await p.keyboard.press('Control+m');
  await host.settle();
  assert.equal(host.minimised, 1);
  assert.deepEqual(await p.evaluate(() => kayit.slice(-3)), ['p:true', 'P:true', 'm:true']);
  // Without vnKucult Ctrl+M is not matched; F11 is still cancelled without vnTamEkran.
  await p.evaluate(() => { delete window.vnKucult; delete window.vnTamEkran; });
  await p.keyboard.press('Control+m');
  await p.keyboard.press('F11');
  assert.deepEqual(await p.evaluate(() => kayit.slice(-2)), ['m:false', 'F11:true']);
  await p.close();
});

test('a key the page has already cancelled is left alone', async () => {
  const html = '<script>window.addEventListener("keydown", function (e) { if (e.key === "=") e.preventDefault(); }, true);</script>' + page('');
  const { page: p } = await bench.load(html, { kind: 'web', url: BASE });
  await p.keyboard.press('Control+=');
  assert.equal((await zoomOf(p))[0], '');
  await p.close();
});

test('with __msKabuk set keys and Ctrl+wheel are left to the page, links still follow the rules', async () => {
  const { page: p, host } = await bench.load(page('<a id="d" href="https://example.org/">dış</a>', { kabuk: true }),
    { kind: 'web', url: BASE });
  await p.evaluate(() => { window.isaret = 1; window.basildi = 0; window.print = () => { window.basildi++; }; });
  for (const key of ['F5', 'Control+r', 'F11', 'Control+p', 'Control+=', 'Control+-', 'Control+0', 'Control+m', 'Alt+ArrowLeft']) {
    await p.keyboard.press(key);
  }
  await p.mouse.move(100, 100);
  await p.keyboard.down('Control');
  await p.mouse.wheel(0, -100);
  await p.keyboard.up('Control');
  await sleep(200);
  assert.equal(await p.evaluate(() => window.isaret), 1);
  assert.equal(await p.evaluate(() => window.basildi), 0);
  assert.deepEqual(await p.evaluate(() => kayit.filter((k) => String(k).endsWith(':true'))), []);
  assert.equal((await zoomOf(p))[0], '');
  await host.settle();
  assert.deepEqual(host.calls.map((c) => c.method), ['vnBaslik']);
  await p.click('#d');
  assert.equal(await p.evaluate(() => window.open('https://example.org/w')), null);
  await host.settle();
  assert.deepEqual(host.callsOf('vnDisAc'), [['https://example.org/'], ['https://example.org/w']]);
  await p.close();
});

test('the window title follows the page title', async () => {
  const { page: p, host } = await bench.load(page('', { title: '  Teklifler  ' }), { kind: 'web', url: BASE, title: 'NOLTE' });
  await host.settle();
  assert.equal(host.title, 'Teklifler \u2014 NOLTE');
  await p.evaluate(() => { document.title = 'Müşteriler'; });
  await sleep(100);
  await host.settle();
  assert.equal(host.title, 'Müşteriler \u2014 NOLTE');
  await p.evaluate(() => { document.querySelector('title').firstChild.data = 'NOLTE Panel'; });
  await sleep(100);
  await host.settle();
  assert.equal(host.title, 'NOLTE Panel');
  await p.evaluate(() => { document.title = ''; });
  await sleep(100);
  await host.settle();
  assert.equal(host.title, 'NOLTE');
  // The document's title comes with its white space collapsed and trimmed.
  assert.deepEqual(host.callsOf('vnBaslik'), [['Teklifler'], ['Müşteriler'], ['NOLTE Panel'], ['']]);
  await p.close();

  // A title element added after load is not watched.
  const late = await bench.load(page('', { title: null }), { kind: 'web', url: BASE, title: 'NOLTE' });
  await late.page.evaluate(() => { document.title = 'Sonradan'; });
  await sleep(100);
  await late.host.settle();
  assert.deepEqual(late.host.callsOf('vnBaslik'), [['']]);
  assert.equal(late.host.title, 'NOLTE');
  await late.page.close();
});

test('without any host function the script is harmless', async () => {
  const { page: p, host } = await bench.load(page('<a id="d" href="https://example.org/">dış</a>'), {
    kind: 'web', url: BASE, bind: (h) => { h.order.length = 0; h.bindings.clear(); },
  });
  assert.equal(await p.evaluate(() => [window.VERNOK_MASAUSTU, typeof window.vnDisAc]).then(String), 'true,undefined');
  await p.click('#d');
  await p.keyboard.press('F11');
  await p.keyboard.press('Control+m');
  await p.keyboard.press('Control+=');
  assert.deepEqual(await p.evaluate(() => kayit), [true, 'F11:true', 'm:false', '=:true']);
  assert.equal(await p.evaluate(() => window.open('https://example.org/')), null);
  assert.deepEqual(host.log, []);
  assert.deepEqual(host.calls, []);
  await p.close();
});
