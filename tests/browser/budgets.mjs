// The browser version's budgets, measured (a benchmark, not a test):
// - the download: the module, its script and its data as scripts/serve.sh serves them (gzip),
//   at most 6 MB;
// - the first frame of the choice screen, from the page being asked for, in headless Chromium
//   on a phone's screen: at most 3 s (the middle of five page loads);
// - the frame rate in the browser on the choice screen of level 1 against the desktop window's
//   on the same screen at the same size in the same run (both on software GL: SwiftShader in
//   Chromium, llvmpipe under Xvfb): at least 0.7 times.
//   node budgets.mjs [--window-fps PROGRAM] [--display :N] [--seconds S] [--site DIR]
// Without --window-fps (default build/fps/quorbel-window-fps: a release build with the test
// targets, see the README) the desktop figure is left out.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {dump, launch, openGame, root, serve, until} from './harness.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const seconds = Number(opt('--seconds', '8'));
const windowFps = opt('--window-fps', path.join(root, 'build/fps/quorbel-window-fps'));
const display = opt('--display', process.env.DISPLAY || '');

function servedSize(url) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: {'Accept-Encoding': 'gzip'}}, (r) => {
      let n = 0;
      r.on('data', (d) => { n += d.length; });
      r.on('end', () => resolve(n));
    }).on('error', reject);
  });
}

const server = await serve(path.resolve(opt('--site', path.join(root, 'build/web/site'))));
const {browser, close} = await launch();
const lines = [];
const say = (l) => { console.log(l); lines.push(l); };
try {
  let total = 0;
  for (const f of ['quorbel.js', 'quorbel.wasm', 'quorbel.data']) total += await servedSize(server.url + f);
  say(`download      ${(total / 1048576).toFixed(2)} MB gzip (budget 6 MB): ${total <= 6 * 1048576 ? 'met' : 'NOT met'}`);

  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const {page} = await openGame(context, server.url);
    firsts.push(await page.evaluate('window.quorbelFirstFrameMs'));
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  const first = firsts[2] / 1000;
  say(`first frame   ${first.toFixed(2)} s (middle of ${firsts.map((m) => (m / 1000).toFixed(2)).join(', ')}; budget 3 s): ${first <= 3 ? 'met' : 'NOT met'}`);

  const context = await browser.createBrowserContext();
  const {page} = await openGame(context, server.url);
  const start = await until(page, 'the choice screen to run', (s) => s.frame > 30);
  const t0 = Date.now();
  await until(page, 'the measured time to pass', () => Date.now() - t0 > seconds * 1000, seconds * 2000);
  const end = await dump(page);
  const browserFps = (end.frame - start.frame) / ((Date.now() - t0) / 1000);
  const renderer = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl2');
    const info = g.getExtension('WEBGL_debug_renderer_info');
    return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : g.getParameter(g.RENDERER);
  });
  say(`browser fps   ${browserFps.toFixed(1)} on ${end.page.drawable.join(' x ')} (${renderer})`);
  await context.close();

  if (fs.existsSync(windowFps) && display) {
    const out = execFileSync(windowFps, ['1080', '2340', String(seconds)], {env: {...process.env, DISPLAY: display}}).toString();
    const m = /window_fps (\S+) (.*)/.exec(out);
    const desktop = Number(m[1]);
    say(`desktop fps   ${desktop.toFixed(1)} (${m[2].trim()})`);
    const ratio = browserFps / desktop;
    say(`fps ratio     ${ratio.toFixed(2)} (budget 0.7): ${ratio >= 0.7 ? 'met' : 'NOT met'}`);
  } else {
    say(`desktop fps   not measured (${windowFps} or a display missing)`);
  }
} finally {
  await close();
  server.stop();
}
