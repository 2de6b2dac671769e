// The page's clock in the tests' hands: timers fire only when a test moves the
// clock, so a busy machine cannot stretch a wait past a page's own delay.

export const CLOCK_START = new Date('2026-03-14T10:00:00+03:00').getTime();

// A `prepare` step for bench.load: fake timers installed and paused before the page loads.
export function pausedClock(start = CLOCK_START) {
  return async (context) => {
    // The installed clock runs until paused; starting it a minute early keeps the
    // pause in its future however slow the machine is between the two calls.
    await context.clock.install({ time: start - 60_000 });
    await context.clock.pauseAt(start + 1000);
  };
}

// Lets promise chains between page and host run out without moving the page's clock.
export async function settle(page, host) {
  for (let i = 0; i < 4; i++) {
    await page.evaluate(() => new Promise((r) => queueMicrotask(r)));
    if (host) await host.settle();
  }
}

// Moves the page's clock and lets the host answer whatever the timers asked.
export async function advance(page, host, ms) {
  await page.clock.runFor(ms);
  await settle(page, host);
}
