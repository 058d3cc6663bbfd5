#pragma once
// The renderer's shapes on the GPU, made on first use per MeshKey, and where the instance
// attributes (DrawLists.h's InstanceData, one per drawn mesh) come from.
//
// Limits: needs a current GL context for every call, including the destructor.
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Gl.h"
#include "platform/render/DrawLists.h"
#include "platform/render/SceneView.h"

namespace qb {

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
