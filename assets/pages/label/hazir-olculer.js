// ---- ready-made stock ------------------------------------------------------
// The label sheets and rolls most shops buy, by their usual description (label
// count and size, not a brand): millimetres, portrait paper. Pitch is from one
// label's edge to the next one's; a single column or row repeats its size.
// Makers differ by a few tenths; the printer offset takes up the rest.
const HAZIR_OLCULER = [
  // labels a sheet, w, h, columns, rows, left, top, horizontal pitch, vertical pitch
  [1, 199.6, 289.1, 1, 1, 5.2, 3.95, 199.6, 289.1],
  [2, 199.6, 143.5, 1, 2, 5.2, 5.0, 199.6, 143.5],
  [4, 99.1, 139.0, 2, 2, 4.65, 9.5, 101.6, 139.0],
  [8, 99.1, 67.7, 2, 4, 4.65, 13.1, 101.6, 67.7],
  [10, 99.1, 57.0, 2, 5, 4.65, 6.0, 101.6, 57.0],
  [12, 63.5, 72.0, 3, 4, 7.25, 4.5, 66.0, 72.0],
  [14, 99.1, 38.1, 2, 7, 4.65, 15.15, 101.6, 38.1],
  [16, 99.1, 33.9, 2, 8, 4.65, 12.9, 101.6, 33.9],
  [21, 63.5, 38.1, 3, 7, 7.25, 15.15, 66.0, 38.1],
  [21, 70, 42.3, 3, 7, 0, 0.45, 70.0, 42.3, 'kenarsız'],
  [24, 63.5, 33.9, 3, 8, 7.25, 12.9, 66.0, 33.9],
  [24, 70, 36, 3, 8, 0, 4.5, 70.0, 36.0, 'kenarsız'],
  [24, 70, 37, 3, 8, 0, 0.5, 70.0, 37.0, 'kenarsız'],
  [33, 70, 25.4, 3, 11, 0, 8.8, 70.0, 25.4, 'kenarsız'],
  [40, 45.7, 25.4, 4, 10, 9.7, 21.5, 48.3, 25.4],
  [40, 52.5, 29.7, 4, 10, 0, 0, 52.5, 29.7, 'kenarsız'],
  [48, 45.7, 21.2, 4, 12, 9.7, 21.3, 48.3, 21.2],
  [56, 52.5, 21.2, 4, 14, 0, 0.1, 52.5, 21.2, 'kenarsız'],
  [65, 38.1, 21.2, 5, 13, 4.75, 10.7, 40.6, 21.2],
  [189, 25.4, 10.0, 7, 27, 8.6, 13.5, 27.9, 10.0]
].map(([n, w, h, s, r, x, y, px, py, not]) => ({
  k: 'a4-' + n + '-' + w + 'x' + h, kagit: 'a4', w, h, s, r, x, y, px, py,
  ad: 'A4 · ' + n + ' etiket (' + olcuMetni(w) + '×' + olcuMetni(h) + ' mm' + (not ? ', ' + not : '') + ')'
})).concat([
  [30, 20], [38, 25], [40, 20], [40, 30], [50, 25], [50, 30], [57, 32], [58, 40], [60, 40], [80, 50], [100, 50], [100, 100], [100, 150]
].map(([w, h]) => ({
  k: 'rulo-' + w + 'x' + h, kagit: 'rulo', w, h, s: 1, r: 1, x: 0, y: 0, px: w, py: h,
  ad: 'Termal rulo · ' + w + '×' + h + ' mm'
})));
// Millimetres as the shop reads them: "38,1", "70".
function olcuMetni(n) { return (Math.round(n * 100) / 100).toLocaleString('tr-TR', { maximumFractionDigits: 2 }); }
