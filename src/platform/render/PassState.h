#pragma once
// The GL state one drawing pass needs, set for the length of a scope and put back as it was
// when the scope ends, so that no pass depends on what the pass before it left behind.
//
// Recipe (inside a pass):
//   PassState::Want want;
//   want.depthTest = true;   want.depthWrite = false;   want.blend = PassState::Blend::Over;
//   const PassState state(want);   // set now
//   ...draw...
//                                  // as it was once `state` goes
//
// Covers: the depth test (always LEQUAL when on) and depth writes, face culling and which side,
// the front face, blending and its functions, the polygon offset, the stencil test (front and
// back alike), the depth range, and the framebuffer and
// viewport (saved always, so a pass may draw elsewhere: the shadow map).
// Limits: not programs, textures, buffers or vertex arrays: every draw binds its own.
#include "platform/render/Gl.h"

namespace qb {

class PassState {
public:
    enum class Blend {
        None,
        Over,            // colour and alpha over what is there (transparent meshes, sprites, UI)
        OverKeepAlpha,   // colour over what is there, its alpha kept (texts and flashes on top)
        Add,             // light added, alpha kept (glowing sparks)
        Multiply,        // what is there times the colour, alpha kept (shadows laid on floors)
    };
    enum class Stencil {
        Off,
        Mark,              // every pixel drawn is marked
        OnceWhereMarked,   // draws only on marked pixels, once each (the mark is used up)
    };
    struct Want {
        bool depthTest = true;
        bool depthWrite = true;
        GLenum cull = GL_NONE;      // GL_BACK, GL_FRONT or GL_NONE (both sides drawn)
        Blend blend = Blend::None;
        float offsetFactor = 0.0f, offsetUnits = 0.0f;   // both 0: no polygon offset
        Stencil stencil = Stencil::Off;
        // Depth squeezed into the nearest sliver of the range: in front of everything drawn
        // before, still ordered among itself (a fresh depth buffer without clearing one).
        bool nearest = false;
    };

    explicit PassState(const Want& want);
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

private:
    struct Saved {
        GLboolean depthTest, depthWrite, cull, blend, offset, stencil;
        GLint stencilFunc, stencilRef, stencilMask, stencilFail, stencilDepthFail, stencilPass;
        GLint depthFunc, cullFace, frontFace;
        GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
        GLfloat offsetFactor, offsetUnits, depthRange[2];
        GLint framebuffer, viewport[4];
    };
    Saved saved_{};
};

}  // namespace qb
