// The interface pass: the canvas's triangles in window pixels over the finished scene,
// each command with its texture (plain, the glyph atlas or a picture).
#include "platform/render/GlProgram.h"
#include "platform/render/Mat4.h"
#include "platform/render/gl/GlPasses.h"

namespace nw::gl {

// Streams each command's vertices through one shared buffer, one draw call per command in list
// order, so later commands paint over earlier ones. create must succeed before draw, because it
// builds the program and records the vertex layout that draw relies on. An empty list leaves the
// GL state untouched; otherwise draw ends with blending off and the depth test still disabled.
bool OverlayPass::create() {
    program = buildProgram(kUiVertex, kUiFragment, "interface");
    if (!program) return false;
    proj = uniform(program, "uProj");
    tex = uniform(program, "uTex");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The layout is 2 + 2 + 4 floats, so with 4-byte floats the attributes start at bytes 0, 8 and
    // 16; a change to UiVertex has to be matched here.
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void OverlayPass::release() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteProgram(program);
    program = vao = vbo = 0;
}

void OverlayPass::draw(DrawContext& c, const std::vector<UiDrawCommand>& commands, int w, int h) {
    if (commands.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    Mat4 p = Mat4::ortho2d(static_cast<float>(w), static_cast<float>(h));
    glUniformMatrix4fv(proj, 1, GL_FALSE, p.m.data());
    glUniform1i(tex, 0);
    glBindVertexArray(vao);
    // A vertex array does not restore the GL_ARRAY_BUFFER binding, and glBufferData below writes
    // to whatever is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand& cmd : commands) {
        if (cmd.vertices.empty()) continue;
        if (cmd.texture == kFontTexture && !c.textures.hasFont()) continue;
        glBindTexture(GL_TEXTURE_2D, c.textures.get(cmd.texture));
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(cmd.vertices.size() * sizeof(UiVertex)),
                     cmd.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cmd.vertices.size()));
        ++c.stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace nw::gl
