// The page around the game: starts it with its data folder in the browser's storage, shows what
// holds it up, keeps what the game logs (the page's tests read it), and turns the browser's back
// (Android's back gesture) into the game's back key.
"use strict";
(function () {
  const status = document.getElementById("status");
  const log = [];
  window.skyswingLog = log;
  window.skyswingTimes = {};
  function keep(line) {
    if (log.length < 5000) log.push(line);
  }
  if (!window.crossOriginIsolated) {
    status.textContent = "This page must be served with the headers Cross-Origin-Opener-Policy: same-origin " +
      "and Cross-Origin-Embedder-Policy: require-corp.";
  }

  // On a phone the back gesture walks the page's history, and would leave the game at once. The
  // page keeps one entry of its own above where it was opened: going back from it is the game's back
  // key (a window closes; with none open the game quits), and the entry is put back. The entry is
  // made at the first touch, because browsers pass over entries a page made before any.
  const back = {armed: history.state && history.state.skyswingBack === true, running: true};
  function arm() {
    if (back.armed || !back.running) return;
    back.armed = true;
    history.pushState({skyswingBack: true}, "");
  }
  ["touchstart", "mousedown", "keydown"].forEach(function (g) { document.addEventListener(g, arm, true); });
  window.addEventListener("popstate", function () {
    if (!back.armed || !back.running) return;
    back.armed = false;
    arm();
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, {key: "Escape", code: "Escape", keyCode: 27, bubbles: true}));
    }
  });
  // The game quit (its back key with nothing open): the page is left, as the app is on the phone.
  // Where the page was the tab's first, it offers to start again.
  function leave() {
    const before = location.href;
    if (back.armed) history.go(-2); else history.back();
    setTimeout(function () {
      if (location.href !== before) return;
      status.textContent = "Tap to play again";
      document.addEventListener("click", function () { location.reload(); }, {once: true});
    }, 500);
  }

  // The canvas's laid-out size also changes without the window's (the safe area moving on a
  // rotation, the address bar coming and going): the game hears of it as a resize.
  const canvas = document.getElementById("canvas");
  if (window.ResizeObserver) {
    new ResizeObserver(function () { window.dispatchEvent(new Event("resize")); }).observe(canvas);
  }

  window.Module = {
    canvas: canvas,
    // More options from the address, one "arg" each: ?arg=--debug-tools
    arguments: ["--data-dir", "/data"].concat(new URLSearchParams(location.search).getAll("arg")),
    print: function (text) { keep(text); console.log(text); },
    printErr: function (text) { keep(text); console.warn(text); },
    setStatus: function (text) { if (window.crossOriginIsolated) status.textContent = text; },
    onFirstFrame: function () {
      window.skyswingTimes.firstFrame = performance.now();  // since the page was asked for
      status.textContent = "";
    },
    onGameEnd: function (code, quit) {
      window.skyswingTimes.ended = code;
      back.running = false;
      status.textContent = code === 0 ? "" : "The game stopped (status " + code + ").";
      if (code === 0 && quit) leave();
    },
  };
})();
