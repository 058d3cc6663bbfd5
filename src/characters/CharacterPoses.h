#pragma once
// Which of a character's animator flags shows which of the renderer's poses: walking strides,
// swimming sinks it to the shoulders, a win hops and spins.
#include "platform/components/Animator.h"

namespace game {

inline void nameCharacterPoses(qb::Animator& animator) {
    animator.drivePose(qb::Animator::Pose::Stride, "Walk");
    animator.drivePose(qb::Animator::Pose::Sink, "Swim");
    animator.drivePose(qb::Animator::Pose::Spin, "Win");
}

}  // namespace game
