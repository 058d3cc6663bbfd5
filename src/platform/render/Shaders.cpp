/*
 * Builds the GLSL source text for the renderer's programs by gluing shared and program-specific
 * string pieces together; nothing is compiled here. Each public function at the end picks a
 * default fragment precision, the values passed between stages and the pieces of both stages, and
 * hands them to compose, which returns the two finished sources. Pieces rely on one another by
 * name (tinted(), instanceModel(), openForSight()), so a piece that declares something has to be
 * listed before the piece that uses it. The functions keep no state, so the same arguments give
 * the same text.
 */
#include "platform/render/Shaders.h"

#include <initializer_list>

#include "platform/render/DrawLists.h"
#include "platform/render/SightCircles.h"

namespace qb::shaders {
namespace {

// Each program is put together from pieces: the version line, the variant's #defines, the
// fragment stage's precision, then one list of what passes from the vertex stage to the
// fragment stage, written once with VARYING ("out" in the vertex stage, "in" in the fragment
// stage), then the pieces of each stage.
ProgramText compose(const std::string& defines, const char* fragmentPrecision, std::initializer_list<const char*> varyings,
                    std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment) {
    ProgramText t;
    // GLSL ES wants the version directive before anything else, so the defines follow it, and they
    // come before the pieces whose #ifdefs test them.
    t.vertex = "#version 300 es\n" + defines + "#define VARYING out\n";
    // A fragment shader has no default float precision in GLSL ES, so one has to stand before the
    // first float declaration, here fragColor.
    t.fragment = "#version 300 es\n" + defines + fragmentPrecision + "#define VARYING in\nout vec4 fragColor;\n";
    // Both stages get the identical text under the same defines, so a value added to a list cannot
    // differ in name or type between them.
    for (const char* v : varyings) {
        t.vertex += v;
        t.fragment += v;
    }
    for (const char* v : vertex) t.vertex += v;
    for (const char* f : fragment) t.fragment += f;
    return t;
}

// Under this default, values that need more range ask for highp themselves (vShadow, vWorld,
// vFromEye). A uniform declared in both stages must have the same precision in each: that is why
// the scene's vertex stage spells out highp for uCamPos and mediump for uToLight.
const char* const kMediump = "precision mediump float;\n";
const char* const kHighp = "precision highp float;\n";

// A mesh instance's model matrix, its columns in four attributes (Attribute::kModel0..).
const char* const kInstanceModel = R"(
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
mat4 instanceModel() { return mat4(iM0, iM1, iM2, iM3); }
)";

// The scene's program comes in variants: the #defines SHADOWS, TEXTURED, GLINT, FOG, UNLIT and
// FLAT are put in front of both stages, so that llvmpipe, which shades every pixel in software,
// never pays for a feature a draw does not use.
const char* const kSceneVaryings = R"(
#ifdef FLAT
flat VARYING vec2 vFace;   // the face's dot with the light, and how far up its normal points (0..1)
#else
VARYING vec3 vNormal;
#endif
VARYING vec4 vColor;
#ifdef SHADOWS
VARYING highp vec3 vShadow;
#endif
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#ifdef GLINT
VARYING highp vec3 vWorld;
VARYING vec2 vGlint;   // glint, rim
#endif
#ifdef FOG
VARYING highp vec3 vFromEye;
#endif
#ifdef SEETHROUGH
flat VARYING float vSeeThrough;
#endif
)";

