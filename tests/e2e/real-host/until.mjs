// Waits for a condition of the running program, asked again every 50 ms; a thrown
// question counts as "not yet". The bound only ends a wait for something that never
// comes: it is generous, as the machine may be loaded.
export async function until(what, fn, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    let v;
    try { v = await fn(); } catch { v = undefined; }
    if (v) return v;
    if (Date.now() > end) throw new Error('waited in vain: ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}
