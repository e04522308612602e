// The best runs in the page. The browser's storage (IndexedDB) keeps every
// session's recording under the name the desktop gives it in its data folder
// (YYYYMMDD-HHMMSS.rec, in UTC); when the page opens they are copied into the
// program's in-memory folder, where the program finishes those a closed page
// left, ranks them and trims them to the ten best and the last, with the
// desktop's own rules. The page stores back whatever changed there: the
// session being played every few seconds and when the page is hidden, and
// every change when a session ends.
//
// The table shows beside the picture while the prompt or the title is up, or
// after the game has ended, and offers each run for download (the desktop
// reads the same file) and for watching from a second before its best game
// (playback_bar.js shows the pace and the frame while it plays).
"use strict";

(function () {
  const folder = "/runs";
  // Only names the program gives are stored, copied or offered: the program
  // says which (a finished run's, or with .part or .broken as well).
  const isRunFile = (name, finishedOnly = false) =>
    window.Module.ccall("sixshot_is_run_file", "number", ["string", "number"],
      [name, finishedOnly ? 1 : 0]) === 1;
  // How often the session being played is stored.
  const storeEveryMs = 5000;
  // The room beside the picture the table needs; with less it folds away
  // behind a button over the picture's corner.
  const besideWidth = 140;
  // A run chosen for watching from a page whose game had begun: the page
  // loads again and plays it back at its prompt.
  const watchKey = "sixshot-watch";
  const canvas = document.getElementById("canvas");
  const playbackLine = document.getElementById("playback");
  const call = (name, ...args) => window.Module["_" + name](...args);
  const callText = (name) => window.Module.ccall(name, "string", [], []);

  // --- Storage -------------------------------------------------------------

  let warned = false;
  function warn(what, error) {
    if (warned) return;
    warned = true;
    console.warn(`sixshot: the best runs are not kept in this browser (${what}: ${error?.message ?? error})`);
  }

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  // The database, or null where the browser keeps none (a private window may not).
  const database = (async () => {
    try {
      const request = indexedDB.open("sixshot", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("runs");
      return await done(request);
    } catch (error) {
      warn("no IndexedDB", error);
      return null;
    }
  })();

  // Every stored recording: [[name, text], ...].
  const stored = (async () => {
    const db = await database;
    if (!db) return [];
    try {
      const store = db.transaction("runs").objectStore("runs");
      const [names, texts] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      return names.map((name, i) => [name, texts[i]]);
    } catch (error) {
      warn("cannot read them", error);
      return [];
    }
  })();

  async function write(puts, removes) {
    const db = await database;
    if (!db || (puts.length === 0 && removes.length === 0)) return;
    try {
      const transaction = db.transaction("runs", "readwrite");
      const store = transaction.objectStore("runs");
      for (const [name, text] of puts) store.put(text, name);
      for (const name of removes) store.delete(name);
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error);
      });
    } catch (error) {
      warn("cannot store them", error);
    }
  }

  // What the store holds of the folder, as far as this page knows: the size
  // and time of each file when it was stored. A name the page never saw (a
  // recording of another page open meanwhile) is never removed by this one.
  const known = new Map();
  const stamp = (path) => {
    const s = window.Module.FS.stat(path);
    return `${s.size} ${+s.mtime}`;
  };

  // Stores what changed in the folder since the last time; one at a time.
  let storing = Promise.resolve();
  function storeChanges() {
    storing = storing.then(async () => {
      const FS = window.Module?.FS;
      if (!FS || !loaded) return;
      const names = FS.readdir(folder).filter((name) => isRunFile(name));
      const puts = [];
      for (const name of names) {
        const path = `${folder}/${name}`;
        const now = stamp(path);
        if (known.get(name) === now) continue;
        puts.push([name, FS.readFile(path, { encoding: "utf8" })]);
        known.set(name, now);
      }
      const removes = [...known.keys()].filter((name) => !names.includes(name));
      for (const name of removes) known.delete(name);
      await write(puts, removes);
    });
    return storing;
  }

  // --- The session's own recording -----------------------------------------

  // While a session is recorded, the page holds a lock named for its
  // recording, so that another page opening meanwhile does not take it for
  // one a closed page left.
  const lockName = (name) => `sixshot ${name}`;
  let releaseLock = null;
  function holdLock(name) {
    if (!navigator.locks || !name) return;
    navigator.locks.request(lockName(name), () => new Promise((resolve) => { releaseLock = resolve; }))
      .catch(() => {});
  }
  async function heldLocks() {
    try {
      const state = await navigator.locks?.query();
      return new Set((state?.held ?? []).map((lock) => lock.name));
    } catch {
      return new Set();
    }
  }

  // Copies the stored recordings into the folder, then has the program
  // finish, rank and trim them, and stores what that changed.
  let loaded = false;
  async function load() {
    const [records, held] = await Promise.all([stored, heldLocks()]);
    const FS = window.Module.FS;
    try {
      FS.mkdir(folder);
    } catch {
      // Already made.
    }
    for (const [name, text] of records) {
      if (typeof name !== "string" || !isRunFile(name) || typeof text !== "string") continue;
      // A recording another page is still writing.
      if (name.endsWith(".part") && held.has(lockName(name.slice(0, -".part".length)))) continue;
      const path = `${folder}/${name}`;
      if (FS.analyzePath(path).exists) continue;
      FS.writeFile(path, text);
      known.set(name, stamp(path));
    }
    loaded = true;
    call("sixshot_tidy_runs");
    await storeChanges();
  }

  // --- The table -----------------------------------------------------------

  const panel = document.createElement("div");
  panel.id = "runs";
  panel.hidden = true;
  panel.innerHTML = `
    <button type="button" id="runs-toggle" aria-expanded="false">Best runs</button>
    <div id="runs-body">
      <h2>Best runs</h2>
      <ol id="runs-list"></ol>
    </div>`;
  const toggle = panel.querySelector("#runs-toggle");
  const rows = panel.querySelector("#runs-list");

  // The keys belong to the game again: Space or Enter on a focused button
  // would press it instead.
  function backToGame() {
    document.activeElement?.blur();
    canvas.focus();
  }

  const localDate = (utc) => {
    const date = new Date(utc.replace(" ", "T") + "Z");
    return Number.isNaN(+date) ? utc : date.toLocaleString(undefined,
      { month: "short", day: "numeric", hour: "numeric", minute: "2-digit" });
  };

  let table = [];
  function render() {
    if (!loaded) return;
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
      actions.append(button("▶", `Watch ${run.file}`, "watch", () => watch(run)),
        button("⬇", `Download ${run.file}`, "download", () => download(run.file)));
    }
    item.append(part(run.rank, "rank"), part(run.score ?? "-", "score"), actions, detail);
    return item;
  }

  function button(text, label, className, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.className = className;
    b.textContent = text;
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
    const text = window.Module.FS.readFile(`${folder}/${name}`);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // At the prompt the run plays back at once; once a game has begun the page
  // loads again (the session so far is stored, and finished on the way) and
  // plays it back at its prompt.
  async function watch(run) {
    if (phase === "asking" && !watching) {
      startWatching(run.file);
      return;
    }
    await storeChanges();
    sessionStorage.setItem(watchKey, run.file);
    location.reload();
  }

  function startWatching(name) {
    const run = table.find((r) => r.file === name);
    if (window.Module.ccall("sixshot_watch_run", "number", ["string"], [name]) !== 1) return;
    const what = run ? `rank ${run.rank} (score ${run.score ?? "-"}, ${localDate(run.date)})` : name;
    playbackLine.textContent = `Watching ${what}: answer Y or N; Escape stops it.`;
    playbackLine.hidden = false;
  }

  // --- Where the table goes --------------------------------------------------

  let phase = "";
  let watching = false;

  function showPanel() {
    const shown = loaded && !watching && table.length > 0 &&
      (phase === "asking" || phase === "title" || phase === "ended");
    panel.hidden = !shown;
    if (shown) place();
  }

  // Beside the picture where there is room, else folded over its corner.
  function place() {
    const box = canvas.getBoundingClientRect();
    const width = Math.min(box.width, (box.height * 4) / 3);
    const height = (width * 3) / 4;
    const left = box.left + (box.width - width) / 2;
    const top = box.top + (box.height - height) / 2;
    const beside = left >= besideWidth;
    panel.classList.toggle("beside", beside);
    panel.classList.toggle("folded", !beside);
    if (beside) {
      panel.style.left = "0px";
      panel.style.width = `${left}px`;
      panel.style.top = `${top}px`;
      panel.style.maxHeight = `${height}px`;
    } else {
      panel.style.left = `${left}px`;
      panel.style.width = "";
      panel.style.top = `${top}px`;
      panel.style.maxHeight = `${height}px`;
    }
  }
  toggle.addEventListener("click", () => {
    const open = !panel.classList.contains("open");
    panel.classList.toggle("open", open);
    toggle.setAttribute("aria-expanded", String(open));
    backToGame();
  });
  for (const type of ["resize", "orientationchange"]) {
    window.addEventListener(type, () => {
      if (!panel.hidden) place();
    });
  }

  // --- Following the game ----------------------------------------------------

  let storeTimer = null;
  function storeWhilePlaying(on) {
    clearInterval(storeTimer);
    storeTimer = on ? setInterval(storeChanges, storeEveryMs) : null;
  }

  window.addEventListener("sixshot-phase", async (event) => {
    const kind = event.detail;
    if (kind === "asking") {
      phase = kind;
      await load();
      render();
      const pending = sessionStorage.getItem(watchKey);
      sessionStorage.removeItem(watchKey);
      if (pending && isRunFile(pending, true) && phase === "asking") startWatching(pending);
      return;
    }
    if (kind === "recording") {
      holdLock(callText("sixshot_kept_run_name"));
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
      storeChanges();
      render();
    } else if (kind === "ended" || kind === "error") {
      storeWhilePlaying(false);
      watching = false;
      await storeChanges();
      releaseLock?.();
      releaseLock = null;
      if (kind === "ended") render();
      else showPanel();
    } else {
      showPanel();
    }
  });

  // A page being left or hidden may never come back: what it has is stored.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") storeChanges();
  });
  window.addEventListener("pagehide", () => storeChanges());

  Object.assign(window.Module, {
    runsChanged: () => setTimeout(() => storeChanges().then(render)),
  });
  document.body.append(panel);
})();
