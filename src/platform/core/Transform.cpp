/*
 * Holds an object's local place and works out its world place by recursion through the parents,
 * with nothing cached. Setters of world values convert them into the parent's space and hand them
 * to the local setters, which store them and bump the version. Euler angles set on an object
 * without a parent skip the quaternion round trip and are stored as given.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace qb {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    // The children's versions stay as they are, though their world values move too.
    ++version_;
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    changed();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    return glm::vec3(p->worldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::setPosition(glm::vec3 world) {
    const Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // Needs an invertible parent matrix, so no scale of 0 on any axis up the chain.
    setLocalPosition(glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)));
}

glm::vec3 Transform::wrapDegrees(glm::vec3 e) {
    for (int i = 0; i < 3; ++i) {
        // For example, 725 becomes 5, and -90 becomes 270 once the full turn is added.
        float v = std::fmod(e[i], 360.0f);
        if (v < 0.0f) v += 360.0f;
        if (v >= 360.0f) v -= 360.0f;  // fmod of a tiny negative can round up to 360
        v += 0.0f;                     // -0 reads back as 0
        e[i] = v;
    }
    return e;
}

glm::quat Transform::eulerToQuat(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. quatToEuler undoes exactly this order, so the two must
    // change together.
    return qy * qx * qz;
}

glm::vec3 Transform::quatToEuler(glm::quat q) {
    // R = Ry * Rx * Rz; with R(row, col): R(1,2) = -sin(pitch), R(0,2)/R(2,2) give yaw,
    // R(1,0)/R(1,1) give roll. glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sp = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    if (std::abs(sp) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put all the turn into yaw
        // Yaw and roll turn about the same line here, so only their combination is known: pitch
        // 90, yaw 50, roll 20 comes back as pitch 90, yaw 30, roll 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return wrapDegrees(glm::degrees(glm::vec3(pitch, yaw, roll)));
}

glm::vec3 Transform::localEulerAngles() const { return wrapDegrees(localEuler_); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    localEuler_ = degrees;
    changed();
}

glm::quat Transform::localRotation() const { return eulerToQuat(localEuler_); }

void Transform::setLocalRotation(glm::quat q) {
    // The same turn can come back as other angles: a pitch of 120 alone becomes pitch 60 with yaw
    // and roll 180.
    localEuler_ = quatToEuler(q);
    changed();
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::setRotation(glm::quat world) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    if (!parent()) return localEulerAngles();
    return quatToEuler(rotation());
}

void Transform::setEulerAngles(glm::vec3 worldDegrees) {
    if (!parent()) {
        setLocalEulerAngles(worldDegrees);
        return;
    }
    setRotation(eulerToQuat(worldDegrees));
}

void Transform::rotateLocal(glm::vec3 axis, float degrees) {
    const glm::vec3 a = glm::normalize(axis);
    // A pure turn about the up axis of an upright object keeps the stored angles exact.
    if (a == glm::vec3(0, 1, 0) && localEuler_.x == 0.0f && localEuler_.z == 0.0f) {
        // May pass 360: 350 plus 20 is stored as 370 and read back as 10.
        localEuler_.y += degrees;
        changed();
        return;
    }
    setLocalRotation(localRotation() * glm::angleAxis(glm::radians(degrees), a));
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    changed();
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplied per axis, so it leaves out the skew a rotated child gets under an unevenly scaled
    // parent.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation());
    // Scaling the rotation's columns makes a point scale first, then rotate, then move.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Transform::worldMatrix() const {
    const Transform* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

}  // namespace qb
