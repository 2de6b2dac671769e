// ---- select-all over the whole list, made ahead ------------------------------------------------
// Putting 190,000 ids into the selection one by one holds the page 40-70 ms. The set of every id is
// made beforehand, a few thousand a task, from the list's id index as soon as there is one (`dizin`:
// made at start, after others' changes, and at the first look-up after a change of the list). Ticking
// the whole list then takes that set as the selection at once, and a new one is made for the next
// time. The set belongs to the index it was made from: a change of the list or of its ids makes a new
// index, and the set is then not used.
let hazirSecimDizini = null;  // the index the set is made, or being made, for
let hazirSecim = null;        // every id of that index, once complete
const HAZIR_SECIM_DILIMI = 5000;

function hazirSecimYap() {
  const d = dizin;
  if (!d || hazirSecimDizini === d) return;
  // a set made for an older index is of no use any more: let it go now
  hazirSecimDizini = d;
  hazirSecim = null;
  const s = new Set(), it = d.keys();
  const adim = () => {
    if (hazirSecimDizini !== d) return;
    if (dizin !== d) { hazirSecimDizini = null; return; }
    for (let n = 0; n < HAZIR_SECIM_DILIMI; n++) {
      const r = it.next();
      if (r.done) { hazirSecim = s; return; }
      s.add(r.value);
    }
    VN.sonraki(adim);
  };
  VN.sonraki(adim);
}

// The set of every product's id, when one is ready for the list as it is now; it is then handed over.
function hazirSecimAl() {
  const d = dizin;
  if (!hazirSecim || !d || hazirSecimDizini !== d || d.size !== liste.length) return null;
  const s = hazirSecim;
  hazirSecim = null;
  hazirSecimDizini = null;
  return s;
}