// Dividing the normal by the squared column lengths and then multiplying by the matrix leaves one
// division by the scale: with scale (2, 1, 1), a normal along (1, 1, 0) turns towards (0.5, 1, 0),
// still square to the stretched surface. The 1e-8 floor keeps a zero scale from dividing by zero.
// Tiling picks its plane from the unrotated normal, so the pattern turns with the object: aPos.x =
// 0.5 on a 4 m size at 2 m per repeat gives 0.5 * 4 / 2 = 1. iMisc carries glint, rim and
// see-through in x, y and z.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSizeTile;
layout(location = 9) in vec4 iMisc;
uniform mat4 uViewProj;
uniform highp vec3 uCamPos;
#ifdef FLAT
uniform mediump vec3 uToLight;
#endif
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
#endif
void main() {
    mat4 m = instanceModel();
    vec4 w = m * vec4(aPos, 1.0);
    // Normals through the inverse scale (no shear in our transforms).
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
#ifdef FLAT
    vFace = vec2(dot(n, uToLight), n.y * 0.5 + 0.5);
#else
    vNormal = n;
#endif
    vColor = iColor;
#ifdef SHADOWS
    // Looked up a little off the surface, along its normal, so a surface does not shade itself.
    vec4 ls = uLightViewProj * (w + vec4(n * uShadowOffset, 0.0));
    vShadow = ls.xyz / ls.w * 0.5 + 0.5;
#endif
#ifdef TEXTURED
    if (iSizeTile.w > 0.0) {
        // Flat shapes tile in metres: project on the face's plane.
        vec3 a = abs(aNormal);
        vec3 q = aPos * iSizeTile.xyz;
        vec2 uvm = a.y > 0.5 ? q.xz : (a.x > 0.5 ? q.zy : q.xy);
        vUv = uvm / iSizeTile.w;
    } else {
        vUv = aUv;
    }
#endif
#ifdef GLINT
    vWorld = w.xyz;
    vGlint = iMisc.xy;
#endif
#ifdef FOG
    // The distance is taken per pixel: a big floor whose corners all lie in the haze would
    // otherwise be hazy all over.
    vFromEye = w.xyz - uCamPos;
#endif
#ifdef SEETHROUGH
    vSeeThrough = iMisc.z;
#endif
    gl_Position = uViewProj * w;
}
)";

// The GLINT block reads n, ndl and lit, and n exists just in the branch without FLAT, so a lit
// variant must not set both. The shadow fades in with ndl to hide the hard line where a face turns
// from the sun: in full shade, ndl = 0.1 gives lit = 1 - 0.6 = 0.4, and from 1/6 upwards it is 0.
// Fog grows with the square of the way through its range: with uFog = (20, 60), a point 40 m away
// has f = 0.5 and takes a quarter of the fog colour. Light and fog leave alpha alone.
const char* const kSceneFragment = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
#ifdef SHADOWS
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
uniform sampler2D uTex;
#endif
#ifdef GLINT
uniform highp vec3 uCamPos;
uniform float uTime;
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif
void main() {
#ifdef SEETHROUGH
    openForSight();
#endif
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTex, vUv);
#endif
#ifdef UNLIT
    vec3 c = albedo.rgb;
#else
#ifdef FLAT
    // Seen from behind, the face turns the other way.
    float ndl = max(gl_FrontFacing ? vFace.x : -vFace.x, 0.0);
    float up = gl_FrontFacing ? vFace.y : 1.0 - vFace.y;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float up = n.y * 0.5 + 0.5;
#endif
    float lit = 1.0;
#ifdef SHADOWS
    // Outside the map is in the sun. Faces turned from the sun are in their own shade already:
    // they skip the map (the dearest part of a pixel).
    bool inside = all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)));
    // One filtered tap: the map's compare blends 2 x 2 texels, a soft edge a texel wide (a
    // second tap beside it softened the edge by little more and cost a tenth of the frame).
    if (inside && ndl > 0.0) lit = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0005));
    lit = mix(1.0, lit, clamp(ndl * 6.0, 0.0, 1.0));
#endif
    vec3 ambient = mix(uGround, uSky, up);
    vec3 c = albedo.rgb * (ambient + uLightColor * (ndl * lit));
#ifdef GLINT
    // Glinting things (pickups) shine, catch the eye with a rim and a slow sparkle.
    vec3 v = normalize(uCamPos - vWorld);
    vec3 h = normalize(uToLight + v);
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;   // ^32, without pow
    float r = 1.0 - max(dot(n, v), 0.0);
    c += uLightColor * (s * (0.1 + vGlint.x) * lit);
    c += vGlint.x * (0.3 * r * r * r + 0.15 * max(sin(uTime * 5.0 + vWorld.x + vWorld.z), 0.0));
    // Characters stand out from the ground with a light edge.
    c += vGlint.y * 0.55 * r * r * r * vec3(1.0, 0.98, 0.92);
#endif
#endif
#ifdef FOG
    float f = clamp((length(vFromEye) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    c = mix(c, uFogColor, f * f);
#endif
    fragColor = vec4(c, albedo.a);
}
)";

// Depth of shadow casters as the light sees them.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (instanceModel() * vec4(aPos, 1.0));
}
)";

