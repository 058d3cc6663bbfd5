// The page around the game: checks the browser can run it, downloads it with a word on the
// way, keeps the browser's own gestures off the canvas, starts the sound on the first touch and
// says plainly what went wrong when something did.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var status = document.getElementById('status');
  var problemBox = document.getElementById('problem');
  var problemText = document.getElementById('problem-text');
  var failed = false;

  function problem(text, canReload) {
    if (failed) return;
    failed = true;
    window.quorbelProblem = text;
    problemText.textContent = text;
    document.getElementById('reload').hidden = !canReload;
    problemBox.hidden = false;
    cover.classList.add('gone');
  }
  document.getElementById('reload').addEventListener('click', function () { location.reload(); });

  // No WebGL 2: a plain page saying so, and nothing downloaded.
  var probe = document.createElement('canvas');
  if (!(probe.getContext && probe.getContext('webgl2'))) {
    problem('Quorbel needs WebGL 2, which this browser does not offer. ' +
            'A recent Chrome, Firefox or Safari plays it.', false);
    return;
  }

  // The browser's gestures: no scrolling, pinch or double-tap zoom, pull to refresh or
  // long-press menu on the game.
  var stop = function (e) { if (e.cancelable) e.preventDefault(); };
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'].forEach(function (t) {
    document.addEventListener(t, stop, {passive: false});
  });
  document.addEventListener('touchstart', function (e) { if (e.touches.length > 1) stop(e); }, {passive: false});

  // Browsers hold sound until the player acts: the first touch (or click, or key) starts it.
  function unlockSound() {
    var ctx = window.Module && (Module.qbAudioContext || (Module.SDL2 && Module.SDL2.audioContext));
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'].forEach(function (t) {
    document.addEventListener(t, unlockSound, {capture: true, passive: true});
  });

  var insets = document.getElementById('insets');
  var seed = /[?&]seed=(\d+)/.exec(location.search);
  window.Module = {
    canvas: document.getElementById('canvas'),
    qbSeed: seed ? Number(seed[1]) : 0,   // the same game every time (for measuring)
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) status.textContent = 'Loading… ' + Math.round(100 * m[1] / m[2]) + ' %';
    },
    qbInset: function (side) {
      var s = getComputedStyle(insets);
      return parseFloat(s['padding' + side[0].toUpperCase() + side.slice(1)]) || 0;
    },
    qbPageSays: function (what) {
      if (what === 'ready') {
        window.quorbelFirstFrameMs = performance.now();   // since the page was asked for
        window.quorbelReady = true;
        cover.classList.add('gone');
      } else if (what.indexOf('error:') === 0) {
        problem('Quorbel could not start: ' + what.slice(6), true);
      }
    },
    onAbort: function (what) {
      problem('Quorbel stopped: ' + what + '. Reloading the page usually helps.', true);
    }
  };

  // A failed download (the module, its data) says which file and offers a reload.
  function failedDownload(address) {
    var name = String(address).split('?')[0].split('/').pop();
    problem('Could not download ' + name + '. Check the connection and reload.', true);
  }
  var realFetch = window.fetch;
  window.fetch = function (input) {
    var address = input && input.url ? input.url : input;
    return realFetch.apply(this, arguments).then(function (r) {
      if (!r.ok) failedDownload(address);
      return r;
    }, function (e) {
      failedDownload(address);
      throw e;
    });
  };
  window.addEventListener('error', function (e) {
    var text = String((e && e.message) || e);
    var net = /NetworkError for: (\S+)|failed to load wasm binary file at '([^']+)'|: (\S+\.(?:data|wasm))$/.exec(text);
    if (net) problem('Could not download ' + (net[1] || net[2] || net[3]) + '. Check the connection and reload.', true);
  });
  window.addEventListener('unhandledrejection', function (e) {
    var text = String(e.reason && (e.reason.message || e.reason));
    if (/fetch|wasm|download/i.test(text)) problem('Could not download the game: ' + text, true);
  });

  function startGame() {
    var script = document.createElement('script');
    script.src = 'quorbel.js';
    script.async = true;
    script.onerror = function () { problem('Could not download quorbel.js. Check the connection and reload.', true); };
    document.body.appendChild(script);
  }

  // One tab writes the saved progress at a time: the page holds that claim (a Web Lock) and
  // tells the game whether it got it (Module.qbProgressClaim: 'held', 'taken', or 'none' where
  // the browser has no locks). A second tab plays on a copy of the progress and keeps nothing,
  // and says so; "Play here" takes over: the first tab saves, stops and says where the game
  // went, and the second starts again as the one that saves.
  var channel = 'BroadcastChannel' in window ? new BroadcastChannel('quorbel') : null;
  var release = null;
  var started = false;
  var playHere = document.getElementById('play-here');
  var elsewhereBox = document.getElementById('elsewhere');
  function play(claim) {
    Module.qbProgressClaim = claim;
    started = true;
    startGame();
  }
  function takeLock(wait) {
    return navigator.locks.request('quorbel-progress', {ifAvailable: !wait}, function (lock) {
      if (!lock) return false;
      return new Promise(function (resolve) {
        release = resolve;
        if (!started) {
          elsewhereBox.hidden = true;
          play('held');
        } else {
          // This tab plays on a copy: it starts again, now as the one that saves.
          sessionStorage.setItem('quorbel-take-over', '1');
          location.reload();
        }
      });
    });
  }
  function elsewhere(text, canTake, asBanner) {
    document.getElementById('elsewhere-text').textContent = text;
    playHere.hidden = !canTake;
    elsewhereBox.classList.toggle('banner', !!asBanner);
    elsewhereBox.hidden = false;
    if (!asBanner) cover.classList.add('gone');
  }
  if (channel) {
    channel.onmessage = function (e) {
      if (e.data !== 'take-over' || !release) return;
      if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
      var ctx = window.Module && Module.qbAudioContext;
      if (ctx) ctx.suspend();
      var done = function () {
        Module.qbProgressClaim = 'released';   // nothing of this tab's reaches the storage again
        var r = release;
        release = null;
        r();
      };
      elsewhere('Quorbel is now playing in another tab. Reload this page to play here.', false, false);
      if (window.Module && Module.storageSettled) {
        Module.qbSyncStorage();
        Module.storageSettled().then(done);
      } else {
        done();
      }
    };
  }
  playHere.addEventListener('click', function () {
    playHere.hidden = true;
    document.getElementById('elsewhere-text').textContent = 'Taking over…';
    if (channel) channel.postMessage('take-over');
    takeLock(true);
  });
  var takingOver = sessionStorage.getItem('quorbel-take-over') === '1';
  sessionStorage.removeItem('quorbel-take-over');
  if (navigator.locks) {
    // Taking over, the tab waits for the claim it gave itself to go with the page it reloaded.
    takeLock(takingOver).then(function (got) {
      if (got !== false) return;
      window.quorbelReadOnly = true;
      elsewhere('Quorbel is already open in another tab. This tab does not save.', true, true);
      play('taken');
    });
  } else {
    play('none');
  }
})();
