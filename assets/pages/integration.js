/* VERNOK desktop shell: added to every page of a program window before the
   page's own scripts. Makes a web page behave like a desktop program.
   "{{ALAN_ADI}}" below is filled with the suite's home domain (build setting
   VN_HOME_DOMAIN) by the program window when it adds the script. */
(function () {
  'use strict';
  window.VERNOK_MASAUSTU = true;

  var ANA = '{{ALAN_ADI}}'.toLowerCase();
  var ANAHTAR = 'vn.zoom';
  var EN_AZ = 0.67, EN_COK = 1.75;

  function varMi(ad) { return typeof window[ad] === 'function'; }
  function cagir(ad, arg) {
    if (!varMi(ad)) return;
    var p = arguments.length > 1 ? window[ad](arg) : window[ad]();
    // The page must not see a host-side refusal as an unhandled rejection.
    if (p && p.catch) p.catch(function () {});
  }

  /* ---------- links ---------- */

  function mutlak(adres) {
    return new URL(adres, location.href).href;
  }

  // Unparsable addresses and non-web schemes other than mailto:/tel: stay
  // with the page.
  function icMi(adres) {
    var u;
    try { u = new URL(adres, location.href); } catch (e) { return true; }
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return u.protocol !== 'mailto:' && u.protocol !== 'tel:';
    var h = u.hostname;
    if (ANA && (h === ANA || h.slice(-(ANA.length + 1)) === '.' + ANA)) return true;
    return h === location.hostname;
  }

  document.addEventListener('click', function (e) {
    var t = e.target;
    var a = t && t.closest ? t.closest('a[href]') : null;
    if (!a || a.hasAttribute('download')) return;
    var h = a.getAttribute('href');
    if (!h || h.charAt(0) === '#') return;
    if (!icMi(h)) {
      e.preventDefault();
      var disari;
      try { disari = mutlak(h); } catch (x) { return; }
      cagir('vnDisAc', disari);
      return;
    }
    if (a.getAttribute('target') === '_blank') {
      e.preventDefault();
      var hedef;
      try { hedef = mutlak(h); } catch (x) { return; }
      location.href = hedef;
    }
  }, true);

  var asilAc = window.open;
  window.open = function (adres) {
    if (!adres) return asilAc.apply(window, arguments);
    var metin = String(adres);
    if (!icMi(metin)) {
      cagir('vnDisAc', mutlak(metin));
      return null;
    }
    location.href = mutlak(metin);
    return window;
  };

  /* ---------- zoom ---------- */

  var z = 1;
  try {
    var kayitli = parseFloat(localStorage.getItem(ANAHTAR));
    if (isFinite(kayitli) && kayitli !== 0) z = kayitli;
  } catch (e) { /* no storage: stay at 1 */ }

  function uygula() {
    var kok = document.documentElement;
    if (kok) kok.style.zoom = z === 1 ? '' : String(z);
  }

  function yakinlastir(v) {
    var r = Number(Math.round(Number(v + 'e2')) + 'e-2');
    if (!isFinite(r)) r = 1;
    z = Math.min(EN_COK, Math.max(EN_AZ, r));
    uygula();
    try { localStorage.setItem(ANAHTAR, String(z)); } catch (e) { /* unsaved */ }
  }

  /* ---------- keys and wheel ---------- */

  document.addEventListener('keydown', function (e) {
    if (window.__msKabuk || e.defaultPrevented) return;
    var k = e.key, ctrl = e.ctrlKey || e.metaKey;
    if (k === 'F5' || (ctrl && (k === 'r' || k === 'R'))) { e.preventDefault(); location.reload(); }
    else if (k === 'F11') { e.preventDefault(); cagir('vnTamEkran'); }
    else if (e.altKey && k === 'ArrowLeft') { e.preventDefault(); history.back(); }
    else if (e.altKey && k === 'ArrowRight') { e.preventDefault(); history.forward(); }
    else if (ctrl && (k === 'p' || k === 'P')) { e.preventDefault(); window.print(); }
    else if (ctrl && (k === '+' || k === '=')) { e.preventDefault(); yakinlastir(z + 0.1); }
    else if (ctrl && k === '-') { e.preventDefault(); yakinlastir(z - 0.1); }
    else if (ctrl && k === '0') { e.preventDefault(); yakinlastir(1); }
    else if (ctrl && (k === 'm' || k === 'M') && varMi('vnKucult')) { e.preventDefault(); cagir('vnKucult'); }
  }, true);

  window.addEventListener('wheel', function (e) {
    if (!e.ctrlKey || window.__msKabuk) return;
    e.preventDefault();
    yakinlastir(e.deltaY < 0 ? z + 0.1 : z - 0.1);
  }, { passive: false });

  /* ---------- when the content is there: stored zoom, title ---------- */

  document.addEventListener('DOMContentLoaded', function () {
    if (z !== 1) uygula();
    cagir('vnBaslik', document.title || '');
    var baslik = document.querySelector('title');
    if (baslik && window.MutationObserver) {
      new MutationObserver(function () { cagir('vnBaslik', document.title || ''); })
        .observe(baslik, { childList: true, characterData: true, subtree: true });
    }
  });
})();
