// The best runs in the page: the table the program ranks in its in-memory
// folder (run_store.js keeps the folder in the browser's storage), shown
// beside the picture while the prompt or the title is up, or after the game
// has ended. It offers each run for download (the desktop reads the same
// file) and for watching from a second before its best game
// (playback_bar.js shows the pace and the frame while it plays), all of them
// at once as one file of runs (Download all), and says whether the browser
// keeps them for good.
//
// The page stores the session being played every few seconds, when the page
// is hidden or left (run_store.js), and every change when a session ends.
"use strict";

(function () {
  const runs = window.sixshotRuns;
  const page = window.sixshotPage;
  // How often the session being played is stored.
  const storeEveryMs = 5000;
  // The room beside the picture the table needs; with less it folds away
  // behind a button.
  const besideWidth = 140;
  // Where the folded button may rest: in the black below the picture, in the
  // black to its left, else over the picture's top right corner, which no
  // text of the game reaches (right of LIVES, above the title's name).
  const roomForButton = { below: 44, beside: 100 };
  // A run chosen for watching from a page whose game had begun: the page
  // loads again and plays it back at its prompt.
  const watchKey = "sixshot-watch";
  const callText = (name) => window.Module.ccall(name, "string", [], []);

  // Controls drawn as pictures, never as a font's characters.
  const icon = (path) =>
    `<svg viewBox="0 0 16 16" width="12" height="12" aria-hidden="true"><path fill="currentColor" d="${path}"/></svg>`;
  const icons = {
    watch: icon("M4 2l10 6-10 6z"),
    download: icon("M7 1h2v7l3-3 1.4 1.4L8 11.8 2.6 6.4 4 5l3 3zM2 13h12v2H2z"),
  };

  // --- The table -----------------------------------------------------------

  const panel = document.createElement("div");
  panel.id = "runs";
  panel.hidden = true;
  panel.innerHTML = `
    <button type="button" id="runs-toggle" aria-expanded="false">Best runs</button>
    <div id="runs-body">
      <h2>Best runs</h2>
      <ol id="runs-list"></ol>
      <p id="runs-kept"></p>
      <button type="button" id="runs-all">Download all</button>
    </div>`;
  const toggle = panel.querySelector("#runs-toggle");
  const rows = panel.querySelector("#runs-list");
  const keptLine = panel.querySelector("#runs-kept");
  const downloadAll = panel.querySelector("#runs-all");

  // The keys belong to the game again: Space or Enter on a focused button
  // would press it instead.
  // The keys belong to the game again (page.js).
  const backToGame = window.sixshotPage.backToGame;

  const localDate = (utc) => {
    const date = new Date(utc.replace(" ", "T") + "Z");
    return Number.isNaN(+date) ? utc : date.toLocaleString(undefined,
      { month: "short", day: "numeric", hour: "numeric", minute: "2-digit" });
  };

  let table = [];
  function render() {
    if (!runs.loaded()) return;
    try {
      table = JSON.parse(callText("sixshot_run_table"));
    } catch (error) {
      console.warn(`sixshot: cannot show the best runs (${error.message})`);
      table = [];
    }
    rows.replaceChildren(...table.map(row));
    showPanel();
  }

  // One run: its rank, its best score large and the buttons on one line; the
  // level of that game and the date below, small.
  function row(run) {
    const item = document.createElement("li");
    item.className = run.now ? "run now" : "run";
    item.dataset.file = run.file;
    item.title = `${run.games} ${run.games === 1 ? "game" : "games"}, ${run.frames} frames` +
      (run.now ? ", being played now" : "");
    const part = (text, className) => {
      const span = document.createElement("span");
      span.textContent = text;
      span.className = className;
      return span;
    };
    const detail = part("level ", "detail");
    detail.append(part(run.level ?? "-", "level"), " · ",
      part(run.now ? "now" : localDate(run.date), "date"));
    const actions = part("", "actions");
    if (!run.now) {
      actions.append(button(icons.watch, `Watch ${run.file}`, "watch", () => watch(run)),
        button(icons.download, `Download ${run.file}`, "download", () => download(run.file)));
    }
    item.append(part(run.rank, "rank"), part(run.score ?? "-", "score"), actions, detail);
    // The world board's part of the row (world_send.js), when there is one.
    window.dispatchEvent(new CustomEvent("sixshot-run-row", { detail: { run, item, actions } }));
    return item;
  }

  function button(picture, label, className, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.className = className;
    b.innerHTML = picture;
    b.setAttribute("aria-label", label);
    b.title = label;
    b.addEventListener("click", () => {
      action();
      backToGame();
    });
    return b;
  }

  // The recording as the desktop keeps it, under the same name.
  function download(name) {
    page.offer(window.Module.FS.readFile(`${runs.folder}/${name}`), name);
  }

  // Every kept run in one file, which Open recording... (and the desktop's
  // --replay) adds back to a table.
  downloadAll.addEventListener("click", () => {
    const path = callText("sixshot_runs_file");
    if (path) {
      const now = new Date();
      const day = [now.getFullYear(), now.getMonth() + 1, now.getDate()]
        .map((n) => String(n).padStart(2, "0")).join("");
      page.offer(window.Module.FS.readFile(path), `sixshot-runs-${day}.txt`);
    }
    backToGame();
  });

  // Whether the browser keeps them, in a word, and how to keep them where it
  // may not.
  function sayKept(kept) {
    keptLine.dataset.kept = kept;
    keptLine.textContent = {
      kept: "Kept for good in this browser.",
      clearable: "The browser may clear them: install the page, or Download all to keep them.",
      none: "Not kept by this browser: Download all keeps them.",
    }[kept];
  }
  sayKept(runs.kept());
  runs.onKept(sayKept);

  // At the prompt the run plays back at once; once a game has begun the page
  // loads again (the session so far is stored, and finished on the way) and
  // plays it back at its prompt.
  async function watch(run) {
    if (phase === "asking" && !watching) {
      startWatching(run.file);
      return;
    }
    await runs.storeChanges();
    sessionStorage.setItem(watchKey, run.file);
    location.reload();
  }

  function startWatching(name) {
    const run = table.find((r) => r.file === name);
    if (window.Module.ccall("sixshot_watch_run", "number", ["string"], [name]) !== 1) return;
    page.showWatching(run ? `Watching rank ${run.rank} (score ${run.score ?? "-"}, ${localDate(run.date)})`
      : `Watching ${name}`);
  }

  // --- Where the table goes --------------------------------------------------

  let phase = "";
  let watching = false;

  function showPanel() {
    const shown = runs.loaded() && !watching && table.length > 0 &&
      (phase === "asking" || phase === "title" || phase === "ended");
    panel.hidden = !shown;
    if (shown) place();
  }

  // Beside the picture where there is room, else folded behind a button
  // where it covers nothing the game draws.
  function place() {
    const pic = window.sixshotLayout.picture();
    const beside = pic.left >= besideWidth;
    const below = window.innerHeight - (pic.top + pic.height);
    panel.classList.toggle("beside", beside);
    panel.classList.toggle("folded", !beside);
    panel.style.maxHeight = `${pic.height}px`;
    panel.style.top = `${pic.top}px`;
    panel.style.left = "";
    panel.style.right = "";
    panel.style.bottom = "";
    if (beside) {
      panel.style.left = "0px";
      panel.style.width = `${pic.left}px`;
      return;
    }
    panel.style.width = "";
    if (below >= roomForButton.below) {
      panel.style.top = `${pic.top + pic.height}px`;
      panel.style.left = `${pic.left}px`;
      panel.style.maxHeight = `${below}px`;
    } else if (pic.left >= roomForButton.beside) {
      panel.style.left = "0px";
    } else {
      panel.style.right = `${window.innerWidth - (pic.left + pic.width)}px`;
      panel.classList.add("corner");
      return;
    }
    panel.classList.remove("corner");
  }
  toggle.addEventListener("click", () => {
    const open = !panel.classList.contains("open");
    panel.classList.toggle("open", open);
    toggle.setAttribute("aria-expanded", String(open));
    backToGame();
  });
  window.addEventListener("sixshot-layout", () => {
    if (!panel.hidden) place();
  });

  // --- Following the game ----------------------------------------------------

  let storeTimer = null;
  function storeWhilePlaying(on) {
    clearInterval(storeTimer);
    storeTimer = on ? setInterval(runs.storeChanges, storeEveryMs) : null;
  }

  window.addEventListener("sixshot-phase", async (event) => {
    const kind = event.detail;
    if (kind === "asking") {
      phase = kind;
      watching = false;
      await runs.load();
      render();
      const pending = sessionStorage.getItem(watchKey);
      sessionStorage.removeItem(watchKey);
      if (pending && runs.isRunFile(pending, true) && phase === "asking") startWatching(pending);
      return;
    }
    if (kind === "recording") {
      runs.holdLock(callText("sixshot_kept_run_name"));
      storeWhilePlaying(true);
      return;
    }
    if (kind === "playing-back") {
      watching = true;
      showPanel();
      return;
    }
    phase = kind;
    if (kind === "title") {
      runs.storeChanges();
      render();
    } else if (kind === "ended" || kind === "error") {
      storeWhilePlaying(false);
      watching = false;
      await runs.storeChanges();
      runs.letGoOfLock();
      if (kind === "ended") render();
      else showPanel();
    } else {
      showPanel();
    }
  });

  // Runs added from a file of runs (page.js): stored, and shown.
  window.addEventListener("sixshot-runs-added", () => runs.storeChanges().then(render));

  Object.assign(window.Module, {
    runsChanged: () => setTimeout(() => runs.storeChanges().then(render)),
  });
  window.sixshotBestRuns = { render };
  document.body.append(panel);
})();
