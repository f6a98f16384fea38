// Meshes on the GPU: the vertex layout every mesh program reads, each mesh's own buffers
// (uploaded again when it changes), the frame's shared vertex stream and the instance
// poses. A pose (model matrix and normal matrix) is a per-instance attribute; a draw that
// is not instanced sets it once as the attribute's constant value.
#pragma once

#include "platform/render/gl/GlApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"

namespace nw::gl {

constexpr size_t kStride = 12;          // position 3, normal 3, colour 4, uv 2
constexpr size_t kPoseFloats = 16 + 9;  // model matrix, normal matrix
constexpr GLuint kPoseAttrib = 4;       // model at 4 to 7, normal matrix at 8 to 10

// Rotation and inverse scale: turns normals as the model matrix turns the surface.
Mat4 normalMatrix(Quat q, Vec3 s);

// Appends `m`'s vertices, moved by `model`, and its valid triangles.
void appendVertices(const Mesh& m, const Mat4& model, const Mat4& normalMat, std::vector<float>& v,
                    std::vector<uint32_t>& idx);
// The vertex attributes of the bound vertex array, from the bound array buffer.
void setupMeshAttribs();
// The pose attributes of the bound vertex array, per instance, from `buffer` at `first`.
void setupPoseAttribs(GLuint buffer, int first);
// The pose every vertex of the next plain draw takes.
void setConstantPose(const Mat4& model, const Mat4& normal);
void appendPose(const Mat4& model, const Mat4& normal, std::vector<float>& out);

struct CachedMesh {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint instancedVao = 0;  // the same buffers with the pose attributes per instance
    int indexCount = 0;
};

class MeshCache {
public:
    // The mesh's buffers, uploaded when new or changed.
    CachedMesh& get(const MeshPtr& mesh);
    // Its vertex array for an instanced draw of the poses in `poses` from `first`.
    GLuint instanced(CachedMesh& c, GLuint poses, int first);
    void dropDead();
    void release();

private:
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    std::vector<float> v_;
    std::vector<uint32_t> i_;
};

// A buffer pair rewritten every frame.
struct StreamBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
    void create();
    void upload(const std::vector<float>& v, const std::vector<uint32_t>& idx);
    void release();
};

}  // namespace nw::gl
