const SABLON = [
  { k: 'a4-3x8', ad: 'A4 · 3×8 (70×37 mm) — 24 etiket', w: 70, h: 37.125, s: 3, r: 8, sw: 210, sh: 297, x: 0, y: 0 },
  { k: 'a4-3x7', ad: 'A4 · 3×7 (70×42,3 mm) — 21 etiket', w: 70, h: 42.3, s: 3, r: 7, sw: 210, sh: 297, x: 0, y: 0.45 },
  { k: 'a4-4x10', ad: 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket', w: 52.5, h: 29.7, s: 4, r: 10, sw: 210, sh: 297, x: 0, y: 0 },
  { k: 'a4-2x5', ad: 'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', w: 105, h: 59.4, s: 2, r: 5, sw: 210, sh: 297, x: 0, y: 0 },
  { k: 'a4-raf', ad: 'A4 · Raf şeridi 3×10 (70×29,7 mm)', w: 70, h: 29.7, s: 3, r: 10, sw: 210, sh: 297, x: 0, y: 0, raf: true },
  { k: 't-58x40', ad: 'Termal rulo · 58×40 mm', w: 58, h: 40, s: 1, r: 1, sw: 58, sh: 40, x: 0, y: 0 },
  { k: 't-50x30', ad: 'Termal rulo · 50×30 mm', w: 50, h: 30, s: 1, r: 1, sw: 50, sh: 30, x: 0, y: 0 },
  { k: 't-40x30', ad: 'Termal rulo · 40×30 mm', w: 40, h: 30, s: 1, r: 1, sw: 40, sh: 30, x: 0, y: 0 },
  { k: 't-100x50', ad: 'Termal rulo · 100×50 mm (raf)', w: 100, h: 50, s: 1, r: 1, sw: 100, sh: 50, x: 0, y: 0 }
];
