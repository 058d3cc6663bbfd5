// The browser suite's stories: each gets a fresh browser context (its own storage) on the
// served site and throws on a fault.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {controlPoint, dump, nextFrame, openGame, phone, root, touch, until, waitReady} from './harness.mjs';

const W = phone.viewport.width, H = phone.viewport.height;

// The screen's right and up as directions on the ground, from where the camera stands (the
// world is left-handed, y up: looking along +z, +x is to the right).
function screenAxes(state, at) {
  const cam = state.camera.position;
  const f = [at[0] - cam[0], at[2] - cam[2]];
  const n = Math.hypot(f[0], f[1]);
  const forward = [f[0] / n, f[1] / n];
  return {forward, right: [forward[1], -forward[0]]};
}
const dot = (a, b) => a[0] * b[0] + a[1] * b[1];
const ground = (p) => [p[0], p[2]];
const sub = (a, b) => [a[0] - b[0], a[1] - b[1]];

async function pressHide(page, cdp) {
  const choice = await dump(page);
  await touch(cdp).tap(controlPoint(choice, 'HideButton'));
  await until(page, 'the Hide match to start', (s) => s.game?.function === 'Hide' && s.game?.mode === 'Play' &&
    s.characters?.controlled?.active);
  // The camera glides to the controlled agent first; the screen's axes hold once it follows.
  let last = null;
  return until(page, 'the camera to settle behind the controlled agent', (s) => {
    const off = sub(ground(s.camera.position), ground(s.characters.controlled.position));
    const settled = last && s.game.mode === 'Play' && Math.hypot(off[0] - last[0], off[1] - last[1]) < 1e-3;
    last = off;
    return settled;
  });
}

// Drags from the middle of the screen by (dx, dy) CSS pixels and holds; resolves to the
// state once the controlled agent has gone `distance` from where it stood.
async function dragAndWatch(page, cdp, dx, dy, distance, extra) {
  const t = touch(cdp);
  const anchor = {x: W / 2, y: H * 0.6, id: 1};
  const before = await dump(page);
  await t.start([anchor]);
  for (let i = 1; i <= 5; ++i) await t.move([{...anchor, x: anchor.x + dx * i / 5, y: anchor.y + dy * i / 5}]);
  const held = {...anchor, x: anchor.x + dx, y: anchor.y + dy};
  if (extra) await extra(t, held);
  const start = ground(before.characters.controlled.position);
  const after = await until(page, 'the controlled agent to move', (s) => {
    const p = ground(s.characters.controlled.position);
    return Math.hypot(p[0] - start[0], p[1] - start[1]) > distance;
  }, 20000);
  await t.end([]);
  const moved = sub(ground(after.characters.controlled.position), start);
  return {before, after, moved, axes: screenAxes(before, before.characters.controlled.position)};
}

// A page whose download of `file` fails: resolves to what the page shows.
async function withFailedDownload(context, url, file) {
  const page = await context.newPage();
  await page.emulate(phone);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/' + file) ? r.abort('connectionfailed') : r.continue()));
  await page.goto(url);
  await page.waitForFunction('window.quorbelProblem', {timeout: 60000, polling: 100});
  const shown = await page.evaluate(() => ({text: window.quorbelProblem, reload: !document.getElementById('reload').hidden,
                                            shown: !document.getElementById('problem').hidden}));
  await page.close();   // it holds the tab's claim on the progress
  return shown;
}


