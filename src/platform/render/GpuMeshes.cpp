/*
 * Builds each shape's vertex and index buffers once and keeps them, with their vertex array, under
 * the key's index until destruction. A draw takes the mesh from get, binds its vertex array, then
 * calls bindInstances to aim the per-instance attributes at a range of a shared buffer. get leaves
 * no vertex array bound, so the binding must come after it.
 */
#include "platform/render/GpuMeshes.h"

#include <cstddef>

#include "platform/render/MeshData.h"
#include "platform/render/Shaders.h"

namespace qb {

GpuMeshes::~GpuMeshes() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
}

const GpuMesh& GpuMeshes::get(const MeshKey& key) {
    auto it = meshes_.find(key.index());
    if (it != meshes_.end()) return it->second;
    // Only a capsule's form depends on the aspect; other shapes get a fixed 2.
    const MeshData data = buildMesh(key.shape, key.shape == MeshShape::Capsule ? key.aspect : 2.0f, key.detail);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it must be bound already and stay bound until the
    // setup ends.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Relies on the locations from kModel0 to kMisc being consecutive. Divisor 1 steps them once
    // per instance instead of once per vertex; their pointers are left to bindInstances.
    for (GLuint a = shaders::kModel0; a <= shaders::kMisc; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(0);
    // References into an unordered_map survive later insertions, so callers may hold several
    // meshes at once.
    return meshes_.emplace(key.index(), m).first->second;
}

void GpuMeshes::bindInstances(GLuint buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    // ES 3.0 draws have no base instance, so the start is put into the pointers: first = 10 skips
    // ten whole InstanceData records.
    const size_t base = first * sizeof(InstanceData);
    // A mat4 fills four vec4 locations, its columns at bytes 0, 16, 32 and 48, so the matrix must
    // stay first in InstanceData.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(shaders::kModel0 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(shaders::kSizeTile, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, sizeTile)));
    glVertexAttribPointer(shaders::kMisc, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, misc)));
}

}  // namespace qb
