// Mesh buffers, the frame's stream and the pose attributes.
#include "platform/render/gl/GlMeshes.h"

#include <algorithm>
#include <cmath>

namespace nw::gl {

// Packs meshes into interleaved 12-float vertices with 32-bit indices, and keeps the vertex arrays
// that feed them to the shaders. MeshCache gives a mesh its own buffers and refills them when its
// version moves, while StreamBuffer takes vertices its caller has already gathered. Model and
// normal matrices travel as attributes 4 to 10, read per instance from a buffer or set as
// constants. Both paths use the same vertex layout, so one shader input serves them.
Mat4 normalMatrix(Quat q, Vec3 s) {
    // A scale near 0 gives 0 instead of a huge or infinite factor; 2 gives 0.5 and -2 gives -0.5.
    auto inv = [](float f) { return std::fabs(f) > 1e-6f ? 1.0f / f : 0.0f; };
    return Mat4::trs({}, q, {inv(s.x), inv(s.y), inv(s.z)});
}

void appendVertices(const Mesh& m, const Mat4& model, const Mat4& normalMat, std::vector<float>& v,
                    std::vector<uint32_t>& idx) {
    // Taken before anything is added: 24 floats already in `v` are 2 vertices, so this mesh's
    // index 0 becomes 2.
    auto base = static_cast<uint32_t>(v.size() / kStride);
    size_t n = m.vertices.size();
    // An attribute counts only when it has one entry per vertex; otherwise every vertex gets the
    // default (up, white, uv zero).
    bool hasN = m.normals.size() == n, hasC = m.colors.size() == n, hasUv = m.uv.size() == n;
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = model.point(m.vertices[i]);
        Vec3 nn = hasN ? normalMat.vector(m.normals[i]) : Vec3::up();
        Color c = hasC ? m.colors[i] : Color::white();
        Vec2 t = hasUv ? m.uv[i] : Vec2{};
        v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        // The maximum alone would miss a negative index (-1, 2, 3 has maximum 3). One bad index
        // drops the whole triangle, so none reaches past this mesh's own vertices.
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
        idx.insert(idx.end(), {base + static_cast<uint32_t>(a), base + static_cast<uint32_t>(b),
                               base + static_cast<uint32_t>(c)});
    }
}

void setupMeshAttribs() {
    auto stride = static_cast<GLsizei>(kStride * sizeof(float));
    const GLint sizes[4] = {3, 3, 4, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
}

void setupPoseAttribs(GLuint buffer, int first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto stride = static_cast<GLsizei>(kPoseFloats * sizeof(float));
    size_t base = static_cast<size_t>(first) * kPoseFloats;
    for (GLuint k = 0; k < 7; ++k) {
        GLuint a = kPoseAttrib + k;
        // Four columns of 4 floats, then three of 3: with `first` 2, k = 5 reads from float 50 +
        // 16 + 3 = 69.
        size_t at = base + (k < 4 ? k * 4 : 16 + (k - 4) * 3);
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, k < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(at * sizeof(float)));
        glVertexAttribDivisor(a, 1);
    }
}

// These values are context state, not part of a vertex array, and count only where the bound array
// leaves the pose attributes disabled.
void setConstantPose(const Mat4& model, const Mat4& normal) {
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kPoseAttrib + c, &model.m[c * 4]);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kPoseAttrib + 4 + c, &normal.m[c * 4]);
}

void appendPose(const Mat4& model, const Mat4& normal, std::vector<float>& out) {
    out.insert(out.end(), model.m.begin(), model.m.end());
    for (int c = 0; c < 3; ++c)
        out.insert(out.end(), normal.m.begin() + c * 4, normal.m.begin() + c * 4 + 3);
}

CachedMesh& MeshCache::get(const MeshPtr& mesh) {
    CachedMesh& c = meshes_[mesh.get()];
    if (c.owner.lock() != mesh) {  // new, or the address was reused by another mesh
        if (!c.vao) {
            glGenVertexArrays(1, &c.vao);
            glGenBuffers(1, &c.vbo);
            glGenBuffers(1, &c.ibo);
            glBindVertexArray(c.vao);
            glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
            // The vertex array records this binding, so binding `vao` later is enough to reach the
            // index buffer.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
            setupMeshAttribs();
        }
        // Buffers left by a dead mesh at this address are kept for the new one, but the old
        // version number must not count for it.
        c.owner = mesh;
        c.version = 0;
    }
    if (c.version != mesh->version()) {
        v_.clear();
        i_.clear();
        appendVertices(*mesh, Mat4{}, Mat4{}, v_, i_);
        glBindVertexArray(c.vao);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v_.size() * sizeof(float)), v_.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i_.size() * 4), i_.data(),
                     GL_STATIC_DRAW);
        c.indexCount = static_cast<int>(i_.size());
        c.version = mesh->version();
    }
    return c;
}

GLuint MeshCache::instanced(CachedMesh& c, GLuint poses, int first) {
    if (!c.instancedVao) {
        glGenVertexArrays(1, &c.instancedVao);
        glBindVertexArray(c.instancedVao);
        glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
        setupMeshAttribs();
    }
    glBindVertexArray(c.instancedVao);
    // Set on every call, as `poses` and `first` may differ from the last draw's. The vertices come
    // from the shared `vbo`, so an upload in get() shows here too.
    setupPoseAttribs(poses, first);
    return c.instancedVao;
}

static void releaseMesh(CachedMesh& c) {
    GLuint vaos[] = {c.vao, c.instancedVao};
    glDeleteVertexArrays(2, vaos);
    GLuint bufs[] = {c.vbo, c.ibo};
    glDeleteBuffers(2, bufs);
}

// The cache holds only weak references, so a mesh freed elsewhere leaves its buffers here for this
// to delete.
void MeshCache::dropDead() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            releaseMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::release() {
    for (auto& [m, c] : meshes_) releaseMesh(c);
    meshes_.clear();
}

void StreamBuffer::create() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    setupMeshAttribs();
}

void StreamBuffer::upload(const std::vector<float>& v, const std::vector<uint32_t>& idx) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // New storage under the same buffer name, so the attribute pointers set in create() still
    // hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                 GL_STREAM_DRAW);
}

void StreamBuffer::release() {
    glDeleteVertexArrays(1, &vao);
    GLuint bufs[] = {vbo, ibo};
    glDeleteBuffers(2, bufs);
    *this = {};
}

}  // namespace nw::gl