// A preferences store holding `gold`, written by the scripted driver (the game's own store code)
// as an earlier run would leave it: its files by name, in base64.
function storeWithGold(gold) {
  const sim = process.env.QB_SIM || ['build/test', 'build/release'].map((b) => path.join(root, b, 'quorbel-sim'))
    .find((f) => fs.existsSync(f));
  if (!sim || !fs.existsSync(sim)) throw new Error('no quorbel-sim to write the store with: build the test preset or set QB_SIM');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbel-store-'));
  try {
    execFileSync(sim, ['--home', dir, '--prefs', path.join(dir, 'prefs.sqlite'), '-'], {input: `set-int Gold ${gold}\n`});
    const files = {};
    for (const f of fs.readdirSync(dir))
      if (f.startsWith('prefs.sqlite') && !f.endsWith('-lock')) files[f] = fs.readFileSync(path.join(dir, f)).toString('base64');
    return files;
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// Puts the store into the page's lasting storage the way the page keeps it (its files in the
// mounted folder, then one sync), and starts the game again on it.
async function seedStore(page, files) {
  await page.evaluate(async (files) => {
    Module.pauseMainLoop();
    const home = '/home/web_user/quorbel';
    for (const f of FS.readdir(home)) if (f.startsWith('prefs.sqlite')) FS.unlink(home + '/' + f);
    for (const [name, text] of Object.entries(files))
      FS.writeFile(home + '/' + name, Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
    Module.qbSyncStorage();
    await Module.storageSettled();
  }, files);
  await page.reload();
  await waitReady(page);
}

// What a purchase of skin 1 touches, read back from the store.
const purchaseState = (s) => ({gold: s.prefs.Gold ?? 0, locked: s.prefs.PlayerSkinNumber1IsLocked,
                               worn: s.prefs.PlayerSkinNumber ?? 0});

// A phone's browser holds sound until the player first acts on the page; headless Chromium
// plays at once, so the page is given that rule: an audio context made before the page's first
// user activation starts suspended and resumes only after one. Whatever reaches the output is
// listened to: window.quorbelHeard counts the listens that heard something.
function holdSoundUntilTouched() {
  const Real = window.AudioContext;
  const ears = [];
  window.quorbelHeard = 0;
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      if (!navigator.userActivation.hasBeenActive) super.suspend();
      this.quorbelEar = super.createAnalyser();
      this.quorbelEar.fftSize = 2048;
      ears.push(this.quorbelEar);
    }
    resume() {
      return navigator.userActivation.hasBeenActive ? super.resume() : new Promise(() => {});
    }
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to, ...rest) {
    if (to instanceof AudioDestinationNode && this.context.quorbelEar) connect.call(this, this.context.quorbelEar);
    return connect.call(this, to, ...rest);
  };
  const samples = new Float32Array(2048);
  setInterval(() => {
    for (const ear of ears) {
      ear.getFloatTimeDomainData(samples);
      if (samples.some((v) => Math.abs(v) > 1e-4)) ++window.quorbelHeard;
    }
  }, 20);
}

// Reads the page without acting on it: puppeteer's own evaluate counts as the user's gesture,
// which would let the sound start.
async function look(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true, userGesture: false});
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
  return r.result.value;
}

