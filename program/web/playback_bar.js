// The bar shown while a recording is played back: the pace and the frame
// ("8x  frame 120 of 5002", "paused  ...", "seeking  ..."), with buttons that
// do what the keys P (pause or go on), S (one frame while paused) and 1, 2, 4,
// 8 (the speed) do, for a touch screen or a mouse. The program tells it what
// to show before each frame it shows (page_playback.cpp).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const call = (name, ...args) => window.Module["_" + name](...args);

  // The keys belong to the game again: Space or Enter on a focused button
  // would press it instead.
  function backToGame() {
    document.activeElement?.blur();
    canvas.focus();
  }

  const bar = document.createElement("div");
  bar.id = "watch";
  bar.hidden = true;
  bar.innerHTML = `
    <span id="watch-status" role="status"></span>
    <button type="button" data-control="0" id="watch-pause" aria-label="Pause (P)" title="Pause (P)">⏸</button>
    <button type="button" data-control="-1" aria-label="One frame (S)" title="One frame (S)">⏭</button>
    <button type="button" data-control="1" aria-label="1x (1)" title="1x (1)">1x</button>
    <button type="button" data-control="2" aria-label="2x (2)" title="2x (2)">2x</button>
    <button type="button" data-control="4" aria-label="4x (4)" title="4x (4)">4x</button>
    <button type="button" data-control="8" aria-label="8x (8)" title="8x (8)">8x</button>`;
  const status = bar.querySelector("#watch-status");
  const pause = bar.querySelector("#watch-pause");
  for (const b of bar.querySelectorAll("button")) {
    b.addEventListener("click", () => {
      call("sixshot_playback_control", Number(b.dataset.control));
      backToGame();
    });
  }

  // Before each frame shown: "8x  frame 120 of 5002", "paused  ...", "seeking  ...".
  let lastShown = "";
  function playbackShown(text, speed, paused, seeking) {
    bar.hidden = false;
    if (text === lastShown) return;
    lastShown = text;
    status.textContent = text;
    bar.dataset.speed = String(speed);
    bar.classList.toggle("paused", paused);
    bar.classList.toggle("seeking", seeking);
    pause.textContent = paused ? "▶" : "⏸";
    const label = paused ? "Go on (P)" : "Pause (P)";
    pause.setAttribute("aria-label", label);
    pause.title = label;
    for (const b of bar.querySelectorAll("button[data-control]")) {
      b.classList.toggle("on", Number(b.dataset.control) === speed);
    }
  }

  window.addEventListener("sixshot-phase", (event) => {
    if (event.detail === "ended" || event.detail === "error") bar.hidden = true;
  });
  Object.assign(window.Module, { playbackShown });
  document.body.append(bar);
})();
