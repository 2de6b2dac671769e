// The launcher page as a user meets it, with the launcher's three functions
// served by the stand-in host.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  openBench, launcherPage, webCatalog, HostError, pausedClock, advance, settle, axeViolations, describeViolations,
} from '../harness/index.mjs';

let bench;
before(async () => { bench = await openBench(); });
after(async () => { await bench.close(); });

const open = (options = {}) => bench.load(options.html ?? launcherPage(), { kind: 'launcher', title: 'VERNOK Masaüstü', ...options });

// Group headings as shown, and the names of their cards.
const shown = (p) => p.evaluate(() => [...document.querySelectorAll('.grup')].map((g) =>
  [g.querySelector('h2').innerText, [...g.querySelectorAll('.kart .ad')].map((a) => a.textContent)]));
const ticked = (p) => p.evaluate(() => [...document.querySelectorAll('.kart')].filter((k) => k.querySelector('input').checked).map((k) => k.dataset.anahtar));
const footer = (p) => p.evaluate(() => [document.getElementById('rozet').textContent, document.getElementById('durum').textContent,
  document.getElementById('kur').textContent, document.getElementById('kur').disabled]);
const toastText = (p) => p.evaluate(() => { const t = document.getElementById('toast'); return t.classList.contains('acik') ? t.textContent : null; });

