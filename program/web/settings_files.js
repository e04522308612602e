// The player's settings as a file: while the options screen is up the page's
// dock offers Export settings (the settings in force as settings.conf, the
// desktop's own format) and Import settings… (a file the player picks, read as
// the desktop reads its file: its bad lines are warned of, each of those
// settings at its default). The game keeps its settings in this browser's
// storage itself; here the page is told when a game is paused or the options
// come up, and tells the rest of the page ("sixshot-over").
"use strict";

(function () {
  const page = window.sixshotPage;
  const box = document.createElement("div");
  box.id = "settings-files";
  box.hidden = true;
  box.innerHTML = `
    <button id="export-settings" type="button">Export settings</button>
    <label id="import-label">Import settings…
      <input id="import-settings" type="file" accept=".conf,.txt,text/plain"
        aria-label="Import settings"></label>`;
  const exportButton = box.querySelector("#export-settings");
  const importInput = box.querySelector("#import-settings");
  importInput.style.display = "none";

  // The keys belong to the game again: Space or Enter on a focused control
  // would press it instead.
  // The keys belong to the game again (page.js).
  const backToGame = window.sixshotPage.backToGame;

  exportButton.addEventListener("click", () => {
    const text = window.Module.ccall("sixshot_settings_text", "string", [], []);
    page.offer(new TextEncoder().encode(text), "settings.conf");
    backToGame();
  });

  importInput.addEventListener("change", async () => {
    const file = importInput.files[0];
    importInput.value = "";
    backToGame();
    if (!file) return;
    const Module = window.Module;
    const limit = Module._sixshot_settings_read_limit();
    const bytes = new Uint8Array(await file.slice(0, limit).arrayBuffer());
    const path = "/settings-imported.conf";
    Module.FS.writeFile(path, bytes);
    const said = Module.ccall("sixshot_import_settings", "string", ["string", "string"],
      [path, file.name || "settings.conf"]);
    Module.FS.unlink(path);
    const fault = said.startsWith("error: ");
    page.showNote(fault ? said.slice("error: ".length) : said, fault ? "error" : "");
  });

  // kind is "paused", "options" or "" (neither).
  Object.assign(window.Module, {
    playerSideShown: (kind) => {
      box.hidden = kind !== "options";
      window.dispatchEvent(new CustomEvent("sixshot-over", { detail: kind }));
    },
  });
  document.getElementById("dock").append(box);
})();
