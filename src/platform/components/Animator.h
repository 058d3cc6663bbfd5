#pragma once
// Animation controller: named bool flags and a playback speed. The renderer knows three poses
// of its own (a stride, a sink to the shoulders, a hop and spin); the game says which of its
// flags drives each (`drivePose`), and a pose no flag drives never shows. Game code only sets
// and reads the flags.
#include <array>
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace qb {

class Animator : public Component {
public:
    enum class Pose { Stride, Sink, Spin };

    void setBool(const std::string& flag, bool on) { flags_[flag] = on; }
    bool getBool(const std::string& flag) const {
        auto it = flags_.find(flag);
        return it != flags_.end() && it->second;
    }
    void drivePose(Pose pose, std::string flag) { poseFlags_[static_cast<size_t>(pose)] = std::move(flag); }
    // True while the flag that drives `pose` is on.
    bool posed(Pose pose) const {
        const std::string& flag = poseFlags_[static_cast<size_t>(pose)];
        return !flag.empty() && getBool(flag);
    }
    float speed = 1.0f;   // playback speed, 1 = authored pace
    // Seconds of animation played, advanced by the renderer's pose step (for the look only).
    float clock = 0.0f;

private:
    std::map<std::string, bool> flags_;
    std::array<std::string, 3> poseFlags_;
};

}  // namespace qb
