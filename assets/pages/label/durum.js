const $ = (id) => document.getElementById(id);
const esc = (s) => VN.esc(s);
const siralayici = new Intl.Collator('tr');

const RENKLER = ['#e11d2e', '#ea580c', '#7c3aed', '#15803d', '#111111'];
const VARS = {
  sablon: 'a4-3x8', gBarkod: true, gBirim: true, gIndirim: true, gMagaza: true, gTarih: true,
  gMensei: false, gRaf: false, gCer: true, renk: '#e11d2e', bosluk: 2, magaza: '', mensei: '', yuv: ''
};
const KUTULAR = ['gBarkod', 'gBirim', 'gIndirim', 'gMagaza', 'gTarih', 'gMensei', 'gRaf', 'gCer'];

let liste = [];
let ayar = Object.assign({}, VARS);
let secim = new Set();      // ids; replaced whole by a select-all over the whole list
let acikUrun = null;
let iceSatirlar = [];
let aramaZaman = 0;
let boyutZaman = 0;
let yazdiriliyor = false;
let dizin = null;            // id -> product, rebuilt lazily after the list changes
const bkDurum = new Map();   // barcode -> '' when sound, else what is wrong with it
const araMetni = new WeakMap();
// The same keys by the product's place in the list: a search reads them without a lookup per product
// (a lookup in the map above costs a large list more than the search itself).
const araSirasi = [];
