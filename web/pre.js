// Runs inside skyswing.js before the game starts. The data folder (/data) lives in the page's
// IndexedDB: it is mounted and loaded before main runs, and the game copies it back after each save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof ENVIRONMENT_IS_PTHREAD !== "undefined" && ENVIRONMENT_IS_PTHREAD) return;
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  Module.skyswingDataDir = "/data";
  addRunDependency("skyswing-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Skyswing: the saves could not be read from the browser: " + error);
    removeRunDependency("skyswing-data");
  });
});
