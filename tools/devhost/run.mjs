// Opens one edition in its Linux development host with Chromium as the engine, for a
// person to see the program at work (scripts/run.sh).
//   node tools/devhost/run.mjs [suite|nolte|ganel|irves] [--home DIR] [--headless] [--screenshot FILE]
// With a desktop (DISPLAY set) the window stays until its user closes it (or Ctrl+C,
// which presses its close button). Without one, or with --headless, it waits until the
// page is up, saves a screenshot, prints its path and the window title, and closes the
// program through its close button.
import fs from 'node:fs';
import path from 'node:path';
import { REPO, startHost, dataDir } from './relay.mjs';

const EDITIONS = ['suite', 'nolte', 'ganel', 'irves'];
// The local programs are up once they have read their stored documents: the label
// program marks its page, the kiosk puts the focus on its scanner field.
const READY = {
  ganel: () => document.documentElement.hasAttribute('data-hazir'),
  irves: () => !!document.activeElement && document.activeElement.id === 'odak',
};

function parseArgs(argv) {
  const o = { edition: 'ganel', home: path.join(REPO, 'build/run/kullanici'), headless: !process.env.DISPLAY, screenshot: '' };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--home') o.home = argv[++i];
    else if (a === '--headless') o.headless = true;
    else if (a === '--screenshot') o.screenshot = argv[++i];
    else if (EDITIONS.includes(a)) o.edition = a;
    else return { error: 'Bilinmeyen seçenek: ' + a + ' (beklenen: ' + EDITIONS.join('|') + ', --home, --headless, --screenshot)' };
  }
  if (!o.home) return { error: '--home bir klasör ister' };
  o.home = path.resolve(o.home);
  if (!o.screenshot) o.screenshot = path.join(REPO, 'build/run', o.edition + '.png');
  return o;
}

// The window's page is up: the host has shown its document and the page has drawn it.
async function pageUp(page, edition) {
  await page.waitForURL((u) => u.href !== 'about:blank', { timeout: 20000 });
  await page.waitForLoadState('load', { timeout: 20000 });
  if (READY[edition]) await page.waitForFunction(READY[edition], null, { timeout: 20000 });
  // two frames, so what is shown has been painted
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  if (o.error) { console.error(o.error); return 2; }
  console.log('Veri klasörü: ' + dataDir(o.home));
  const host = await startHost(o.edition, [], { headless: o.headless, home: o.home });
  const { page } = host;
  let code;
  if (!o.headless) {
    console.log('Pencere açık; kapatınca program kapanır.');
    const stop = () => host.closeButton();
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
    code = await host.exit;
  } else {
    try {
      await pageUp(page, o.edition);
      fs.mkdirSync(path.dirname(o.screenshot), { recursive: true });
      await page.screenshot({ path: o.screenshot });
      console.log('Ekran görüntüsü: ' + o.screenshot);
      console.log('Pencere başlığı: ' + (await page.title()));
    } catch (e) {
      console.error('Sayfa açılmadı: ' + e.message);
      host.closeButton();
      await Promise.race([host.exit, new Promise((r) => setTimeout(r, 5000))]);
      await host.dispose();
      return 1;
    }
    host.closeButton();
    code = await host.exit;
  }
  await host.dispose();
  for (const line of host.log) console.error(line);
  if (code !== 0) console.error('Program ' + code + ' koduyla kapandı.');
  return code === 0 ? 0 : 1;
}

process.exitCode = await main();
