/* VERNOK local pages: shared helpers (VN). The host puts this script in
   place of the page's shared-helpers marker, ahead of the page's own script.
   Keep the marker text and any closing script tag out of this file. */
(function () {
  'use strict';

  // Tells the integration script to leave keys and Ctrl+wheel to the page.
  window.__msKabuk = true;

  // Decided once: the host functions are bound before any page script runs.
  var yerel = typeof window.vnVeri === 'function';
  var ONEK = 'vn.';
  var GECIKME = 350;

  /* ---------- documents ---------- */

  // Pending delayed writes by document name: { zamanlayici, calistir }.
  var bekleyen = Object.create(null);

  // A long list is turned into text a slice of DILIM records at a time, each slice in
  // a task of its own, so that saving 190,000 products never holds the page (typing,
  // scanning) for the whole list; the text is escaped for the host's message in the
  // same slices. Delayed writes only: immediate ones must be done before the page goes.
  var DILIM = 2000;
  // the longest piece of a conditional write's text, in characters (the page going, all
  // slices are made in one task)
  var PARCA_SINIRI = 1 << 23;
  // Per document: number of the latest write begun, of the latest posted, and the
  // sliced write under way ({ no, veri }).
  var yazimNo = Object.create(null);
  var gonderilenNo = Object.create(null);
  var suruyor = Object.create(null);

  // Never throws: a value that cannot be written (circular, storage full or
  // blocked) gives false rather than a success that did not happen.
  function yazimYap(ad, veri, dilimli) {
    var no = (yazimNo[ad] || 0) + 1;
    yazimNo[ad] = no;
    if (ortak[ad] && surumlu) { if (suruyor[ad]) delete suruyor[ad]; return kosulluYaz(ad, dilimli); }
    if (dilimli && yerel && Array.isArray(veri) && veri.length > DILIM && mesajYolu()) return dilimliYaz(ad, veri, no);
    if (suruyor[ad]) delete suruyor[ad];
    var metin;
    try { metin = JSON.stringify(veri); } catch (e) { return Promise.resolve(false); }
    if (metin === undefined) metin = 'null';
    gonderilenNo[ad] = no;
    if (yerel) return Promise.resolve(window.vnVeriYaz(ad, metin)).then(null, function () { return false; });
    try {
      localStorage.setItem(ONEK + ad, metin);
    } catch (e) {
      return Promise.resolve(false);
    }
    return Promise.resolve(true);
  }

  // The page side of the bridge that the binding scripts set up: pending calls in
  // window._rpc, messages out through window.external.invoke.
  function mesajYolu() {
    return !!(window._rpc && typeof window._rpc.nextSeq === 'number' &&
      window.external && typeof window.external.invoke === 'function');
  }

  // Calls a bound function with its arguments already written as JSON: the same
  // message its binding would post, without escaping the whole text in one go.
  function hamCagir(yontem, hamlar) {
    var rpc = window._rpc;
    var seq = rpc.nextSeq++;
    var soz = new Promise(function (resolve, reject) { rpc[seq] = { resolve: resolve, reject: reject }; });
    // joined by concatenation, not join(), which would copy the long text once more
    var params = '';
    for (var i = 0; i < hamlar.length; i++) params += (i ? ',' : '') + hamlar[i];
    window.external.invoke('{"id":' + seq + ',"method":' + JSON.stringify(yontem) + ',"params":[' + params + ']}');
    return soz;
  }

  // Runs f in a task of its own, soon; unlike a timer it is not slowed down when
  // nested, and input waiting in between goes first.
  var kanal = null;
  var siradakiler = [];
  function sonraki(f) {
    if (typeof MessageChannel !== 'function') { setTimeout(f, 0); return; }
    if (!kanal) {
      kanal = new MessageChannel();
      kanal.port1.onmessage = function () { var g = siradakiler.shift(); if (g) g(); };
    }
    siradakiler.push(f);
    kanal.port2.postMessage(0);
  }

  // The list as JSON text, made DILIM records at a time, each slice in a task of its
  // own, together with the same text escaped as the inside of a JSON string (what the
  // host's message carries: the binding would escape the whole text in one go). The
  // list's members are taken as they are now; a record changed meanwhile brings a
  // write of its own, which then replaces this one. `dur()` true gives up (a newer
  // write began); `hemen()` on the result does the rest at once (the page is going).
  // The promise gives { metin, kacisli }, { durdu: true }, or null when the value
  // cannot be written. `metin` only with `ikisi`. With `ver`, the text's pieces a slice
  // each, as JSON string literals, are given to it as soon as each is made (the host
  // takes them in while the rest is made), in place of `kacisli`. `bellek`: the
  // document's slices as last made (see dilimBellegi), taken again where unchanged.
  // `temel`: a record of the text's records to fill (see temelBaslat).
  function dilimliMetin(veri, ikisi, dur, ver, bellek, temel) {
    var kopya = veri.slice(), govde = '', kacis = '', acik = '', i = 0, bitti, sonuc = null;
    var soz = new Promise(function (r) { bitti = r; });
    // the slices made since the last piece was given, escaped
    function parcaVer() {
      if (acik) ver('"' + acik + '"');
      acik = '';
    }
    function bir() {
      var son = Math.min(i + DILIM, kopya.length), no = i / DILIM, b = bellek && bellek[no], m;
      if (temel) for (var r = i; r < son; r++) temeleEkle(temel, kopya[r]);
      if (b && dilimAyni(b, kopya, i, son)) m = b.m;
      else {
        // "[a,b]" gives "a,b"
        m = JSON.stringify(kopya.slice(i, son)).slice(1, -1);
        if (bellek) bellek[no] = dilimAnlik(kopya, i, son, m);
      }
      // escaped anew each time: a fraction of making the text, and kept it would be
      // another copy of the whole list in memory
      var ic = JSON.stringify(m).slice(1, -1);
      if (ikisi) govde += (i ? ',' : '') + m;
      // ",", "[" and "]" are not escaped: a piece is JSON.stringify of its slices' text
      if (ver) {
        acik += (i ? ',' : '[') + ic + (son === kopya.length ? ']' : '');
        if (acik.length >= PARCA_SINIRI) parcaVer();
      } else kacis += (i ? ',' : '') + ic;
      i = son;
      if (bellek && i === kopya.length) bellek.length = no + 1;
    }
    function adim(hepsi) {
      if (sonuc) return;
      if (dur && dur()) { sonuc = { durdu: true }; bitti(sonuc); return; }
      try {
        // One slice a task, kept or made: eight kept slices a task measured longer tasks
        // (each is escaped anew, and carried as one long message).
        do bir(); while (hepsi && i < kopya.length);
        if (ver) parcaVer();
      } catch (e) { sonuc = { hata: true }; bitti(null); return; }
      if (i < kopya.length) { sonraki(function () { adim(false); }); return; }
      // Built by concatenation, which V8 keeps as ropes: the one copy of the whole
      // text is made where the message is handed to the engine.
      sonuc = { metin: ikisi ? '[' + govde + ']' : null, kacisli: ver ? null : '"[' + kacis + ']"' };
      govde = kacis = '';
      bitti(sonuc);
    }
    sonraki(function () { adim(false); });
    return { soz: soz, hemen: function () { adim(true); } };
  }

  // A slice's text kept with what it was made from: the records themselves and, record
  // by record, their fields' names and values. Records are changed in place, so the same
  // records are not enough: every field is compared again, which costs a small part of
  // making the text anew (one product edited in 190,000 makes one slice again). A slice
  // holding anything the comparison could not see change (a nested value, a record that
  // is no plain object) is not kept.
  function dilimAnlik(kopya, i, son, m) {
    var kayitlar = kopya.slice(i, son), adlar = [], degerler = [], sonlar = new Array(kayitlar.length);
    for (var r = 0; r < kayitlar.length; r++) {
      var u = kayitlar[r];
      if (u !== null && typeof u === 'object') {
        var ust = Object.getPrototypeOf(u);
        if (Array.isArray(u) || (ust !== Object.prototype && ust !== null)) return null;
        for (var a in u) {
          var v = u[a];
          if (v !== null && (typeof v === 'object' || typeof v === 'function')) return null;
          adlar.push(a);
          degerler.push(v);
        }
      }
      sonlar[r] = adlar.length;
    }
    return { kayitlar: kayitlar, adlar: adlar, degerler: degerler, sonlar: sonlar, m: m };
  }
  function dilimAyni(b, kopya, i, son) {
    var k = b.kayitlar;
    if (k.length !== son - i) return false;
    var p = 0, adlar = b.adlar, degerler = b.degerler, sonlar = b.sonlar;
    for (var r = 0; r < k.length; r++) {
      var u = kopya[i + r];
      if (u !== k[r]) return false;
      if (u !== null && typeof u === 'object') {
        for (var a in u) {
          if (a !== adlar[p] || u[a] !== degerler[p]) return false;
          p++;
        }
      }
      if (p !== sonlar[r]) return false;
    }
    return true;
  }
  // By document: its slices as last made.
  var dilimBellekleri = Object.create(null);
  function dilimBellegi(ad) { return dilimBellekleri[ad] || (dilimBellekleri[ad] = []); }

  // A long list saved after one edit sends only the records that changed: the host keeps
  // the text it last gave the page or wrote for it, and the rest of the list is named as
  // ranges of that text's records. The page keeps what those records were: per record a
  // snapshot of its fields' names and values and its place, found from the record itself
  // (records are changed in place, so every field is compared again; a record holding a
  // nested value is never named, only sent). A save reuses the snapshots of the records it
  // names, moved to their new places: only what changed is made anew, so a save of
  // 190,000 products leaves the garbage collector next to nothing. The record a save was
  // made against is used up by it (`tukendi`): when the save fails, the next one sends the
  // whole text, and the record still gives the list it was made from (the merge's base).
  var temelNesli = 0;
  function temelBaslat(surum, anliklar) {
    return { surum: surum, nesil: ++temelNesli, sira: [], anliklar: anliklar || new WeakMap(), tukendi: false };
  }
  function temeleEkle(t, u) {
    var c = { u: u, r: t.sira.length, nesil: t.nesil, a: null, metin: null, deger: u };
    if (u !== null && typeof u === 'object') {
      var ust = Object.getPrototypeOf(u), duz = !Array.isArray(u) && (ust === Object.prototype || ust === null), a = [];
      if (duz) {
        for (var k in u) {
          var v = u[k];
          if (v !== null && (typeof v === 'object' || typeof v === 'function')) { duz = false; break; }
          a.push(k, v);
        }
      }
      c.deger = null;
      if (duz) { c.a = a; t.anliklar.set(u, c); }
      // kept as text for the merge's base (see tabanListesi)
      else c.metin = JSON.stringify(u);
    }
    t.sira.push(c);
  }
  // The snapshot of a record of `t` holding the record's fields as they are now, or null.
  function temeldeAyni(t, u) {
    var c = t.anliklar.get(u);
    if (c === undefined || c.nesil !== t.nesil) return null;
    var a = c.a, p = 0;
    for (var k in u) {
      if (a[p] !== k || a[p + 1] !== u[k]) return null;
      p += 2;
    }
    return p === a.length ? c : null;
  }
  // The list as the record holds it: the base of a merge once the page no longer has the text.
  function temelListesi(t) {
    var liste = new Array(t.sira.length);
    for (var r = 0; r < liste.length; r++) {
      var c = t.sira[r];
      if (c.metin !== null) liste[r] = JSON.parse(c.metin);
      else if (c.a === null) liste[r] = c.deger;
      else {
        var o = {};
        for (var p = 0; p < c.a.length; p += 2) o[c.a[p]] = c.a[p + 1];
        liste[r] = o;
      }
    }
    return liste;
  }
  // The record of a list just parsed from the text of version `surum`, a few thousand
  // records a task; the page gets the list only after it, so nothing has changed them yet.
  function temelKur(liste, surum) {
    return new Promise(function (bitti) {
      var t = temelBaslat(surum), i = 0;
      function adim() {
        try {
          for (var son = Math.min(i + 5 * DILIM, liste.length); i < son; i++) temeleEkle(t, liste[i]);
        } catch (e) { bitti(null); return; }
        if (i < liste.length) sonraki(adim);
        else bitti(t);
      }
      sonraki(adim);
    });
  }
  // The plan of a write against record `t`: the list walked DILIM records a task, each run
  // of records unchanged since `t` named as a range [a, b) of its records, the others sent
  // as a piece (their text, without brackets) through `ver` in the task that read them.
  // Gives { plan, adet, temel } (temel: the record of the text written) or null; `hemen()`
  // does the rest at once.
  function planliMetin(t, veri, ver) {
    var kopya = veri.slice(), i = 0, plan = [], adet = 0, yeni = temelBaslat('', t.anliklar), acik = [], aralik = null, bitti, sonuc = null;
    t.tukendi = true;
    var soz = new Promise(function (r) { bitti = r; });
    function yeniVer() {
      if (!acik.length) return;
      ver(JSON.stringify(JSON.stringify(acik).slice(1, -1)));
      plan.push(adet++);
      acik = [];
    }
    function bir() {
      for (var son = Math.min(i + DILIM, kopya.length); i < son; i++) {
        var u = kopya[i], c = u !== null && typeof u === 'object' ? temeldeAyni(t, u) : null;
        if (c !== null) {
          var r = c.r;
          if (aralik && aralik[1] === r) aralik[1]++;
          else {
            yeniVer();
            if (aralik) plan.push(aralik);
            aralik = [r, r + 1];
          }
          // the snapshot moves to its place in the text being written
          c.r = yeni.sira.length;
          c.nesil = yeni.nesil;
          yeni.sira.push(c);
        } else {
          if (aralik) { plan.push(aralik); aralik = null; }
          acik.push(u);
          temeleEkle(yeni, u);
        }
      }
      // sent in the task that compared them: their record holds what was sent
      yeniVer();
    }
    function adim(hepsi) {
      if (sonuc) return;
      try {
        do bir(); while (hepsi && i < kopya.length);
      } catch (e) { sonuc = { hata: true }; bitti(null); return; }
      if (i < kopya.length) { sonraki(function () { adim(false); }); return; }
      if (aralik) plan.push(aralik);
      sonuc = { plan: plan, adet: adet, temel: yeni };
      bitti(sonuc);
    }
    sonraki(function () { adim(false); });
    return { soz: soz, hemen: function () { adim(true); } };
  }

  function dilimliYaz(ad, veri, no) {
    var is = { no: no, veri: veri };
    suruyor[ad] = is;
    var birak = function () { if (suruyor[ad] === is) delete suruyor[ad]; };
    return dilimliMetin(veri, false, function () { return yazimNo[ad] !== no; }, null, dilimBellegi(ad)).soz.then(function (h) {
      birak();
      if (!h) return false;
      if (h.durdu) return true;
      gonderilenNo[ad] = no;
      return hamCagir('vnVeriYaz', [JSON.stringify(ad), h.kacisli]).then(null, function () { return false; });
    });
  }

  // Runs a document's pending write now; gives its promise, or null when none. A
  // sliced write under way is finished at once, in one piece.
  function bekleyeniYaz(ad) {
    var b = bekleyen[ad];
    if (b) {
      clearTimeout(b.zamanlayici);
      delete bekleyen[ad];
      return b.calistir(false);
    }
    var s = suruyor[ad];
    if (s && yazimNo[ad] === s.no) return yazimYap(ad, s.veri, false);
    // A conditional write still making its text from the list as it was: that text at
    // once, then the list as it is now.
    var d = ortak[ad];
    if (d && d.parcalaniyor) return kosulluYaz(ad, false);
    return null;
  }

  // A long list is parsed in slices (see dilimliCoz): the page stays responsive while
  // 190,000 products are read, at about a tenth more work than one JSON.parse.
  // `kayitli`: the page edits and saves this shared list, and keeps the record of it
  // that lets a save send only what changed (see temelBaslat).
  function oku(ad, kayitli) {
    // A read must see a change still waiting for its delayed write; the host
    // serves calls in order, so the write is done before the read.
    var once = bekleyeniYaz(ad);
    if (once) once.catch(function () {});
    if (ORTAK[ad] && surumlu) {
      var d = ortakKaydi(ad);
      if (kayitli) d.planli = true;
      var okuma = function () {
        return surumluOku(ad).then(function (o) {
          if (!o) return null;
          tabanAl(d, o);
          d.temizNo = d.degisim;
          // the record is made slice by slice as the list is parsed, in the same tasks
          var t = d.planli && planli ? temelBaslat(o.surum) : null;
          var her = t && function (p) { for (var k = 0; k < p.length; k++) temeleEkle(t, p[k]); };
          return dilimliCoz(o.metin, her).then(function (liste) {
            var n = Array.isArray(liste) ? liste.length : 0;
            if (t && n > DILIM && t.sira.length === n && t.sira[0].u === liste[0] && t.sira[n - 1].u === liste[n - 1]) {
              if (d.surum === o.surum && !d.temel) d.temel = t;
              return liste;
            }
            return temelIle(d, o.surum, liste);
          });
        });
      };
      // A conditional write under way finishes first, so the base stays its own.
      return d.yaziliyor ? d.yaziliyor.then(okuma, okuma) : okuma();
    }
    if (yerel) {
      return Promise.resolve(window.vnVeri(ad)).then(function (metin) {
        return dilimliCoz(metin);
      }, function () { return null; });
    }
    try {
      var m = localStorage.getItem(ONEK + ad);
      return Promise.resolve(m == null ? null : JSON.parse(m));
    } catch (e) {
      return Promise.resolve(null);
    }
  }

  function yaz(ad, veri, hemen) {
    var eski = bekleyen[ad];
    if (eski) { clearTimeout(eski.zamanlayici); delete bekleyen[ad]; }
    if (ortak[ad]) { ortak[ad].son = veri; ortak[ad].degisim++; }
    // A conditional write tells its result itself, as do its own retries.
    var calistir = function (dilimli) {
      var p = yazimYap(ad, veri, dilimli);
      return ortak[ad] && surumlu ? p : yazimBildir(ad, p);
    };
    if (hemen) return calistir(false);
    var b = { calistir: calistir, zamanlayici: 0 };
    b.zamanlayici = setTimeout(function () {
      if (bekleyen[ad] === b) delete bekleyen[ad];
      var p = calistir(true);
      if (p && p.catch) p.catch(function () {});
    }, GECIKME);
    bekleyen[ad] = b;
    return Promise.resolve(true);
  }

  // Writes every pending document at once so that closing or hiding the page
  // loses nothing. Resolves with true when all of them were written.
  function bekleyenleriYaz() {
    var sozler = [];
    var adlar = Object.keys(bekleyen);
    Object.keys(suruyor).forEach(function (ad) { if (adlar.indexOf(ad) < 0) adlar.push(ad); });
    Object.keys(ortak).forEach(function (ad) { if (ortak[ad].parcalaniyor && adlar.indexOf(ad) < 0) adlar.push(ad); });
    adlar.forEach(function (ad) {
      var p = bekleyeniYaz(ad);
      if (p) sozler.push(Promise.resolve(p).then(function (r) { return r !== false; }, function () { return false; }));
    });
    return Promise.all(sozler).then(function (sonuclar) {
      return sonuclar.every(function (r) { return r; });
    });
  }

  // Every finished write's outcome, for a page that must say when saving fails.
  // A failed write's reason as the host words it ("disk dolu", …): a conditional write's answer
  // carries it, a plain write's is asked for after it; '' where the host gives none.
  var yazimDinleyiciler = [];
  var kosulluNeden = Object.create(null);
  function yazimNedeni(ad) {
    var n = kosulluNeden[ad];
    delete kosulluNeden[ad];
    if (n) return Promise.resolve(n);
    if (typeof window.vnYazimHatasi !== 'function') return Promise.resolve('');
    return Promise.resolve(window.vnYazimHatasi()).then(function (m) { return typeof m === 'string' ? m : ''; }, function () { return ''; });
  }
  function yazimBildir(ad, soz) {
    return Promise.resolve(soz).then(function (r) { return r; }, function () { return false; }).then(function (r) {
      var basarili = r === true;
      var neden = basarili ? Promise.resolve('') : yazimNedeni(ad);
      return neden.then(function (n) {
        yazimDinleyiciler.slice().forEach(function (f) { try { f(ad, basarili, n); } catch (e) { /* a listener's fault stays its own */ } });
        return r;
      });
    });
  }
  function yazimDinle(f) { yazimDinleyiciler.push(f); }

  // beforeunload comes while the document is still current, so the host still
  // takes its calls; pagehide and hiding are the later chances.
  window.addEventListener('beforeunload', function () { bekleyenleriYaz(); });
  window.addEventListener('pagehide', function () { bekleyenleriYaz(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') bekleyenleriYaz();
  });

  function disaKaydet(ad, icerik) {
    if (typeof window.vnDisaKaydet === 'function') {
      return Promise.resolve(window.vnDisaKaydet(ad, icerik)).then(function (yol) { return yol || ''; }, function () { return ''; });
    }
    try {
      var blob = new Blob(['\uFEFF', String(icerik)], { type: 'text/csv' });
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = ad;
      a.style.display = 'none';
      (document.body || document.documentElement).appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    } catch (e) { /* nothing to save to */ }
    return Promise.resolve(ad);
  }


  /* ---------- the shared product list ---------- */

  // Documents that several programs (and machines) change at once: saved with the
  // host's conditional write and, when another program saved meanwhile, merged.
  var ORTAK = { urunler: true };
  var surumlu = typeof window.vnVeriSurumlu === 'function' && typeof window.vnVeriYazKosullu === 'function';
  var TEKRAR_MS = 10000;  // how often a write refused by an unreachable share is tried again
  var BIRLESTIRME_SINIRI = 8;
  // By document: the text as last read or written (the merge's base), its version,
  // the working copy last given to yaz, listeners, and whether the share is away.
  var ortak = Object.create(null);
  var durumDinleyiciler = [];

  function ortakKaydi(ad) {
    if (!ortak[ad]) {
      // degisim counts the page's changes given to yaz; temizNo is the count the base
      // holds, so that equal counts mean the page's list is the base.
      ortak[ad] = { ad: ad, taban: '', surum: '', son: null, yaziliyor: null, tekrar: 0, bekliyor: false, degisim: 0, temizNo: 0,
        ulasilamiyor: false, paylasimli: false, dinleyiciler: [] };
    }
    return ortak[ad];
  }

  // Gives a list just parsed from the text of version `surum`, after making its record
  // when the page keeps one and the list is long.
  function temelIle(d, surum, liste) {
    if (!d.planli || !planli || !Array.isArray(liste) || liste.length <= DILIM) return liste;
    return temelKur(liste, surum).then(function (t) {
      if (t && d.surum === surum && !d.temel) d.temel = t;
      return liste;
    });
  }

  // The list the text last read or written held: the merge's base.
  function tabanListesi(d) {
    if (d.temel && d.temel.surum === d.surum) {
      try { return temelListesi(d.temel); } catch (e) { /* the text, if any */ }
    }
    return cozum(d.taban);
  }

  function cozum(metin) {
    if (!metin) return null;
    try { return JSON.parse(metin); } catch (e) { return null; }
  }

  // A long list's text parsed a slice of records at a time, each slice in a task of its
  // own (about COZ_DILIMI characters, a few milliseconds; 38 MiB at the store's limit
  // would hold the page for half a second in one JSON.parse): keys, scans and drawing
  // are taken between the slices. The slices are cut at the array's own commas.
  // Gives a promise of what cozum gives; anything but a plain array is parsed whole.
  // `her`, if given, is handed each slice's records in the task that parsed them (not
  // those of a text parsed whole).
  var COZ_DILIMI = 1 << 18;
  function dilimliCoz(metin, her) {
    if (typeof metin !== 'string' || metin.length < 2 * COZ_DILIMI || metin.charCodeAt(0) !== 91) return Promise.resolve(cozum(metin));
    return new Promise(function (bitti) {
      var sonuc = [], i = 1, n = metin.length, bitis = -1;
      // where the slice that starts at `bas` ends: a comma between records, or the closing bracket
      function sinir(bas) {
        var derin = 0, dizgi = false, enAz = bas + COZ_DILIMI;
        for (var j = bas; j < n; j++) {
          var c = metin.charCodeAt(j);
          if (dizgi) {
            if (c === 92) j++;
            else if (c === 34) dizgi = false;
          } else if (c === 34) dizgi = true;
          else if (c === 123 || c === 91) derin++;
          else if (c === 125 || c === 93) { if (derin === 0) { bitis = j; return j; } derin--; }
          else if (c === 44 && derin === 0 && j >= enAz) return j;
        }
        return -1;
      }
      // A list of records as JSON.stringify writes it is cut where one record ends and the next
      // begins ("},{"), found by the engine's own search; such a place inside a text, or inside a
      // nested value, leaves a slice that does not parse, and that slice is then cut by following
      // the text character by character.
      function hizli(bas) {
        var j = metin.indexOf('},{', bas + COZ_DILIMI);
        if (j < 0) return null;
        try { return { son: j + 1, parca: JSON.parse('[' + metin.slice(bas, j + 1) + ']') }; } catch (e) { return null; }
      }
      function adim() {
        try {
          var h = hizli(i);
          if (h) {
            for (var q = 0; q < h.parca.length; q++) sonuc.push(h.parca[q]);
            if (her) her(h.parca);
            i = h.son + 1;
            sonraki(adim);
            return;
          }
          var son = sinir(i);
          var dilim = metin.slice(i, son);
          // an empty place between commas is no JSON, though each slice alone would parse
          if (son < 0 || (!/\S/.test(dilim) && (i > 1 || metin.charCodeAt(son) === 44))) throw new Error('');
          var parca = JSON.parse('[' + dilim + ']');
          for (var k = 0; k < parca.length; k++) sonuc.push(parca[k]);
          if (her) her(parca);
          i = son + 1;
        } catch (e) { bitti(cozum(metin)); return; }
        if (bitis < 0) { sonraki(adim); return; }
        // only blanks may follow the list; anything else is left to the whole parse to judge
        bitti(/^\s*$/.test(metin.slice(bitis + 1)) ? sonuc : cozum(metin));
      }
      sonraki(adim);
    });
  }

  // { metin, surum, yerel, ortak } or null when the host gave nothing usable.
  function surumluOku(ad) {
    return Promise.resolve(window.vnVeriSurumlu(ad)).then(function (o) {
      if (!o || typeof o !== 'object' || typeof o.surum !== 'string') return null;
      return o;
    }, function () { return null; });
  }

  function durumBildir(ad, d, ulasilamiyor) {
    if (d.ulasilamiyor === ulasilamiyor) return;
    d.ulasilamiyor = ulasilamiyor;
    durumDinleyiciler.slice().forEach(function (f) { try { f(ad, ulasilamiyor); } catch (e) { /* a listener's fault stays its own */ } });
  }

  function tabanAl(d, o) {
    d.taban = o.metin || '';
    d.temel = null;
    d.surum = o.surum;
    d.paylasimli = !!o.ortak;
    durumBildir(d.ad, d, !!o.yerel);
  }

  function yeniListe(ad, d, liste) {
    d.son = liste;
    d.dinleyiciler.slice().forEach(function (f) { try { f(liste); } catch (e) { /* as above */ } });
  }

  // Writes the working copy under the version it was based on; on a newer stored
  // version, merges and tries again. One write of a document at a time.
  function kosulluYaz(ad, dilimli) {
    var d = ortakKaydi(ad);
    if (d.yaziliyor) {
      // the page is going: the write under way makes and sends its text at once
      if (!dilimli && d.parcalaniyor && d.dilimci) d.dilimci.hemen();
      var sonra = function () {
        // Several edits during a long list's slow write wait for it: the first of them to
        // run writes the list as it is then, and the others have nothing left to write.
        // A flush (the page is going) writes the list as it is, whatever was counted.
        if (dilimli && d.degisim === d.temizNo && !d.yaziliyor && !d.bekliyor) return true;
        return kosulluYaz(ad, dilimli);
      };
      return d.yaziliyor.then(sonra, sonra);
    }
    var is = kosulluDene(ad, d, 0, dilimli);
    d.yaziliyor = is;
    return yazimBildir(ad, is.then(function (r) {
      if (d.yaziliyor === is) d.yaziliyor = null;
      return r;
    }));
  }

  // A long list's conditional write as pieces under a name of this write's own, a
  // message each, sent as each slice of the text is made (see dilimliMetin), then the
  // write of the text they make: no one message carries the whole list.
  var parcali = typeof window.vnVeriParca === 'function' && typeof window.vnVeriYazKosulluParcali === 'function';
  var planli = parcali && typeof window.vnVeriYazKosulluPlanli === 'function';
  var parcaNo = 0;

  // The text to write: a long list made in slices (a promise, see dilimliMetin), else
  // at once (null when it cannot be written).
  function kosulluMetin(d, veri, dilimli) {
    if (dilimli && Array.isArray(veri) && veri.length > DILIM && mesajYolu()) {
      var parca = null;
      if (parcali) {
        parca = { anahtar: 'y' + (++parcaNo) + '-' + Math.random().toString(36).slice(2, 10), adet: 0 };
        var anahtar = JSON.stringify(parca.anahtar);
        parca.ver = function (p) { parca.adet++; hamCagir('vnVeriParca', [anahtar, p]).then(null, function () {}); };
      }
      // A page that keeps the record of its list: only the changes go, or the whole text
      // once, with a new record made on the way.
      var kayitli = planli && d.planli, t = d.temel, yeniTemel = null, dm;
      if (kayitli && t && !t.tukendi && t.surum === d.surum && d.surum !== '') dm = planliMetin(t, veri, parca.ver);
      else {
        if (kayitli) yeniTemel = temelBaslat('');
        dm = dilimliMetin(veri, true, null, parca && parca.ver, kayitli ? null : dilimBellegi(d.ad), yeniTemel);
      }
      d.dilimci = dm;
      d.parcalaniyor = true;
      return dm.soz.then(function (h) {
        if (d.dilimci === dm) d.dilimci = null;
        if (h && parca) h.parca = parca;
        if (h && yeniTemel) h.temel = yeniTemel;
        return h;
      });
    }
    var metin;
    try { metin = JSON.stringify(veri); } catch (e) { return null; }
    return { metin: metin === undefined ? 'null' : metin, kacisli: null };
  }

  function kosulluDene(ad, d, deneme, dilimli) {
    var metin, yazilan = d.degisim, yeniTemel = null;
    var gonder = function (h) {
      if (!h) { d.parcalaniyor = false; return null; }
      metin = h.metin === undefined ? null : h.metin;
      yeniTemel = h.temel || null;
      d.parcalaniyor = false;
      if (h.plan) {
        return hamCagir('vnVeriYazKosulluPlanli', [JSON.stringify(ad), JSON.stringify(h.parca.anahtar), String(h.parca.adet),
          JSON.stringify(JSON.stringify(h.plan)), JSON.stringify(d.surum)]);
      }
      if (h.parca) {
        return hamCagir('vnVeriYazKosulluParcali',
          [JSON.stringify(ad), JSON.stringify(h.parca.anahtar), String(h.parca.adet), JSON.stringify(d.surum)]);
      }
      return h.kacisli === null ? window.vnVeriYazKosullu(ad, metin, d.surum)
        : hamCagir('vnVeriYazKosullu', [JSON.stringify(ad), h.kacisli, JSON.stringify(d.surum)]);
    };
    var veriYazilan = d.son;
    var h = kosulluMetin(d, veriYazilan, dilimli);
    // Made at once, the write is asked for now: a read asked for after it must follow it.
    var cagri = h && typeof h.then === 'function' ? h.then(gonder) : Promise.resolve(gonder(h));
    return cagri.then(null, function () { return null; }).then(function (r) {
      if (metin === undefined) return false;
      var sonuc = r && typeof r === 'object' ? r.sonuc : '';
      if (r && typeof r === 'object' && typeof r.neden === 'string') kosulluNeden[ad] = r.neden;
      if (sonuc === 'yazildi') {
        // a planned write leaves no text here: the record is the merge's base then
        d.taban = metin;
        if (d.son === veriYazilan) d.temizNo = yazilan;
        d.surum = String(r.surum || '');
        if (yeniTemel) yeniTemel.surum = d.surum;
        d.temel = yeniTemel;
        if (d.tekrar) { clearTimeout(d.tekrar); d.tekrar = 0; }
        d.bekliyor = false;
        durumBildir(ad, d, false);
        return true;
      }
      // the host no longer has the text the plan named (another window read the list since):
      // the whole text goes, once
      if (sonuc === 'tabansiz') return kosulluDene(ad, d, deneme, dilimli);
      if (sonuc === 'yeni' && deneme < BIRLESTIRME_SINIRI) {
        return surumluOku(ad).then(function (o) {
          if (!o || o.yerel) return basarisiz(ad, d);
          // A stored text that is no list (cut short, written over by hand) holds no change
          // to keep; merged as an empty list it would keep only the products changed here.
          var taban = tabanListesi(d), onlarin = cozum(o.metin);
          var birlesik = birlestir(taban, d.son, Array.isArray(onlarin) ? onlarin : taban);
          d.taban = o.metin || '';
          d.temel = null;
          d.surum = o.surum;
          yeniListe(ad, d, birlesik);
          return kosulluDene(ad, d, deneme + 1, dilimli);
        });
      }
      return basarisiz(ad, d);
    });
  }

  // The working copy stays as it is; while a shared folder is in use the write is
  // tried again until it goes through, so no change is dropped while the share is away.
  function basarisiz(ad, d) {
    if (d.paylasimli) {
      d.bekliyor = true;
      durumBildir(ad, d, true);
      if (!d.tekrar) {
        d.tekrar = setTimeout(function () {
          d.tekrar = 0;
          if (!bekleyen[ad]) kosulluYaz(ad, true);
        }, TEKRAR_MS);
      }
    }
    return false;
  }

  // Takes in what other programs saved since the last read or write: merges it into
  // `benim` (the page's working copy) and gives the merged list, or null when nothing
  // changed. A version the host can give alone saves reading an unchanged list.
  function tazele(ad, benim) {
    if (!ORTAK[ad] || !surumlu) return Promise.resolve(null);
    var d = ortakKaydi(ad);
    if (d.yaziliyor) return d.yaziliyor.then(function () { return tazele(ad, benim); });
    var bastaki = d.surum;
    // A save that began meanwhile has the last word: it merges what it meets itself.
    var araya = function () { return d.yaziliyor || d.surum !== bastaki; };
    var surumSor = typeof window.vnVeriSurumu === 'function'
      ? Promise.resolve(window.vnVeriSurumu(ad)).then(null, function () { return null; })
      : Promise.resolve(null);
    return surumSor.then(function (s) {
      if (s && typeof s === 'object' && s.surum === d.surum && d.surum !== '') {
        durumBildir(ad, d, !!s.yerel);
        // The share is back and nobody saved meanwhile: our refused changes go out now.
        if (d.bekliyor && !s.yerel && !bekleyen[ad]) kosulluYaz(ad, true);
        return null;
      }
      if (araya()) return null;
      return surumluOku(ad).then(function (o) {
        if (!o || araya()) return null;
        if (o.surum === d.surum && d.surum !== '') { durumBildir(ad, d, !!o.yerel); return null; }
        // No change of ours since the base (a kiosk, mostly): theirs is the merge, and
        // neither the base nor a merge of 190,000 products has to be made.
        return dilimliCoz(o.metin).then(function (onlarin) {
          // a save that began while the list was parsed merges what it meets itself
          if (araya()) return null;
          // A text that is no list (cut short, written over by hand) holds nothing to take in;
          // merged as an empty list it would empty the page.
          if (!Array.isArray(onlarin)) return null;
          var temiz = d.degisim === d.temizNo && !bekleyen[ad] && !d.bekliyor;
          var birlesik = temiz ? onlarin : birlestir(tabanListesi(d), benim || d.son, onlarin);
          tabanAl(d, o);
          d.son = birlesik;
          // Changes of ours that the share refused go out with the merged list now.
          if (d.bekliyor && !o.yerel && !bekleyen[ad]) kosulluYaz(ad, true);
          // theirs as parsed is the text's list; a merge is not (the next save sends it whole)
          return temiz ? temelIle(d, o.surum, birlesik) : birlesik;
        });
      });
    });
  }

  function ortakDinle(ad, f) { ortakKaydi(ad).dinleyiciler.push(f); }
  function durumDinle(f) { durumDinleyiciler.push(f); }

  /* ---------- merging product lists ---------- */

  // Products by the key they are matched by: their id; a product without one by its
  // whole content; repeats of a key count apart. The ids themselves are the keys,
  // so a large list costs one map and no new texts.
  function dizinle(liste) {
    var m = new Map(), k = new Array(liste.length), tekrar = null;
    for (var i = 0; i < liste.length; i++) {
      var u = liste[i], a;
      if (u !== null && typeof u === 'object' && typeof u.id === 'string' && u.id !== '') a = u.id;
      else { try { a = '\u0000' + JSON.stringify(u); } catch (e) { a = '\u0000?' + i; } }
      if (m.has(a)) {
        if (!tekrar) tekrar = new Map();
        var n = tekrar.get(a) || 1;
        tekrar.set(a, n + 1);
        a = a + '\u0000#' + n;
      }
      m.set(a, u);
      k[i] = a;
    }
    return { m: m, k: k };
  }

  function ayni(a, b) {
    if (a === b) return true;
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
    try { return JSON.stringify(a) === JSON.stringify(b); } catch (e) { return false; }
  }

  function kayitMi(u) { return u !== null && typeof u === 'object' && !Array.isArray(u); }

  function degismis(taban, u) {
    if (!kayitMi(taban) || !kayitMi(u)) return !ayni(taban, u);
    var a;
    for (a in u) if (!ayni(u[a], taban[a])) return true;
    for (a in taban) if (!(a in u)) return true;
    return false;
  }

  // Field by field: a side that changed a field gives its value; both changed, mine wins.
  function alanBirlestir(taban, benim, onlarin) {
    if (!kayitMi(benim) || !kayitMi(onlarin)) return ayni(benim, taban) ? onlarin : benim;
    // Most products changed on one side or none: no new record for them.
    if (!degismis(taban, benim)) return degismis(taban, onlarin) ? onlarin : benim;
    if (!degismis(taban, onlarin)) return benim;
    var b = kayitMi(taban) ? taban : {};
    var sonuc = {}, a, farkli = false;
    var alanlar = [];
    for (a in onlarin) alanlar.push(a);
    for (a in benim) if (!(a in onlarin)) alanlar.push(a);
    for (a in b) if (!(a in onlarin) && !(a in benim)) alanlar.push(a);
    for (var i = 0; i < alanlar.length; i++) {
      a = alanlar[i];
      var deger = ayni(benim[a], b[a]) ? onlarin[a] : benim[a];
      if (deger !== undefined) sonuc[a] = deger;
      if (!ayni(deger, benim[a])) farkli = true;
    }
    if (!farkli) for (a in benim) if (!(a in sonuc)) { farkli = true; break; }
    // An unchanged record stays the page's own object (selection, open dialogs, caches).
    return farkli ? sonuc : benim;
  }

  // Three-way merge of product lists by `id`: `taban` as last read, `benim` the
  // saver's working copy, `onlarin` the stored list. Changes of one side are taken,
  // a field changed on both sides takes the saver's value, a product deleted on one
  // side and changed on the other stays, products added on either side all stay.
  // Order: the stored list's, with the saver's new products where the saver put them.
  function birlestir(taban, benim, onlarin) {
    taban = Array.isArray(taban) ? taban : [];
    benim = Array.isArray(benim) ? benim : [];
    onlarin = Array.isArray(onlarin) ? onlarin : [];
    var B = dizinle(taban), M = dizinle(benim), T = dizinle(onlarin);
    var kalan = new Map();  // key -> merged record, for the stored list's products
    for (var i = 0; i < onlarin.length; i++) {
      var k = T.k[i], t = onlarin[i];
      var varB = B.m.has(k), varM = M.m.has(k);
      if (varM) kalan.set(k, alanBirlestir(varB ? B.m.get(k) : {}, M.m.get(k), t));
      else if (!varB || degismis(B.m.get(k), t)) kalan.set(k, t);  // added by them, or changed while we deleted it
    }
    // Ours not in the stored list: new, or deleted by them while we changed them.
    var onune = [], ardina = new Map(), onceki = null;
    for (var j = 0; j < benim.length; j++) {
      var km = M.k[j];
      if (T.m.has(km)) { if (kalan.has(km)) onceki = km; continue; }
      if (B.m.has(km) && !degismis(B.m.get(km), benim[j])) continue;
      if (onceki === null) onune.push(benim[j]);
      else {
        if (!ardina.has(onceki)) ardina.set(onceki, []);
        ardina.get(onceki).push(benim[j]);
      }
    }
    var sonuc = onune.slice();
    for (var n = 0; n < onlarin.length; n++) {
      var kt = T.k[n];
      if (!kalan.has(kt)) continue;
      sonuc.push(kalan.get(kt));
      var ek = ardina.get(kt);
      if (ek) for (var e = 0; e < ek.length; e++) sonuc.push(ek[e]);
    }
    return sonuc;
  }

  /* ---------- numbers, money, text ---------- */

  // Plain digits, or digits with a decimal point or a comma and at most two
  // decimals, read the same under every rule below; they are most cells.
  var DUZ_SAYI = /^\d+(?:\.\d+|,\d{1,2})?$/;

  function sayi(v) {
    if (typeof v === 'number') return isFinite(v) ? v : 0;
    if (typeof v === 'string' && DUZ_SAYI.test(v)) {
      var hizli = +v.replace(',', '.');
      if (isFinite(hizli)) return hizli;
    }
    var s = v == null ? '' : String(v);
    if (!s) return 0;
    if (s.indexOf('₺') >= 0) s = s.replace(/₺/g, '');
    if (/\s/.test(s)) s = s.replace(/\s+/g, '');
    if (/tl/i.test(s)) s = s.replace(/tl/gi, '');
    if (!s) return 0;
    if (/,\d{1,3}$/.test(s) && s.indexOf('.') >= 0) {
      s = s.replace(/\./g, '');
      var son = s.lastIndexOf(',');
      s = s.slice(0, son) + '.' + s.slice(son + 1);
    } else if (/^\d{1,3}(,\d{3})+(\.\d+)?$/.test(s)) {
      s = s.replace(/,/g, '');
    } else {
      s = s.replace(',', '.');
    }
    var n = parseFloat(s);
    return isFinite(n) ? n : 0;
  }

  // Two decimals, halves upwards, without the binary error of n * 100.
  function yuvarla2(n) {
    if (!isFinite(n) || Math.abs(n) >= 1e15) return n;
    var r = Number(Math.round(Number(n + 'e2')) + 'e-2');
    return isFinite(r) ? r : Math.round(n * 100) / 100;
  }

  var paraBicim = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

  function para(n, birimsiz) {
    var m = paraBicim.format(yuvarla2(sayi(n)));
    return birimsiz === true ? m : '₺' + m;
  }

  var ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  function esc(s) {
    if (s == null) return '';
    return String(s).replace(/[&<>"']/g, function (c) { return ESC[c]; });
  }

  // Turkish lower-casing differs from the plain one only for I and İ; the
  // plain one is many times faster, so it serves every other text.
  var TR_HARF = /[I\u0130]/;
  function kucuk(s) {
    if (!s) return '';
    s = String(s);
    return TR_HARF.test(s) ? s.toLocaleLowerCase('tr-TR') : s.toLowerCase();
  }

  /* ---------- product lists ---------- */

  var ALAN = {
    barkod: ['barkod', 'barcode', 'ean', 'barkodu', 'barkod no', 'gtin'],
    ad: ['ad', 'adı', 'urun', 'ürün', 'ürün adı', 'urun adi', 'stok adı', 'stok adi', 'malzeme', 'açıklama', 'name', 'ürünadı'],
    fiyat: ['fiyat', 'satış fiyatı', 'satis fiyati', 'satış', 'price', 'perakende', 'perakende fiyat', 'kdv dahil fiyat', 'yeni fiyat'],
    eski: ['eski fiyat', 'eski', 'liste fiyatı', 'liste fiyati', 'önceki fiyat', 'old price'],
    birim: ['birim', 'unit', 'ölçü', 'olcu'],
    miktar: ['miktar', 'net miktar', 'gramaj', 'hacim', 'içerik'],
    mensei: ['menşe', 'mensei', 'menşei', 'üretim yeri', 'origin'],
    raf: ['raf', 'raf kodu', 'reyon', 'konum'],
    kategori: ['kategori', 'grup', 'stok grubu', 'category']
  };
  var ALANLAR = ['barkod', 'ad', 'fiyat', 'eski', 'birim', 'miktar', 'mensei', 'raf', 'kategori'];

  function baslikNormal(h) {
    return kucuk(h).replace(/[_.]+/g, ' ').trim();
  }

  // Splits pasted or file text into rows of cells in one pass.
  function hucreler(metin) {
    metin = metin == null ? '' : String(metin);
    if (metin.charCodeAt(0) === 0xfeff) metin = metin.slice(1);
    var ilkSon = metin.search(/[\r\n]/);
    var ilk = ilkSon < 0 ? metin : metin.slice(0, ilkSon);
    var say = function (c) { return ilk.split(c).length - 1; };
    var sekme = say('\t'), noktali = say(';'), virgul = say(',');
    var ayrac = 9;
    if (noktali > sekme && noktali >= virgul) ayrac = 59;
    else if (virgul > sekme && virgul > noktali) ayrac = 44;

    var satirlar = [], satir = [], alan = '', tirnakta = false;
    var i = 0, n = metin.length;
    // the line of the text each row begins on, so that a refused row can be named
    var hat = 1, basHat = 1;
    var bitir = function () {
      satir.push(alan);
      alan = '';
      for (var k = 0; k < satir.length; k++) {
        if (/\S/.test(satir[k])) { satir.satirNo = basHat; satirlar.push(satir); break; }
      }
      satir = [];
    };
    while (i < n) {
      var c = metin.charCodeAt(i);
      if (tirnakta) {
        if (c === 34) {
          if (metin.charCodeAt(i + 1) === 34) { alan += '"'; i += 2; } else { tirnakta = false; i++; }
          continue;
        }
        var q = metin.indexOf('"', i);
        if (q < 0) q = n;
        var parca = metin.slice(i, q);
        if (parca.indexOf('\n') >= 0) hat += parca.split('\n').length - 1;
        alan += parca;
        i = q;
        continue;
      }
      if (c === 34) { tirnakta = true; i++; continue; }
      if (c === ayrac) { satir.push(alan); alan = ''; i++; continue; }
      if (c === 10 || c === 13) {
        bitir();
        i += c === 13 && metin.charCodeAt(i + 1) === 10 ? 2 : 1;
        basHat = ++hat;
        continue;
      }
      var j = i + 1;
      while (j < n) {
        var d = metin.charCodeAt(j);
        if (d === 34 || d === ayrac || d === 10 || d === 13) break;
        j++;
      }
      alan += metin.slice(i, j);
      i = j;
    }
    if (alan !== '' || satir.length) bitir();
    return satirlar;
  }

  // A list repeats a handful of unit texts; each is worked out once.
  var birimBellek = new Map();
  function birimCoz(b) {
    var bilinen = birimBellek.get(b);
    if (bilinen) return bilinen;
    var sonuc = birimBul(b);
    if (birimBellek.size < 1000) birimBellek.set(b, sonuc);
    return sonuc;
  }

  function birimBul(b) {
    var s = kucuk(b);
    if (/^(kg|kilo)/.test(s)) return 'kg';
    if (s === 'gr' || s === 'g' || s === 'gram') return 'g';
    if (s.charAt(0) === 'l') return 'lt';
    if (/^(ml|mililitre)/.test(s)) return 'ml';
    if (s === 'm' || s === 'metre') return 'm';
    return 'adet';
  }

  // The reading the first imports had: money as any number, a barcode a spreadsheet turned into
  // a number rounded back to digits (those it lost stay lost), no row refused.
  var ILK_OKUMA = {
    para: sayi,
    barkod: function (b) {
      if (b.indexOf('+') < 0 || !/e\+/i.test(b)) return b;
      var n = Math.round(sayi(b));
      return isFinite(n) ? BigInt(n).toString() : '';
    },
    satirNo: false
  };
  function urunleriCoz(metin) {
    return tabloOku(metin, null, ILK_OKUMA).satirlar;
  }

  /* ---------- money, search folding, imports that say what they read ---------- */

  // In a money field "1.249" is 1249 lira written with a thousands point, as a Turkish
  // shop writes it, never 1,249 lira; any other text reads as `sayi` reads it.
  var BINLIK = /^\d{1,3}(?:\.\d{3})+$/;
  function paraOku(v) {
    if (typeof v === 'string' && v.indexOf('.') >= 0 && v.indexOf(',') < 0) {
      var s = v.replace(/₺|\s+|tl/gi, '');
      if (BINLIK.test(s)) return +s.replace(/\./g, '');
    }
    return sayi(v);
  }

  // Turkish lower case with the Turkish letters folded to their plain ones, so that
  // "sut" typed on a keyboard without them finds "SÜT".
  var KATLA = { 'ç': 'c', 'ğ': 'g', 'ı': 'i', 'ö': 'o', 'ş': 's', 'ü': 'u', 'â': 'a', 'î': 'i', 'û': 'u' };
  var KATLANIR = /[çğıöşüâîû]/g;
  function katla(s) {
    var k = kucuk(s);
    // a miss leaves the global pattern's lastIndex at 0, and a replace starts from 0 itself
    return KATLANIR.test(k) ? k.replace(KATLANIR, function (c) { return KATLA[c]; }) : k;
  }

  // A product sold loose by weight, volume or length: its price is per that unit.
  function fiyatBirimi(u) {
    u = u || {};
    if (sayi(u.miktar)) return '';
    return u.birim === 'kg' ? ' / kg' : u.birim === 'lt' ? ' / lt' : u.birim === 'm' ? ' / m' : '';
  }

  // The question a price change asks when it more than halves or doubles the price; '' when it does not.
  function fiyatSorusu(onceki, yeni) {
    onceki = sayi(onceki);
    yeni = sayi(yeni);
    if (!(onceki > 0) || !(yeni > 0) || (yeni >= onceki / 2 && yeni <= onceki * 2)) return '';
    var fark = Math.round(Math.abs(yeni - onceki) / onceki * 100);
    return 'Fiyat ' + para(onceki) + ' → ' + para(yeni) + ' olacak (%' + fark + (yeni < onceki ? ' düşüş' : ' artış') + '). Doğru mu?';
  }

  // A barcode a spreadsheet turned into a number: "8,69348E+12". Taken only when every digit
  // of the code is still written; { barkod } when taken, { eksik: true } when digits are lost,
  // null when the text is no such number.
  var BILIMSEL = /^(\d+)(?:[.,](\d*))?e\+?(\d+)$/i;
  function bilimselBarkod(b) {
    if (b.indexOf('+') < 0 || !/e\+/i.test(b)) return null;
    var m = BILIMSEL.exec(b);
    if (!m) return { eksik: true };
    var kesir = m[2] || '';
    if (kesir.length !== +m[3]) return { eksik: true };
    return { barkod: (m[1] + kesir).replace(/^0+(?=\d)/, '') };
  }

  var ALAN_ADLARI = { barkod: 'Barkod', ad: 'Ürün adı', fiyat: 'Fiyat', eski: 'Eski fiyat', birim: 'Birim', miktar: 'Miktar', mensei: 'Menşe', raf: 'Raf', kategori: 'Kategori' };

  // A cell as the field `alan` reads it, written for the user to check.
  function hucreGorunumu(alan, h) {
    h = h == null ? '' : String(h).trim();
    if (!h) return '';
    switch (alan) {
      case 'fiyat': case 'eski': return para(paraOku(h));
      case 'miktar': return String(sayi(h)).replace('.', ',');
      case 'birim': return birimCoz(h);
      case 'barkod': {
        var b = h.replace(/\s+/g, ''), bil = bilimselBarkod(b);
        return bil ? (bil.eksik ? b + ' (bilimsel sayı: okunamaz)' : bil.barkod) : b;
      }
    }
    return h;
  }

  // Reads a list as `urunleriCoz` does, except that money columns read as money, a column's
  // field can be chosen (`eslem`: a field or '' by column number), and rows are never made up:
  // a barcode whose digits a spreadsheet dropped refuses its row, with the line it stood on.
  // Gives { basliklar (null without a heading row), imza, alanlar, ornekler, satirlar, atlananlar }.
  // Money as a Turkish shop writes it; a barcode whose digits a spreadsheet dropped refuses its row.
  var DIKKATLI_OKUMA = {
    para: paraOku,
    barkod: function (b) {
      var bil = b ? bilimselBarkod(b) : null;
      return !bil ? b : bil.eksik ? null : bil.barkod;
    },
    satirNo: true
  };
  function listeOku(metin, eslem) {
    return tabloOku(metin, eslem, DIKKATLI_OKUMA);
  }

  // The one row reader of both: `okuma` says how money and barcode cells read and whether
  // each row keeps the line it stood on.
  function tabloOku(metin, eslem, okuma) {
    var satirlar = hucreler(metin);
    var sonuc = { basliklar: null, imza: '', alanlar: [], ornekler: [], satirlar: [], atlananlar: [] };
    if (!satirlar.length) return sonuc;
    var ilk = satirlar[0], sutunSayisi = 0, r, c;
    for (r = 0; r < satirlar.length && r < 50; r++) sutunSayisi = Math.max(sutunSayisi, satirlar[r].length);
    var alanlar = [], bulundu = {};
    for (c = 0; c < sutunSayisi; c++) {
      alanlar[c] = '';
      var h = c < ilk.length ? baslikNormal(ilk[c]) : '';
      for (var f = 0; f < ALANLAR.length; f++) {
        if (!bulundu[ALANLAR[f]] && ALAN[ALANLAR[f]].indexOf(h) >= 0) { alanlar[c] = ALANLAR[f]; bulundu[ALANLAR[f]] = true; break; }
      }
    }
    var bas = 1;
    if (!bulundu.ad && !bulundu.fiyat) {
      bas = 0;
      for (c = 0; c < sutunSayisi; c++) alanlar[c] = ['barkod', 'ad', 'fiyat', 'eski'][c] || '';
    } else {
      sonuc.basliklar = [];
      for (c = 0; c < sutunSayisi; c++) sonuc.basliklar.push(c < ilk.length ? ilk[c].trim() : '');
      sonuc.imza = sonuc.basliklar.map(baslikNormal).join('|');
    }
    if (Array.isArray(eslem)) {
      var alindi = {};
      for (c = 0; c < sutunSayisi; c++) {
        var a = eslem[c] === undefined ? alanlar[c] : ALANLAR.indexOf(eslem[c]) >= 0 ? eslem[c] : '';
        alanlar[c] = a && !alindi[a] ? a : '';
        if (a) alindi[a] = true;
      }
    }
    sonuc.alanlar = alanlar;
    var sutun = {};
    for (c = 0; c < sutunSayisi; c++) if (alanlar[c]) sutun[alanlar[c]] = c;
    for (c = 0; c < sutunSayisi; c++) {
      var o = [];
      for (r = bas; r < satirlar.length && o.length < 3; r++) o.push(hucreGorunumu(alanlar[c], satirlar[r][c]));
      sonuc.ornekler.push(o);
    }
    var al = function (satir, alan) {
      var k = sutun[alan];
      return k === undefined || k >= satir.length ? '' : satir[k].trim();
    };
    for (r = bas; r < satirlar.length; r++) {
      var s = satirlar[r];
      var barkod = al(s, 'barkod');
      if (/\s/.test(barkod)) barkod = barkod.replace(/\s+/g, '');
      var ad = al(s, 'ad');
      var okunan = okuma.barkod(barkod);
      if (okunan === null) { sonuc.atlananlar.push({ satir: s.satirNo, neden: 'bilimsel', barkod: barkod, ad: ad }); continue; }
      barkod = okunan;
      if (!ad && !barkod) continue;
      var u = {
        barkod: barkod,
        ad: ad,
        fiyat: okuma.para(al(s, 'fiyat')),
        eski: okuma.para(al(s, 'eski')),
        birim: birimCoz(al(s, 'birim')),
        miktar: sayi(al(s, 'miktar')),
        mensei: al(s, 'mensei'),
        raf: al(s, 'raf'),
        kategori: al(s, 'kategori')
      };
      if (okuma.satirNo) u.satir = s.satirNo;
      sonuc.satirlar.push(u);
    }
    return sonuc;
  }

  /* ---------- an import's columns, shown and chosen ---------- */

  function sutunAdi(o, c) { return (o.basliklar && o.basliklar[c]) || (c + 1) + '. sütun'; }
  var SUTUN_SECENEKLERI = ALANLAR.concat(['']);
  // What `listeOku` read, as the table an import shows before it runs: each column's heading,
  // the field it goes to (a list to send it elsewhere) and its first three values as they will
  // be read. '' when there is nothing to show.
  function sutunTablosu(o) {
    if (!o || !o.alanlar.length || !o.satirlar.length) return '';
    var h = '<table><thead><tr><th>Sütun</th><th>Okunduğu alan</th><th>İlk değerler (okunduğu gibi)</th></tr></thead><tbody>';
    o.alanlar.forEach(function (alan, c) {
      var ad = sutunAdi(o, c);
      var sec = SUTUN_SECENEKLERI.map(function (a) {
        return '<option value="' + a + '"' + (a === alan ? ' selected' : '') + '>' + esc(a ? ALAN_ADLARI[a] : 'kullanılmıyor') + '</option>';
      }).join('');
      var ornek = o.ornekler[c].filter(Boolean).map(esc).join(' · ');
      h += '<tr><td>' + esc(ad) + '</td><td><select class="alan" data-sutun="' + c + '" aria-label="' + esc(ad) + ' sütunu: okunduğu alan">' + sec +
        '</select></td><td class="ornek' + (alan ? '' : ' bos') + '">' + (ornek || '—') + '</td></tr>';
    });
    return h + '</tbody></table>';
  }

  // The fields after column `c` is sent to `alan`: a field takes one column, so the column that had it lets it go.
  function sutunSec(alanlar, c, alan) {
    var yeni = alanlar.slice();
    if (alan) for (var i = 0; i < yeni.length; i++) if (yeni[i] === alan) yeni[i] = '';
    yeni[c] = alan;
    return yeni;
  }

  // A column sent to another field in the table `kutu` shows: the choice is kept in the settings
  // document (`ayar()`, saved by `kaydet`) for the next list with the same headings, the list is
  // read again with it (`oku`), and the focus stays on that column's list. `okunan()`: what
  // `listeOku` read last.
  function sutunSecimiDinle(kutu, okunan, ayar, kaydet, oku) {
    kutu.addEventListener('change', function (e) {
      var sec = e.target.closest('select[data-sutun]'), o = okunan();
      if (!sec || !o) return;
      var c = +sec.dataset.sutun, alanlar = sutunSec(o.alanlar, c, sec.value);
      if (sutunEslemSakla(ayar(), o.imza, alanlar)) kaydet();
      oku(alanlar);
      var ayni = kutu.querySelector('select[data-sutun="' + c + '"]');
      if (ayni) ayni.focus();
    });
  }

  // The columns' fields a user chose, kept in a settings document's `sutunlar` by heading row
  // (the newest 20), so the next import of the same list reads as the last one did.
  var SUTUN_ESLEM_EN_COK = 20;
  function sutunEslemi(ayar, imza) {
    var h = ayar && ayar.sutunlar && typeof ayar.sutunlar === 'object' ? ayar.sutunlar[imza] : null;
    return imza && Array.isArray(h) ? h : null;
  }
  function sutunEslemSakla(ayar, imza, alanlar) {
    if (!imza) return false;
    var h = ayar.sutunlar && typeof ayar.sutunlar === 'object' && !Array.isArray(ayar.sutunlar) ? ayar.sutunlar : {};
    delete h[imza];
    h[imza] = alanlar.slice();
    var adlar = Object.keys(h);
    while (adlar.length > SUTUN_ESLEM_EN_COK) delete h[adlar.shift()];
    ayar.sutunlar = h;
    return true;
  }

  // The summary line of rows refused because a spreadsheet mangled their barcode.
  function bilimselUyarisi(n, oldu) {
    return n + ' satır ' + (oldu ? 'atlandı' : 'atlanacak') + ": barkod Excel'de bilimsel sayıya dönmüş (barkod sütununu Metin yapıp yeniden kaydedin)";
  }

  // Quotes a field that would otherwise split; a lone carriage return splits
  // a row on reading just as a line feed does, so it is quoted too.
  function csvAlan(v) {
    var s = v == null ? '' : String(v);
    return /[;"\n\r]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
  }

  function csvYaz(urunler) {
    var satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori'];
    (urunler || []).forEach(function (u) {
      u = u || {};
      var eski = sayi(u.eski);
      var miktar = sayi(u.miktar);
      satirlar.push([
        u.barkod,
        u.ad,
        u.fiyat == null ? '' : para(u.fiyat, true),
        eski ? para(eski, true) : '',
        u.birim,
        miktar ? String(miktar) : '',
        u.mensei,
        u.raf,
        u.kategori
      ].map(csvAlan).join(';'));
    });
    return satirlar.join('\r\n');
  }

  /* ---------- a pack size written at the end of a product name ---------- */

  // Unit words as exported lists write them; each maps to one of the program's units and a factor.
  var ADDAN_BIRIM = {
    g: ['g', 1], gr: ['g', 1], grm: ['g', 1], gram: ['g', 1],
    kg: ['kg', 1], kilo: ['kg', 1], kilogram: ['kg', 1],
    ml: ['ml', 1], cc: ['ml', 1], cl: ['ml', 10],
    l: ['lt', 1], lt: ['lt', 1], ltr: ['lt', 1], litre: ['lt', 1],
    m: ['m', 1], mt: ['m', 1], metre: ['m', 1],
    adet: ['adet', 1]
  };
  var AD_SAYI = '(\\d+(?:[.,]\\d+)?)';
  var AD_BIRIM = '(g|gr|grm|gram|kg|kilo|kilogram|ml|cc|cl|l|lt|ltr|litre|m|mt|metre|adet)';
  // "30'lu", "6'lı", "4lü", "10'luk": a count of pieces
  var AD_ADETLI = "(\\d+)['\u2019`]?l[\u0131iu\u00fc\u0130\u00dc]k?";
  var AD_SOL = '(?:^|[\\s(/-])';
  var AD_SON = '\\)?$';
  // Tried in this order: the longer forms first, as a plain size is also the tail of a multipack.
  var AD_KALIPLAR = [
    { re: new RegExp(AD_SOL + '((\\d+)\\s*[x\u00d7*]\\s*' + AD_SAYI + '\\s*' + AD_BIRIM + ')' + AD_SON, 'i'), say: 2, sayi: 3, birim: 4 },
    { re: new RegExp(AD_SOL + '(' + AD_SAYI + '\\s*' + AD_BIRIM + '\\s*[x\u00d7*]\\s*(\\d+))' + AD_SON, 'i'), sayi: 2, birim: 3, say: 4 },
    { re: new RegExp(AD_SOL + '(' + AD_ADETLI + '\\s+' + AD_SAYI + '\\s*' + AD_BIRIM + ')' + AD_SON, 'i'), say: 2, sayi: 3, birim: 4 },
    { re: new RegExp(AD_SOL + '(' + AD_SAYI + '\\s*' + AD_BIRIM + '\\s+' + AD_ADETLI + ')' + AD_SON, 'i'), sayi: 2, birim: 3, say: 4 },
    { re: new RegExp(AD_SOL + '(' + AD_SAYI + '\\s*' + AD_BIRIM + ')' + AD_SON, 'i'), sayi: 2, birim: 3 },
    { re: new RegExp(AD_SOL + '(' + AD_ADETLI + ')' + AD_SON, 'i'), say: 2 }
  ];

  // The net amount a name ends with ("Süt 1 lt", "Su 6x1,5 lt", "Yumurta 30'lu"), as
  // { miktar, birim, metin } in the program's units, or null when the name does not end in a
  // size it can be sure of. A multipack gives the pack's whole amount: the unit price a label
  // shows is per litre or kilogram of what the customer pays for.
  function addanMiktar(ad) {
    if (typeof ad !== 'string' || !ad) return null;
    var s = ad.replace(/[\s.]+$/, '');
    if (!s || s.length > 200) return null;
    for (var i = 0; i < AD_KALIPLAR.length; i++) {
      var k = AD_KALIPLAR[i], m = k.re.exec(s);
      if (!m) continue;
      var birimYazi = k.birim ? m[k.birim] : '';
      // "Galaxy A54 5G": a network generation, not five grams
      if (birimYazi === 'G' && /^\d$/.test(m[k.sayi])) return null;
      var b = k.birim ? ADDAN_BIRIM[birimYazi.toLowerCase()] : ['adet', 1];
      var tek = k.sayi ? adSayisi(m[k.sayi]) : 1;
      var kac = k.say ? +m[k.say] : 1;
      if (!b || !(tek > 0) || !(kac > 0)) return null;
      var miktar = Math.round(tek * kac * b[1] * 1000) / 1000;
      if (!(miktar > 0) || !isFinite(miktar)) return null;
      return { miktar: miktar, birim: b[0], metin: m[1].trim() };
    }
    return null;
  }
  // "1,5" and "0.5" are decimals; "1.000" could be a thousand or one, so it is not taken.
  function adSayisi(t) {
    if (/^\d{1,3}\.\d{3}$/.test(t)) return 0;
    return +t.replace(',', '.');
  }

  function birimFiyat(u) {
    u = u || {};
    var miktar = sayi(u.miktar), fiyat = sayi(u.fiyat);
    if (!miktar || !fiyat) return '';
    switch (u.birim) {
      case 'g': return para(fiyat / miktar * 1000) + ' / kg';
      case 'ml': return para(fiyat / miktar * 1000) + ' / lt';
      case 'kg': return para(fiyat / miktar) + ' / kg';
      case 'lt': return para(fiyat / miktar) + ' / lt';
      case 'm': return para(fiyat / miktar) + ' / m';
      default: return '';
    }
  }

  /* ---------- barcodes ---------- */

  function eanKontrol(d) {
    d = String(d);
    var t = 0;
    for (var i = d.length - 1, w = 3; i >= 0; i--, w = 4 - w) t += (d.charCodeAt(i) - 48) * w;
    return (10 - t % 10) % 10;
  }

  var EAN_L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
  var EAN_R = EAN_L.map(function (k) { return k.replace(/./g, function (b) { return b === '1' ? '0' : '1'; }); });
  var EAN_G = EAN_R.map(function (k) { return k.split('').reverse().join(''); });
  var EAN_ESLIK = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

  // 12 or 13 digits; null when not digits or the check digit is wrong.
  function ean13(k) {
    if (!/^\d{12,13}$/.test(k)) return null;
    var kontrol = eanKontrol(k.slice(0, 12));
    if (k.length === 13 && +k.charAt(12) !== kontrol) return null;
    var t = k.slice(0, 12) + kontrol;
    var eslik = EAN_ESLIK[+t.charAt(0)];
    var bit = '101';
    for (var i = 1; i <= 6; i++) bit += (eslik.charAt(i - 1) === 'L' ? EAN_L : EAN_G)[+t.charAt(i)];
    bit += '01010';
    for (i = 7; i <= 12; i++) bit += EAN_R[+t.charAt(i)];
    return { bit: bit + '101', yazi: t, tur: 'ean13' };
  }

  function ean8(k) {
    if (!/^\d{7,8}$/.test(k)) return null;
    var kontrol = eanKontrol(k.slice(0, 7));
    if (k.length === 8 && +k.charAt(7) !== kontrol) return null;
    var t = k.slice(0, 7) + kontrol;
    var bit = '101';
    for (var i = 0; i < 4; i++) bit += EAN_L[+t.charAt(i)];
    bit += '01010';
    for (i = 4; i < 8; i++) bit += EAN_R[+t.charAt(i)];
    return { bit: bit + '101', yazi: t, tur: 'ean8' };
  }

  // Bar and space widths of the 107 Code 128 symbols, beginning with a bar.
  var C128 = ('212222 222122 222221 121223 121322 131222 122213 122312 132212 221213 ' +
    '221312 231212 112232 122132 122231 113222 123122 123221 223211 221132 ' +
    '221231 213212 223112 312131 311222 321122 321221 312212 322112 322211 ' +
    '212123 212321 232121 111323 131123 131321 112313 132113 132311 211313 ' +
    '231113 231311 112133 112331 132131 113123 113321 133121 313121 211331 ' +
    '231131 213113 213311 213131 311123 311321 331121 312113 312311 332111 ' +
    '314111 221411 431111 111224 111422 121124 121421 141122 141221 112214 ' +
    '112412 122114 122411 142112 142211 241211 221114 413111 241112 134111 ' +
    '111242 121142 121241 114212 124112 124211 411212 421112 421211 212141 ' +
    '214121 412121 111143 111341 131141 114113 114311 411113 411311 113141 ' +
    '114131 311141 411131 211412 211214 211232 2331112').split(' ').map(function (w) {
    var s = '';
    for (var i = 0; i < w.length; i++) s += (i % 2 ? '0' : '1').repeat(+w.charAt(i));
    return s;
  });

  function code128(k) {
    if (!k || !/^[\x20-\x7e]+$/.test(k)) return null;
    var degerler;
    if (k.length >= 4 && k.length % 2 === 0 && /^\d+$/.test(k)) {
      degerler = [105];
      for (var i = 0; i < k.length; i += 2) degerler.push(+k.substr(i, 2));
    } else {
      degerler = [104];
      for (i = 0; i < k.length; i++) degerler.push(k.charCodeAt(i) - 32);
    }
    var toplam = degerler[0];
    for (i = 1; i < degerler.length; i++) toplam += degerler[i] * i;
    degerler.push(toplam % 103, 106);
    var bit = '';
    for (i = 0; i < degerler.length; i++) bit += C128[degerler[i]];
    return { bit: bit, yazi: k, tur: 'code128' };
  }

  function barkodCoz(k) {
    k = k == null ? '' : String(k).trim();
    var sonuc = null;
    if (k.length === 13 || /^\d{12}$/.test(k)) sonuc = ean13(k);
    else if (/^\d{7,8}$/.test(k)) sonuc = ean8(k);
    return sonuc || code128(k);
  }

  function barkodSvg(k, metinli) {
    var b = barkodCoz(k);
    if (!b) return '';
    var bit = b.bit, n = bit.length, en = n + 18;
    var yazili = metinli !== false;
    var ean = b.tur !== 'code128';
    var orta = b.tur === 'ean13' ? 45 : 31;
    var yol = '';
    for (var i = 0; i < n;) {
      if (bit.charCodeAt(i) !== 49) { i++; continue; }
      var j = i + 1;
      while (j < n && bit.charCodeAt(j) === 49) j++;
      var uzun = ean && (i < 3 || (i >= orta && i < orta + 5) || i >= n - 3);
      yol += 'M' + (i + 9) + ' 0h' + (j - i) + 'v' + (uzun ? 51 : 46) + 'h-' + (j - i) + 'z';
      i = j;
    }
    var svg = '<svg xmlns="http://www.w3.org/2000/svg" class="bk" viewBox="0 0 ' + en + ' ' + (yazili ? 58 : 51) +
      '" preserveAspectRatio="none"><path fill="#000" d="' + yol + '"/>';
    if (yazili) {
      var y = b.yazi;
      if (b.tur === 'ean13') {
        svg += '<g font-family="monospace" font-size="9.5" fill="#000">' +
          '<text x="4" y="56">' + y.charAt(0) + '</text>' +
          '<text x="33" y="56" text-anchor="middle" letter-spacing="1.6">' + y.slice(1, 7) + '</text>' +
          '<text x="79" y="56" text-anchor="middle" letter-spacing="1.6">' + y.slice(7) + '</text></g>';
      } else {
        svg += '<text x="' + en / 2 + '" y="56" text-anchor="middle" font-family="monospace" font-size="9" fill="#000">' +
          esc(y) + '</text>';
      }
    }
    return svg + '</svg>';
  }

  /* ---------- barcodes at printer dots ---------- */

  // Quiet zones in modules: GS1 for EAN, ISO/IEC 15417 for Code 128.
  var SESSIZ = { ean13: [11, 7], ean8: [7, 7], code128: [10, 10] };
  var PX_MM = 96 / 25.4;

  // A module is a whole number of dots, at least 2 and at least 0.25 mm:
  // a printer cannot make a bar of 1.5 dots, it makes 1 or 2.
  function modulNokta(dpi) {
    return Math.max(2, Math.ceil(0.25 * dpi / 25.4 - 1e-9));
  }

  // What a barcode needs on a printer of `dpi`; null when nothing encodes it.
  function barkodOlcu(k, dpi) {
    var b = barkodCoz(k);
    if (!b) return null;
    dpi = dpi > 0 ? dpi : 300;
    var s = SESSIZ[b.tur];
    return {
      tur: b.tur, yazi: b.yazi, bit: b.bit, dpi: dpi,
      sessizSol: s[0], sessizSag: s[1], moduller: b.bit.length + s[0] + s[1],
      enKucukModul: modulNokta(dpi)
    };
  }

  // Width in mm with the quiet zones, for `modul` dots per module.
  function barkodEni(o, modul) {
    return o.moduller * modul * 25.4 / o.dpi;
  }

  function sayiYaz(n) { return String(Math.round(n * 1000) / 1000); }

  // The symbol as an SVG to be put at the left edge of a box whose left edge
  // lies `sayfaXmm` from the page's left edge. Chromium paints an SVG from the
  // whole CSS pixel nearest its box, so the SVG is put a quarter pixel past a
  // whole pixel and every bar edge is drawn from there onto the printer's dot
  // grid. Bars are drawn a tenth of a dot narrower on each side, so that a
  // rasteriser filling every dot a shape touches still keeps the width.
  // s: { modul, sayfaXmm, barMm, metinMm (0: no digits) }.
  function barkodBaski(o, s) {
    var m = s.modul, nokta = 96 / o.dpi;
    var kutuPx = s.sayfaXmm * PX_MM;
    var N = Math.round(kutuPx);
    var ilk = Math.ceil(N / nokta - 1e-6) + o.sessizSol * m;
    var ic = 0.12 * nokta;
    var bit = o.bit, n = bit.length;
    var barPx = s.barMm * PX_MM;
    var x = function (modul) { return (ilk + modul * m) * nokta - N; };
    var yol = '';
    for (var i = 0; i < n;) {
      if (bit.charCodeAt(i) !== 49) { i++; continue; }
      var j = i + 1;
      while (j < n && bit.charCodeAt(j) === 49) j++;
      var x0 = sayiYaz(x(i) + ic), x1 = sayiYaz(x(j) - ic);
      yol += 'M' + x0 + ' 0H' + x1 + 'V' + sayiYaz(barPx) + 'H' + x0 + 'Z';
      i = j;
    }
    var boyPx = barPx, metin = '';
    if (s.metinMm > 0) {
      // digits sit wholly below the bars, a gap of a fifth of their size apart
      var fs = s.metinMm * PX_MM, taban = barPx + fs * 0.2 + fs * 0.78;
      boyPx = barPx + fs * 1.3;
      var grup = function (metin, bas, son) {
        var en = (son - bas) * m * nokta * 0.9, dogal = metin.length * 0.6 * fs;
        return '<text x="' + sayiYaz((x(bas) + x(son)) / 2) + '" y="' + sayiYaz(taban) + '" text-anchor="middle"' +
          (dogal > en ? ' textLength="' + sayiYaz(en) + '" lengthAdjust="spacingAndGlyphs"' : '') + '>' + esc(metin) + '</text>';
      };
      var y = o.yazi;
      if (o.tur === 'ean13') metin = grup(y.charAt(0), -8, -1) + grup(y.slice(1, 7), 3, 45) + grup(y.slice(7), 50, 92);
      else if (o.tur === 'ean8') metin = grup(y.slice(0, 4), 3, 31) + grup(y.slice(4), 36, 64);
      else metin = grup(y, 0, n);
      metin = '<g font-family="Consolas,\'DejaVu Sans Mono\',monospace" font-size="' + sayiYaz(fs) + '" fill="#000">' + metin + '</g>';
    }
    var enPx = Math.ceil(x(n + o.sessizSag)) + 1;
    boyPx = Math.ceil(boyPx) + 1;
    return '<svg xmlns="http://www.w3.org/2000/svg" class="bkb" style="left:' + sayiYaz(N + 0.25 - kutuPx) + 'px" width="' + enPx +
      '" height="' + boyPx + '" viewBox="0 0 ' + enPx + ' ' + boyPx + '"><path fill="#000" d="' + yol + '"/>' + metin + '</svg>';
  }

  /* ---------- toasts and identifiers ---------- */

  function bildir(m, tur) {
    var kutu = document.getElementById('bildirim');
    if (!kutu) {
      kutu = document.createElement('div');
      kutu.id = 'bildirim';
      document.body.appendChild(kutu);
    }
    var d = document.createElement('div');
    d.className = 'bld' + (tur ? ' ' + tur : '');
    d.textContent = m == null ? '' : String(m);
    kutu.appendChild(d);
    setTimeout(function () {
      d.classList.add('git');
      setTimeout(function () { d.remove(); }, 400);
    }, 3200);
  }

  function kimlik() {
    var r = Math.random().toString(36).slice(2, 7);
    while (r.length < 5) r += '0';
    return Date.now().toString(36) + r;
  }

  // Saves that fail, for a page whose user must know: `belgeler` names the documents the user's work
  // goes into, each with a function giving its working copy as the page holds it now; `ciz` gets the
  // line to show ('' once every one has gone through); `ortakSorunu` tells whether the shared folder
  // is out of reach. While any has failed, the working copies are written again every 10 s, each
  // time as they are then, so the first write that goes through holds every change.
  function kayitIzle(belgeler, ciz, ortakSorunu) {
    var TEKRAR_MS = 10000;
    var kaydedilemeyen = Object.create(null);
    var tekrarZamani = 0;
    var hostNedeni = '';
    function sayi() { return Object.keys(kaydedilemeyen).length; }
    // The host's own reason when it gives one; else what makes a shop's disk refuse a write.
    function neden() {
      if (hostNedeni) return hostNedeni;
      if (kaydedilemeyen.urunler && ortakSorunu && ortakSorunu()) return 'ortak klasöre ulaşılamıyor';
      if (!yerel) return 'tarayıcının depolama alanı dolu';
      return 'disk dolu, klasör yazmaya kapalı ya da dosya başka bir programda açık';
    }
    function tekrar() {
      tekrarZamani = 0;
      Object.keys(kaydedilemeyen).forEach(function (ad) { yaz(ad, belgeler[ad](), true); });
    }
    yazimDinle(function (ad, basarili, n) {
      if (!belgeler[ad]) return;
      if (basarili) delete kaydedilemeyen[ad];
      else { kaydedilemeyen[ad] = true; hostNedeni = typeof n === 'string' ? n : ''; }
      if (sayi() && !tekrarZamani) tekrarZamani = setTimeout(tekrar, TEKRAR_MS);
      if (!sayi() && tekrarZamani) { clearTimeout(tekrarZamani); tekrarZamani = 0; }
      ciz(sayi() ? 'Değişiklikler kaydedilemiyor: ' + neden() + '. Son değişiklikler bu pencerede duruyor.' : '');
    });
    return { kaydedilemediMi: function (ad) { return !!kaydedilemeyen[ad]; } };
  }

  // The shared-folder setting as both programs show it: the folder field, "Dene ve kaydet"
  // and a status line. Only where the host can share the list; `kaydedildi` takes the
  // list in from the folder just chosen.
  function ortakKlasorAyari(o, kaydedildi) {
    if (typeof window.vnOrtakKlasorKaydet !== 'function') return;
    o.blok.hidden = false;
    Promise.resolve(window.vnOrtakKlasor()).then(function (k) { o.alan.value = k == null ? '' : String(k); }, function () {});
    function durum(m, hata) { o.durum.textContent = m; o.durum.classList.toggle('h', !!hata); }
    o.dugme.addEventListener('click', function () {
      var k = o.alan.value.trim();
      o.dugme.disabled = true;
      durum('Deneniyor…');
      Promise.resolve(window.vnOrtakKlasorKaydet(k)).then(function (hata) {
        if (hata) { durum(String(hata), true); return; }
        durum(k ? 'Kaydedildi. Ürün listesi artık bu klasörde ortak tutuluyor.' : 'Kaydedildi. Ürün listesi yalnızca bu bilgisayarda tutuluyor.');
        return kaydedildi();
      }, function () { durum('Klasör denenemedi.', true); }).finally(function () { o.dugme.disabled = false; });
    });
  }

  window.VN = {
    oku: oku,
    yaz: yaz,
    disaKaydet: disaKaydet,
    sayi: sayi,
    para: para,
    esc: esc,
    kucuk: kucuk,
    urunleriCoz: urunleriCoz,
    csvYaz: csvYaz,
    birimFiyat: birimFiyat,
    barkodSvg: barkodSvg,
    barkodCoz: barkodCoz,
    eanKontrol: eanKontrol,
    bildir: bildir,
    kimlik: kimlik,
    sonraki: sonraki,
    yerelMi: yerel,
    bekleyenleriYaz: bekleyenleriYaz,
    barkodOlcu: barkodOlcu,
    barkodEni: barkodEni,
    barkodBaski: barkodBaski,
    surumlu: surumlu,
    birlestir: birlestir,
    tazele: tazele,
    ortakDinle: ortakDinle,
    durumDinle: durumDinle,
    yazimDinle: yazimDinle,
    kayitIzle: kayitIzle,
    ortakKlasorAyari: ortakKlasorAyari,
    paraOku: paraOku,
    katla: katla,
    fiyatBirimi: fiyatBirimi,
    fiyatSorusu: fiyatSorusu,
    listeOku: listeOku,
    sutunAdi: sutunAdi,
    sutunTablosu: sutunTablosu,
    sutunEslemi: sutunEslemi,
    sutunSecimiDinle: sutunSecimiDinle,
    bilimselUyarisi: bilimselUyarisi,
    addanMiktar: addanMiktar,
    ALAN_ADLARI: ALAN_ADLARI
  };
})();
