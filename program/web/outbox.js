// The runs sent to the world board, kept in the browser's storage (IndexedDB,
// database "sixshot-world"): the outbox holds each run until the board has
// it, the store "sent" what the board said of each (its id, pending,
// verified with its world rank, rejected with the reason), both under the
// run's name in the table of best runs.
//
// A run waits in the outbox while the page is offline, while the board does
// not answer, or answers 429 or 503 (after the seconds its Retry-After asks
// for, and longer each time, up to five minutes); the oldest goes first, and
// what is still there when the page next opens goes then. Everything here
// runs from timers and answers, never from the game's frames, and nothing is
// sent while a game is played: a run's text is made into a request only
// between games.
"use strict";

(function () {
  const board = window.sixshotBoard;
  const firstRetryMs = 2000;
  const longestRetryMs = 5 * 60 * 1000;
  // How often a pending run is asked after, at first and at most.
  const followMs = { first: 1000, longest: 10000 };

  // --- The storage, or memory alone where the browser keeps nothing ----------

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  let warned = false;
  function warn(error) {
    if (warned) return;
    warned = true;
    console.warn(`sixshot: runs waiting for the world board are not kept in this browser (${error?.message ?? error})`);
  }
  // Opened once a board is known: a page without one touches nothing.
  let database = null;
  const open = () => database ??= (async () => {
    try {
      const request = indexedDB.open("sixshot-world", 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore("outbox", { keyPath: "file" });
        request.result.createObjectStore("sent", { keyPath: "file" });
      };
      return await done(request);
    } catch (error) {
      warn(error);
      return null;
    }
  })();

  // In memory, as stored: file -> entry.
  const outbox = new Map();
  const sent = new Map();
  let loading = null;
  const loaded = () => loading ??= (async () => {
    const db = await open();
    if (!db) return;
    try {
      const transaction = db.transaction(["outbox", "sent"]);
      const [waiting, answered] = await Promise.all([
        done(transaction.objectStore("outbox").getAll()), done(transaction.objectStore("sent").getAll())]);
      for (const entry of waiting) outbox.set(entry.file, entry);
      for (const entry of answered) sent.set(entry.file, entry);
    } catch (error) {
      warn(error);
    }
    changed();
  })();

  // Puts and deletes in one transaction, memory first.
  async function write({ putOutbox = [], deleteOutbox = [], putSent = [] }) {
    for (const entry of putOutbox) outbox.set(entry.file, entry);
    for (const file of deleteOutbox) outbox.delete(file);
    for (const entry of putSent) sent.set(entry.file, entry);
    changed();
    const db = await open();
    if (!db) return;
    try {
      const transaction = db.transaction(["outbox", "sent"], "readwrite");
      for (const entry of putOutbox) transaction.objectStore("outbox").put(entry);
      for (const file of deleteOutbox) transaction.objectStore("outbox").delete(file);
      for (const entry of putSent) transaction.objectStore("sent").put(entry);
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(transaction.error ?? new Error("the write was refused"));
      });
    } catch (error) {
      warn(error);
    }
  }

  const listeners = [];
  function changed() {
    for (const listener of listeners) listener();
  }

  // --- Sending ------------------------------------------------------------------

  let inGame = false;
  let timer = null;
  let draining = false;
  function drainSoon(ms = 0) {
    clearTimeout(timer);
    timer = setTimeout(drain, Math.max(0, ms));
  }

  async function drain() {
    timer = null;
    await loaded();
    if (draining || inGame || !navigator.onLine) return;
    draining = true;
    try {
      for (;;) {
        const next = [...outbox.values()].sort((a, b) => a.queued - b.queued)[0];
        if (!next) return;
        const wait = next.notBefore - Date.now();
        if (wait > 0) {
          drainSoon(wait);
          return;
        }
        let answer;
        try {
          answer = await board.send(next.player, next.key, next.recording);
        } catch (error) {
          await retryLater(next, 0, `the world board does not answer (${error.message})`);
          return;
        }
        if (answer.status === 200 || answer.status === 202) {
          await settle(next, answer.body ?? {});
        } else if (answer.status === 429 || answer.status >= 500) {
          await retryLater(next, answer.retryAfter, board.why(answer));
          return;
        } else {
          // The board will never take it as it is (a bad name or recording,
          // or a name another player holds).
          await write({ deleteOutbox: [next.file], putSent: [{
            file: next.file, player: next.player, status: "refused", reason: board.why(answer),
            nameTaken: answer.status === 403,
          }] });
        }
        if (inGame) return;
      }
    } finally {
      draining = false;
    }
  }

  async function retryLater(entry, retryAfterSeconds, fault) {
    const backOff = Math.min(longestRetryMs, firstRetryMs * 2 ** entry.tries);
    const waitMs = Math.max(retryAfterSeconds * 1000, backOff * (0.8 + 0.4 * Math.random()));
    await write({ putOutbox: [{ ...entry, tries: entry.tries + 1, notBefore: Date.now() + waitMs, fault }] });
    drainSoon(waitMs);
  }

  async function settle(entry, run) {
    await write({ deleteOutbox: [entry.file], putSent: [{
      file: entry.file, player: entry.player, id: String(run.id ?? ""),
      status: run.status ?? "pending", reason: run.reason ?? null, score: run.score ?? null,
      rank: run.rank ?? null,
    }] });
    followSoon();
  }

  // Sends the kept run `file` (its recording's text) under the player's name,
  // now or when it can. A run the board has already is not sent again.
  async function queue(file, player, recording) {
    await loaded();
    const before = sent.get(file);
    if (outbox.has(file) || (before && before.status !== "refused")) return;
    await write({ putOutbox: [{
      file, player: player.name, key: player.key, recording, queued: Date.now(), tries: 0, notBefore: 0,
      fault: null,
    }] });
    drainSoon();
  }

  // --- What the board says of the runs sent -----------------------------------

  let followTimer = null;
  let followEvery = followMs.first;
  function followSoon() {
    followEvery = followMs.first;
    clearTimeout(followTimer);
    followTimer = setTimeout(follow, 0);
  }
  // Asks the board after every run it holds under the names used, and again
  // later while one is pending.
  async function follow() {
    followTimer = null;
    await loaded();
    // Asked again after the game.
    if (inGame) {
      followTimer = setTimeout(follow, followEvery);
      return;
    }
    const names = new Set([...sent.values()].filter((s) => s.id && s.status !== "refused").map((s) => s.player));
    const updates = [];
    for (const name of names) {
      let answer;
      try {
        answer = await board.player(name);
      } catch {
        continue;
      }
      if (answer.status !== 200 || !Array.isArray(answer.body?.runs)) continue;
      const runs = new Map(answer.body.runs.map((run) => [run.id, run]));
      for (const entry of sent.values()) {
        const run = entry.player === name ? runs.get(entry.id) : undefined;
        if (!run) continue;
        const now = { ...entry, status: run.removed ? "removed" : run.status, reason: run.reason ?? null,
          score: run.score ?? null, rank: run.rank ?? null };
        if (JSON.stringify(now) !== JSON.stringify(entry)) updates.push(now);
      }
    }
    if (updates.length > 0) await write({ putSent: updates });
    if ([...sent.values()].some((s) => s.status === "pending")) {
      followTimer = setTimeout(follow, followEvery);
      followEvery = Math.min(followMs.longest, followEvery * 2);
    }
  }

  // --- Following the page ---------------------------------------------------------

  window.addEventListener("sixshot-phase", (event) => {
    inGame = event.detail === "game";
    if (!inGame && outbox.size > 0 && timer === null && !draining) drainSoon();
  });
  window.addEventListener("online", () => drainSoon());
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible" && !draining) drainSoon();
  });
  if (board.known()) {
    loaded().then(() => {
      drainSoon();
      followSoon();
    });
  }

  window.sixshotOutbox = {
    queue, follow: followSoon,
    // What became of the kept run `file`: null when never sent, else
    // {state: "waiting", fault} or {state: "pending", "verified", "rejected",
    // "removed" or "refused", reason, rank, score, nameTaken}.
    stateOf(file) {
      const waiting = outbox.get(file);
      if (waiting) return { state: "waiting", fault: waiting.fault };
      const answered = sent.get(file);
      return answered ? { ...answered, state: answered.status } : null;
    },
    onChange: (listener) => listeners.push(listener),
  };
})();
