// The UI pass's inset views (InsetView.h): the UI is drawn in runs, each inset's small scene
// between the element that carries it and the next one.
#include <algorithm>

#include "platform/render/InsetView.h"
#include "platform/render/PassState.h"
#include "platform/render/Renderer.h"
#include "platform/render/UIDraw.h"

namespace qb {

int Renderer::drawUIWithInsets(const std::vector<UIElement>& ui, int width, int height) {
    int calls = 0;
    size_t from = 0;
    for (size_t i = 0; i < ui.size(); ++i) {
        const InsetView* inset = ui[i].object ? ui[i].object->get<InsetView>() : nullptr;
        if (!inset || !inset->enabled()) continue;
        const glm::ivec4 r(glm::round(ui[i].rect));
        if (r.z <= 0 || r.w <= 0) continue;
        const SceneView view = insetScene(*inset, static_cast<float>(r.z) / static_cast<float>(r.w));
        if (!view.hasCamera) continue;
        calls += ui_->draw(ui, width, height, from, i + 1);
        from = i + 1;
        {
            PassState::Want want;   // depth writes on for the clear
            const PassState state(want);
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.z, r.w);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        // The world's frame keeps its own counts and its shadow map's schedule.
        const Stats kept = stats_;
        const bool shadowFresh = shadowFresh_;
        glViewport(r.x, r.y, r.z, r.w);
        drawScene(view, r.z, r.w);
        glViewport(0, 0, width, height);
        shadowFresh_ = shadowFresh;
        calls += stats_.drawCalls - kept.drawCalls;
        const long long triangles = stats_.triangles;
        stats_ = kept;
        stats_.triangles = triangles;
    }
    return calls + ui_->draw(ui, width, height, from, ui.size());
}

}  // namespace qb
