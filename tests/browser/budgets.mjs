// The browser version's budgets, measured (a benchmark, not a test):
// - the download: the module, its script and its data as scripts/serve.sh serves them (gzip),
//   at most 6 MB;
// - the first frame of the choice screen, from the page being asked for, in headless Chromium
//   on a phone's screen: at most 3 s (the middle of five page loads);
// - the frame rate in the browser against the desktop window's, at least 0.7 times. Both sides
//   draw the same picture: level 1's choice screen from a fresh store with seed 1, at 1080 x 2340
//   (the phone's canvas at pixel ratio 3; the window at that size, under an Xvfb screen that
//   holds it), both on software GL. Two comparisons, each like for like:
//     paced:   frames a second with both held to at most 60 (the browser's animation frames; the
//              window's frames started no sooner than 1/60 s apart);
//     own:     each frame's own time, from its start until its GL work is done (one pixel read
//              back after the frame, the same code on both sides), median; the ratio is desktop
//              / browser. The window's includes its swap; the browser's leaves out Chromium's
//              compositing of the canvas, which it does beside the next frame;
//     cpu:     the processor time one paced frame costs, over every process that draws it
//              (the browser's, all of them; the window's program and its X server's share);
//              the ratio is desktop / browser. Other work on the machine moves it far less
//              than it moves a rate.
//   Chromium runs on each software GL named (--gl): SwiftShader, its own, and llvmpipe through
//   ANGLE, the rasteriser the window uses. The machine is shared, so every run measures the
//   window and then each browser back to back, the ratios are taken within a run, and the
//   summary gives the median of the runs with their spread.
//   node budgets.mjs [--window-fps PROGRAM] [--display :N] [--seconds S] [--runs N]
//                    [--gl swiftshader,llvmpipe] [--site DIR]
// Without --window-fps (default build/fps/quorbel-window-fps, see the README) or a display the
// desktop side is left out.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {commandOption, dump, launch, openGame, root, serve, treeCpuMs, until} from './harness.mjs';

const opt = commandOption;
const seconds = Number(opt('--seconds', '6'));
const runs = Number(opt('--runs', '5'));
const gls = opt('--gl', 'swiftshader,llvmpipe').split(',');
const windowFps = opt('--window-fps', path.join(root, 'build/fps/quorbel-window-fps'));
const display = opt('--display', process.env.DISPLAY || '');
const desktop = fs.existsSync(windowFps) && display;

function servedSize(url) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: {'Accept-Encoding': 'gzip'}}, (r) => {
      let n = 0;
      r.on('data', (d) => { n += d.length; });
      r.on('end', () => resolve(n));
    }).on('error', reject);
  });
}

