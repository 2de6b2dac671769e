// The page test bench: headless Chromium (the engine WebView2 is built on)
// driven by playwright-core, with pages loaded the way the shell loads them and
// their host calls answered by the Node stand-in host (stand-in-host.mjs).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { EXTERNAL_SCRIPT, bindingScript } from './bridge-scripts.mjs';
import { createStandInHost, bindWindowFunctions, bindLocalFunctions, bindLauncherFunctions } from './stand-in-host.mjs';
import { helpersText, integrationText, insertHelpers, TEST_HOME_DOMAIN } from './assets.mjs';
import { CHROMIUM_ARGS } from '../../../tools/devhost/relay.mjs';

export { CHROMIUM_ARGS };

export const DEFAULT_URL = 'http://sayfa.test/';

// Stands in for the engine's own web-message channel, which the shell's
// `window.external` script posts through.
const ENGINE_CHANNEL = 'window.chrome=window.chrome||{};window.chrome.webview={postMessage:function(s){window.__vnMotor(String(s))}};';

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Opens one Chromium for a test file (playwright gives it a fresh temp
// profile and removes it). Close it in an `after` hook.
export async function openBench(options = {}) {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
  });
  const folders = [];

  const bench = {
    browser,

    /**
     * Loads a page as the shell would and returns { page, host }.
     * html: the page text (fill build-time placeholders first).
     * options.kind: 'local' (label/kiosk window: helpers at the marker, window
     *   and local functions, integration script), 'launcher', 'web' (a suite
     *   product's window), or 'browser' (a plain browser: helpers at the
     *   marker, nothing bound, no integration script).
     * options.url: the address the document is served at (default DEFAULT_URL).
     * options.title: the window's product name, for vnBaslik.
     * options.documents: { name: value } stored before loading (non-texts as JSON).
     * options.files: { url: html or { body, contentType } } more addresses served.
     * options.bind(host): binds extra functions or replaces standard ones.
     * options.launcher: { kur(keys), folder } for the launcher's functions.
     * options.homeDomain, options.helpers, options.integration: overrides.
     * options.viewport: { width, height } (default 1366 x 768).
     * options.prepare(context, page, host): awaited right before the page is
     *   loaded (install a clock, add init scripts of the test's own).
     * Each page gets a browser context of its own (own local storage);
     * closing the page closes it.
     */
    async load(html, options = {}) {
      const kind = options.kind ?? 'local';
      const dataDir = tempDir('vn-veri-');
      const home = tempDir('vn-ev-');
      folders.push(dataDir, home);
      const host = createStandInHost({
        title: options.title,
        dataDir,
        documentsDir: path.join(home, 'Documents'),
        installed: options.installed,
      });
      for (const [name, value] of Object.entries(options.documents ?? {})) {
        fs.writeFileSync(path.join(dataDir, name + '.json'), typeof value === 'string' ? value : JSON.stringify(value));
      }
      const withHost = kind !== 'browser';
      if (withHost) {
        bindWindowFunctions(host);
        if (kind === 'local') bindLocalFunctions(host);
        if (kind === 'launcher') bindLauncherFunctions(host, options.launcher);
      }
      if (options.bind) options.bind(host);

      // One context per page: its own storage, like a window of its own.
      const context = await browser.newContext({
        viewport: options.viewport ?? { width: 1366, height: 768 },
        locale: 'tr-TR',
        timezoneId: 'Europe/Istanbul',
        acceptDownloads: true,
        serviceWorkers: 'block',
      });
      const page = await context.newPage();
      page.on('close', () => { context.close().catch(() => {}); });
      host.page = page;
      // The engine channel is a raw DevTools binding: its messages arrive even
      // when posted while the document is going away (pagehide, unload).
      const cdp = await context.newCDPSession(page);
      const marks = new Map();
      cdp.on('Runtime.bindingCalled', (e) => {
        if (e.name !== '__vnMotor') return;
        const seen = marks.get(e.payload);
        if (seen) seen();
        else host.message(e.payload);
      });
      await cdp.send('Runtime.enable');
      await cdp.send('Runtime.addBinding', { name: '__vnMotor' });
      // A key press or click returns before its binding message has crossed
      // to us. Binding messages keep the page's order, so once a mark sent
      // now comes back, every message the page sent before it is in.
      let markNo = 0;
      host.drain = () => new Promise((resolve) => {
        const mark = '\u0000vn-mark:' + (++markNo);
        const done = () => { clearTimeout(timer); marks.delete(mark); resolve(); };
        const timer = setTimeout(done, 3000);  // a page held by a dialog, or gone
        marks.set(mark, done);
        cdp.send('Runtime.evaluate', {
          expression: 'typeof __vnMotor === "function" ? (__vnMotor(' + JSON.stringify(mark) + '), 1) : 0',
          returnByValue: true,
        }).then((r) => { if (!r.result || r.result.value !== 1) done(); }, done);
      });

      if (withHost) {
        // Document-creation scripts in the host's order: the engine's external
        // script, the window's bindings, the integration script, then the
        // caller's extra bindings.
        const windowNames = ['vnDisAc', 'vnBaslik', 'vnTamEkran', 'olvarTamEkran', 'olvarTamEkranMi',
          'vnKucult', 'olvarKucult', 'olvarTema', 'olvarSurum'];
        const scripts = [ENGINE_CHANNEL, EXTERNAL_SCRIPT];
        for (const n of host.order) if (windowNames.includes(n)) scripts.push(bindingScript(n));
        if (options.integration !== false) {
          scripts.push(options.integration ?? integrationText(options.homeDomain ?? TEST_HOME_DOMAIN));
        }
        for (const n of host.order) if (!windowNames.includes(n)) scripts.push(bindingScript(n));
        for (const s of scripts) await page.addInitScript({ content: s });
      }

      const url = options.url ?? DEFAULT_URL;
      const served = new Map();
      const strip = (u) => u.split('#')[0];
      const text = kind === 'launcher' || kind === 'web' ? html : insertHelpers(html, options.helpers ?? helpersText());
      served.set(strip(url), { body: text, contentType: 'text/html; charset=utf-8' });
      for (const [u, v] of Object.entries(options.files ?? {})) {
        served.set(strip(u), typeof v === 'string' ? { body: v, contentType: 'text/html; charset=utf-8' } : v);
      }
      host.requests = [];
      // The network is closed: only the served addresses answer.
      await page.route('**/*', (route) => {
        const u = strip(route.request().url());
        host.requests.push(route.request().url());
        const f = served.get(u);
        if (f) return route.fulfill({ status: 200, contentType: f.contentType, body: f.body });
        return route.abort('blockedbyclient');
      });
      page.on('pageerror', (e) => host.log.push('page error: ' + e.message));
      if (options.prepare) await options.prepare(context, page, host);
      await page.goto(url, { waitUntil: 'load' });
      return { page, host, context };
    },

    async close() {
      await browser.close().catch(() => {});
      for (const f of folders) fs.rmSync(f, { recursive: true, force: true });
    },
  };
  return bench;
}
