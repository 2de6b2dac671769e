// ---- the text fields' undo history ------------------------------------------
// The engine keeps an undo history for the page's text fields (up to a thousand steps), and each step
// holds the nodes it replaced: a pasted list holds a few for every line, each edit in a dialog a few
// more, all day. When a dialog closes or the screen changes, the fields not in use let theirs go:
// taking a field out and putting it back in its place is what makes the engine drop it. The field
// with the focus keeps its history, so Ctrl+Z still works where the user is typing.
const METIN_ALANI = /^(text|search|number|tel|email|url|password|textarea)$/;
function alanGecmisiniBirak() {
  const odak = document.activeElement;
  for (const a of document.querySelectorAll('input, textarea')) {
    if (a !== odak && METIN_ALANI.test(a.type) && a.parentNode) a.parentNode.insertBefore(a, a.nextSibling);
  }
}
const gecmisGozcusu = new MutationObserver((kayitlar) => {
  if (kayitlar.some((k) => !k.target.classList.contains('acik'))) alanGecmisiniBirak();
});
for (const el of document.querySelectorAll('.perde, .ekran')) gecmisGozcusu.observe(el, { attributes: true, attributeFilter: ['class'] });
