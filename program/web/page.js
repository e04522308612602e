// The page around the game: hands Emscripten the canvas, shows what the game
// tells the page (that it has ended, or the line of a fault), and with ?test in
// the address gives the browser tests a hook that reads the game's state.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");

  function show(kind, text) {
    message.textContent = text;
    message.className = kind;
    message.hidden = false;
    message.dataset.kind = kind;
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // kind is "ended" or "error".
    showMessage: show,
    onAbort: (what) => show("error", "sixshot: stopped (" + what + ")"),
  };
  // Keys go to the window; the canvas takes the focus so the page has it.
  window.addEventListener("load", () => canvas.focus());

  if (new URLSearchParams(location.search).has("test")) {
    const call = (name, ...args) => window.Module["_" + name](...args);
    window.sixshotTest = {
      ready: () => typeof window.Module._sixshot_frames_run === "function",
      state: () => ({
        frames: call("sixshot_frames_run"),
        playing: call("sixshot_playing"),
        score: call("sixshot_score"),
        lives: call("sixshot_lives"),
        shipX: call("sixshot_ship_x"),
        shipY: call("sixshot_ship_y"),
        nonSilentSamples: call("sixshot_non_silent_samples"),
        message: message.hidden ? null : { kind: message.dataset.kind, text: message.textContent },
      }),
      soundsStarted: (path) =>
        window.Module.ccall("sixshot_sounds_started", "number", ["string"], [path]),
    };
  }
})();