const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => { const s = sorted(v); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const spread = (v, digits) => `${median(v).toFixed(digits)} (${sorted(v)[0].toFixed(digits)} to ${sorted(v).at(-1).toFixed(digits)})`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The desktop window: paced fps, free fps, frame ms (median, p10, p90).
function measureWindow() {
  const out = execFileSync(windowFps, ['1080', '2340', String(seconds)],
                           {env: {...process.env, DISPLAY: display}, stdio: ['ignore', 'pipe', 'ignore']}).toString();
  const m = /window_fps paced (\S+) free (\S+) frame_ms (\S+) (\S+) (\S+) cpu_ms (\S+) (.*) (\d+)x(\d+)/.exec(out);
  if (!m) throw new Error(`quorbel-window-fps said: ${out}`);
  if (m[8] !== '1080' || m[9] !== '2340') throw new Error(`the window drew ${m[8]} x ${m[9]}, not 1080 x 2340: the display is too small`);
  return {paced: Number(m[1]), free: Number(m[2]), frameMs: Number(m[3]), cpuMs: Number(m[6]), renderer: m[7].trim()};
}

// The browser on one software GL: paced fps (its animation frames) and frame ms.
async function measureBrowser(url, gl) {
  const {browser, close} = await launch({gl});
  try {
    const context = await browser.createBrowserContext();
    const {page} = await openGame(context, url + '?seed=1');
    await until(page, 'the choice screen to run', (s) => s.frame > 30);
    const start = await dump(page);
    const cpu0 = treeCpuMs(browser.process().pid);
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const end = await dump(page);
    const paced = (end.frame - start.frame) / ((Date.now() - t0) / 1000);
    const cpuMs = (treeCpuMs(browser.process().pid) - cpu0) / (end.frame - start.frame);
    if (end.page.drawable.join('x') !== '1080x2340') throw new Error(`the canvas drew ${end.page.drawable}`);
    await page.evaluate(() => { Module.qbFrameMs = []; Module.qbTimeFrames = true; });
    await sleep(seconds * 1000);
    const times = await page.evaluate(() => { Module.qbTimeFrames = false; return Module.qbFrameMs; });
    const renderer = await page.evaluate(() => {
      const g = document.createElement('canvas').getContext('webgl2');
      const info = g.getExtension('WEBGL_debug_renderer_info');
      return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : g.getParameter(g.RENDERER);
    });
    await context.close();
    // Chromium falls back to SwiftShader where it cannot have Mesa's GL: that would not be the
    // comparison asked for.
    if (!renderer.toLowerCase().includes(gl)) throw new Error(`Chromium drew with ${renderer}, not ${gl}`);
    return {paced, frameMs: median(times), cpuMs, renderer};
  } finally {
    await close();
  }
}

const server = await serve(path.resolve(opt('--site', path.join(root, 'build/web/site'))));
const say = (l) => console.log(l);
try {
  let total = 0;
  for (const f of ['quorbel.js', 'quorbel.wasm', 'quorbel.data']) total += await servedSize(server.url + f);
  say(`download      ${(total / 1048576).toFixed(2)} MB gzip (budget 6 MB): ${total <= 6 * 1048576 ? 'met' : 'NOT met'}`);

  const {browser, close} = await launch();
  const firsts = [];
  try {
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const {page} = await openGame(context, server.url);
      firsts.push(await page.evaluate('window.quorbelFirstFrameMs'));
      await context.close();
    }
  } finally {
    await close();
  }
  const first = median(firsts) / 1000;
  say(`first frame   ${first.toFixed(2)} s (middle of ${sorted(firsts).map((m) => (m / 1000).toFixed(2)).join(', ')}; budget 3 s): ${first <= 3 ? 'met' : 'NOT met'}`);

  if (!desktop) say(`desktop       not measured (${windowFps} or a display missing)`);
  const rows = [];
  for (let r = 1; r <= runs; ++r) {
    const row = {desktop: desktop ? measureWindow() : null};
    for (const gl of gls) row[gl] = await measureBrowser(server.url, gl);
    rows.push(row);
    const parts = [];
    if (row.desktop) parts.push(`window paced ${row.desktop.paced.toFixed(1)} free ${row.desktop.free.toFixed(1)} fps, ${row.desktop.frameMs.toFixed(1)} ms, cpu ${row.desktop.cpuMs.toFixed(0)} ms`);
    for (const gl of gls) {
      const b = row[gl];
      let text = `${gl} ${b.paced.toFixed(1)} fps, ${b.frameMs.toFixed(1)} ms, cpu ${b.cpuMs.toFixed(0)} ms`;
      if (row.desktop) {
        text += ` (x${(b.paced / row.desktop.paced).toFixed(2)} paced, x${(row.desktop.frameMs / b.frameMs).toFixed(2)} own,` +
                ` x${(row.desktop.cpuMs / b.cpuMs).toFixed(2)} cpu)`;
      }
      parts.push(text);
    }
    say(`run ${r}/${runs}     ${parts.join('; ')}`);
  }
  if (desktop) {
    say(`window        ${rows[0].desktop.renderer}: paced ${spread(rows.map((x) => x.desktop.paced), 1)} fps, ` +
        `free ${spread(rows.map((x) => x.desktop.free), 1)} fps, own ${spread(rows.map((x) => x.desktop.frameMs), 1)} ms, ` +
        `cpu ${spread(rows.map((x) => x.desktop.cpuMs), 0)} ms a frame`);
  }
  for (const gl of gls) {
    say(`browser       ${gl} (${rows[0][gl].renderer}): paced ${spread(rows.map((x) => x[gl].paced), 1)} fps, ` +
        `own ${spread(rows.map((x) => x[gl].frameMs), 1)} ms, cpu ${spread(rows.map((x) => x[gl].cpuMs), 0)} ms a frame`);
    if (!desktop) continue;
    const paced = rows.map((x) => x[gl].paced / x.desktop.paced);
    const own = rows.map((x) => x.desktop.frameMs / x[gl].frameMs);
    const cpu = rows.map((x) => x.desktop.cpuMs / x[gl].cpuMs);
    const verdict = (v) => (median(v) >= 0.7 ? 'met' : 'NOT met');
    say(`fps ratio     ${gl}: paced ${spread(paced, 2)}: ${verdict(paced)}; own ${spread(own, 2)}: ${verdict(own)}; ` +
        `cpu ${spread(cpu, 2)}: ${verdict(cpu)} (budget 0.7)`);
  }
} finally {
  server.stop();
}
