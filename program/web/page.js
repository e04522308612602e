// The page around the game: hands Emscripten the canvas, shows what the game
// tells the page (that it has ended, or the line of a fault) with a Play
// again that works by key, pad and touch, opens a recording to play back (or
// a file of runs to add to the table) before the game begins, offers the
// game's own recording as a file, and with ?test in the address gives the
// browser tests a hook that reads the game's state.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const note = document.getElementById("note");
  const openLabel = document.getElementById("open-label");
  const openInput = document.getElementById("open-recording");
  const download = document.getElementById("download");
  const playback = document.getElementById("playback");
  const playAgainButton = document.getElementById("play-again");
  const input = window.sixshotInput;
  // The file name the recording is offered as: the time the game began.
  let recordingName = "sixshot.rec";

  function show(kind, text) {
    message.textContent = text;
    message.className = kind;
    message.hidden = false;
    message.dataset.kind = kind;
  }

  // One line about the page itself (the storage, a file of runs), above the
  // others; kind "error" shows it as a fault.
  function showNote(text, kind = "") {
    note.textContent = text;
    note.className = kind;
    note.hidden = false;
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

  // A file the player saves: bytes under name.
  function offer(bytes, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // What the game does now, for the parts of the page that follow it (the
  // touch controls, the screen kept on): the session's kinds and the message's.
  const tellPhase = (kind) => window.dispatchEvent(new CustomEvent("sixshot-phase", { detail: kind }));

  // --- What is watched, in the words of the input in use -----------------

  let watched = null;  // what a playback shows ("rank 1 (score ...)"), or null
  let asking = false;
  function sayWatching() {
    if (watched === null) {
      playback.hidden = true;
      return;
    }
    // Once it plays, the playback bar shows the rest (and stops it).
    const words = input.words();
    playback.textContent = `${watched}: ${words.answer}; ${words.stop}.`;
    playback.hidden = !asking;
  }

  // kind is "asking", "recording" or "playing-back", then "title" and "game"
  // as the game goes from the title to a game and back.
  function sessionEvent(kind) {
    tellPhase(kind);
    // A playback is chosen while the prompt waits: it is still up.
    if (kind !== "playing-back") asking = kind === "asking";
    openLabel.hidden = kind !== "asking";
    if (asking) {
      download.hidden = true;
      watched = null;
    }
    if (kind === "recording") {
      recordingName = nameForNow();
      download.hidden = false;
    }
    sayWatching();
  }

  // The recording so far, in the desktop's own format, as a file to save.
  download.addEventListener("click", () => {
    const path = window.Module.ccall("sixshot_recording_so_far", "string", [], []);
    if (path) offer(window.Module.FS.readFile(path), recordingName);
    backToGame();
  });

  // A recording from the player's disk, read only as far as the game would:
  // played back, or, for a file of runs, its runs added to the table.
  openInput.addEventListener("change", async () => {
    const file = openInput.files[0];
    openInput.value = "";
    backToGame();
    if (!file) return;
    const Module = window.Module;
    const limit = Module._sixshot_recording_read_limit();
    const bytes = new Uint8Array(await file.slice(0, limit).arrayBuffer());
    const path = "/recordings/opened.rec";
    Module.FS.writeFile(path, bytes);
    const name = file.name || "recording";
    const added = Module.ccall("sixshot_add_runs", "string", ["string", "string"], [path, name]);
    if (added) {
      const fault = added.startsWith("error: ");
      showNote(fault ? added.slice("error: ".length) : added, fault ? "error" : "");
      if (!fault) window.dispatchEvent(new CustomEvent("sixshot-runs-added"));
      return;
    }
    if (Module.ccall("sixshot_play_back", "number", ["string", "string"], [path, name]) === 1) {
      showWatching(`Playing back ${name}`);
    }
  });

  // Shows what a playback chosen at the prompt shows (scores.js and the file
  // opened above).
  function showWatching(what) {
    watched = what;
    sayWatching();
  }
  input.onChange(() => {
    sayWatching();
    if (!playAgainButton.hidden) playAgainButton.textContent = input.words().again;
  });

  // --- Play again -------------------------------------------------------------

  // Once a session has ended or stopped on a fault, a new one begins at the
  // prompt without loading the page again: by the button (a click or a tap),
  // Enter, or a pad's Start or south button.
  let ended = false;
  function offerPlayAgain() {
    ended = true;
    playAgainButton.textContent = input.words().again;
    playAgainButton.hidden = false;
    watchPadsForPlayAgain();
  }
  function playAgain() {
    if (!ended || window.Module._sixshot_play_again() !== 1) return;
    ended = false;
    playAgainButton.hidden = true;
    message.hidden = true;
    note.hidden = true;
    // A new sound output, opened within the player's act.
    window.Module.sixshotAudio?.context.resume();
    backToGame();
  }
  playAgainButton.addEventListener("click", playAgain);
  // After the game's own handling of the key: the new prompt forgets it.
  window.addEventListener("keydown", (event) => {
    if (ended && event.key === "Enter" && !event.repeat) setTimeout(playAgain);
  });
  // The pads' Start (9) and south (0) buttons, pressed anew after the end.
  const padButtons = [9, 0];
  function watchPadsForPlayAgain() {
    if (!navigator.getGamepads) return;
    let seen = null;
    const look = () => {
      if (!ended) return;
      let pads = [];
      try {
        pads = [...navigator.getGamepads()].filter((pad) => pad);
      } catch {
        // No pads to see.
      }
      const down = pads.flatMap((pad) => padButtons.map((b) => pad.buttons[b]?.pressed === true));
      const pressed = seen !== null && down.some((d, i) => d && !seen[i]);
      seen = down;
      if (pressed) playAgain();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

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
      watched = null;
      sayWatching();
      show(kind, text);
      offerPlayAgain();
      tellPhase(kind);
    },
    sessionEvent: sessionEvent,
    onAbort: (what) => {
      show("error", "sixshot: stopped (" + what + ")");
      tellPhase("error");
    },
  };
  window.sixshotPage = { showWatching, showNote, offer, backToGame };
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
        // 1 paused, 2 the options screen up, 0 neither.
        held: call("sixshot_held"),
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
