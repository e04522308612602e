// The world board as the page reaches it: where it is, its requests, and the
// player's name and key, kept in this browser.
//
// The board is the one built into the page (board_config.js), else the
// server that serves the page when it is a board (sixshot-board --page): it
// marks every file it serves "nosniff", and answers api/board. A plain static
// host is never asked for the board, so it logs no failed request. Once a
// board has answered, the page remembers it, so that a run sent while offline
// can wait for it (outbox.js).
//
// The key is a random secret the page makes once, with the name it holds on
// the board; both stay in the browser's storage and leave it only in the
// file the player exports, to import on another device.
"use strict";

(function () {
  const builtIn = (window.sixshotBoardAddress ?? "").trim().replace(/\/+$/, "");
  const base = builtIn ? `${builtIn}/` : new URL(".", location.href).href;
  const address = (path) => new URL(`api/${path}`, base).href;
  const seenKey = "sixshot-world-board";
  const playerKey = "sixshot-world-player";

  // The browser's storage, which a private window may refuse.
  const storage = {
    get(name) {
      try {
        return localStorage.getItem(name);
      } catch {
        return null;
      }
    },
    set(name, value) {
      try {
        localStorage.setItem(name, value);
        return true;
      } catch {
        return false;
      }
    },
  };

  // --- Requests ----------------------------------------------------------------

  // One request: its status, its body (JSON, or text when asked for), and
  // the seconds its Retry-After asks for. A network fault throws.
  async function ask(path, { text = false, ...options } = {}) {
    const response = await fetch(address(path), { cache: "no-store", credentials: "omit", ...options });
    const retryAfter = Number(response.headers.get("Retry-After")) || 0;
    let body = null;
    try {
      body = text && response.ok ? await response.text() : await response.json();
    } catch {
      // An answer that is not the board's: no body.
    }
    return { status: response.status, body, retryAfter };
  }
  // The board's line for a refused request.
  const why = (answer) => (typeof answer.body?.error === "string" ? answer.body.error
    : `the board answered ${answer.status}`);

  // Sent as text/plain, which a board on another origin takes without a
  // preflight request; the board reads the body as JSON whatever its type.
  const send = (player, key, recording) => ask("runs", {
    method: "POST",
    headers: { "Content-Type": "text/plain;charset=UTF-8" },
    body: JSON.stringify({ player, key, recording }),
  });

  // --- Where the board is ---------------------------------------------------------

  async function servedByBoard() {
    try {
      const response = await fetch("board_config.js", { cache: "no-store" });
      return response.headers.get("X-Content-Type-Options") === "nosniff";
    } catch {
      return false;
    }
  }
  let found = null;
  // Whether the board answers now (asked once).
  function find() {
    found ??= (async () => {
      if (!builtIn && !(await servedByBoard())) return false;
      try {
        const answer = await ask("board?limit=1");
        if (answer.status !== 200 || !Array.isArray(answer.body?.runs)) return false;
        storage.set(seenKey, base);
        return true;
      } catch {
        return false;
      }
    })();
    return found;
  }
  // Whether the page has a board, even one that does not answer now.
  const known = () => builtIn !== "" || storage.get(seenKey) === base;

  // --- The player -------------------------------------------------------------------

  const keyBytes = 32;
  const hex = (bytes) => [...bytes].map((b) => b.toString(16).padStart(2, "0")).join("");
  const makeKey = () => hex(crypto.getRandomValues(new Uint8Array(keyBytes)));
  const goodKey = (key) => typeof key === "string" && /^[\x21-\x7e]{16,128}$/.test(key);

  // The board's rule for names, checked again here to say at once what is
  // wrong: 1 to 20 letters (any script), digits, spaces, - and _, no space at
  // either end and no two in a row. The board has the last word.
  function nameFault(name) {
    const length = [...name.normalize("NFC")].length;
    if (length === 0) return "a name needs a character or more";
    if (length > 20) return "a name has 20 characters at most";
    if (!/^[\p{L}\p{M}\p{Nd}_\- ]+$/u.test(name)) return "letters, digits, spaces, - and _ only";
    if (/^ | $|  /.test(name)) return "no space at either end, nor two in a row";
    return null;
  }

  // {name, key}, or null before the player has chosen a name.
  function player() {
    try {
      const kept = JSON.parse(storage.get(playerKey));
      return typeof kept?.name === "string" && goodKey(kept.key) ? kept : null;
    } catch {
      return null;
    }
  }
  // A new name keeps the key the page made, if it has one.
  function choose(name) {
    const chosen = { name: name.normalize("NFC"), key: player()?.key ?? makeKey() };
    return storage.set(playerKey, JSON.stringify(chosen)) ? chosen : null;
  }

  // The file that moves a player to another device, and reading one back:
  // {name, key} or {error}.
  const fileHeader = "# sixshot world board player: keep this file to yourself";
  const exportText = (p) => `${fileHeader}\nname ${p.name}\nkey ${p.key}\n`;
  function importText(text) {
    const field = (label) => text.split(/\r?\n/).find((line) => line.startsWith(`${label} `))
      ?.slice(label.length + 1);
    const name = field("name");
    const key = field("key")?.trim();
    if (!text.startsWith(fileHeader) || name === undefined || key === undefined) {
      return { error: "not a file of a world board player" };
    }
    const fault = nameFault(name);
    if (fault) return { error: `its name: ${fault}` };
    if (!goodKey(key)) return { error: "its key is not one the page makes" };
    const imported = { name: name.normalize("NFC"), key };
    return storage.set(playerKey, JSON.stringify(imported)) ? imported
      : { error: "the browser keeps nothing for this page" };
  }

  window.sixshotBoard = {
    find, known, why, send,
    board: (limit) => ask(`board?limit=${limit}`),
    player: (name) => ask(`players/${encodeURIComponent(name)}`),
    recording: (id) => ask(`runs/${encodeURIComponent(id)}/recording`, { text: true }),
    me: player, choose, nameFault, exportText, importText,
  };
})();
