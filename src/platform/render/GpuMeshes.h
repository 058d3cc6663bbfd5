#pragma once
// The renderer's shapes on the GPU, made on first use per MeshKey, and the layout of the
// per-instance data every mesh draw reads (one InstanceData per drawn mesh).
//
// Limits: needs a current GL context for every call, including the destructor.
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Gl.h"
#include "platform/render/SceneView.h"

namespace qb {

struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 sizeTile;   // world size xyz (metres), metres per texture repeat (0 = stretch)
    glm::vec4 misc;       // glint, 0, 0, 0
};

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    const GpuMesh& get(const MeshKey& key);
    // Points the instance attributes of the bound VAO at `buffer`, starting at instance `first`.
    static void bindInstances(GLuint buffer, size_t first);
    size_t count() const { return meshes_.size(); }

private:
    std::unordered_map<int, GpuMesh> meshes_;
};

}  // namespace qb
