#include "platform/render/Shaders.h"

namespace qb::shaders {

const char* const kSceneVertex = R"(#version 300 es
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
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
out float vGlint;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Normals through the inverse scale (no shear in our transforms).
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
    if (iSizeTile.w > 0.0) {
        // Flat shapes tile in metres: project on the face's plane.
        vec3 a = abs(aNormal);
        vec3 q = aPos * iSizeTile.xyz;
        vec2 uvm = a.y > 0.5 ? q.xz : (a.x > 0.5 ? q.zy : q.xy);
        vUv = uvm / iSizeTile.w;
    } else {
        vUv = aUv;
    }
    vWorld = w.xyz;
    vColor = iColor;
    vGlint = iMisc.x;
    // Looked up a little off the surface, along its normal, so a surface does not shade itself.
    vShadow = uLightViewProj * (w + vec4(normalize(vNormal) * uShadowOffset, 0.0));
    gl_Position = uViewProj * w;
}
)";

const char* const kSceneFragment = R"(#version 300 es
precision mediump float;
precision highp sampler2DShadow;
in vec3 vNormal;
in highp vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in highp vec4 vShadow;
in float vGlint;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform highp vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShadowOn;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTex, vUv) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = 1.0;
    if (uShadowOn > 0.5) {
        highp vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
            lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
        // Faces turned away from the sun are in their own shade already.
        lit = mix(1.0, lit, smoothstep(0.0, 0.15, ndl));
    }
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 c = albedo.rgb * (ambient + uLightColor * (ndl * lit));
    highp vec3 toEye = uCamPos - vWorld;
    vec3 v = normalize(toEye);
    vec3 h = normalize(uToLight + v);
    float spec = pow(max(dot(n, h), 0.0), 24.0 + vGlint * 40.0) * (0.05 + vGlint * 0.9);
    c += uLightColor * spec * lit;
    // Glinting things (pickups) catch the eye with a soft rim and a slow sparkle.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    c += vGlint * (0.25 * rim + 0.15 * max(sin(uTime * 5.0 + vWorld.x + vWorld.z), 0.0));
    float f = clamp((length(toEye) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    c = mix(c, uFogColor, f * f);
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
