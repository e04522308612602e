// Keys typed into one of the page's own text fields (the world board's name)
// or pressed in one of its dialogs are theirs: the game, which hears every
// key on the window, would take them for its own (Y or N at the prompt, Enter
// at the title or for Play again, Space as fire), and the touch controls
// would take them for a keyboard come into use (a phone's on-screen keyboard
// sends key events too). Loaded before any other script, so that its
// listeners run first; the field still gets its characters, Enter still
// sends its form or presses its button and Escape still closes its dialog.
"use strict";

(function () {
  const ownKeys = (target) => target instanceof Element &&
    (target.matches("input:not([type]), input[type=text], textarea") ||
     target.closest("dialog[open]") !== null);
  for (const type of ["keydown", "keyup", "keypress"]) {
    window.addEventListener(type, (event) => {
      if (ownKeys(event.target)) event.stopImmediatePropagation();
    }, true);
  }
})();