// Shadow casters laid flat on the floor, each point slid down along the light to the floor's
// height (points below it stay where they are), as the floor sees them from the camera.
const char* const kFloorShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform float uFloorY;
void main() {
    vec4 w = instanceModel() * vec4(aPos, 1.0);
    float above = max(w.y - uFloorY, 0.0);
    vec2 slide = -uToLight.xz * (above / max(uToLight.y, 0.05));
    gl_Position = uViewProj * vec4(w.x + slide.x, uFloorY, w.z + slide.y, 1.0);
}
)";

// How much darker the floor is in shade than in the sun (a multiplier per channel).
const char* const kFloorShadowFragment = R"(
uniform vec3 uShade;
void main() { fragColor = vec4(uShade, 1.0); }
)";

// Depth is written without any help from the shader, so the fragColor that compose declares can
// stay unset as long as no colour is being drawn.
const char* const kEmptyFragment = R"(
void main() {}
)";

// A screen-filling quad that tells each pixel the direction it looks in (the sky, the flash).
const char* const kScreenVaryings = R"(
VARYING vec3 vDir;
)";

// Each corner is unprojected on the near and the far plane, and the difference is the viewing
// direction; its length varies, so a reader has to normalise it. With z and w both 1 the quad lies
// at the far depth, so a strict "less" depth test against a buffer cleared to 1 would reject it.
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInvViewProj;
void main() {
    vec4 a = uInvViewProj * vec4(aCorner, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(aCorner, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// The sky: coloured by the direction each pixel looks in.
const char* const kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uClouds;
uniform float uTime;
float blob(vec2 p, vec2 c, vec2 r) { vec2 q = (p - c) / r; return clamp(1.5 - 1.5 * dot(q, q), 0.0, 1.0); }
void main() {
    vec3 d = normalize(vDir);
    float h = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uTop, sqrt(h));
    if (uClouds > 0.0 && d.y > 0.02) {
        // A few soft puffs on a dome, drifting slowly.
        vec2 p = d.xz / (d.y + 0.25) + vec2(uTime * 0.01, 0.0);
        vec2 cell = floor(p / 1.6);
        vec2 f = p - cell * 1.6;
        float k = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
        float cloud = 0.0;
        if (k > 0.45) {
            vec2 m = vec2(0.8, 0.8 + (k - 0.7) * 0.6);
            cloud = max(max(blob(f, m, vec2(0.45, 0.16)), blob(f, m + vec2(-0.22, 0.06), vec2(0.22, 0.14))),
                        blob(f, m + vec2(0.18, 0.08), vec2(0.25, 0.15)));
        }
        c = mix(c, vec3(1.0), cloud * uClouds * 0.85 * smoothstep(0.02, 0.15, d.y));
    }
    fragColor = vec4(c, 1.0);
}
)";

// The red flash at the screen's edges when the steered figure slumps.
const char* const kFlashFragment = R"(
uniform vec2 uScreen;
uniform float uFlash;
void main() {
    vec2 q = gl_FragCoord.xy / uScreen * 2.0 - 1.0;
    float edge = smoothstep(0.45, 1.25, length(q * vec2(1.0, 0.8)));
    fragColor = vec4(1.0, 0.12, 0.1, edge * uFlash * 0.75);
}
)";

// Quads with a texture tinted by a colour: particles and the UI.
const char* const kTintedVaryings = R"(
VARYING vec2 vUv;
VARYING vec4 vColor;
)";

// Alpha is multiplied as well as colour, so a texel of alpha 0.5 under a tint of alpha 0.5 comes
// out at 0.25.
const char* const kTintedSample = R"(
uniform sampler2D uTex;
vec4 tinted() { return texture(uTex, vUv) * vColor; }
)";

// Brightness from the quad's tilt, 0.75 when it stands upright to 1 when it lies flat.
const char* const kParticleVaryings = R"(
VARYING float vShade;
)";

