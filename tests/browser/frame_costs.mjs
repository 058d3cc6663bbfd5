// What each part of a browser frame costs each software rasteriser (a benchmark, not a test).
// The page draws level 1's choice screen (seed 1, 1080 x 2340) as budgets.mjs does, once as it
// is and once with each named part of the picture switched off inside the page: the shader text
// rewritten as WebGL receives it, or a kind of draw left out. For each it prints the processor
// time a frame costs Chromium on SwiftShader and on llvmpipe, and their ratio. A part whose
// removal moves SwiftShader's time much more than llvmpipe's costs SwiftShader out of proportion.
//   node frame_costs.mjs [--seconds S] [--reps N] [--gl swiftshader,llvmpipe] [--site DIR]
//                        [--parts base,noShadowTap,...]   (+ joins parts: flatColor+noSeeThrough)
// A switch that no longer matches the game's shaders stops the run, so a renamed line cannot
// quietly measure the whole picture. llvmpipe needs a display (Xvfb) for Mesa's EGL.
import path from 'node:path';
import {commandOption, dump, launch, openGame, root, serve, treeCpuMs, until} from './harness.mjs';

const opt = commandOption;
const seconds = Number(opt('--seconds', '4'));
const reps = Number(opt('--reps', '1'));
const gls = opt('--gl', 'swiftshader,llvmpipe').split(',');
const allParts = ['base', 'noShadowTap', 'noShadows', 'noFog', 'noSeeThrough', 'ditherConst', 'noTexture',
  'noGlint', 'noFrontFacing', 'noUiRound', 'skip:ui', 'skip:shadowDepth', 'skip:floorShadow', 'noStencilTest',
  'noBlend', 'flatColor', 'skip:scene', 'ctx:stencil=false', 'ctx:antialias=true'];
const parts = opt('--parts', allParts.join(',')).split(',');

