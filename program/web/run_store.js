// Where the page keeps its best runs: the browser's storage (IndexedDB,
// database "sixshot", store "runs") holds every session's recording under the
// name the desktop gives it in its data folder (YYYYMMDD-HHMMSS.rec, in UTC).
// When the page opens they are copied into the program's in-memory folder,
// where the program finishes those a closed page left, ranks them and trims
// them to the ten best and the last, with the desktop's own rules; the page
// stores back whatever changed there (scores.js says when).
//
// Every write is one transaction, the new runs with the removal of the runs
// no longer kept: one that fails leaves the stored table as it was, and what
// it held is written again next time. A storage that fails costs one line on
// the page, never the game. The browser may clear a site's storage unless it
// is marked persistent: the page asks for that when a run is first kept and
// when it is installed, and tells the table what the browser answered.
"use strict";

(function () {
  const folder = "/runs";
  const page = window.sixshotPage;
  // Only names the program gives are stored or copied: the program says which
  // (a finished run's, or with .part or .broken as well).
  const isRunFile = (name, finishedOnly = false) =>
    window.Module.ccall("sixshot_is_run_file", "number", ["string", "number"],
      [name, finishedOnly ? 1 : 0]) === 1;

  // --- What fails ------------------------------------------------------------

  let warned = false;
  function warn(what, error) {
    if (warned) return;
    warned = true;
    const why = error?.message ?? error;
    console.warn(`sixshot: the best runs are not kept in this browser (${what}: ${why})`);
    page.showNote(`The best runs are not kept in this browser (${what}: ${why}); ` +
      "the game plays on, and Download all keeps them.", "error");
  }

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  // The database, or null where the browser keeps none (a private window may not).
  let db = null;
  const database = (async () => {
    try {
      const request = indexedDB.open("sixshot", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("runs");
      db = await done(request);
      return db;
    } catch (error) {
      warn("no storage", error);
      return null;
    }
  })();

  // Every stored recording: [[name, text], ...].
  const stored = (async () => {
    const opened = await database;
    if (!opened) return [];
    try {
      const store = opened.transaction("runs").objectStore("runs");
      const [names, texts] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      return names.map((name, i) => [name, texts[i]]);
    } catch (error) {
      warn("cannot read them", error);
      return [];
    }
  })();

  // Writes puts and removes in one transaction, begun at once (a page being
  // closed has no time to wait). Resolves true once it is done.
  function write(puts, removes) {
    if (!db || (puts.length === 0 && removes.length === 0)) return Promise.resolve(!!db);
    let transaction;
    try {
      transaction = db.transaction("runs", "readwrite");
      const store = transaction.objectStore("runs");
      for (const [name, text] of puts) store.put(text, name);
      for (const name of removes) store.delete(name);
    } catch (error) {
      // Nothing of a transaction that could not be filled is written.
      try {
        transaction?.abort();
      } catch {
        // Already over.
      }
      warn("cannot store them", error);
      return Promise.resolve(false);
    }
    const finished = new Promise((resolve) => {
      transaction.oncomplete = () => resolve(true);
      transaction.onabort = () => {
        warn("cannot store them", transaction.error ?? "the write was refused");
        resolve(false);
      };
    });
    transaction.commit?.();
    return finished;
  }

  // What the store holds of the folder, as far as this page knows: the size
  // and time of each file when it was stored. A name the page never saw (a
  // recording of another page open meanwhile) is never removed by this one.
  const known = new Map();
  const stamp = (path) => {
    const s = window.Module.FS.stat(path);
    return `${s.size} ${+s.mtime}`;
  };

  // The changes of the folder since the last write that was done: written
  // now, and counted as stored once the write is done.
  function writeChanges() {
    const FS = window.Module?.FS;
    if (!FS || !loaded) return Promise.resolve(false);
    const names = FS.readdir(folder).filter((name) => isRunFile(name));
    const puts = [];
    const stamps = new Map();
    for (const name of names) {
      const path = `${folder}/${name}`;
      const now = stamp(path);
      stamps.set(name, now);
      if (known.get(name) !== now) puts.push([name, FS.readFile(path, { encoding: "utf8" })]);
    }
    const removes = [...known.keys()].filter((name) => !stamps.has(name));
    return write(puts, removes).then((ok) => {
      if (!ok) return false;
      for (const [name] of puts) known.set(name, stamps.get(name));
      for (const name of removes) known.delete(name);
      if (puts.length > 0) keptOne();
      return true;
    });
  }

  // Stores what changed; one at a time.
  let storing = Promise.resolve();
  function storeChanges() {
    storing = storing.then(writeChanges);
    return storing;
  }

  // A page being hidden or left may never come back: the session's recording
  // is brought up to date and what changed is written at once, not after the
  // writes under way.
  function storeNow() {
    if (!loaded) return;
    window.Module.ccall("sixshot_recording_so_far", "string", [], []);
    storing = writeChanges();
  }

  // --- Copying the storage into the folder, once ---------------------------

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
  function letGoOfLock() {
    releaseLock?.();
    releaseLock = null;
  }
  async function heldLocks() {
    try {
      const state = await navigator.locks?.query();
      return new Set((state?.held ?? []).map((lock) => lock.name));
    } catch {
      return new Set();
    }
  }

  // Copies the stored recordings into the folder (the first time), then has
  // the program finish, rank and trim them, and stores what that changed.
  let loaded = false;
  let loading = null;
  function load() {
    loading ??= (async () => {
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
    })();
    return loading.then(() => {
      window.Module.ccall("sixshot_tidy_runs", "number", [], []);
      return storeChanges();
    });
  }

  // --- Kept for good? -------------------------------------------------------

  // "kept" (the browser keeps them for good), "clearable" (it may clear them),
  // "none" (it keeps nothing for this page).
  let kept = "clearable";
  const keptListeners = [];
  function setKept(now) {
    kept = now;
    for (const listener of keptListeners) listener(kept);
  }
  database.then((opened) => {
    if (!opened) setKept("none");
  });
  navigator.storage?.persisted?.().then((yes) => {
    if (yes && kept !== "none") setKept("kept");
  }).catch(() => {});

  let asked = false;
  async function askToKeep() {
    if (asked || !navigator.storage?.persist || kept !== "clearable") return;
    asked = true;
    try {
      if (await navigator.storage.persist()) setKept("kept");
    } catch {
      // The browser says neither: they may be cleared.
    }
  }
  function keptOne() {
    askToKeep();
  }
  // Installed, the page asks again (a browser may grant it to an app).
  window.addEventListener("appinstalled", () => {
    asked = false;
    askToKeep();
  });
  if (window.matchMedia?.("(display-mode: standalone)").matches) database.then(askToKeep);

  window.sixshotRuns = {
    folder, isRunFile, load, storeChanges, storeNow, holdLock, letGoOfLock,
    loaded: () => loaded,
    kept: () => kept,
    // listener(kept) each time the answer changes.
    onKept: (listener) => keptListeners.push(listener),
  };

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") storeNow();
  });
  window.addEventListener("pagehide", storeNow);
})();
