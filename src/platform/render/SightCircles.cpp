/*
 * Turns the camera's sight points into screen discs, hands them to a program as uniforms, and has
 * the fragment shader discard dithered pixels inside them. Disc centres and depths are in window
 * space, so the shader can compare them directly with gl_FragCoord.
 */
#include "platform/render/SightCircles.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/components/Camera.h"
#include "platform/render/SceneView.h"

namespace qb {

SightCircles sightCircles(const SceneView& view, int width, int height) {
    SightCircles out;
    const glm::mat4 viewProj = view.projection * view.view;
    // Pixels per metre at one metre away.
    const float focal = 0.5f * static_cast<float>(height) * view.projection[1][1];
    for (const glm::vec3& p : view.sightPoints) {
        const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
        // Skipping here also keeps the divisions by clip.w below away from zero.
        if (clip.w <= view.nearClip) continue;   // behind the camera, or at its lens
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // With height 1000 and projection[1][1] 2, focal is 1000, so a 1.5 m radius at clip.w 10
        // spans 150 pixels.
        out.discs.emplace_back((ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height),
                               view.sightRadius * focal / clip.w, ndc.z * 0.5f + 0.5f);
    }
    return out;
}

// The program must be current, since glUniform calls write to the one in use.
void SightCircles::apply(GLuint program) const {
    const GLint count = glGetUniformLocation(program, "uSightCount");
    if (count < 0) return;   // a program that does not open
    glUniform1i(count, static_cast<GLint>(discs.size()));
    // front() needs an element; with a count of 0 the shader's loop ends before reading uSight.
    if (!discs.empty())
        glUniform4fv(glGetUniformLocation(program, "uSight"), static_cast<GLsizei>(discs.size()), glm::value_ptr(discs.front()));
}

namespace shaders {

// Overlapping discs take the larger opening, not the sum. A product of 0.5 discards the cells
// holding 0 to 7, half of each 4 x 4 block.
const char* const kSightFragment = R"(
#ifdef SEETHROUGH
uniform highp vec4 uSight[6];
uniform int uSightCount;
const float kDither[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                    3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
// Leaves out the share of the mesh's pixels that lies before a sight point, within its disc.
void openForSight() {
    float open = 0.0;
    for (int i = 0; i < 6; ++i) {
        if (i >= uSightCount) break;
        highp vec4 s = uSight[i];
        if (gl_FragCoord.z >= s.w) continue;   // behind the point: it hides nothing there
        float d = length(gl_FragCoord.xy - s.xy) / max(s.z, 1.0);
        open = max(open, 1.0 - smoothstep(0.55, 1.0, d));
    }
    ivec2 q = ivec2(gl_FragCoord.xy) & 3;
    if (open * vSeeThrough > (kDither[q.y * 4 + q.x] + 0.5) / 16.0) discard;
}
#endif
)";

}  // namespace shaders
}  // namespace qb