// Runs in the page before its scripts. Shader rewrites: [name, what, replacement].
function switchOff(part) {
  const on = part.split('+');
  const rewrites = [
    ['noShadowTap', /lit = texture\(uShadowMap[^;]*;/, 'lit = 1.0;'],
    ['noShadows', '#define SHADOWS\n', ''],
    ['noFog', 'c = mix(c, uFogColor, f * f);', ''],
    ['noSeeThrough', /\n\s+openForSight\(\);/, '\n'],
    ['ditherConst', 'kDither[q.y * 4 + q.x]', '8.0'],
    ['noTexture', 'albedo *= texture(uTex, vUv);', ''],
    ['mediump', /precision highp float/g, 'precision mediump float'],
    ['flatColor', 'fragColor = vec4(c, albedo.a);', 'fragColor = vColor;'],
    ['noGlint', '#define GLINT\n', ''],
    ['noFrontFacing', /gl_FrontFacing/g, 'true'],
    ['noUiRound', 'if (vShape.z > 0.0) {', 'if (false) {'],
  ].filter(([name]) => on.includes(name));
  window.qbSwitchesMatched = {};
  window.qbDraws = 0;
  const P = WebGL2RenderingContext.prototype;
  // Which kind of draw a program makes, known from its fragment stage.
  const kindOf = (src) => {
    if (!src.includes('#define VARYING in')) return null;
    if (src.includes('uniform vec3 uShade;')) return 'floorShadow';
    if (src.includes('vShape')) return 'ui';
    if (src.includes('void main() {}')) return 'shadowDepth';
    if (src.includes('albedo')) return 'scene';
    return 'other';
  };
  const shaderKind = new Map(), programKind = new Map();
  let current = null;
  const realSource = P.shaderSource;
  P.shaderSource = function (shader, src) {
    shaderKind.set(shader, kindOf(src));
    for (const [name, what, by] of rewrites) {
      const next = src.replace(what, by);
      if (next !== src) window.qbSwitchesMatched[name] = true;
      src = next;
    }
    return realSource.call(this, shader, src);
  };
  const realAttach = P.attachShader;
  P.attachShader = function (program, shader) {
    if (shaderKind.get(shader)) programKind.set(program, shaderKind.get(shader));
    return realAttach.call(this, program, shader);
  };
  const realUse = P.useProgram;
  P.useProgram = function (program) {
    current = programKind.get(program) || null;
    return realUse.call(this, program);
  };
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
    const real = P[name];
    P[name] = function (...a) {
      if (current && on.includes('skip:' + current)) {
        window.qbSwitchesMatched['skip:' + current] = true;
        return undefined;
      }
      ++window.qbDraws;
      return real.apply(this, a);
    };
  }
  const capsOff = [['noBlend', 'BLEND'], ['noStencilTest', 'STENCIL_TEST']].filter(([name]) => on.includes(name));
  const realEnable = P.enable;
  P.enable = function (cap) {
    for (const [name, c] of capsOff) {
      if (cap === this[c]) { window.qbSwitchesMatched[name] = true; return undefined; }
    }
    return realEnable.call(this, cap);
  };
  // The surfaces' mipmapped textures sampled from the top level only, or without filtering.
  const minFilter = on.includes('noMipLevels') ? 'LINEAR' : on.includes('nearestMip') ? 'NEAREST_MIPMAP_NEAREST' : null;
  const realTexParameteri = P.texParameteri;
  P.texParameteri = function (target, pname, value) {
    if (minFilter && pname === this.TEXTURE_MIN_FILTER && value === this.LINEAR_MIPMAP_NEAREST) {
      window.qbSwitchesMatched[on.includes('noMipLevels') ? 'noMipLevels' : 'nearestMip'] = true;
      value = this[minFilter];
    }
    return realTexParameteri.call(this, target, pname, value);
  };
  const attrs = {};
  for (const x of on) {
    const m = /^ctx:(\w+)=(true|false)$/.exec(x);
    if (m) attrs[m[1]] = m[2] === 'true';
  }
  const realGetContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, given) {
    if (kind === 'webgl2' && Object.keys(attrs).length) {
      given = {...(given || {}), ...attrs};
      for (const x of on) if (x.startsWith('ctx:')) window.qbSwitchesMatched[x] = true;
    }
    return realGetContext.call(this, kind, given);
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function measure(browser, url, part) {
  const context = await browser.createBrowserContext();
  try {
    const {page, errors} = await openGame(context, url + '?seed=1', {init: {script: switchOff, arg: part}});
    await until(page, 'the choice screen to run', (s) => s.frame > 30);
    const matched = await page.evaluate('window.qbSwitchesMatched');
    const unmatched = part.split('+').filter((p) => p !== 'base' && !matched[p]);
    if (unmatched.length) throw new Error(`${unmatched.join(', ')} matched nothing in the game's drawing: mend the switch`);
    const start = await dump(page), draws0 = await page.evaluate('window.qbDraws');
    const cpu0 = treeCpuMs(browser.process().pid), t0 = Date.now();
    await sleep(seconds * 1000);
    const end = await dump(page), draws1 = await page.evaluate('window.qbDraws');
    const frames = end.frame - start.frame;
    const draws = (draws1 - draws0) / frames;
    if (errors.length) throw new Error(`${part}: the page said ${errors[0]}`);
    if (draws < 1) throw new Error(`${part}: the page stopped drawing`);
    return {cpu: (treeCpuMs(browser.process().pid) - cpu0) / frames, fps: frames / ((Date.now() - t0) / 1000), draws};
  } finally {
    await context.close();
  }
}

const server = await serve(path.resolve(opt('--site', path.join(root, 'build/web/site'))));
const browsers = {};
try {
  for (const gl of gls) browsers[gl] = await launch({gl});
  console.log(`part                     ${gls.map((gl) => `${gl} cpu ms a frame (fps)`).join('   ')}   ratio   draws a frame`);
  for (let r = 0; r < reps; ++r) {
    for (const part of parts) {
      const res = {};
      for (const gl of gls) res[gl] = await measure(browsers[gl].browser, server.url, part);
      const cells = gls.map((gl) => `${res[gl].cpu.toFixed(0).padStart(5)} (${res[gl].fps.toFixed(1)})`.padEnd(gl.length + 24));
      const ratio = res.swiftshader && res.llvmpipe ? (res.swiftshader.cpu / res.llvmpipe.cpu).toFixed(2) : '-';
      console.log(`${part.padEnd(24)} ${cells.join(' ')} ${ratio.padStart(5)}   ${res[gls[0]].draws.toFixed(1)}`);
    }
  }
} finally {
  for (const gl of gls) await browsers[gl].close();
  server.stop();
}
