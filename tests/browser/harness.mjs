// The browser suite's harness: serves the built site with scripts/serve.sh, starts Debian's
// Chromium headless through puppeteer-core (no browser download), gives each case a phone
// (1080 x 2340 at pixel ratio 3, touch, a mobile user agent) and reads the game's state through
// Module.dump(). Everything waits on the page's own state, never on a sleep.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');

export const phone = {
  viewport: {width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0.0.0 Mobile Safari/537.36',
};

// Chromium from QB_CHROMIUM, else the first on PATH.
export function findChromium() {
  if (process.env.QB_CHROMIUM) return process.env.QB_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set QB_CHROMIUM');
}

// scripts/serve.sh on a free port; resolves to {url, stop}.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(root, 'scripts/serve.sh'), ['--port', '0', site], {stdio: ['ignore', 'pipe', 'inherit']});
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = /(http:\/\/\S+)/.exec(text);
      if (m) resolve({url: m[1], stop: () => child.kill('SIGTERM')});
    });
    child.on('exit', (code) => reject(new Error(`serve.sh ended (${code}) before it printed its address`)));
  });
}

// Chromium's software GL: 'swiftshader', its own (the suite's), or 'llvmpipe', Mesa's through
// ANGLE's GL backend: the rasteriser the desktop window draws with under Xvfb. QB_BROWSER_GL
// chooses for a whole run.
const softwareGl = {
  swiftshader: ['--disable-gpu'],
  llvmpipe: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
};

export async function launch({gl = process.env.QB_BROWSER_GL || 'swiftshader'} = {}) {
  if (!softwareGl[gl]) throw new Error(`no software GL '${gl}' (${Object.keys(softwareGl).join(', ')})`);
  const args = ['--headless', ...softwareGl[gl], '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'];
  // Only root needs it (Chromium will not start as root without it).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbel-chromium-'));
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir: profile});
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// A phone's tab on the game, its console errors collected; resolves once the choice screen is
// drawn (or the page said what went wrong).
// With watchStorage, window.quorbelStorageWrites counts every write the page makes to IndexedDB;
// init {script, arg} runs in the page before its own scripts.
export async function openGame(context, url, {wait = true, watchStorage = false, init = null} = {}) {
  const page = await context.newPage();
  const errors = [], lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  if (watchStorage) await page.evaluateOnNewDocument(countStorageWrites);
  if (init) await page.evaluateOnNewDocument(init.script, init.arg);
  page.on('pageerror', (e) => errors.push(String(e.message || e)));
  await page.emulate(phone);
  const cdp = await page.createCDPSession();
  await page.goto(url);
  if (wait) await waitReady(page);
  return {page, cdp, errors, lines};
}

function countStorageWrites() {
  window.quorbelStorageWrites = 0;
  for (const name of ['put', 'add', 'delete', 'clear']) {
    const real = IDBObjectStore.prototype[name];
    IDBObjectStore.prototype[name] = function (...args) {
      ++window.quorbelStorageWrites;
      return real.apply(this, args);
    };
  }
}

export async function waitReady(page) {
  await page.waitForFunction('window.quorbelReady || window.quorbelProblem', {timeout: 60000, polling: 100});
  const problem = await page.evaluate('window.quorbelProblem');
  if (problem) throw new Error(`the page says: ${problem}`);
}

export const dump = (page) => page.evaluate(() => (window.Module && Module.dump ? Module.dump() : null));

// Waits until check(state) is true for the game's state; returns that state.
export async function until(page, what, check, timeout = 60000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await dump(page);
    if (last && check(last)) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(brief(last))}`);
    await nextFrame(page);
  }
}

// The page's next animation frame, or a tenth of a second where it draws none (a hidden tab).
export const nextFrame = (page) => page.evaluate(() => new Promise((r) => {
  requestAnimationFrame(() => r());
  setTimeout(r, 100);
}));

function brief(s) {
  return s && {frame: s.frame, time: s.time, scenes: s.scenes, game: s.game, page: s.page, prefs: s.prefs};
}

// A control's middle in CSS pixels from its dump rectangle (pixels, origin bottom left).
export function controlPoint(state, name) {
  const c = state.ui.find((u) => u.name === name);
  if (!c) throw new Error(`no control ${name} on screen: ${state.ui.map((u) => u.name).join(', ')}`);
  const [x, y, w, h] = c.rect;
  const [, H] = state.page.drawable;
  const ratio = phone.viewport.deviceScaleFactor;
  return {x: (x + w / 2) / ratio, y: (H - (y + h / 2)) / ratio};
}

// Touches through the DevTools protocol, as a phone's finger gives them.
export function touch(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1})),
  });
  return {
    start: (points) => send('touchStart', points),
    move: (points) => send('touchMove', points),
    end: (points) => send('touchEnd', points),
    async tap(p) {
      await send('touchStart', [p]);
      await send('touchEnd', []);
    },
  };
}

// Processor time in ms of a process and all its descendants (Linux /proc).
export function treeCpuMs(root) {
  const children = {}, own = {};
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    let text;
    try { text = fs.readFileSync(`/proc/${d}/stat`, 'utf8'); } catch { continue; }
    const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
    (children[f[1]] ||= []).push(d);
    own[d] = Number(f[11]) + Number(f[12]);   // utime, stime in clock ticks
  }
  let ticks = 0;
  for (const todo = [String(root)]; todo.length;) {
    const p = todo.pop();
    ticks += own[p] || 0;
    todo.push(...(children[p] || []));
  }
  return ticks * 10;   // Linux's clock ticks are 1/100 s
}

// A benchmark's command-line option (--name value), else the fallback.
export function commandOption(name, fallback) {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
