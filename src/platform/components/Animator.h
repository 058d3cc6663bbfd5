#pragma once
// Animation controller: named bool flags ("Walk", "Swim", "Win") and a playback speed.
// The renderer poses characters from these; game code only sets and reads them.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace qb {

class Animator : public Component {
public:
    void setBool(const std::string& flag, bool on) { flags_[flag] = on; }
    bool getBool(const std::string& flag) const {
        auto it = flags_.find(flag);
        return it != flags_.end() && it->second;
    }
    float speed = 1.0f;   // playback speed, 1 = authored pace
    // Seconds of animation played, advanced by the renderer's pose step (for the look only).
    float clock = 0.0f;

private:
    std::map<std::string, bool> flags_;
};

}  // namespace qb
