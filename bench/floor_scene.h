#pragma once
// The floor the renderer is measured against: the least a program can do to show the same
// frame. One box per character, wall and obstacle and one for the ground, all drawn with a
// single instanced call of one lit program (a colour per box, the sun's light and a sky
// ambient per pixel; no shadows, textures, haze, UI or sky), seen through the game's own
// camera at the same size, on the same display and rasteriser threads.
//
// Recipe (a GL context current, the game's level loaded in `engine`):
//   std::string error;
//   FloorScene floor(error);                        // error set when its shaders did not build
//   floor.setBoxes(floorBoxes(engine, level));      // where the characters stand now
//   floor.draw(viewProj, 540, 960);                 // into whatever framebuffer is bound
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "content/LevelData.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/render/Gl.h"

namespace benchfloor {

struct Box {
    glm::mat4 model;   // the unit cube (-0.5..0.5) to the world
    glm::vec4 color;
};

inline Box box(glm::vec3 centre, glm::vec3 size, float yawDegrees, glm::vec4 color) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return {glm::scale(m, size), color};
}

// The ground, the level's walls and obstacles, and a character-sized box where each navigating
// character (crowd, seekers, the player's own) stands.
inline std::vector<Box> floorBoxes(qb::Engine& engine, const LevelData& level) {
    std::vector<Box> out;
    const glm::vec2 g = level.groundCenter, s = level.groundSize;
    out.push_back(box({g.x, -0.1f, g.y}, {s.x, 0.2f, s.y}, 0.0f, {0.45f, 0.62f, 0.35f, 1.0f}));
    for (const auto* list : {&level.walls, &level.obstacles})
        for (const LevelBox& b : *list)
            out.push_back(box({b.center.x, 0.5f * b.size.y, b.center.y}, b.size, b.yaw, {0.8f, 0.76f, 0.7f, 1.0f}));
    for (qb::NavAgent* a : engine.findComponents<qb::NavAgent>()) {
        const glm::vec3 p = a->gameObject().transform().position();
        out.push_back(box(p + glm::vec3(0, 0.85f, 0), {0.7f, 1.7f, 0.5f}, 0.0f, {0.9f, 0.5f, 0.3f, 1.0f}));
    }
    return out;
}

class FloorScene {
public:
    explicit FloorScene(std::string& error) {
        static const char* vertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vNormal = mat3(m) * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
}
)";
        static const char* fragment = R"(#version 300 es
precision mediump float;
uniform vec3 uToLight;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uToLight), 0.0);
    fragColor = vec4(vColor.rgb * (vec3(0.45, 0.48, 0.54) + vec3(0.6) * ndl), 1.0);
}
)";
        program_ = qb::gl::buildProgram(vertex, fragment, error);
        if (!program_) return;
        // The unit cube, four corners and a normal per face.
        std::vector<float> v;
        std::vector<unsigned> idx;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign : {-1, 1}) {
                glm::vec3 n(0.0f);
                n[axis] = static_cast<float>(sign);
                const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                const glm::vec3 w = glm::cross(n, u);
                const unsigned first = static_cast<unsigned>(v.size() / 6);
                for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                    const glm::vec3 p = 0.5f * (n + u * float(a) + w * float(b));
                    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
                }
                // u x w = n: the corners run counter-clockwise seen from outside.
                for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(first + k);
            }
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vertices_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &instances_);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Box), reinterpret_cast<void*>(i * sizeof(glm::vec4)));
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
    }
    ~FloorScene() {
        if (program_) glDeleteProgram(program_);
        for (GLuint b : {vertices_, indices_, instances_})
            if (b) glDeleteBuffers(1, &b);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
    FloorScene(const FloorScene&) = delete;
    FloorScene& operator=(const FloorScene&) = delete;
    bool ready() const { return program_ != 0; }

    void setBoxes(const std::vector<Box>& boxes) {
        count_ = static_cast<GLsizei>(boxes.size());
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boxes.size() * sizeof(Box)), boxes.data(), GL_STATIC_DRAW);
    }

    void draw(const glm::mat4& viewProj, int width, int height) {
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glClearColor(0.62f, 0.78f, 0.92f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        const glm::vec3 toLight = glm::normalize(glm::vec3(0.4f, 0.8f, 0.3f));
        glUniform3fv(glGetUniformLocation(program_, "uToLight"), 1, glm::value_ptr(toLight));
        glBindVertexArray(vao_);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, count_);
        glBindVertexArray(0);
    }

private:
    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    GLsizei count_ = 0;
};

}  // namespace benchfloor
