// The build puts the salted digest record of its default PIN here (tools/kiosk-pin.mjs); never the digits.
const VARSAYILAN_PIN = '__IRVES_VARSAYILAN_PIN_OZETI__';
const PIN_TEKRAR = 10000;
// A hand-edited record must not be able to stall the kiosk for minutes.
const PIN_TEKRAR_EN_COK = 1000000;

const VARS = {
  ad: 'Mağazamız',
  alt: 'Fiyat gör',
  sure: 8,
  bos: 45,
  sl: 7,
  renk: '#e11d2e',
  ses: '1',
  // customers see only the campaigns the shop itself wrote; the example is offered on the "Kampanyalar" tab
  slaytlar: [],
  oto: true,
  kayan: ''
};
const ARALIK = { sure: [3, 60], bos: [10, 600], sl: [3, 60] };
const BIRIMLER = { adet: 1, g: 1, kg: 1, ml: 1, lt: 1, m: 1 };

const $ = (id) => document.getElementById(id);

let urunler = [];
let indeks = new Map();
let kucukAdlar = null;
let ayar = varsayilanAyar();
let ist = { o: Object.create(null), y: Object.create(null) };
let istHazir = false;
let istBekleyen = false;

let tampon = '';
let tamponZamani = 0;
let tamponKuruldu = 0;
let sonEtkinlik = Date.now();
let sonucZamani = 0;
let slaytZamani = 0;
let slaytSayac = 0;
let slaytAcik = false;
let yonetimAcik = false;
let pinAcik = false;
let pinGirilen = '';
let pinZamani = 0;
let ayarHazir = false;
// A scan made while the stored documents are still being read: shown once they are in, since a customer
// must not be told "not found" for a product the list holds.
let erkenKod = '';
let koseSayac = 0;
let koseZamani = 0;
let sesBaglam = null;
let sekme = 'urunler';
let aktarimSatirlari = [];
let hizliUrun = null;
let bekleyenBelgeler = new Set();
