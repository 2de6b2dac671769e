// Entry point of the page test bench; see README.md.
export { openBench, CHROMIUM_ARGS, DEFAULT_URL } from './page-bench.mjs';
export { axeViolations, describeViolations } from './axe.mjs';
export { CLOCK_START, pausedClock, settle, advance } from './clock.mjs';
export { createStandInHost, HostError, bindWindowFunctions, bindLocalFunctions, bindLauncherFunctions, bindPrintFunctions, printToPdf } from './stand-in-host.mjs';
export { EXTERNAL_SCRIPT, bindingScript, resolveScript, rejectScript, jsString } from './bridge-scripts.mjs';
export { readDocument, writeDocument, exportFile, windowsBaseName, DOCUMENT_LIMIT } from './stand-in-store.mjs';
export {
  REPO, PAGES, TEST_HOME_DOMAIN, readAsset, helpersText, integrationText, insertHelpers,
  fillLauncher, catalogJson, iconsLiteral, webCatalog, launcherPage,
} from './assets.mjs';
