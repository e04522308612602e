// Keeps the page's files for play with no network: a service worker (sw.js)
// stores every file of this build after the first visit. Browsers allow one
// only on a secure page (https, or http://localhost and 127.0.0.1); opened from
// any other http:// address the page works the same but is not kept.
//
// A new build, once stored, takes over while the prompt is up, before a game
// has begun: the page loads again, wholly from the new build. Every page of
// this site that has not begun its game then loads again too, so that none
// mixes the files of two builds; a game under way plays on with what it has.
"use strict";

(function () {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const workers = navigator.serviceWorker;
  let phase = "";
  const begun = () => phase !== "" && phase !== "asking";

  // Lets a stored build take over, if one waits and the prompt is up.
  function takeOver(registration) {
    if (phase === "asking" && registration.waiting) registration.waiting.postMessage("take-over");
  }

  window.addEventListener("sixshot-phase", async (event) => {
    phase = event.detail;
    if (phase !== "asking") return;
    const registration = await workers.getRegistration();
    if (registration) takeOver(registration);
  });
  workers.addEventListener("controllerchange", () => {
    if (!begun() && workers.controller) location.reload();
  });

  window.addEventListener("load", async () => {
    try {
      const registration = await workers.register("sw.js");
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker?.addEventListener("statechange", () => {
          if (worker.state === "installed") takeOver(registration);
        });
      });
    } catch (error) {
      console.warn(`sixshot: the page is not kept for play offline (${error.message})`);
    }
  });
})();
