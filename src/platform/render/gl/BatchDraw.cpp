// Uploading the frame's batches and drawing one: the stream share, the large meshes one by
// one, and each repeated mesh in one instanced call.
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

// Gathers a frame's geometry into shared buffers, then draws batches out of them. uploadBatches
// writes one vertex and index stream and one pose buffer, and notes each batch's range of indices;
// drawBatch and drawBatchGeometry read those ranges, so the upload must come first. Both end in
// drawGeometry, but only drawBatch sets a program and material. create stops before making any
// buffer if the programs cannot be built.
bool DrawContext::create(std::function<GlyphAtlas()> glyphs, int shadowTaps) {
    if (!programs.create(shadowTaps)) return false;
    stream.create();
    glGenBuffers(1, &poseBuffer);
    textures.create(std::move(glyphs));
    return true;
}

void DrawContext::release() {
    programs.release();
    meshes.release();
    stream.release();
    textures.release();
    glDeleteBuffers(1, &poseBuffer);
    poseBuffer = 0;
}

void uploadBatches(DrawContext& c) {
    c.vertices.clear();
    c.indices.clear();
    c.poses.clear();
    for (Batch& b : c.batches.batches) {
        // Counted in indices, not bytes: if the first batch adds 300 and the second 60, the second
        // gets first = 300 and count = 60, drawn from byte 1200.
        b.first = static_cast<int>(c.indices.size());
        for (const DrawItem* it : b.streamed)
            appendVertices(*it->mesh, it->model, normalMatrix(it->rotation, it->scale), c.vertices,
                           c.indices);
        b.count = static_cast<int>(c.indices.size()) - b.first;
        // Poses go in by batch, then run, then item; each run's firstInstance must follow this
        // same order, or instances would be drawn with another run's poses.
        for (const InstanceRun& run : b.instanced)
            for (const DrawItem* it : run.items)
                appendPose(it->model, normalMatrix(it->rotation, it->scale), c.poses);
    }
    c.stream.upload(c.vertices, c.indices);
    glBindBuffer(GL_ARRAY_BUFFER, c.poseBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.poses.size() * sizeof(float)),
                 c.poses.data(), GL_STREAM_DRAW);
}

namespace {

// Draws and counts: `mesh` says whether it counts as a mesh draw (the shadows' do not).
void drawGeometry(DrawContext& c, const Batch& b, bool mesh) {
    auto count = [&](int indices, int instances) {
        ++c.stats.drawCalls;
        if (!mesh) return;
        ++c.stats.meshDrawCalls;
        c.stats.triangles += indices / 3 * instances;
    };
    if (b.count > 0) {
        // Streamed vertices were given their items' matrices when appended, so one default pose
        // serves the whole range.
        setConstantPose(Mat4{}, Mat4{});
        glBindVertexArray(c.stream.vao);
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * 4));
        count(b.count, 1);
    }
    for (const auto& [owner, it] : b.direct) {
        CachedMesh& m = c.meshes.get(owner);
        setConstantPose(it->model, normalMatrix(it->rotation, it->scale));
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        count(m.indexCount, 1);
    }
    for (const InstanceRun& run : b.instanced) {
        CachedMesh& m = c.meshes.get(run.mesh);
        // The run's start goes in through the vertex array, because neither OpenGL 3.3 nor WebGL 2
        // has an instanced draw that takes a base instance.
        glBindVertexArray(c.meshes.instanced(m, c.poseBuffer, run.firstInstance));
        auto n = static_cast<GLsizei>(run.items.size());
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, n);
        count(m.indexCount, n);
    }
}

}  // namespace

void drawBatch(DrawContext& c, const Batch& b) {
    // Must precede setMaterial, which writes to the uniforms of the program chosen here.
    c.programs.use(b.material->gloss > 0);
    c.programs.setMaterial(*b.material, c.textures.get(b.material->texture));
    drawGeometry(c, b, true);
}

// Sets no program or material: the caller must have bound a program already.
void drawBatchGeometry(DrawContext& c, const Batch& b) {
    drawGeometry(c, b, false);
}

}  // namespace nw::gl
