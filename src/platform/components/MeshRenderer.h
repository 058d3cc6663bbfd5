#pragma once
// A visible mesh: a shape made by our own code, a visible flag and the renderer's own material
// instances (changing one never changes another renderer's). Materials carry named colour and
// texture properties; "_Color" and "_MainTex" are the main colour and texture.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace qb {

enum class MeshShape { Box, Plane, Cylinder, Capsule, Sphere, Cone, Torus, Quad };

struct Material {
    std::map<std::string, glm::vec4> colors{{"_Color", glm::vec4(1.0f)}};
    std::map<std::string, std::string> textures;
    bool transparent = false;
    float glint = 0.0f;   // extra specular shine, 0..1

    glm::vec4 color(const std::string& prop = "_Color") const {
        auto it = colors.find(prop);
        return it == colors.end() ? glm::vec4(1.0f) : it->second;
    }
    void setColor(const std::string& prop, glm::vec4 c) { colors[prop] = c; }
    std::string texture(const std::string& prop = "_MainTex") const {
        auto it = textures.find(prop);
        return it == textures.end() ? std::string() : it->second;
    }
    void setTexture(const std::string& prop, const std::string& name) { textures[prop] = name; }
};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};          // local size of the mesh before the transform's scale
    glm::vec3 offset{0.0f};        // local offset of the mesh's centre
    bool visible = true;
    bool isStatic = false;         // a static mesh of the level (walls, dressing)
    bool castsShadow = true;
    // 0..1: how far it opens round the camera's sight points (Camera::sightPoints), as a
    // dither with a soft edge, where it stands in front of them; 0 never opens.
    float seeThrough = 0.0f;
    std::vector<Material> materials{Material{}};

    Material& material() { return materials.front(); }
};

}  // namespace qb
