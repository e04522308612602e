// The input the player uses now, so that what the page says fits it: "keys"
// (a keyboard, or a mouse), "touch" or "pad". The last one used wins: a key
// press, a click, a touch, or a game controller's button or stick. The page's
// lines take their words from here (words()), and are told when it changes.
"use strict";

(function () {
  const root = document.documentElement;
  let kind = window.matchMedia?.("(pointer: coarse)").matches ? "touch" : "keys";
  const listeners = [];
  // How often the pads are looked at: a pad sends no event of its own.
  const padWatchMs = 250;

  function use(now) {
    if (now === kind) return;
    kind = now;
    root.dataset.input = kind;
    for (const listener of listeners) listener(kind);
  }
  root.dataset.input = kind;

  window.addEventListener("keydown", () => use("keys"), true);
  window.addEventListener("pointerdown", (event) =>
    use(event.pointerType === "touch" ? "touch" : "keys"), true);
  if (navigator.getGamepads) {
    setInterval(() => {
      let pads = [];
      try {
        pads = [...navigator.getGamepads()];
      } catch {
        // A page without the right to see pads sees none.
      }
      if (pads.some((pad) => pad && (pad.buttons.some((b) => b.pressed) ||
        pad.axes.some((a) => Math.abs(a) > 0.5)))) {
        use("pad");
      }
    }, padWatchMs);
  }

  // What the page says, by the input in use.
  const words = {
    keys: { answer: "answer Y or N", stop: "Escape stops it", again: "Play again (Enter)" },
    touch: { answer: "tap Y or N", stop: "hold ✕ to stop it", again: "Play again" },
    pad: { answer: "answer Y or N", stop: "Back stops it", again: "Play again (Start)" },
  };

  window.sixshotInput = {
    kind: () => kind,
    words: () => words[kind],
    // listener(kind) each time the input in use changes.
    onChange: (listener) => listeners.push(listener),
  };
})();
