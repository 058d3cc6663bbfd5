// Runs inside the module before the game starts: the lasting storage, the state dump and the
// page's lifecycle reach the game through here.
// SDL's sound hands its audio context here for the browser to start on the player's first
// touch; the page's own listener (page.js) starts it.
function autoResumeAudioContext(ctx) {
  Module.qbAudioContext = ctx;
}

(function () {
  // The game's WebGL 2 context answers its state queries from the page (web/gl_state.js).
  var canvas = Module.canvas;
  if (canvas && typeof qbShadowGlState === 'function') {
    var realGetContext = canvas.getContext;
    canvas.getContext = function (kind) {
      var gl = realGetContext.apply(canvas, arguments);
      if (gl && kind === 'webgl2' && !gl.qbShadowed) {
        gl.qbShadowed = true;
        qbShadowGlState(gl);
      }
      return gl;
    };
  }

  var home = '/home/web_user/quorbel';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The user's data folder lives in IndexedDB: read back before main() starts.
    FS.mkdirTree(home);
    FS.mount(IDBFS, {}, home);
    addRunDependency('qb-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('Quorbel: the saved progress could not be read: ' + err);
      removeRunDependency('qb-storage');
    });
  });

  // One sync at a time; a change made during one is written by the next.
  var syncing = false, again = false, waiting = [];
  Module.qbSyncs = 0;
  Module.qbSyncStorage = function () {
    // Only the tab holding the claim writes: another tab's copy is older than what is stored.
    var claim = Module.qbProgressClaim;
    if (claim !== undefined && claim !== 'held' && claim !== 'none') return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.qbSyncs++;
      if (err) console.warn('Quorbel: progress could not be saved: ' + err);
      if (again) { again = false; Module.qbSyncStorage(); return; }
      var w = waiting; waiting = [];
      w.forEach(function (f) { f(); });
    });
  };
  // Resolves once everything written so far is in IndexedDB.
  Module.storageSettled = function () {
    return new Promise(function (resolve) {
      if (!syncing && !again) resolve(); else waiting.push(resolve);
    });
  };

  // The scripted driver's state dump, with the page's own part; null until the game runs.
  Module.dump = function () {
    if (!runtimeInitialized) return null;
    var state = JSON.parse(UTF8ToString(Module._qb_web_dump()));
    var audio = Module.qbAudioContext || (Module.SDL2 && Module.SDL2.audioContext);
    if (state.page) state.page.audio = audio ? audio.state : 'none';
    if (state.page) state.page.visibility = document.visibilityState;
    return state;
  };

  // Hidden or shown: SDL queues the report; the game hears it at once, not at the next
  // animation frame (a hidden tab gets none).
  document.addEventListener('visibilitychange', function () {
    setTimeout(function () {
      if (Module._qb_web_pump) Module._qb_web_pump();
      if (document.visibilityState === 'hidden') Module.qbSyncStorage();
    }, 0);
  });
  window.addEventListener('pagehide', function () { Module.qbSyncStorage(); });
})();
