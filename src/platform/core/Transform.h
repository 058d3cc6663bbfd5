#pragma once
// A scene object's place: local position, rotation and scale under its parent.
//
// Rotation is kept as the Euler angles it was given (degrees, applied roll about Z, then pitch
// about X, then yaw about Y), so a yaw of 350 stays 350 and reads back as 350; reading back
// always wraps each angle into [0, 360). Setting a rotation from a quaternion decomposes it
// into that same order. World values are derived through the parent chain on every read.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qb {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::vec3 position() const;           // world
    void setPosition(glm::vec3 world);

    // Read back in [0, 360) per component.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 eulerAngles() const;        // world, in [0, 360)
    void setEulerAngles(glm::vec3 worldDegrees);
    glm::quat localRotation() const;
    void setLocalRotation(glm::quat q);
    glm::quat rotation() const;           // world
    void setRotation(glm::quat world);
    // Turns about one of the object's own axes by `degrees`.
    void rotateLocal(glm::vec3 axis, float degrees);

    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;   // world +Z of the object
    glm::vec3 right() const;     // world +X
    glm::vec3 up() const;        // world +Y

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;

    // Bumped on every change of this transform; the physics and navigation layers compare it
    // to notice objects moved by game code.
    uint64_t version() const { return version_; }

    static glm::vec3 wrapDegrees(glm::vec3 e);
    static glm::quat eulerToQuat(glm::vec3 degrees);
    static glm::vec3 quatToEuler(glm::quat q);

private:
    void changed();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 0;
};

}  // namespace qb
