#include "platform/render/Shaders.h"

namespace qb::shaders {

// The scene's program comes in variants (see Shaders.h): the #defines SHADOWS, TEXTURED, GLINT
// and FOG are put in front of both stages, so that llvmpipe, which shades every pixel in
// software, never pays for a feature a draw does not use.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSizeTile;
layout(location = 9) in vec4 iMisc;
uniform mat4 uViewProj;
uniform highp vec3 uCamPos;
out vec3 vNormal;
out vec4 vColor;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
out highp vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef GLINT
out highp vec3 vWorld;
out float vGlint;
#endif
#ifdef FOG
uniform vec2 uFog;
out float vFog;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Normals through the inverse scale (no shear in our transforms).
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
    vNormal = n;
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
    vGlint = iMisc.x;
#endif
#ifdef FOG
    float f = clamp((distance(uCamPos, w.xyz) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    vFog = f * f;
#endif
    gl_Position = uViewProj * w;
}
)";

const char* const kSceneFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
#ifdef SHADOWS
precision highp sampler2DShadow;
in highp vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef GLINT
in highp vec3 vWorld;
in float vGlint;
uniform highp vec3 uCamPos;
uniform float uTime;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(uTex, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = 1.0;
#ifdef SHADOWS
    // Outside the map is in the sun. Faces turned from the sun are in their own shade already.
    bool inside = all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)));
    lit = inside ? texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0005)) : 1.0;
    lit = mix(1.0, lit, clamp(ndl * 6.0, 0.0, 1.0));
#endif
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 c = albedo.rgb * (ambient + uLightColor * (ndl * lit));
#ifdef GLINT
    // Glinting things (pickups) shine, catch the eye with a rim and a slow sparkle.
    vec3 v = normalize(uCamPos - vWorld);
    vec3 h = normalize(uToLight + v);
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;   // ^32, without pow
    float r = 1.0 - max(dot(n, v), 0.0);
    c += uLightColor * (s * (0.1 + vGlint) * lit);
    c += vGlint * (0.3 * r * r * r + 0.15 * max(sin(uTime * 5.0 + vWorld.x + vWorld.z), 0.0));
#endif
#ifdef FOG
    c = mix(c, uFogColor, vFog);
#endif
    fragColor = vec4(c, albedo.a);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0));
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec3 iCentre;
layout(location = 4) in vec3 iU;
layout(location = 5) in vec3 iV;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vShade;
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

const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vShade;
uniform sampler2D uTex;
uniform float uGlow;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    vec4 c = vColor * t;
    if (uGlow < 0.5) {
        if (c.a < 0.5) discard;
        c.rgb *= vShade;
    }
    fragColor = c;
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;   // half width, half height, corner radius (pixels), unused
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace qb::shaders
