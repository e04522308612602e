// The World table: the world board's top runs beside the picture (on the
// side the best runs leave free), shown while the prompt or the title is up
// or after a session has ended, with the player's own place on the board,
// Export and Import of the player's name and key, and Watch on every row,
// which plays the run back in the page from a second before its best game.
// Without a board that answers (board_client.js) none of it shows.
"use strict";

(function () {
  const board = window.sixshotBoard;
  const outbox = window.sixshotOutbox;
  const runs = window.sixshotRuns;
  const page = window.sixshotPage;
  const shownRows = 20;
  // The board is asked again when the table shows, at most this often.
  const freshForMs = 5000;
  // The room beside the picture the table needs; with less it folds away
  // behind a button.
  const besideWidth = 140;
  const roomForButton = { below: 44, beside: 100 };
  // Folded over the picture: its button's left edge, in the game's 640
  // pixels, in the top row's gap between SCORE and LIVES.
  const overPictureX = 266;
  // A world run chosen for watching from a page whose game had begun: the
  // page loads again and plays it back at its prompt.
  const watchKey = "sixshot-watch-world";
  const recordingPath = "/recordings/world.rec";

  const icon = (path) =>
    `<svg viewBox="0 0 16 16" width="12" height="12" aria-hidden="true"><path fill="currentColor" d="${path}"/></svg>`;
  const watchIcon = icon("M4 2l10 6-10 6z");
  // Every row of the board is a run the board has replayed: a tick says so.
  const verifiedMark = `<svg class="verified" viewBox="0 0 16 16" width="10" height="10" aria-hidden="true">` +
    `<path fill="currentColor" d="M6 11.2 2.4 7.6 1 9l5 5L15 5l-1.4-1.4z"/></svg><span class="hidden-text">verified</span>`;

  const panel = document.createElement("section");
  panel.id = "world";
  panel.hidden = true;
  panel.setAttribute("aria-labelledby", "world-heading");
  panel.innerHTML = `
    <button type="button" id="world-toggle" aria-expanded="false">World</button>
    <div id="world-body">
      <h2 id="world-heading">World</h2>
      <table id="world-table" aria-labelledby="world-heading">
        <thead><tr><th scope="col">#</th><th scope="col">Player</th><th scope="col">Score</th><th scope="col"><span class="hidden-text">Watch</span></th></tr></thead>
        <tbody></tbody>
      </table>
      <p id="world-empty" hidden>No run on the board yet: send one of yours.</p>
      <p id="world-you"></p>
      <p id="world-note" role="status" hidden></p>
      <div id="world-player">
        <button type="button" id="world-export" hidden>Export name and key</button>
        <label id="world-import">Import name and key…
          <input type="file" accept=".txt,text/plain"></label>
      </div>
    </div>`;
  const toggle = panel.querySelector("#world-toggle");
  const table = panel.querySelector("#world-table");
  const body = panel.querySelector("tbody");
  const empty = panel.querySelector("#world-empty");
  const you = panel.querySelector("#world-you");
  const note = panel.querySelector("#world-note");
  const exportButton = panel.querySelector("#world-export");
  const importInput = panel.querySelector("#world-import input");

  // The keys belong to the game again (page.js).
  const backToGame = window.sixshotPage.backToGame;
  function say(text, kind = "") {
    note.textContent = text;
    note.className = kind;
    note.hidden = text === "";
  }

  // --- The table ---------------------------------------------------------------

  let available = false;
  let top = null;  // the board's top runs, once it has answered
  let mine = null;  // the player's best run on the board, with its rank
  let askedAt = -Infinity;
  let asking = null;

  let askAgain = false;
  async function refresh(force = false) {
    if (!available || (!force && Date.now() - askedAt < freshForMs)) return;
    if (asking) {
      // What changed meanwhile may not be in the answer under way.
      askAgain ||= force;
      return asking;
    }
    askedAt = Date.now();
    asking = (async () => {
      try {
        const me = board.me();
        const [answer, own] = await Promise.all([board.board(shownRows),
          me ? board.player(me.name) : Promise.resolve(null)]);
        if (answer.status !== 200 || !Array.isArray(answer.body?.runs)) {
          say(`The world board cannot show its table (${board.why(answer)}).`, "error");
          return;
        }
        top = answer.body.runs;
        mine = own?.status === 200 ? (own.body?.runs ?? []).find((run) => run.rank != null) ?? null : null;
        // A fault said before is mended now; what the player was told stays.
        if (note.className === "error") say("");
        render();
      } catch (error) {
        say(`The world board does not answer (${error.message}).`, "error");
      } finally {
        asking = null;
        if (askAgain) {
          askAgain = false;
          refresh(true);
        }
      }
    })();
    return asking;
  }

  function render() {
    body.replaceChildren(...(top ?? []).map(row));
    empty.hidden = top === null || top.length > 0;
    table.hidden = !top?.length;
    const me = board.me();
    exportButton.hidden = !me;
    if (!me) {
      you.textContent = "Send a run from your best runs to join the board.";
    } else if (mine) {
      you.textContent = `You, ${me.name}: rank ${mine.rank}, score ${mine.score}.`;
    } else {
      you.textContent = `You, ${me.name}: not on the board yet.`;
    }
  }

  function row(run) {
    const tr = document.createElement("tr");
    tr.className = mine?.id === run.id ? "run you" : "run";
    tr.dataset.id = run.id;
    tr.title = `level ${run.level}, ${run.games} ${run.games === 1 ? "game" : "games"}, verified`;
    const cell = (text, className) => {
      const td = document.createElement("td");
      td.textContent = text;
      td.className = className;
      return td;
    };
    const watch = document.createElement("button");
    watch.type = "button";
    watch.className = "watch";
    watch.innerHTML = watchIcon;
    const label = `Watch ${run.player}, rank ${run.rank}`;
    watch.setAttribute("aria-label", label);
    watch.title = label;
    watch.addEventListener("click", () => {
      backToGame();
      watchRun(run);
    });
    const action = cell("", "actions");
    action.append(watch);
    const score = cell(run.score, "score");
    score.insertAdjacentHTML("beforeend", verifiedMark);
    tr.append(cell(run.rank, "rank"), cell(run.player, "player"), score, action);
    return tr;
  }

  // --- Watching a world run ---------------------------------------------------------

  // At the prompt the run plays back at once; once a game has begun the page
  // loads again (the session so far is stored, and finished on the way) and
  // plays it back at its prompt.
  async function watchRun(run) {
    if (phase === "asking" && !watching) {
      await startWatching(run);
      return;
    }
    await runs.storeChanges();
    sessionStorage.setItem(watchKey, JSON.stringify(run));
    location.reload();
  }

  async function startWatching(run) {
    let answer;
    try {
      answer = await board.recording(run.id);
    } catch (error) {
      say(`The world board does not answer (${error.message}).`, "error");
      return;
    }
    if (answer.status !== 200 || typeof answer.body !== "string") {
      say(`The world board cannot give that run (${board.why(answer)}).`, "error");
      return;
    }
    // The prompt may have been answered meanwhile.
    if (phase !== "asking" || watching) return;
    window.Module.FS.writeFile(recordingPath, answer.body);
    const shownAs = `world rank ${run.rank} (${run.player})`;
    if (window.Module.ccall("sixshot_watch_recording", "number", ["string", "string"],
      [recordingPath, shownAs]) === 1) {
      page.showWatching(`Watching ${run.player}, world rank ${run.rank} (score ${run.score})`);
    }
  }

  // --- The player's name and key ------------------------------------------------

  exportButton.addEventListener("click", () => {
    const me = board.me();
    if (me) page.offer(new TextEncoder().encode(board.exportText(me)), "sixshot-world-player.txt");
    backToGame();
  });
  importInput.addEventListener("change", async () => {
    const file = importInput.files[0];
    importInput.value = "";
    backToGame();
    if (!file) return;
    const read = board.importText(await file.slice(0, 4096).text());
    if (read.error) {
      say(`${file.name}: ${read.error}.`, "error");
      return;
    }
    say(`You are ${read.name} on the world board now.`);
    outbox.follow();
    window.dispatchEvent(new CustomEvent("sixshot-world-player"));
    refresh(true);
  });
  window.addEventListener("sixshot-world-player", render);

  // --- Where the table goes ------------------------------------------------------

  let phase = "";
  let watching = false;

  function showPanel() {
    const shown = available && !watching && (phase === "asking" || phase === "title" || phase === "ended");
    panel.hidden = !shown;
    if (shown) {
      place();
      refresh();
    }
  }

  // Beside the picture on the right where there is room, else folded behind
  // a button where it covers nothing the game draws.
  function place() {
    const pic = window.sixshotLayout.picture();
    const right = window.innerWidth - (pic.left + pic.width);
    const below = window.innerHeight - (pic.top + pic.height);
    const beside = right >= besideWidth;
    panel.classList.toggle("beside", beside);
    panel.classList.toggle("folded", !beside);
    panel.classList.remove("corner");
    Object.assign(panel.style, { left: "", right: "", width: "", top: `${pic.top}px`, maxHeight: `${pic.height}px` });
    if (beside) {
      // Above the page's dock of lines and buttons at the bottom right.
      const dockTop = document.getElementById("dock").getBoundingClientRect().top;
      const height = Math.max(roomForButton.beside, Math.min(pic.height, dockTop - pic.top - 4));
      Object.assign(panel.style, { right: "0px", width: `${right}px`, maxHeight: `${height}px` });
    } else if (below >= roomForButton.below) {
      Object.assign(panel.style, { top: `${pic.top + pic.height}px`, right: `${right}px`, maxHeight: `${below}px` });
    } else if (right >= roomForButton.beside) {
      panel.style.right = "0px";
    } else {
      panel.style.left = `${pic.left + (pic.width * overPictureX) / 640}px`;
      panel.classList.add("corner");
    }
  }
  toggle.addEventListener("click", () => {
    const open = !panel.classList.contains("open");
    panel.classList.toggle("open", open);
    toggle.setAttribute("aria-expanded", String(open));
    if (open) refresh();
    backToGame();
  });
  window.addEventListener("sixshot-layout", () => {
    if (!panel.hidden) place();
  });

  window.addEventListener("sixshot-phase", async (event) => {
    const kind = event.detail;
    if (kind === "playing-back") {
      watching = true;
      showPanel();
      return;
    }
    if (kind === "recording") return;
    phase = kind;
    if (kind === "ended" || kind === "error") watching = false;
    if (kind === "asking") {
      watching = false;
      const pending = sessionStorage.getItem(watchKey);
      sessionStorage.removeItem(watchKey);
      if (pending) {
        try {
          await startWatching(JSON.parse(pending));
        } catch {
          // Not a run this page stored: nothing to watch.
        }
      }
    }
    showPanel();
  });
  // A run the board has verified moves the table.
  outbox.onChange(() => {
    if (!panel.hidden) setTimeout(() => refresh(true), 300);
  });

  document.body.append(panel);
  board.find().then((found) => {
    available = found;
    showPanel();
  });
})();