// iU and iV reach from the centre to the edges, so they are half the quad's width and height for
// corners at -1 and 1, the range the uv formula expects. The tiny vector added to the cross
// product keeps normalize from receiving zero when a particle has shrunk to nothing. Slots 3 to 6
// hold other data here than in the mesh programs, so the two need separate attribute setups.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec3 iCentre;
layout(location = 4) in vec3 iU;
layout(location = 5) in vec3 iV;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
void main() {
    vec3 p = iCentre + iU * aCorner.x + iV * aCorner.y;
    vUv = aCorner * 0.5 + 0.5;
    vColor = iColor;
    // Tumbling paper catches more light when it faces up.
    vec3 n = normalize(cross(iU, iV) + vec3(1e-6));
    vShade = 0.75 + 0.25 * abs(n.y);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Without glow a particle is a cut-out: texels under half alpha are dropped, so they write neither
// colour nor depth. With glow the soft edge survives for blending and the tilt shading is skipped.
const char* const kParticleFragment = R"(
uniform float uGlow;
void main() {
    vec4 c = tinted();
    if (uGlow < 0.5) {
        if (c.a < 0.5) discard;
        c.rgb *= vShade;
    }
    fragColor = c;
}
)";

// UI quads: rounded rectangles, sprites and text.
const char* const kUiVaryings = R"(
VARYING vec2 vLocal;
VARYING vec4 vShape;   // half width, half height, corner radius (pixels), unused
)";

// Positions are in pixels with y counted upwards from the bottom edge: on a screen 800 wide, x =
// 400 lands at 0, the middle. vShape must be equal at all corners of a quad, or interpolation
// would bend the outline.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// d is the signed distance in pixels to the rounded outline, negative inside, and the alpha fades
// over the one pixel around it. For half size 50 x 20 and radius 8, the point (50, 0) gives q =
// (8, -12), d = 0 and half alpha; the corner (50, 20) gives q = (8, 8), d = 3.3 and nothing. A
// radius of 0 skips this and keeps the quad's own hard edges.
const char* const kUiFragment = R"(
void main() {
#ifdef PLAIN
    vec4 c = vColor;   // a panel of one colour: a white texture would change nothing
#else
    vec4 c = tinted();
#endif
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace

// Each feature bit adds its own define, so kShadows | kFog yields SHADOWS and FOG, and 0 gives the
// plain lit program.
ProgramText scene(int features) {
    std::string defines;
    if (features & kShadows) defines += "#define SHADOWS\n";
    if (features & kTextured) defines += "#define TEXTURED\n";
    if (features & kGlint) defines += "#define GLINT\n";
    if (features & kFog) defines += "#define FOG\n";
    // Leaves out light, shadow and glint in the fragment stage; texture and fog still apply.
    if (features & kUnlit) defines += "#define UNLIT\n";
    // Light is worked out per vertex and one vertex's value is used for the whole triangle, so
    // this suits meshes whose triangles have the same normal at all their corners.
    if (features & kFlat) defines += "#define FLAT\n";
    if (features & kSeeThrough) defines += "#define SEETHROUGH\n";
    // kSightFragment goes first because the scene's main() calls openForSight() when SEETHROUGH is
    // set.
    return compose(defines, kMediump, {kSceneVaryings}, {kInstanceModel, kSceneVertex}, {kSightFragment, kSceneFragment});
}

ProgramText shadow() { return compose("", kMediump, {}, {kInstanceModel, kShadowVertex}, {kEmptyFragment}); }

ProgramText floorShadow() {
    return compose("", kMediump, {}, {kInstanceModel, kFloorShadowVertex}, {kFloorShadowFragment});
}

// The cloud pattern takes the fraction of a number scaled by about 43758, which mediump may be too
// coarse to hold, hence highp.
ProgramText sky() { return compose("", kHighp, {kScreenVaryings}, {kScreenVertex}, {kSkyFragment}); }

// Shares the sky's vertex stage but ignores vDir, working from the pixel's position on the screen
// instead.
ProgramText flash() { return compose("", kMediump, {kScreenVaryings}, {kScreenVertex}, {kFlashFragment}); }

ProgramText particle() {
    // kTintedSample reads vUv and vColor from the shared varyings and has to precede the fragment
    // piece that calls tinted().
    return compose("", kMediump, {kTintedVaryings, kParticleVaryings}, {kParticleVertex}, {kTintedSample, kParticleFragment});
}

ProgramText ui(bool plain) {
    // With PLAIN set, main() takes the vertex colour directly and does not call tinted(), so no
    // texture needs to be bound for it.
    return compose(plain ? "#define PLAIN\n" : "", kMediump, {kTintedVaryings, kUiVaryings}, {kUiVertex},
                   {kTintedSample, kUiFragment});
}

}  // namespace qb::shaders
