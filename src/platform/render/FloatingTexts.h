#pragma once
// Short texts that float up over the player's own character and fade ("+50" when cash is
// paid): a look only, aged in real time, drawn by the renderer in the scene.
//
// Recipe: engine.service<qb::FloatingTexts>().show("+50");
//
// Texts shown close together would cover each other as they rise at one pace: the renderer
// stacks them (stacked()), each kept at least a line above the younger one beneath it, so every
// one stays readable.
//
// Limits: drawn over the first active own Figure (Figure.h); with none, nowhere. At most a few
// at once (older ones go first).
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace qb {

class FloatingTexts : public EngineSystem {
public:
    struct Text {
        std::string text;
        float age = 0.0f;   // seconds
    };
    static constexpr float kLifetime = 1.3f;
    static constexpr size_t kMost = 4;

    explicit FloatingTexts(Engine& e) : engine_(e) {}
    SystemOrder systemOrder() const override { return SystemOrder::FloatingTexts; }
    void advance(double gameSeconds) override;

    void show(std::string text);
    const std::vector<Text>& texts() const { return texts_; }

    // Heights of texts (any unit), youngest (lowest) first, moved up where needed so that each
    // is at least `gap` above the one before it; the youngest keeps its own.
    static std::vector<float> stacked(std::vector<float> heights, float gap);

private:
    Engine& engine_;
    std::vector<Text> texts_;
};

}  // namespace qb
