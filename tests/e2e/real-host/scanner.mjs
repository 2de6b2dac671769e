// A barcode scanner types its code and Enter as one burst. A key at a time from a busy
// test process can leave pauses of half a second between keys, which the kiosk rightly
// reads as two inputs; here every key event is on its way to the browser before the
// first is answered, so the pauses are only those the machine itself makes.
export async function scan(page, code) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const sent = [];
    const key = (k) => {
      const enter = k === 'Enter';
      const ev = {
        key: k, code: enter ? 'Enter' : 'Digit' + k,
        windowsVirtualKeyCode: enter ? 13 : k.charCodeAt(0),
      };
      sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: enter ? '\r' : k, ...ev }));
      sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...ev }));
    };
    for (const ch of code) key(ch);
    key('Enter');
    await Promise.all(sent);
  } finally {
    await cdp.detach().catch(() => {});
  }
}
