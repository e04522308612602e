// The touch controls: on a touch screen the page shows, over the black around
// the picture (or below it when the screen stands upright), the buttons of
// whatever the game waits for: Y and N at the prompt, a tap anywhere to start
// at the title, and in a game a stick that appears where a finger lands on the
// left, a fire button on the right, a small pause button and a small quit
// button that needs a long press; an options button on the title; while a
// recording is played back, the quit button alone (scores.js gives the
// playback bar its buttons). While a game is paused or the options screen is
// up, none shows: a tap on the picture goes to what the game draws there. They hide while a keyboard or a game
// controller is in use and come back at the next touch. What each finger
// holds is the game's own affair (platform/web/touch_keys): the page hands it
// every finger, named by the browser's pointer id, and it presses and holds
// keys as the keyboard does.
"use strict";

(function () {
  const root = document.documentElement;
  // How long a finger must stay on the quit button to quit.
  const quitHoldMs = 700;
  // The play field's side panels, in the game's 640x480 picture.
  const panelWidth = 108 / 640;
  // The buttons the picture's status lines leave room for above them.
  const statusHeight = 48 / 480;
  // The title's last line of text (how to reach the options) ends at this
  // row of 480.
  const titleKeysEnd = 455 / 480;

  const layer = document.createElement("div");
  layer.id = "touch";
  layer.innerHTML = `
    <div id="touch-safe-area"></div>
    <div id="touch-prompt">
      <button type="button" class="answer" data-control="Y" aria-label="Y">
        <b aria-hidden="true">Y</b><span aria-hidden="true">full screen</span></button>
      <button type="button" class="answer" data-control="N" aria-label="N">
        <b aria-hidden="true">N</b><span aria-hidden="true">in the page</span></button>
    </div>
    <button type="button" id="touch-start" data-control="Start" aria-label="Start">
      <span aria-hidden="true">Tap to start</span></button>
    <div id="touch-steer" role="application" aria-label="Steer">
      <div class="stick-base"></div><div class="stick-knob"></div></div>
    <button type="button" id="touch-fire" aria-label="Fire"><span aria-hidden="true">FIRE</span></button>
    <button type="button" id="touch-quit" aria-label="Quit" title="Hold to quit">
      <svg viewBox="0 0 16 16" width="16" height="16" aria-hidden="true"><path stroke="currentColor"
        stroke-width="2.2" stroke-linecap="round" d="M3 3l10 10M13 3L3 13"/></svg></button>
    <button type="button" id="touch-options" class="program" data-control="Options" aria-label="Options"
      title="Options"><svg viewBox="0 0 16 16" width="18" height="18" aria-hidden="true"><path
        stroke="currentColor" stroke-width="1.6" stroke-linecap="round" d="M2 4h12M2 8h12M2 12h12"/><circle
        cx="5" cy="4" r="1.8" fill="currentColor"/><circle cx="11" cy="8" r="1.8" fill="currentColor"/><circle
        cx="7" cy="12" r="1.8" fill="currentColor"/></svg></button>
    <button type="button" id="touch-pause" class="program" data-control="Pause" aria-label="Pause"
      title="Pause"><svg viewBox="0 0 16 16" width="16" height="16" aria-hidden="true"><path
        fill="currentColor" d="M4 3h3v10H4zM9 3h3v10H9z"/></svg></button>`;
  const part = (id) => layer.querySelector("#" + id);
  const safeArea = part("touch-safe-area");
  const prompt = part("touch-prompt");
  const start = part("touch-start");
  const steer = part("touch-steer");
  const fire = part("touch-fire");
  const quit = part("touch-quit");
  const options = part("touch-options");
  const pause = part("touch-pause");
  const startLabel = start.querySelector("span");
  const stickBase = steer.querySelector(".stick-base");
  const stickKnob = steer.querySelector(".stick-knob");

  // The game's functions, once the program has started.
  const game = (name) => window.Module && window.Module["_sixshot_touch_" + name];
  const press = (finger, control) => {
    if (game("press")) window.Module.ccall("sixshot_touch_press", null, ["number", "string"], [finger, control]);
  };
  const lift = (finger) => game("lift")?.(finger);
  // Taps that come as clicks (from a screen reader too) press and let go at once.
  const clickFinger = -1;

  // The controls in use, and the controls' layout, which stays once a touch
  // has been seen so that the picture does not jump when a key is pressed.
  function useTouch(yes) {
    if (yes && !root.classList.contains("touch-layout")) {
      root.classList.add("touch-layout");
      layout();
    }
    root.classList.toggle("touch", yes);
    if (yes) watchPads();
  }

  // Where everything goes: the picture at 4:3 as large as fits the screen's
  // safe area, centred when the screen lies on its side and at the top when it
  // stands upright; the controls beside it or below it.
  function layout() {
    if (!root.classList.contains("touch-layout")) return;
    const inset = getComputedStyle(safeArea);
    const px = (value) => parseFloat(value) || 0;
    const area = {
      left: px(inset.paddingLeft),
      top: px(inset.paddingTop),
      width: window.innerWidth - px(inset.paddingLeft) - px(inset.paddingRight),
      height: window.innerHeight - px(inset.paddingTop) - px(inset.paddingBottom),
    };
    const upright = area.height > area.width;
    const pic = {};
    pic.width = Math.min(area.width, (area.height * 4) / 3);
    pic.height = (pic.width * 3) / 4;
    pic.left = area.left + (area.width - pic.width) / 2;
    pic.top = upright ? area.top : area.top + (area.height - pic.height) / 2;
    place(document.getElementById("canvas"), pic);

    const right = area.left + area.width;
    const bottom = area.top + area.height;
    // Thumbs rest low: the stick's resting place and the fire button sit at
    // this height of the room they have.
    const thumbs = 0.62;
    let fireSize, fireX, fireY, quitX, quitY, answers, stickX;
    if (upright) {
      const below = { left: area.left, top: pic.top + pic.height, width: area.width };
      below.height = bottom - below.top;
      place(steer, { left: below.left, top: below.top, width: below.width * 0.55, height: below.height });
      stickX = below.width * 0.55 / 2;
      fireSize = clamp(Math.min(below.width * 0.3, below.height * 0.45), 64, 128);
      fireX = below.left + below.width * 0.78;
      fireY = below.top + below.height * thumbs;
      quitX = right - 32;
      quitY = below.top + 32;
      answers = below;
    } else {
      // The room beside the play field: the side panel and the black beyond it.
      const room = (pic.left - area.left) + pic.width * panelWidth;
      place(steer, { left: area.left, top: area.top, width: area.width / 2, height: area.height });
      stickX = room / 2;
      fireSize = clamp(Math.min(room * 0.8, area.height * 0.3), 56, 128);
      fireX = right - room / 2;
      fireY = area.top + area.height * thumbs;
      quitX = right - room / 2;
      quitY = pic.top + pic.height * statusHeight + 28;
      answers = pic;
    }
    steer.style.setProperty("--rest-x", `${stickX}px`);
    steer.style.setProperty("--rest-y", `${thumbs * 100}%`);
    place(fire, { left: fireX - fireSize / 2, top: fireY - fireSize / 2, width: fireSize, height: fireSize });
    place(quit, { left: quitX - 22, top: quitY - 22, width: 44, height: 44 });
    // Pause in a game and the options on the title, under quit (the table
    // of best runs takes the other side).
    for (const button of [options, pause]) {
      place(button, { left: quitX - 22, top: quitY + 34, width: 44, height: 44 });
    }
    place(prompt, answers);
    place(start, area);
    // "Tap to start" clear of every text: upright just under the picture (and
    // the page's own buttons at the bottom), on its side below the title's
    // last line (how to reach the options, row 454 of 480).
    const startTop = upright ? pic.top + pic.height + 12 : pic.top + pic.height * titleKeysEnd;
    startLabel.style.top = `${startTop - area.top}px`;
    startLabel.style.bottom = "auto";
  }
  const clamp = (v, low, high) => Math.max(low, Math.min(high, v));
  function place(element, box) {
    element.style.left = `${box.left}px`;
    element.style.top = `${box.top}px`;
    element.style.width = `${box.width}px`;
    element.style.height = `${box.height}px`;
  }

  // What the game waits for: "asking", "title", "game", "watching" (a
  // recording played back: only quit is offered, beside the playback bar), or
  // "" for nothing.
  let phase = "";
  let watching = false;
  function setPhase(kind) {
    // A recording chosen for playing back: the prompt still waits for its answer.
    if (kind === "playing-back") {
      watching = true;
      return;
    }
    // A new session (Play again) watches nothing until told.
    if (kind === "asking") watching = false;
    const played = { asking: "asking", title: "title", game: "game" }[kind] ?? "";
    const now = watching && (played === "title" || played === "game") ? "watching" : played;
    if (now === phase) return;
    phase = now;
    layer.dataset.phase = phase;
    // Controls that go away let go of what their fingers held; quit stays
    // from the title to a game and back.
    if (phase !== "game") {
      liftSteering();
      liftFire();
    }
    if (phase !== "game" && phase !== "title" && phase !== "watching") cancelQuit();
  }
  window.addEventListener("sixshot-phase", (event) => setPhase(event.detail));

  // A game paused or the options screen up ("paused", "options"; "" when
  // neither): the controls step aside and let go of what they held.
  window.addEventListener("sixshot-over", (event) => {
    layer.dataset.over = event.detail;
    if (event.detail) {
      liftSteering();
      liftFire();
      cancelQuit();
    }
  });

  // Y, N, the title's tap, pause and the options: a tap's click, which the
  // browser counts as the player's own act, so the sound may start and full
  // screen be asked for.
  for (const button of [...prompt.querySelectorAll("button"), start, options, pause]) {
    button.addEventListener("click", () => {
      press(clickFinger, button.dataset.control);
      lift(clickFinger);
    });
  }

  // A finger's moves and lift go to the control it landed on, wherever it goes.
  function capture(element, finger) {
    try {
      element.setPointerCapture(finger);
    } catch {
      // A pointer the browser no longer knows: its lift comes anyway.
    }
  }

  // The stick.
  let steering = null;
  function showStick(x, y) {
    const box = steer.getBoundingClientRect();
    steer.style.setProperty("--reach", `${game("stick_reach")()}px`);
    const cx = game("stick_x")() - box.left;
    const cy = game("stick_y")() - box.top;
    stickBase.style.transform = `translate(${cx}px, ${cy}px)`;
    stickKnob.style.transform = `translate(${x - box.left}px, ${y - box.top}px)`;
    steer.classList.add("steering");
  }
  function liftSteering() {
    if (steering === null) return;
    lift(steering);
    steering = null;
    steer.classList.remove("steering");
    stickBase.style.transform = "";
    stickKnob.style.transform = "";
  }
  steer.addEventListener("pointerdown", (event) => {
    if (!game("steer") || !game("steer")(event.pointerId, event.clientX, event.clientY)) return;
    steering = event.pointerId;
    capture(steer, event.pointerId);
    showStick(event.clientX, event.clientY);
  });
  steer.addEventListener("pointermove", (event) => {
    if (event.pointerId !== steering) return;
    game("move")(event.pointerId, event.clientX, event.clientY);
    // The knob stays within the stick's reach of its centre.
    const reach = game("stick_reach")();
    const dx = event.clientX - game("stick_x")();
    const dy = event.clientY - game("stick_y")();
    const scale = Math.min(1, reach / Math.max(Math.hypot(dx, dy), 1e-9));
    showStick(game("stick_x")() + dx * scale, game("stick_y")() + dy * scale);
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    steer.addEventListener(type, (event) => {
      if (event.pointerId === steering) liftSteering();
    });
  }

  // Fire: every finger on it presses the space bar, as long as it stays.
  const firing = new Set();
  fire.addEventListener("pointerdown", (event) => {
    firing.add(event.pointerId);
    capture(fire, event.pointerId);
    fire.classList.add("held");
    press(event.pointerId, "Fire");
  });
  function liftFire(finger) {
    for (const f of finger === undefined ? [...firing] : [finger]) {
      if (firing.delete(f)) lift(f);
    }
    fire.classList.toggle("held", firing.size > 0);
  }
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    fire.addEventListener(type, (event) => liftFire(event.pointerId));
  }

  // Quit: only a finger held on the button for a while presses Escape.
  let quitTimer = null;
  function cancelQuit() {
    clearTimeout(quitTimer);
    quitTimer = null;
    quit.classList.remove("holding");
  }
  quit.addEventListener("pointerdown", (event) => {
    cancelQuit();
    const finger = event.pointerId;
    quit.classList.add("holding");
    quitTimer = setTimeout(() => {
      cancelQuit();
      press(finger, "Quit");
      lift(finger);
    }, quitHoldMs);
  });
  for (const type of ["pointerup", "pointercancel", "pointerleave"]) {
    quit.addEventListener(type, cancelQuit);
  }

  // No menu, selection or magnifier under a long press, and no focus on a
  // button that a key would press again (a tap still clicks).
  layer.addEventListener("contextmenu", (event) => event.preventDefault());
  layer.addEventListener("pointerdown", (event) => event.preventDefault());
  // Safari's own pinch, which it does not leave to touch-action.
  for (const type of ["gesturestart", "gesturechange"]) {
    document.addEventListener(type, (event) => event.preventDefault());
  }

  // Touch brings the controls; a keyboard or a pad sends them away.
  window.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "touch") useTouch(true);
  }, true);
  window.addEventListener("keydown", () => useTouch(false), true);
  let padWatch = null;
  function watchPads() {
    if (padWatch !== null || !navigator.getGamepads) return;
    padWatch = setInterval(() => {
      if (!root.classList.contains("touch")) {
        clearInterval(padWatch);
        padWatch = null;
        return;
      }
      let pads = [];
      try {
        pads = [...navigator.getGamepads()];
      } catch {
        // A page without the right to see pads sees none.
      }
      const used = pads.some((pad) => pad && (pad.buttons.some((b) => b.pressed) ||
        pad.axes.some((a) => Math.abs(a) > 0.5)));
      if (used) useTouch(false);
    }, 250);
  }

  for (const type of ["resize", "orientationchange"]) window.addEventListener(type, layout);
  window.visualViewport?.addEventListener("resize", layout);

  document.body.appendChild(layer);
  // In full screen the whole page shows, controls and all, once touch is in
  // use (page.js, loaded first, has made the Module).
  window.Module.fullScreenElement = () =>
    root.classList.contains("touch-layout") ? root : null;
  layer.dataset.phase = phase;
  if (window.matchMedia?.("(pointer: coarse)").matches) useTouch(true);
})();
