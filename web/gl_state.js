// Answers the game's WebGL state queries from a copy kept in the page. Chromium sends most
// getParameter calls across to its GPU process and waits for the answer, which also waits for
// every draw queued before it; the renderer reads the pass state it restores afterwards (a few
// hundred queries a frame), so without this copy a frame spends most of its time waiting.
// Each state is read from WebGL once, then kept in step by the calls that set it. The stencil
// bits of the page's own framebuffer never change, so they are kept too while it is bound.
function qbShadowGlState(gl) {
  var known = {};
  var G = gl;
  var ownFramebufferBound = true;   // the canvas's, until another is bound
  var ownStencilBits;
  function wrap(name, after) {
    var real = gl[name];
    gl[name] = function () {
      real.apply(gl, arguments);
      after.apply(null, arguments);
    };
  }
  function stencilFace(face, front, back) {
    if (face !== G.BACK) front();
    if (face !== G.FRONT) back();
  }
  function setFunc(front, func, ref, mask) {
    var p = front ? [G.STENCIL_FUNC, G.STENCIL_REF, G.STENCIL_VALUE_MASK]
                  : [G.STENCIL_BACK_FUNC, G.STENCIL_BACK_REF, G.STENCIL_BACK_VALUE_MASK];
    known[p[0]] = func; known[p[1]] = ref; known[p[2]] = mask >>> 0;
  }
  function setOp(front, fail, zfail, zpass) {
    var p = front ? [G.STENCIL_FAIL, G.STENCIL_PASS_DEPTH_FAIL, G.STENCIL_PASS_DEPTH_PASS]
                  : [G.STENCIL_BACK_FAIL, G.STENCIL_BACK_PASS_DEPTH_FAIL, G.STENCIL_BACK_PASS_DEPTH_PASS];
    known[p[0]] = fail; known[p[1]] = zfail; known[p[2]] = zpass;
  }
  var kept = [G.DEPTH_WRITEMASK, G.DEPTH_FUNC, G.CULL_FACE_MODE, G.FRONT_FACE, G.BLEND_SRC_RGB, G.BLEND_DST_RGB,
              G.BLEND_SRC_ALPHA, G.BLEND_DST_ALPHA, G.STENCIL_FUNC, G.STENCIL_REF, G.STENCIL_VALUE_MASK,
              G.STENCIL_FAIL, G.STENCIL_PASS_DEPTH_FAIL, G.STENCIL_PASS_DEPTH_PASS, G.STENCIL_BACK_FUNC,
              G.STENCIL_BACK_REF, G.STENCIL_BACK_VALUE_MASK, G.STENCIL_BACK_FAIL, G.STENCIL_BACK_PASS_DEPTH_FAIL,
              G.STENCIL_BACK_PASS_DEPTH_PASS, G.POLYGON_OFFSET_FACTOR, G.POLYGON_OFFSET_UNITS];
  var keptSet = {};
  kept.forEach(function (p) { keptSet[p] = true; });
  var realGet = gl.getParameter;
  // Arrays are handed out as copies: a caller may write into what it gets.
  var keptArrays = {};
  keptArrays[G.VIEWPORT] = Int32Array;
  keptArrays[G.DEPTH_RANGE] = Float32Array;
  var maxViewport;
  gl.getParameter = function (p) {
    if (p === G.STENCIL_BITS && ownFramebufferBound) {
      if (ownStencilBits === undefined) ownStencilBits = realGet.call(gl, p);
      return ownStencilBits;
    }
    var array = keptArrays[p];
    if (array) {
      if (!(p in known)) known[p] = realGet.call(gl, p);
      return known[p] && new array(known[p]);
    }
    if (!keptSet[p]) return realGet.call(gl, p);
    if (!(p in known)) known[p] = realGet.call(gl, p);
    return known[p];
  };
  function clamp01(v) { return Math.fround(Math.min(1, Math.max(0, v))); }
  wrap('depthRange', function (n, f) { known[G.DEPTH_RANGE] = new Float32Array([clamp01(n), clamp01(f)]); });
  wrap('viewport', function (x, y, w, h) {
    if (w < 0 || h < 0) return;   // refused by WebGL: nothing changes
    if (!maxViewport) maxViewport = realGet.call(gl, G.MAX_VIEWPORT_DIMS);
    known[G.VIEWPORT] = new Int32Array([x, y, Math.min(w, maxViewport[0]), Math.min(h, maxViewport[1])]);
  });
  wrap('bindFramebuffer', function (target, fb) {
    if (target === G.FRAMEBUFFER || target === G.DRAW_FRAMEBUFFER) ownFramebufferBound = !fb;
  });
  wrap('depthMask', function (flag) { known[G.DEPTH_WRITEMASK] = !!flag; });
  wrap('depthFunc', function (f) { known[G.DEPTH_FUNC] = f; });
  wrap('cullFace', function (m) { known[G.CULL_FACE_MODE] = m; });
  wrap('frontFace', function (m) { known[G.FRONT_FACE] = m; });
  wrap('blendFunc', function (s, d) {
    known[G.BLEND_SRC_RGB] = known[G.BLEND_SRC_ALPHA] = s;
    known[G.BLEND_DST_RGB] = known[G.BLEND_DST_ALPHA] = d;
  });
  wrap('blendFuncSeparate', function (sr, dr, sa, da) {
    known[G.BLEND_SRC_RGB] = sr; known[G.BLEND_DST_RGB] = dr;
    known[G.BLEND_SRC_ALPHA] = sa; known[G.BLEND_DST_ALPHA] = da;
  });
  wrap('stencilFunc', function (f, r, m) { setFunc(true, f, r, m); setFunc(false, f, r, m); });
  wrap('stencilFuncSeparate', function (face, f, r, m) {
    stencilFace(face, function () { setFunc(true, f, r, m); }, function () { setFunc(false, f, r, m); });
  });
  wrap('stencilOp', function (a, b, c) { setOp(true, a, b, c); setOp(false, a, b, c); });
  wrap('stencilOpSeparate', function (face, a, b, c) {
    stencilFace(face, function () { setOp(true, a, b, c); }, function () { setOp(false, a, b, c); });
  });
  wrap('polygonOffset', function (f, u) {
    known[G.POLYGON_OFFSET_FACTOR] = Math.fround(f);
    known[G.POLYGON_OFFSET_UNITS] = Math.fround(u);
  });
  // A lost context comes back with its defaults.
  if (gl.canvas && gl.canvas.addEventListener)
    gl.canvas.addEventListener('webglcontextrestored', function () {
      known = {};
      ownFramebufferBound = true;
      ownStencilBits = maxViewport = undefined;
    });
  return gl;
}
