// The bar shown while a recording is played back: the pace and the frame
// ("8x  frame 120 of 5002", "paused 8x  ...", "seeking  ..."), with buttons that
// do what the keys P (pause or go on), S (one frame while paused), 1, 2, 4,
// 8 (the speed) and Escape (stop) do, for a touch screen or a mouse. The program tells it what
// to show before each frame it shows (page_playback.cpp).
"use strict";

(function () {
  const call = (name, ...args) => window.Module["_" + name](...args);

  // The keys belong to the game again: Space or Enter on a focused button
  // would press it instead.
  // The keys belong to the game again (page.js).
  const backToGame = window.sixshotPage.backToGame;

  // The controls drawn as pictures, never as a font's characters (many fonts
  // have no pause or step sign).
  const icon = (path) =>
    `<svg viewBox="0 0 16 16" width="14" height="14" aria-hidden="true"><path fill="currentColor" d="${path}"/></svg>`;
  const icons = {
    pause: icon("M3 2h4v12H3zM9 2h4v12H9z"),
    play: icon("M4 2l10 6-10 6z"),
    step: icon("M2 2l8 6-8 6zM11 2h3v12h-3z"),
    stop: icon("M3 3h10v10H3z"),
  };
  // The stop button presses Escape as the touch controls' quit does, as a
  // finger of its own.
  const stopFinger = -2;

  const bar = document.createElement("div");
  bar.id = "watch";
  bar.hidden = true;
  bar.innerHTML = `
    <span id="watch-status" role="status"></span>
    <button type="button" data-control="0" id="watch-pause" aria-label="Pause (P)" title="Pause (P)">${icons.pause}</button>
    <button type="button" data-control="-1" aria-label="One frame (S)" title="One frame (S)">${icons.step}</button>
    <button type="button" data-control="1" aria-label="1x (1)" title="1x (1)">1x</button>
    <button type="button" data-control="2" aria-label="2x (2)" title="2x (2)">2x</button>
    <button type="button" data-control="4" aria-label="4x (4)" title="4x (4)">4x</button>
    <button type="button" data-control="8" aria-label="8x (8)" title="8x (8)">8x</button>
    <button type="button" id="watch-stop" aria-label="Stop (Escape)" title="Stop (Escape)">${icons.stop}</button>`;
  const status = bar.querySelector("#watch-status");
  const pause = bar.querySelector("#watch-pause");
  for (const b of bar.querySelectorAll("button[data-control]")) {
    b.addEventListener("click", () => {
      call("sixshot_playback_control", Number(b.dataset.control));
      backToGame();
    });
  }
  bar.querySelector("#watch-stop").addEventListener("click", () => {
    window.Module.ccall("sixshot_touch_press", null, ["number", "string"], [stopFinger, "Quit"]);
    call("sixshot_touch_lift", stopFinger);
    backToGame();
  });

  // Before each frame shown: "8x  frame 120 of 5002", "paused 8x  ...",
  // "seeking  ...". A pace chosen while paused shows at once.
  let lastShown = "";
  function playbackShown(text, speed, paused, seeking) {
    bar.hidden = false;
    const shown = `${text} ${speed} ${paused} ${seeking}`;
    if (shown === lastShown) return;
    lastShown = shown;
    status.textContent = text;
    bar.dataset.speed = String(speed);
    bar.classList.toggle("paused", paused);
    bar.classList.toggle("seeking", seeking);
    pause.innerHTML = paused ? icons.play : icons.pause;
    const label = paused ? "Go on (P)" : "Pause (P)";
    pause.setAttribute("aria-label", label);
    pause.title = label;
    for (const b of bar.querySelectorAll("button[data-control]")) {
      b.classList.toggle("on", Number(b.dataset.control) === speed);
    }
  }

  window.addEventListener("sixshot-phase", (event) => {
    if (event.detail === "ended" || event.detail === "error") {
      bar.hidden = true;
      lastShown = "";
    }
  });
  Object.assign(window.Module, { playbackShown });
  // In the page's dock, clear of the game's texts (page_layout.js).
  document.getElementById("dock").append(bar);
})();
