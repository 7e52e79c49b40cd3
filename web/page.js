// The page around the game: starts it with its data folder in the browser's storage, shows what
// holds it up, and keeps what the game logs (the page's tests read it).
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
  window.Module = {
    canvas: document.getElementById("canvas"),
    // More options from the address, one "arg" each: ?arg=--debug-tools
    arguments: ["--data-dir", "/data"].concat(new URLSearchParams(location.search).getAll("arg")),
    print: function (text) { keep(text); console.log(text); },
    printErr: function (text) { keep(text); console.warn(text); },
    setStatus: function (text) { if (window.crossOriginIsolated) status.textContent = text; },
    onFirstFrame: function () {
      window.skyswingTimes.firstFrame = performance.now();  // since the page was asked for
      status.textContent = "";
    },
    onGameEnd: function (code) {
      window.skyswingTimes.ended = code;
      status.textContent = code === 0 ? "" : "The game stopped (status " + code + ").";
    },
  };
})();
