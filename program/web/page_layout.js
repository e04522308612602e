// Where the page's own lines and buttons go (the dock, index.html): never
// over the text the game draws. The game draws its 640x480 picture with the
// aspect kept in the canvas; its texts are the prompt at the top left, the
// status lines (SCORE and LIVES at the top, LEVEL at the bottom left) and the
// title's name, motto and keys down to row 422, and the line under them on
// how to reach the options down to row 452. So the dock sits at the bottom
// right: in the black below the picture where there is room for it, else no
// further left than just right of LEVEL and, as its lines are few, at the
// very bottom, below the title's last line. Other parts of the page (the table of best runs)
// place themselves by the picture this gives, on "sixshot-layout".
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const dock = document.getElementById("dock");
  // The game's picture, and the part of its bottom right that no text reaches.
  const gameWidth = 640;
  const gameHeight = 480;
  const freeFromX = 222;  // right of "LEVEL: 99" and its outline
  // Room below the picture that takes the dock whole.
  const roomBelow = 60;
  const margin = 8;

  // The picture's box on the page, in CSS pixels.
  function picture() {
    const box = canvas.getBoundingClientRect();
    const width = Math.min(box.width, (box.height * gameWidth) / gameHeight);
    const height = (width * gameHeight) / gameWidth;
    return {
      left: box.left + (box.width - width) / 2,
      top: box.top + (box.height - height) / 2,
      width,
      height,
    };
  }

  function place() {
    const pic = picture();
    const below = window.innerHeight - (pic.top + pic.height);
    const left = below >= roomBelow ? margin
      : Math.max(margin, pic.left + (pic.width * freeFromX) / gameWidth);
    dock.style.maxWidth = `${Math.max(0, window.innerWidth - margin - left)}px`;
    dock.style.bottom = below >= roomBelow ? "" : `${Math.max(1, below)}px`;
    window.dispatchEvent(new CustomEvent("sixshot-layout"));
  }

  // After the touch controls have placed the canvas (touch.js), and whenever
  // the picture moves.
  let pending = false;
  function placeSoon() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      place();
    });
  }
  for (const type of ["resize", "orientationchange", "sixshot-phase"]) {
    window.addEventListener(type, placeSoon);
  }
  window.visualViewport?.addEventListener("resize", placeSoon);
  new ResizeObserver(placeSoon).observe(canvas);

  window.sixshotLayout = { picture, place };
  place();
})();
