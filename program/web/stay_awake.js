// While a game is played the screen stays on, where the browser offers the
// Screen Wake Lock; the browser lets go of it when the page is hidden, so it is
// asked for again when the page is shown. Without it nothing changes.
"use strict";

(function () {
  let playing = false;
  let lock = null;
  let asking = false;

  async function hold() {
    if (!playing || lock || asking || document.visibilityState !== "visible" ||
        !navigator.wakeLock) {
      return;
    }
    asking = true;
    try {
      lock = await navigator.wakeLock.request("screen");
      lock.addEventListener("release", () => { lock = null; });
      if (!playing) letGo();
    } catch (error) {
      console.warn(`sixshot: the screen may go dark (${error.message})`);
    } finally {
      asking = false;
    }
  }

  function letGo() {
    const held = lock;
    lock = null;
    held?.release().catch(() => {});
  }

  window.addEventListener("sixshot-phase", (event) => {
    playing = event.detail === "game";
    if (playing) hold();
    else letGo();
  });
  document.addEventListener("visibilitychange", hold);
})();