test('all eleven products in three groups, search focused, title and language set', async () => {
  const { page: p, host } = await open();
  assert.deepEqual(await shown(p), [
    ['İŞLETME', ['OLVAR', 'TARVO', 'NOLTE', 'DORANKA', 'SULEP', 'RAVIK', 'MELVO-B2B', 'ZALVO']],
    ['HİZMET', ['POMAR', 'KEBRA']],
    ['YÖNETİM', ['VERNOK Yönetim']],
  ]);
  assert.equal(await p.evaluate(() => document.activeElement.id), 'ara');
  assert.deepEqual(await p.evaluate(() => [document.title, document.documentElement.lang, document.getElementById('ara').placeholder]),
    ['VERNOK Masaüstü', 'tr', 'Uygulama ara…']);
  assert.deepEqual(await footer(p), ['Kurulmadı', 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.', 'Bu bilgisayara kur', false]);
  // The list scrolls, the page does not; every card shows its icon.
  assert.deepEqual(await p.evaluate(() => [document.documentElement.scrollHeight <= innerHeight,
    [...document.querySelectorAll('.kart img')].every((i) => i.complete && i.naturalWidth > 0)]), [true, true]);
  await host.settle();
  assert.equal(host.title, 'VERNOK Masaüstü');
  assert.deepEqual(host.callsOf('vnDurum'), [[]]);
  await p.close();
});

test('search matches names and descriptions, Turkish capitals included', async () => {
  const { page: p } = await open();
  const cases = [
    ['bordro', [['İŞLETME', ['SULEP']]]],
    ['YIKAMA', [['HİZMET', ['POMAR']]]],
    ['İZİN', [['İŞLETME', ['SULEP']]]],
    ['ÇEVRİM İÇİ', [['HİZMET', ['KEBRA']]]],
    ['yönetim', [['İŞLETME', ['DORANKA']], ['YÖNETİM', ['VERNOK Yönetim']]]],
    ['nolte', [['İŞLETME', ['NOLTE']]]],
    ['ganel', []],
    ['olmayan şey', []],
  ];
  for (const [q, want] of cases) {
    await p.fill('#ara', q);
    assert.deepEqual(await shown(p), want, q);
  }
  assert.equal(await p.evaluate(() => document.querySelector('.bos') && document.querySelector('.bos').textContent), 'Aramanızla eşleşen uygulama yok.');
  await p.fill('#ara', '');
  assert.equal((await shown(p)).flatMap((g) => g[1]).length, 11);
  await p.close();
});

test('selection mode: ticks by click, kept when the mode ends, cleared by a new search', async () => {
  const { page: p, host } = await open();
  const opacity = () => p.evaluate(() => getComputedStyle(document.querySelector('.kart input')).opacity);
  assert.equal(await opacity(), '0');
  await p.click('#secim');
  assert.equal(await p.textContent('#secim'), 'Seçimi bitir');
  // The tick boxes fade in; a busy machine may take longer than the fade.
  await p.waitForFunction(() => getComputedStyle(document.querySelector('.kart input')).opacity === '1');
  await p.click('.kart[data-anahtar="sulep"] .ad');
  await p.click('.kart[data-anahtar="olvar"]');
  await p.click('.kart[data-anahtar="kebra"] input');
  await p.click('.kart[data-anahtar="kebra"]');
  assert.deepEqual(await ticked(p), ['olvar', 'sulep']);
  await p.click('#secim');
  assert.equal(await p.textContent('#secim'), 'Masaüstü kısayolu seç');
  assert.deepEqual(await ticked(p), ['olvar', 'sulep']);
  await host.settle();
  assert.deepEqual(host.callsOf('vnUygulamaAc'), []);
  // Outside selection mode a click on the (invisible) tick box still only ticks.
  await p.click('.kart[data-anahtar="ravik"] input');
  assert.deepEqual(await ticked(p), ['olvar', 'sulep', 'ravik']);
  await p.fill('#ara', 'a');
  assert.deepEqual(await ticked(p), []);
  await host.settle();
  assert.deepEqual(host.callsOf('vnUygulamaAc'), []);
  await p.close();
});

test('opening: click, Enter on a card (even in selection mode), Enter in the search field', async () => {
  const { page: p, host } = await open();
  await p.click('.kart[data-anahtar="nolte"]');
  assert.equal(await toastText(p), 'NOLTE açılıyor…');
  await p.click('#secim');
  await p.focus('.kart[data-anahtar="melvo"]');
  await p.keyboard.press('Enter');
  assert.equal(await toastText(p), 'MELVO-B2B açılıyor…');
  await p.click('.kart[data-anahtar="tarvo"]');
  await p.fill('#ara', 'hizmet yok ama kart');
  await p.press('#ara', 'Enter');
  await p.fill('#ara', 'sertifika');
  await p.press('#ara', 'Enter');
  assert.equal(await toastText(p), 'KEBRA açılıyor…');
  await host.settle();
  assert.deepEqual(host.appStarts, [['--uygulama', 'nolte'], ['--uygulama', 'melvo'], ['--uygulama', 'kebra']]);
  await p.close();
});

// Records every state of the main button while the install runs.
const watchButton = (p) => p.evaluate(() => {
  window.dugme = [];
  const b = document.getElementById('kur');
  new MutationObserver(() => dugme.push(b.textContent + (b.disabled ? ' (kapalı)' : ''))).observe(b, { childList: true, attributes: true, subtree: true, characterData: true });
});

test('installing without ticks, then with ticks in page order', async () => {
  const got = [];
  const { page: p, host } = await open({
    launcher: { kur: (keys) => { got.push(keys); return { ok: true, mesaj: 'Kuruldu: C:\\Users\\ayse\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe' }; } },
    bind: (h) => h.bind('vnDurum', [], () => ({ kurulu: got.length > 0, surum: '1.1.0', klasor: 'C:\\x' })),
  });
  await watchButton(p);
  await p.click('#kur');
  await settle(p, host);
  assert.equal(await toastText(p), 'Kuruldu: C:\\Users\\ayse\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe');
  assert.deepEqual(await footer(p), ['Kurulu · 1.1.0', 'Başlat menüsü › VERNOK klasöründe her uygulamanın kendi kısayolu var.', 'Kısayolları güncelle', false]);
  assert.equal(await p.evaluate(() => document.getElementById('rozet').classList.contains('kurulu')), true);
  const states = await p.evaluate(() => dugme);
  assert.equal(states[0], 'Kuruluyor… (kapalı)');
  assert.equal(states.at(-1), 'Kısayolları güncelle');
  await p.click('#secim');
  await p.click('.kart[data-anahtar="vernok"]');
  await p.click('.kart[data-anahtar="tarvo"]');
  await p.click('.kart[data-anahtar="pomar"]');
  await p.click('#secim');
  await p.click('#kur');
  await settle(p, host);
  assert.deepEqual(got, [[], ['tarvo', 'pomar', 'vernok']]);
  await host.settle();
  assert.equal(host.callsOf('vnDurum').length, 3);
  await p.close();
});

test('a refused install shows its message and leaves the state as it was', async () => {
  const { page: p, host } = await open({ launcher: { kur: () => ({ ok: false, mesaj: 'kısayollar oluşturulamadı: erişim engellendi' }) } });
  await p.click('#kur');
  await settle(p, host);
  assert.equal(await toastText(p), 'kısayollar oluşturulamadı: erişim engellendi');
  assert.deepEqual(await footer(p), ['Kurulmadı', 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.', 'Bu bilgisayara kur', false]);
  await p.close();
});

test('a failing install call is reported and the button comes back as it was', async () => {
  const { page: p, host } = await open({ launcher: { kur: () => new HostError('function arguments mismatch') } });
  await p.click('#kur');
  await settle(p, host);
  assert.equal(await toastText(p), 'Kurulum yapılamadı: function arguments mismatch');
  assert.deepEqual(await footer(p), ['Kurulmadı', 'Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.', 'Bu bilgisayara kur', false]);
  await p.close();
});

test('an installed launcher says so at load', async () => {
  const { page: p, host } = await open({ installed: true });
  await settle(p, host);
  assert.deepEqual((await footer(p)).slice(0, 3), ['Kurulu · 1.1.0', 'Başlat menüsü › VERNOK klasöründe her uygulamanın kendi kısayolu var.', 'Kısayolları güncelle']);
  await p.close();
});

test('the toast stays 3.5 s and a new one restarts the time', async () => {
  const { page: p, host } = await open({ prepare: pausedClock() });
  await p.click('.kart[data-anahtar="olvar"]');
  await advance(p, host, 2500);
  await p.click('.kart[data-anahtar="sulep"]');
  await advance(p, host, 3499);
  assert.equal(await toastText(p), 'SULEP açılıyor…');
  await advance(p, host, 1);
  assert.equal(await toastText(p), null);
  await p.close();
});

test('no outside text is ever read as HTML', async () => {
  const rows = webCatalog();
  rows[0] = { ...rows[0], ad: '<img src=x onerror="window.kotu=1">', aciklama: '</script><script>window.kotu=2</script> & <b>kalın</b>' };
  rows[1] = { ...rows[1], grup: '<i>grup</i>' };
  const { page: p, host } = await open({
    html: launcherPage(undefined, rows),
    launcher: { kur: () => ({ ok: true, mesaj: '<img src=y onerror="window.kotu=3">' }) },
  });
  await p.click('.kart[data-anahtar="olvar"]');
  assert.equal(await toastText(p), '<img src=x onerror="window.kotu=1"> açılıyor…');
  await p.click('#kur');
  await settle(p, host);
  assert.equal(await toastText(p), '<img src=y onerror="window.kotu=3">');
  const r = await p.evaluate(() => [window.kotu, document.querySelectorAll('main img:not(.kart > img), main b, main i, #toast *').length,
    document.querySelector('.kart .aciklama').textContent, document.querySelectorAll('.grup h2')[1].textContent]);
  assert.deepEqual(r, [undefined, 0, '</script><script>window.kotu=2</script> & <b>kalın</b>', '<i>grup</i>']);
  assert.deepEqual(host.log, []);
  await p.close();
});

test('shortcut ticks from the keyboard: named, reachable by Tab only in selection mode, Space ticks', async () => {
  const { page: p, host } = await open();
  assert.equal(await p.getAttribute('.kart[data-anahtar="nolte"] input', 'aria-label'), 'Masaüstüne kısayol: NOLTE');
  // Outside selection mode the invisible boxes are not in the way: Tab goes card to card.
  await p.focus('.kart[data-anahtar="olvar"]');
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.dataset.anahtar), 'tarvo');
  await p.keyboard.press(' ');
  assert.deepEqual(await ticked(p), []);

  await p.focus('#secim');
  await p.keyboard.press('Enter');
  assert.equal(await p.textContent('#secim'), 'Seçimi bitir');
  await p.focus('.kart[data-anahtar="olvar"]');
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Masaüstüne kısayol: OLVAR');
  await p.keyboard.press(' ');
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.dataset.anahtar), 'tarvo');
  await p.keyboard.press(' ');
  await p.focus('.kart[data-anahtar="kebra"]');
  await p.keyboard.press(' ');
  assert.deepEqual(await ticked(p), ['olvar', 'tarvo', 'kebra']);
  await p.keyboard.press(' ');
  assert.deepEqual(await ticked(p), ['olvar', 'tarvo']);
  // Ending the mode keeps the ticks and takes the boxes out of the Tab order again.
  await p.focus('#secim');
  await p.keyboard.press('Enter');
  assert.deepEqual(await ticked(p), ['olvar', 'tarvo']);
  assert.deepEqual(await p.evaluate(() => [...new Set([...document.querySelectorAll('.kart input')].map((i) => i.tabIndex))]), [-1]);
  // A search rebuilds the cards in selection mode with reachable boxes.
  await p.click('#secim');
  await p.fill('#ara', 'nolte');
  assert.equal(await p.evaluate(() => document.querySelector('.kart input').tabIndex), 0);
  await host.settle();
  assert.deepEqual(host.appStarts, []);
  await p.close();
});