async function lookUntil(cdp, what, expression, check, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await look(cdp, expression);
    if (check(v)) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(v)?.slice(0, 400)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const soundState = `(() => {
  const s = window.Module && Module.dump ? Module.dump() : null;
  return {ready: !!window.quorbelReady, problem: window.quorbelProblem || null, heard: window.quorbelHeard,
          touched: navigator.userActivation.hasBeenActive,
          game: s && {frame: s.frame, time: s.time, audio: s.page.audio, function: s.game?.function, mode: s.game?.mode,
                      ui: s.ui, drawable: s.page.drawable, music: s.sounds?.GameplayTitleTrack}};
})()`;

export const cases = {
  // The page loads, the choice screen draws (its two buttons in their colours), nothing errs.
  async loads({context, url}) {
    const {page, errors} = await openGame(context, url);
    const state = await dump(page);
    assert.deepEqual(state.page.drawable, [1080, 2340], 'the canvas draws at the phone\'s pixel size');
    assert.ok(state.scenes.includes('GamePlay'), `scenes: ${state.scenes}`);
    const shot = await page.screenshot({encoding: 'base64'});
    const colours = await page.evaluate(async (png, hide, seek) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const at = (p) => Array.from(g.getImageData(Math.round(p.x * 3), Math.round(p.y * 3) - 40, 1, 1).data);
      const all = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < all.length; i += 4 * 97) seen.add((all[i] >> 4) << 8 | (all[i + 1] >> 4) << 4 | all[i + 2] >> 4);
      return {hide: at(hide), seek: at(seek), distinct: seen.size, size: [c.width, c.height]};
    }, shot, controlPoint(state, 'HideButton'), controlPoint(state, 'SeekButton'));
    assert.ok(colours.distinct > 40, `the screen is not blank (${colours.distinct} colours)`);
    assert.ok(colours.hide[1] > colours.hide[0] + 40 && colours.hide[1] > colours.hide[2] + 40, `HIDE is green: ${colours.hide}`);
    assert.ok(colours.seek[0] > colours.seek[1] + 60 && colours.seek[0] > colours.seek[2] + 60, `SEEK is red: ${colours.seek}`);
    assert.deepEqual(errors, [], 'no console error');
  },

  // Sound starts on the first touch; until then the game runs silent and nothing is lost: the
  // game plays on (its frames, its time and its music go on), and the touch that starts the
  // sound still presses its button, after which the sound is heard.
  async sound({context, url}) {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e.message || e)));
    await page.evaluateOnNewDocument(holdSoundUntilTouched);
    await page.emulate(phone);
    const cdp = await page.createCDPSession();
    await page.goto(url);
    const up = await lookUntil(cdp, 'the choice screen', soundState, (v) => v.problem || (v.ready && v.game?.frame > 30));
    assert.equal(up.problem, null);
    // The game plays on meanwhile: a second of its time and a few dozen frames.
    const silent = await lookUntil(cdp, 'a second of play', soundState,
                                   (v) => v.game.time > up.game.time + 1 && v.game.frame > up.game.frame + 30);
    assert.equal(silent.touched, false, 'nothing has acted on the page yet');
    assert.equal(silent.game.audio, 'suspended', 'the sound is held until the first touch');
    assert.equal(silent.heard, 0, 'nothing is heard before the first touch');
    assert.equal(silent.game.music?.playing, true, 'its music plays on, unheard');

    const hide = controlPoint({ui: silent.game.ui, page: {drawable: silent.game.drawable}}, 'HideButton');
    await touch(cdp).tap(hide);
    const started = await lookUntil(cdp, 'the sound to start', soundState, (v) => v.game.audio === 'running', 10000);
    assert.equal(started.touched, true);
    const heard = await lookUntil(cdp, 'the sound to be heard', soundState, (v) => v.heard > 0, 10000);
    const match = await lookUntil(cdp, 'the Hide match', soundState, (v) => v.game.function === 'Hide' && v.game.mode === 'Play', 20000);
    assert.ok(match.game.time > silent.game.time, 'game time goes on');
    assert.ok(heard.heard > 0);
    assert.deepEqual(errors, [], 'no console error');
  },

  // A tap on HIDE starts the match; a drag steers the controlled agent the way it points, up
  // the screen away from the camera and right to the screen's right; a second finger changes
  // nothing; the page neither scrolls nor zooms.
  async touch({context, url}) {
    const {page, cdp, errors} = await openGame(context, url);
    await pressHide(page, cdp);
    await until(page, 'the sound to start on the first touch', (s) => s.page.audio === 'running', 10000);
    const up = await dragAndWatch(page, cdp, 0, -40, 0.6);
    assert.ok(dot(up.moved, up.axes.forward) > 0.8 * Math.hypot(...up.moved), `a drag up moves away from the camera: ${up.moved}`);
    const right = await dragAndWatch(page, cdp, 40, 0, 0.6);
    assert.ok(dot(right.moved, right.axes.right) > 0.8 * Math.hypot(...right.moved), `a drag right moves right: ${right.moved}`);
    // The first finger drags right; a second one goes down and drags up the screen.
    const two = await dragAndWatch(page, cdp, 40, 0, 0.6, async (t, held) => {
      const second = {x: W * 0.3, y: H * 0.3, id: 2};
      await t.start([held, second]);
      for (let i = 1; i <= 5; ++i) await t.move([held, {...second, y: second.y - 30 * i, x: second.x - 20 * i}]);
    });
    assert.ok(dot(two.moved, two.axes.right) > 0.8 * Math.hypot(...two.moved), `a second finger changes nothing: ${two.moved}`);
    const view = await page.evaluate(() => ({x: scrollX, y: scrollY, scale: visualViewport.scale,
                                             top: document.scrollingElement.scrollTop}));
    assert.deepEqual(view, {x: 0, y: 0, scale: 1, top: 0}, 'the page did not scroll or zoom');
    assert.deepEqual(errors, [], 'no console error');
  },

  // The notch and the home bar come in as the safe area, which the screens keep clear; a turn
  // of the phone resizes the canvas at the same pixel ratio.
  async screen({context, url}) {
    const {page, cdp, errors} = await openGame(context, url);
    const plain = await dump(page);
    const top = (st, name) => { const r = st.ui.find((u) => u.name === name).rect; return r[1] + r[3]; };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 48, bottom: 24, left: 0, right: 0}});
    const notched = await until(page, 'the safe area to follow', (st) => st.page.safeArea[1] > 0);
    assert.deepEqual(notched.page.safeArea, [0, 72, 1080, 2340 - 144 - 72]);
    // The panels shrink to the safe area: BACK comes down by most of the notch's 144 pixels.
    await until(page, 'the screens to fit it', (st) => top(st, 'BackButton') <= top(plain, 'BackButton') - 100);
    await page.setViewport({...phone.viewport, width: 780, height: 360});
    const turned = await until(page, 'the canvas to turn', (st) => st.page.drawable[0] === 2340);
    assert.deepEqual(turned.page.drawable, [2340, 1080]);
    assert.deepEqual(errors, [], 'no console error');
  },

  // A browser without WebGL 2 gets a plain page saying so, and downloads nothing of the game.
  async noWebGL2({context, url}) {
    const page = await context.newPage();
    await page.emulate(phone);
    await page.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    await page.goto(url);
    await page.waitForFunction('window.quorbelProblem', {timeout: 20000, polling: 100});
    const text = await page.evaluate(() => document.getElementById('problem-text').textContent);
    assert.match(text, /needs WebGL 2/);
    assert.ok(!asked.some((u) => /quorbel\.(js|wasm|data)$/.test(u)), `nothing of the game downloaded: ${asked}`);
  },

  // A failed download says which file failed and offers a reload.
  async failedDownload({context, url}) {
    for (const file of ['quorbel.data', 'quorbel.wasm', 'quorbel.js']) {
      const shown = await withFailedDownload(context, url, file);
      assert.ok(shown.shown && shown.reload, `${file}: the problem and a reload are shown (${JSON.stringify(shown)})`);
      assert.ok(shown.text.includes(file), `${file}: the page names it: ${shown.text}`);
    }
  },

  // A second tab plays on a copy of the progress: it says so, the store says it keeps nothing,
  // and nothing it does reaches the lasting storage. On "Play here" the first saves, stops,
  // says where the game went and writes nothing more; the second starts again from there as
  // the one that saves.
  async twoTabs({context, url}) {
    const {page: first, cdp} = await openGame(context, url, {watchStorage: true});
    await pressHide(first, cdp);   // something to save: the skins' first run is stored by now
    const saved = await dump(first);
    await first.evaluate(() => Module.storageSettled());
    const {page: second, cdp: cdp2, lines} = await openGame(context, url, {watchStorage: true});
    assert.equal(await second.evaluate('window.quorbelReadOnly'), true, 'the second tab plays read-only');
    const says = await second.evaluate(() => document.getElementById('elsewhere-text').textContent);
    assert.match(says, /already open in another tab/);
    assert.ok(lines.some((l) => /is in use by another copy of the game; this copy reads its saved progress but keeps nothing/.test(l)),
              `the store says it keeps nothing: ${lines.join(' | ')}`);
    const copy = await dump(second);
    assert.equal(copy.prefs.LevelNumber, saved.prefs.LevelNumber, 'the second tab reads the saved progress');
    // It plays (a match started changes the store), is hidden and let go of: nothing is written.
    await second.bringToFront();
    await pressHide(second, cdp2);
    await first.bringToFront();
    await until(second, 'the second tab to be hidden', (s) => s.page.visibility === 'hidden');
    await second.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    const quiet = await second.evaluate(async () => {
      await Module.storageSettled();
      return {writes: window.quorbelStorageWrites, syncs: Module.qbSyncs};
    });
    assert.deepEqual(quiet, {writes: 0, syncs: 0}, 'the second tab writes nothing to the lasting storage');
    assert.ok((await dump(first)).frame > saved.frame, 'the first tab plays on meanwhile');

    await second.bringToFront();
    const logged = lines.length;
    await Promise.all([second.waitForNavigation(), second.click('#play-here')]);
    await waitReady(second);
    const moved = await first.evaluate(() => document.getElementById('elsewhere-text').textContent);
    assert.match(moved, /playing in another tab/);
    assert.notEqual(await second.evaluate('window.quorbelReadOnly'), true, 'the second tab now saves');
    assert.ok(!lines.slice(logged).some((l) => /in use by another copy/.test(l)), 'the store is this tab\'s now');
    const after = await dump(second);
    assert.deepEqual(after.prefs, (await dump(first)).prefs, 'the second tab starts from what the first saved');
    // The first tab, gone quiet, never writes its older copy over the second's.
    const before = await first.evaluate('window.quorbelStorageWrites');
    await first.bringToFront();
    await first.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    await second.bringToFront();
    const writes = await first.evaluate(async () => {
      await Module.storageSettled();
      return window.quorbelStorageWrites;
    });
    assert.equal(writes, before, 'the first tab writes nothing more');
  },

  // The page's copy of the WebGL state answers every query as WebGL itself does, after each of
  // a table of calls that set it (on a context of its own, beside the game's).
  async glState({context, url}) {
    const {page} = await openGame(context, url);
    const wrong = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2', {stencil: true});
      qbShadowGlState(gl);
      const real = (p) => WebGL2RenderingContext.prototype.getParameter.call(gl, p);
      const G = WebGL2RenderingContext;
      const names = ['DEPTH_WRITEMASK', 'DEPTH_FUNC', 'CULL_FACE_MODE', 'FRONT_FACE', 'BLEND_SRC_RGB', 'BLEND_DST_RGB',
        'BLEND_SRC_ALPHA', 'BLEND_DST_ALPHA', 'STENCIL_FUNC', 'STENCIL_REF', 'STENCIL_VALUE_MASK', 'STENCIL_FAIL',
        'STENCIL_PASS_DEPTH_FAIL', 'STENCIL_PASS_DEPTH_PASS', 'STENCIL_BACK_FUNC', 'STENCIL_BACK_REF',
        'STENCIL_BACK_VALUE_MASK', 'STENCIL_BACK_FAIL', 'STENCIL_BACK_PASS_DEPTH_FAIL', 'STENCIL_BACK_PASS_DEPTH_PASS',
        'POLYGON_OFFSET_FACTOR', 'POLYGON_OFFSET_UNITS', 'VIEWPORT', 'DEPTH_RANGE', 'STENCIL_BITS'];
      const own = gl.createFramebuffer(), colour = gl.createRenderbuffer();   // colour only: no stencil bits
      gl.bindRenderbuffer(G.RENDERBUFFER, colour);
      gl.renderbufferStorage(G.RENDERBUFFER, G.RGBA8, 4, 4);
      const calls = [
        ['the defaults', () => {}],
        ['depthMask', () => gl.depthMask(false)], ['depthFunc', () => gl.depthFunc(G.LEQUAL)],
        ['cullFace', () => gl.cullFace(G.FRONT)], ['frontFace', () => gl.frontFace(G.CW)],
        ['blendFunc', () => gl.blendFunc(G.SRC_ALPHA, G.ONE)],
        ['blendFuncSeparate', () => gl.blendFuncSeparate(G.DST_COLOR, G.ZERO, G.ZERO, G.ONE)],
        ['stencilFunc', () => gl.stencilFunc(G.EQUAL, 1, 0xff)],
        ['stencilFunc, a mask of all bits', () => gl.stencilFunc(G.ALWAYS, 0, -1)],
        ['stencilFuncSeparate back', () => gl.stencilFuncSeparate(G.BACK, G.NOTEQUAL, 3, 0x0f)],
        ['stencilFuncSeparate front', () => gl.stencilFuncSeparate(G.FRONT, G.LESS, 2, 0x3)],
        ['stencilOp', () => gl.stencilOp(G.KEEP, G.INCR, G.REPLACE)],
        ['stencilOpSeparate both', () => gl.stencilOpSeparate(G.FRONT_AND_BACK, G.ZERO, G.DECR, G.INVERT)],
        ['stencilOpSeparate back', () => gl.stencilOpSeparate(G.BACK, G.KEEP, G.KEEP, G.KEEP)],
        ['polygonOffset', () => gl.polygonOffset(1.1, 0.3)], ['viewport', () => gl.viewport(1, 2, 30, 40)],
        ['a viewport of a negative size, refused', () => gl.viewport(0, 0, -1, 5)],
        ['a viewport past the largest', () => gl.viewport(0, 0, 1 << 20, 3)],
        ['depthRange', () => gl.depthRange(0.25, 0.5)], ['depthRange past its ends', () => gl.depthRange(-1, 2)],
        ['a framebuffer of its own', () => {
          gl.bindFramebuffer(G.FRAMEBUFFER, own);
          gl.framebufferRenderbuffer(G.FRAMEBUFFER, G.COLOR_ATTACHMENT0, G.RENDERBUFFER, colour);
        }],
        ['the canvas\'s framebuffer again', () => gl.bindFramebuffer(G.FRAMEBUFFER, null)],
        ['a framebuffer of its own to draw into', () => gl.bindFramebuffer(G.DRAW_FRAMEBUFFER, own)],
        ['only to read from', () => { gl.bindFramebuffer(G.FRAMEBUFFER, null); gl.bindFramebuffer(G.READ_FRAMEBUFFER, own); }],
        ['depthMask again', () => gl.depthMask(true)],
      ];
      const faults = [];
      for (const [what, call] of calls) {
        call();
        for (const n of names) {
          const mine = gl.getParameter(G[n]), theirs = real(G[n]);
          if (JSON.stringify(mine && mine.length ? Array.from(mine) : mine) !==
              JSON.stringify(theirs && theirs.length ? Array.from(theirs) : theirs))
            faults.push(`${what}: ${n} is ${mine}, WebGL says ${theirs}`);
          if (mine && mine.length) mine[0] = -7;   // what a caller does with its copy is its own
        }
      }
      return faults;
    });
    assert.deepEqual(wrong, []);
  },

  // Module.dump() is the driver's state dump: the same sections, read live.
  async dump({context, url}) {
    const {page} = await openGame(context, url);
    const state = await dump(page);
    for (const field of ['frame', 'time', 'timeScale', 'scenes', 'prefs', 'analytics', 'log', 'game', 'hud', 'wallet',
                         'characters', 'camera', 'ui'])
      assert.ok(field in state, `the dump has ${field}`);
    assert.equal(state.hud.level, 'LEVEL 1');
    const later = await until(page, 'frames to pass', (s) => s.frame > state.frame + 5);
    assert.ok(later.time > state.time, 'the dump is read live');
  },

  // Hidden, the game gets its pause report: time stands still and the sound goes down; shown
  // again, it resumes.
  async lifecycle({context, url}) {
    const {page, cdp} = await openGame(context, url);
    await until(page, 'the game to run', (s) => s.frame > 5);
    // Another tab in front hides this one, as a phone's tab switcher or lock does.
    const other = await context.newPage();
    await other.goto('about:blank');
    await other.bringToFront();
    const hidden = await until(page, 'the pause report', (s) => s.page.paused);
    assert.equal(hidden.page.visibility, 'hidden');
    assert.ok(hidden.page.volume < 128, `the sound goes down: ${hidden.page.volume}`);
    // Whatever the browser still runs, no game time passes.
    for (let i = 0; i < 10; ++i) await nextFrame(page);
    const still = await dump(page);
    assert.equal(still.time, hidden.time, 'game time stands still while hidden');
    await page.bringToFront();
    const shown = await until(page, 'the resume report', (s) => !s.page.paused);
    assert.equal(shown.page.volume, 128, 'the sound comes back');
    await until(page, 'game time to go on', (s) => s.time > still.time);
  },

  // A match won, the next level chosen, then the page reloaded: the level and the wallets are
  // as stored.
  async persists({context, url}) {
    const {page, cdp} = await openGame(context, url);
    await pressHide(page, cdp);
    const t = touch(cdp);
    const anchor = {x: W / 2, y: H * 0.6, id: 1};
    await t.start([anchor]);
    // Run from the seekers until the countdown is over.
    const won = await until(page, 'the Hide match to be won', (s) => {
      if (s.hud?.completionShown) return true;
      if (s.hud?.failureShown) throw new Error('the controlled agent was caught; the bot lost');
      const me = s.characters.controlled.position;
      let away = [0, 0];
      for (const who of [s.characters.autoplayer, s.characters.bigenemy]) {
        if (!who) continue;
        const d = sub(ground(me), ground(who.position));
        const n = Math.hypot(...d) || 1;
        away = [away[0] + d[0] / (n * n), away[1] + d[1] / (n * n)];
      }
      const axes = screenAxes(s, me);
      const sx = dot(away, axes.right), sy = dot(away, axes.forward);
      const n = Math.hypot(sx, sy) || 1;
      t.move([{...anchor, x: anchor.x + 45 * sx / n, y: anchor.y - 45 * sy / n}]);
      return false;
    }, 120000);
    await t.end([]);
    const next = await until(page, 'the completion panel\'s way on', (s) => s.ui.some((u) => u.name === 'NextLevelButton'), 20000);
    await t.tap(controlPoint(next, 'NextLevelButton'));
    const stored = await until(page, 'the next level to be stored', (s) => s.prefs.LevelNumber === 2);
    await page.evaluate(() => Module.storageSettled());
    await page.reload();
    await waitReady(page);
    const back = await until(page, 'the choice screen after the reload', (s) => s.hud?.level === 'LEVEL 2');
    assert.equal(back.prefs.LevelNumber, 2);
    assert.equal(back.prefs.Cash, stored.prefs.Cash, 'cash as stored');
    assert.equal(back.prefs.Gold ?? 0, stored.prefs.Gold ?? 0, 'gold as stored');
    assert.ok(won.hud.completionShown);
  },
  // A reload at any instant of a skin purchase leaves the store before it or after it, the gold
  // and the skin's lock together: before the frame that buys, as its save starts writing, a
  // frame after it, and once it is saved.
  async purchaseReload({context, url}) {
    const files = storeWithGold(40);
    const before = {gold: 40, locked: 1, worn: 0}, bought = {gold: 30, locked: 0, worn: 1};
    const instants = {
      'before the frame that buys': async () => {},
      'as its save starts writing': null,   // the page reloads itself from inside the save
      'a frame after it': async (page) => { await nextFrame(page); },
      // The tap is heard at the next frame: the purchase must be in the store before its save
      // can be waited for.
      'once it is saved': async (page) => {
        await until(page, 'the purchase to reach the store', (s) => s.prefs.Gold === bought.gold);
        await page.evaluate(() => Module.storageSettled());
      },
    };
    const seen = {};
    for (const [instant, wait] of Object.entries(instants)) {
      const {page, cdp} = await openGame(context, url);
      await seedStore(page, files);
      const ready = await until(page, 'the seeded gold and the locked skins', (s) =>
        s.prefs.Gold === 40 && s.prefs.PlayerSkinNumber1IsLocked === 1 && s.wallet.gold === 40);
      await page.evaluate(() => Module.storageSettled());
      const t = touch(cdp);
      await t.tap(controlPoint(ready, 'SkinPanelOpenButton'));
      let last = null;
      const shop = await until(page, 'the skin panel to open and settle', (s) => {
        const at = JSON.stringify(s.ui.find((u) => u.name === 'Mint')?.rect ?? null);
        const settled = at !== 'null' && at === last;
        last = at;
        return settled;
      });
      const mint = controlPoint(shop, 'Mint');
      if (wait === null) {
        await page.evaluate(() => {
          const real = FS.syncfs;
          FS.syncfs = function (populate, done) {
            real.call(FS, populate, done);
            if (!populate) { FS.syncfs = real; location.reload(); }
          };
        });
        await Promise.all([page.waitForNavigation(), t.tap(mint)]);
      } else {
        await t.tap(mint);
        await wait(page);
        await page.reload();
      }
      await waitReady(page);
      const after = purchaseState(await until(page, 'the store after the reload', (s) => s.prefs.Version === 1));
      assert.ok([before, bought].some((w) => JSON.stringify(w) === JSON.stringify(after)),
                `${instant}: the store is whole before or after the purchase: ${JSON.stringify(after)}`);
      if (wait && instant === 'once it is saved') assert.deepEqual(after, bought, 'a saved purchase is kept');
      seen[instant] = after.gold === bought.gold ? 'bought' : 'not yet';
      await page.close();
    }
    console.log(`purchase at reload: ${JSON.stringify(seen)}`);
  },
};
