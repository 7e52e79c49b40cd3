// The browser side of the game's device seams (linked into skyswing.js with --js-library). The
// functions marked "sync" or "async" run on the page's thread whichever thread calls them: windows,
// notifications, vibration and the IndexedDB sync live there.
mergeInto(LibraryManager.library, {
  skyswing_online: function () {
    return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0;
  },

  skyswing_open_tab__proxy: "async",
  skyswing_open_tab: function (url) {
    if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener");
  },

  skyswing_has_vibrator__proxy: "sync",
  skyswing_has_vibrator: function () {
    return (typeof navigator !== "undefined" && "vibrate" in navigator) ? 1 : 0;
  },

  skyswing_vibrate__proxy: "async",
  skyswing_vibrate: function (ms) {
    if (typeof navigator !== "undefined" && "vibrate" in navigator) navigator.vibrate(ms);
  },

  // 1 when the notification is shown, or will be once the player allows it (the first one asks).
  skyswing_notification_show__proxy: "sync",
  skyswing_notification_show: function (id, title, body, tag) {
    if (typeof Notification === "undefined" || Notification.permission === "denied") return 0;
    const shown = Module.skyswingNotifications || (Module.skyswingNotifications = {});
    const text = UTF8ToString(title);
    const options = {body: UTF8ToString(body), tag: UTF8ToString(tag) + "-" + id};
    const show = function () { shown[id] = new Notification(text, options); };
    if (Notification.permission === "granted") {
      show();
    } else {
      Notification.requestPermission().then(function (answer) { if (answer === "granted") show(); });
    }
    return 1;
  },

  skyswing_notification_close__proxy: "async",
  skyswing_notification_close: function (id) {
    const shown = Module.skyswingNotifications || {};
    if (shown[id]) shown[id].close();
    delete shown[id];
  },

  // Copies the data folder to IndexedDB. Syncs do not overlap: one asked for while another runs
  // follows when it ends, so the last save always gets stored.
  skyswing_sync_files__proxy: "async",
  skyswing_sync_files: function () {
    if (typeof IDBFS === "undefined" || !Module.skyswingDataDir) return;
    const sync = Module.skyswingSync || (Module.skyswingSync = {running: false, again: false});
    if (sync.running) {
      sync.again = true;
      return;
    }
    const run = function () {
      sync.running = true;
      sync.again = false;
      FS.syncfs(false, function (error) {
        if (error) console.warn("Skyswing: the saves could not be stored in the browser: " + error);
        sync.running = false;
        if (sync.again) run();
      });
    };
    run();
  },

  // "scheme\nhost\nport\npath" of a URL in malloc'd memory, or 0 when the text is no URL. An
  // explicit port is kept even when it is the scheme's default.
  skyswing_split_url__deps: ["$stringToNewUTF8"],
  skyswing_split_url: function (text) {
    const given = UTF8ToString(text);
    let url;
    try {
      url = new URL(given);
    } catch (e) {
      return 0;
    }
    const scheme = url.protocol.replace(/:$/, "");
    const explicitPort = /^[a-zA-Z][a-zA-Z0-9+.-]*:\/\/[^\/?#]*:([0-9]+)(?:[\/?#]|$)/.exec(given);
    const port = url.port || (explicitPort ? String(Number(explicitPort[1])) : "");
    return stringToNewUTF8([scheme, url.hostname, port, url.pathname].join("\n"));
  },

  // Node has no XMLHttpRequest, so a headless run there has no HTTP.
  skyswing_can_fetch: function () {
    return typeof XMLHttpRequest !== "undefined" ? 1 : 0;
  },
});