// The window opens at 1080 × 720; its page is a little smaller (frame and
// title bar), and smaller again at 125 % display scaling.
test('the footer shows the whole status line at the launcher window\'s own size', async () => {
  for (const viewport of [{ width: 1080, height: 720 }, { width: 1064, height: 681 }, { width: 864, height: 545 }]) {
    for (const installed of [false, true]) {
      const { page: p, host } = await open({ viewport, installed });
      await settle(p, host);
      const r = await p.evaluate(() => {
        const d = document.getElementById('durum');
        const inView = (el) => { const b = el.getBoundingClientRect(); return b.left >= 0 && b.right <= innerWidth && b.bottom <= innerHeight && b.width > 0; };
        return {
          text: d.textContent,
          whole: d.scrollHeight <= d.clientHeight + 1 && d.scrollWidth <= d.clientWidth + 1,
          controls: ['rozet', 'durum', 'secim', 'kur'].every((id) => inView(document.getElementById(id))) && inView(document.querySelector('.ipucu')),
          pageFits: document.documentElement.scrollHeight <= innerHeight && document.documentElement.scrollWidth <= innerWidth,
        };
      });
      const name = viewport.width + '×' + viewport.height + (installed ? ' installed' : '');
      assert.equal(r.whole, true, name + ': status cut: ' + r.text);
      assert.equal(r.controls, true, name + ': footer controls in view');
      assert.equal(r.pageFits, true, name + ': the page itself does not scroll');
      await p.close();
    }
  }
});

test('axe-core: no critical or serious finding on any state of the launcher', async () => {
  const { page: p, host } = await open({ viewport: { width: 1080, height: 720 }, launcher: { kur: () => ({ ok: true, mesaj: 'Kuruldu: C:\\VERNOK.exe' }) } });
  const check = async (state) => {
    const v = await axeViolations(p);
    assert.deepEqual(v, [], state + ':\n' + describeViolations(v));
  };
  await check('at load');
  await p.click('#secim');
  await p.click('.kart[data-anahtar="sulep"]');
  await check('selection mode, one tick');
  await p.click('#kur');
  await settle(p, host);
  await check('installed, toast shown');
  await p.fill('#ara', 'olmayan şey');
  await check('no match');
  await p.close();
});
