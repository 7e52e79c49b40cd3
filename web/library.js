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

  // The mix's output: a script processor that asks the game for each block (skyswing_audio_fill).
  // A context may only start from a gesture (the browser logs one made before as refused), so it is
  // made at the first one that lets it play: a touch ending, a click or a key. Until then the
  // device is open and plays nothing.
  skyswing_audio_open__proxy: "sync",
  skyswing_audio_open__deps: ["malloc"],
  skyswing_audio_open: function (rate, frames, device) {
    const Context = typeof window !== "undefined" && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return 0;
    const audio = {context: null, node: null, block: _malloc(frames * 4), paused: true, closed: false, blocks: 0};
    Module.skyswingAudio = audio;
    const gestures = ["touchend", "mousedown", "keydown", "pointerup"];
    const stop = function () {
      gestures.forEach(function (g) { document.removeEventListener(g, start, true); });
    };
    const start = function () {
      if (audio.closed) return stop();
      if (audio.context) {
        if (audio.context.state === "suspended") audio.context.resume();
        return;
      }
      try {
        audio.context = new Context({sampleRate: rate});
      } catch (e) {
        console.warn("Skyswing: no sound in this browser: " + e);
        return stop();
      }
      audio.node = audio.context.createScriptProcessor(frames, 0, 1);
      audio.node.onaudioprocess = function (event) {
        const out = event.outputBuffer.getChannelData(0);
        if (audio.paused || audio.closed) {
          out.fill(0);
          return;
        }
        _skyswing_audio_fill(device, audio.block, frames);
        out.set(HEAPF32.subarray(audio.block >> 2, (audio.block >> 2) + frames));
        audio.blocks++;
      };
      audio.node.connect(audio.context.destination);
      audio.context.onstatechange = function () {
        if (audio.context.state === "running") stop();
      };
      if (audio.context.state === "suspended") audio.context.resume();
    };
    gestures.forEach(function (g) { document.addEventListener(g, start, true); });
    const active = typeof navigator !== "undefined" && navigator.userActivation && navigator.userActivation.hasBeenActive;
    if (active) start();
    return 1;
  },

  skyswing_audio_pause__proxy: "async",
  skyswing_audio_pause: function (paused) {
    if (Module.skyswingAudio) Module.skyswingAudio.paused = !!paused;
  },

  skyswing_audio_close__proxy: "sync",
  skyswing_audio_close__deps: ["free"],
  skyswing_audio_close: function () {
    const audio = Module.skyswingAudio;
    if (!audio) return;
    audio.closed = true;
    if (audio.context) {
      audio.node.disconnect();
      audio.context.close();
    }
    _free(audio.block);
    Module.skyswingAudio = null;
  },

  // Node has no XMLHttpRequest, so a headless run there has no HTTP.
  skyswing_can_fetch: function () {
    return typeof XMLHttpRequest !== "undefined" ? 1 : 0;
  },
});
