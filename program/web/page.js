// The page around the game: hands Emscripten the canvas, shows what the game
// tells the page (that it has ended, or the line of a fault), opens a recording
// to play back before the game begins, offers the game's own recording as a
// file, and with ?test in the address gives the browser tests a hook that
// reads the game's state.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const openLabel = document.getElementById("open-label");
  const openInput = document.getElementById("open-recording");
  const download = document.getElementById("download");
  const playback = document.getElementById("playback");
  // The file name the recording is offered as: the time the game began.
  let recordingName = "sixshot.rec";

  function show(kind, text) {
    message.textContent = text;
    message.className = kind;
    message.hidden = false;
    message.dataset.kind = kind;
  }

  // The keys belong to the game again: Space or Enter on a focused control
  // would press it instead.
  function backToGame() {
    document.activeElement?.blur();
    canvas.focus();
  }

  const two = (n) => String(n).padStart(2, "0");
  function nameForNow() {
    const t = new Date();
    return `sixshot-${t.getFullYear()}${two(t.getMonth() + 1)}${two(t.getDate())}-` +
      `${two(t.getHours())}${two(t.getMinutes())}${two(t.getSeconds())}.rec`;
  }

  // What the game does now, for the parts of the page that follow it (the
  // touch controls, the screen kept on): the session's kinds and the message's.
  const tellPhase = (kind) => window.dispatchEvent(new CustomEvent("sixshot-phase", { detail: kind }));

  // kind is "asking", "recording" or "playing-back", then "title" and "game"
  // as the game goes from the title to a game and back.
  function sessionEvent(kind) {
    tellPhase(kind);
    openLabel.hidden = kind !== "asking";
    if (kind === "recording") {
      recordingName = nameForNow();
      download.hidden = false;
    }
  }

  // The recording so far, in the desktop's own format, as a file to save.
  download.addEventListener("click", () => {
    const path = window.Module.ccall("sixshot_recording_so_far", "string", [], []);
    if (path) {
      const blob = new Blob([window.Module.FS.readFile(path)], { type: "text/plain" });
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = recordingName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }
    backToGame();
  });

  // A recording from the player's disk, read only as far as the game would.
  openInput.addEventListener("change", async () => {
    const file = openInput.files[0];
    backToGame();
    if (!file) return;
    const Module = window.Module;
    const limit = Module._sixshot_recording_read_limit();
    const bytes = new Uint8Array(await file.slice(0, limit).arrayBuffer());
    const path = "/recordings/opened.rec";
    Module.FS.writeFile(path, bytes);
    const name = file.name || "recording";
    if (Module.ccall("sixshot_play_back", "number", ["string", "string"], [path, name]) === 1) {
      playback.textContent = `Playing back ${name}: answer Y or N; Escape stops it.`;
      playback.hidden = false;
    }
  });

  // The program's calls answer once its runtime is up: before, its exports are
  // named but their module is not there yet.
  let runtimeUp = false;
  window.Module = {
    canvas: canvas,
    onRuntimeInitialized: () => {
      runtimeUp = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // kind is "ended" or "error".
    showMessage: (kind, text) => {
      openLabel.hidden = true;
      playback.hidden = true;
      show(kind, text);
      tellPhase(kind);
    },
    sessionEvent: sessionEvent,
    onAbort: (what) => {
      show("error", "sixshot: stopped (" + what + ")");
      tellPhase("error");
    },
  };
  // Keys go to the window; the canvas takes the focus so the page has it.
  window.addEventListener("load", () => canvas.focus());

  if (new URLSearchParams(location.search).has("test")) {
    const call = (name, ...args) => window.Module["_" + name](...args);
    window.sixshotTest = {
      // Every call below answers once this is true.
      ready: () => runtimeUp,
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
      // The state trace the desktop's --trace writes, asked before the game begins.
      traceTo: (path) => window.Module.ccall("sixshot_trace_to", "number", ["string"], [path]),
      readText: (path) => window.Module.FS.readFile(path, { encoding: "utf8" }),
      // The last key press a game frame read: its event's timeStamp, and the
      // start of the animation frame that ran that game frame.
      lastPressRead: () => ({
        pressedAt: call("sixshot_last_read_press"),
        readAt: call("sixshot_last_press_read_at"),
      }),
    };
  }
})();
