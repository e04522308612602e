// Sending kept runs to the world board: each run of the best runs table
// offers Send to the world board, and says what became of it once sent
// (waiting to be sent, pending, verified with its world rank, rejected with
// the reason). The first time, the page asks for the player's name in a
// dialog with a real text field (a phone opens its on-screen keyboard for
// it; Enter sends, Escape or Cancel closes it) and makes the player's key.
// Without a board the page has ever reached, none of it shows.
"use strict";

(function () {
  const board = window.sixshotBoard;
  const outbox = window.sixshotOutbox;
  const runs = window.sixshotRuns;

  const icon = (path) =>
    `<svg viewBox="0 0 16 16" width="12" height="12" aria-hidden="true"><path fill="currentColor" d="${path}"/></svg>`;
  // An arrow going up out of a tray.
  const sendIcon = icon("M7 13V5L4 8 2.6 6.6 8 1.2l5.4 5.4L12 8 9 5v8zM2 13h2v1h8v-1h2v3H2z");
  const sendLabel = "Send to the world board";

  // The keys belong to the game again (page.js).
  const backToGame = window.sixshotPage.backToGame;

  // --- The name ------------------------------------------------------------------

  const dialog = document.createElement("dialog");
  dialog.id = "world-name";
  dialog.innerHTML = `
    <form method="dialog">
      <h2>Your name on the world board</h2>
      <p id="world-name-why"></p>
      <label for="world-name-field">Name on the world board</label>
      <input id="world-name-field" type="text" maxlength="40" autocomplete="nickname"
             autocapitalize="words" spellcheck="false" enterkeyhint="send">
      <p id="world-name-fault" role="alert"></p>
      <p class="small">1 to 20 letters, digits, spaces, - or _. The page makes a secret key that
        holds the name for you in this browser: Export name and key (beside the World table)
        takes both to another device.</p>
      <div class="buttons">
        <button type="button" value="cancel" id="world-name-cancel">Cancel</button>
        <button type="submit" value="ok" id="world-name-ok">Send</button>
      </div>
    </form>`;
  const field = dialog.querySelector("#world-name-field");
  const fault = dialog.querySelector("#world-name-fault");
  const whyLine = dialog.querySelector("#world-name-why");
  let answerName = null;

  // The player's name and key: the ones kept, or a name asked for now (null
  // when the player cancels). `why` says why a name is asked for again.
  function askName(why = "") {
    return new Promise((resolve) => {
      answerName = resolve;
      whyLine.textContent = why;
      whyLine.hidden = why === "";
      fault.textContent = "";
      field.value = "";
      dialog.showModal();
      field.focus();
    });
  }
  dialog.querySelector("form").addEventListener("submit", (event) => {
    const name = field.value.trim();
    const wrong = board.nameFault(name);
    if (wrong) {
      event.preventDefault();
      fault.textContent = `${wrong}.`;
      field.focus();
      return;
    }
    const chosen = board.choose(name);
    if (!chosen) {
      event.preventDefault();
      fault.textContent = "This browser keeps nothing for this page: the name cannot be kept.";
      return;
    }
    answerName?.(chosen);
    answerName = null;
    window.dispatchEvent(new CustomEvent("sixshot-world-player"));
  });
  dialog.querySelector("#world-name-cancel").addEventListener("click", () => dialog.close());
  dialog.addEventListener("close", () => {
    answerName?.(null);
    answerName = null;
    backToGame();
  });

  // --- Sending a run ------------------------------------------------------------------

  async function send(file) {
    let me = board.me();
    const before = outbox.stateOf(file);
    if (!me) {
      me = await askName();
    } else if (before?.nameTaken && before.player === me.name) {
      me = await askName(`The board holds ${me.name} for another player: choose another name.`);
    }
    if (!me) return;
    let text;
    try {
      text = window.Module.FS.readFile(`${runs.folder}/${file}`, { encoding: "utf8" });
    } catch {
      // The run left the table meanwhile.
      return;
    }
    await outbox.queue(file, me, text);
  }

  // --- The rows --------------------------------------------------------------------

  // What the row of a run sent says.
  function describe(state) {
    switch (state.state) {
      case "waiting": return ["World: waiting to be sent", state.fault ?? ""];
      case "pending": return ["World: pending", "the board replays it to prove its score"];
      case "verified":
        return [state.rank != null ? `World: verified, rank ${state.rank}` : "World: verified",
          `score ${state.score} proven by the board`];
      case "rejected": return [`World: rejected (${state.reason})`, state.reason ?? ""];
      case "removed": return ["World: removed from the board", ""];
      default: return [`World: not taken (${state.reason})`, state.reason ?? ""];
    }
  }

  const shownRuns = new Map();  // file -> {item, actions} of its last row made
  function decorate(item, actions, file) {
    item.querySelector(".world")?.remove();
    actions.querySelector(".send")?.remove();
    const state = outbox.stateOf(file);
    if (!state || state.state === "refused") {
      const b = document.createElement("button");
      b.type = "button";
      b.className = "send";
      b.innerHTML = sendIcon;
      b.setAttribute("aria-label", sendLabel);
      b.title = sendLabel;
      b.addEventListener("click", () => {
        backToGame();
        send(file);
      });
      actions.prepend(b);
    }
    if (state) {
      const [text, title] = describe(state);
      const line = document.createElement("span");
      line.className = `world ${state.state}`;
      line.textContent = text;
      line.title = title;
      item.append(line);
      item.classList.add("sent");
    }
  }

  window.addEventListener("sixshot-run-row", (event) => {
    const { run, item, actions } = event.detail;
    if (!board.known() || run.now || run.score == null) return;
    // The row in the making replaces the one shown before (rows join the
    // table all at once, after the last is made).
    shownRuns.set(run.file, { item, actions });
    decorate(item, actions, run.file);
  });
  outbox.onChange(() => {
    for (const [file, { item, actions }] of shownRuns) {
      if (item.isConnected) decorate(item, actions, file);
    }
  });

  // A board reached for the first time: the rows shown already get their part.
  if (!board.known()) {
    board.find().then((found) => {
      if (found) window.sixshotBestRuns?.render();
    });
  }

  document.body.append(dialog);
})();
