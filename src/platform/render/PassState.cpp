/*
 * Reads the current GL state into `saved_`, then applies what a `Want` asks for; the destructor
 * writes the saved values back. Both ends go straight to the GL context, which must be current
 * when the object is made and when it goes. Scopes may nest, as long as the inner one ends first:
 * each restores what it found on entry, not a fixed default.
 */
#include "platform/render/PassState.h"

namespace qb {
namespace {

void setEnabled(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

PassState::PassState(const Want& want) {
    Saved& s = saved_;
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrite);
    s.cull = glIsEnabled(GL_CULL_FACE);
    s.blend = glIsEnabled(GL_BLEND);
    s.offset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    s.stencil = glIsEnabled(GL_STENCIL_TEST);
    // Single-value queries, each paired with the field it fills. The viewport (four values) and
    // the depth range (two) are read into arrays below.
    const struct {
        GLenum name;
        GLint* into;
    } integers[] = {{GL_DEPTH_FUNC, &s.depthFunc},         {GL_CULL_FACE_MODE, &s.cullFace},
                    {GL_FRONT_FACE, &s.frontFace},         {GL_BLEND_SRC_RGB, &s.blendSrcRgb},
                    {GL_BLEND_DST_RGB, &s.blendDstRgb},    {GL_BLEND_SRC_ALPHA, &s.blendSrcAlpha},
                    {GL_BLEND_DST_ALPHA, &s.blendDstAlpha}, {GL_FRAMEBUFFER_BINDING, &s.framebuffer},
                    {GL_STENCIL_FUNC, &s.stencilFunc},     {GL_STENCIL_REF, &s.stencilRef},
                    {GL_STENCIL_VALUE_MASK, &s.stencilMask}, {GL_STENCIL_FAIL, &s.stencilFail},
                    {GL_STENCIL_PASS_DEPTH_FAIL, &s.stencilDepthFail}, {GL_STENCIL_PASS_DEPTH_PASS, &s.stencilPass}};
    for (const auto& i : integers) glGetIntegerv(i.name, i.into);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetFloatv(GL_DEPTH_RANGE, s.depthRange);

    // With the depth test off GL writes no depth either, whatever the mask says, so a pass that
    // only clears `depthTest` leaves the depth buffer alone.
    setEnabled(GL_DEPTH_TEST, want.depthTest);
    glDepthFunc(GL_LEQUAL);
    // The mask governs glClear too, so a scope that clears depth needs `depthWrite` on.
    glDepthMask(want.depthWrite ? GL_TRUE : GL_FALSE);
    setEnabled(GL_CULL_FACE, want.cull != GL_NONE);
    // GL_NONE is not a value glCullFace accepts, so the old side is left set while culling is off.
    if (want.cull != GL_NONE) glCullFace(want.cull);
    // Our meshes wind counter-clockwise in right-handed arithmetic; the left-handed view
    // shows them clockwise.
    glFrontFace(GL_CW);
    setEnabled(GL_BLEND, want.blend != Blend::None);
    switch (want.blend) {
        case Blend::None: break;
        // Alpha has its own source factor of one, so coverage adds up: 0.5 over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
        case Blend::Over: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case Blend::OverKeepAlpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
        case Blend::Add: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case Blend::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
    setEnabled(GL_STENCIL_TEST, want.stencil != Stencil::Off);
    switch (want.stencil) {
        case Stencil::Off: break;
        // Writes 1 only where the depth test passes too, so hidden parts leave no mark.
        case Stencil::Mark:
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
        // The first draw on a marked pixel raises 1 to 2; a second then fails the test for 1, so
        // overlapping shadows darken a pixel once.
        case Stencil::OnceWhereMarked:
            glStencilFunc(GL_EQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
    }
    // Positive values push depths away, negative ones pull them nearer; either one alone turns the
    // offset on.
    const bool offset = want.offsetFactor != 0.0f || want.offsetUnits != 0.0f;
    setEnabled(GL_POLYGON_OFFSET_FILL, offset);
    if (offset) glPolygonOffset(want.offsetFactor, want.offsetUnits);
    // 1/4096 of a 24-bit buffer still holds 4096 steps; nothing drawn before lies that near.
    if (want.nearest) glDepthRangef(0.0f, 1.0f / 4096.0f);
}

PassState::~PassState() {
    const Saved& s = saved_;
    setEnabled(GL_DEPTH_TEST, s.depthTest);
    glDepthFunc(static_cast<GLenum>(s.depthFunc));
    glDepthMask(s.depthWrite);
    setEnabled(GL_CULL_FACE, s.cull);
    glCullFace(static_cast<GLenum>(s.cullFace));
    glFrontFace(static_cast<GLenum>(s.frontFace));
    setEnabled(GL_BLEND, s.blend);
    glBlendFuncSeparate(static_cast<GLenum>(s.blendSrcRgb), static_cast<GLenum>(s.blendDstRgb),
                        static_cast<GLenum>(s.blendSrcAlpha), static_cast<GLenum>(s.blendDstAlpha));
    setEnabled(GL_POLYGON_OFFSET_FILL, s.offset);
    glPolygonOffset(s.offsetFactor, s.offsetUnits);
    setEnabled(GL_STENCIL_TEST, s.stencil);
    glStencilFunc(static_cast<GLenum>(s.stencilFunc), s.stencilRef, static_cast<GLuint>(s.stencilMask));
    glStencilOp(static_cast<GLenum>(s.stencilFail), static_cast<GLenum>(s.stencilDepthFail), static_cast<GLenum>(s.stencilPass));
    // The constructor never changes the framebuffer or viewport; these calls undo what the pass
    // itself bound, as the shadow pass does.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.framebuffer));
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    glDepthRangef(s.depthRange[0], s.depthRange[1]);
}

}  // namespace qb
