/*
 * Uploads a batch's vertices and draws them with a single shader that chooses between two textures
 * per vertex. Create builds the shader, both textures and the vertex layout once; Draw then only
 * refills the buffer. SetSprites may be called again at any time to replace the sheet, as it
 * reuses the same texture name. All of it, the destructor included, needs the GL context to be
 * current.
 */
#include "app/window/OverlayRenderer.h"

#include <cstddef>

#include "app/window/Gl.h"

namespace app {

namespace {
// Maps pixels with y down to clip space with y up. On an 800 by 600 screen, (200, 150) becomes
// (-0.5, 0.5). The attribute locations must match the indices given in Create.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aFromSprites;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out float vFromSprites;
void main() {
  vUv = aUv;
  vColour = aColour;
  vFromSprites = aFromSprites;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// The atlas holds only coverage in its red channel, so it scales alpha and leaves the colour
// alone; a sprite has its own colours, which are tinted. The flag is equal at a triangle's
// corners, so the 0.5 threshold only has to absorb rounding.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in float vFromSprites;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 fragColour;
void main() {
  if (vFromSprites > 0.5) {
    fragColour = vColour * texture(uSprites, vUv);
  } else {
    fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
  }
}
)";
}  // namespace

// Returns null with `error` for the shader's failure; the destructor then deletes names that are
// still 0, which GL ignores. The font's pixels are read during this call only.
std::unique_ptr<OverlayRenderer> OverlayRenderer::Create(const FontAtlas* font, std::string& error) {
  auto r = std::unique_ptr<OverlayRenderer>(new OverlayRenderer());
  r->shader_ = ShaderProgram::Build("interface", kVertex, kFragment, error);
  if (!r->shader_) return nullptr;
  glGenTextures(1, &r->texture_);
  glBindTexture(GL_TEXTURE_2D, r->texture_);
  // Rows of one-byte texels are tightly packed, while GL by default expects each row to start on a
  // multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font != nullptr) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font->Pixels().data());
  } else {
    // One texel of full coverage: shapes sample it at (0, 0) when there is no font and come out in
    // their plain colour.
    const unsigned char white = 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  }
  // No mipmaps are uploaded, and the default minifying filter needs them; without this the texture
  // would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenTextures(1, &r->sprites_);
  // An empty sheet gives the sprite texture its white placeholder. This binds another texture, so
  // the atlas has to be finished by now.
  r->SetSprites(SpriteSheet{});

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->buffer_);
  glBindVertexArray(r->vao_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so it must be bound
  // before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, r->buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, fromSprites)));
  glBindVertexArray(0);
  return r;
}

OverlayRenderer::~OverlayRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &texture_);
  glDeleteTextures(1, &sprites_);
}

// Leaves the sprite texture bound on the active unit; Draw binds both textures afresh, so it does
// not depend on that.
void OverlayRenderer::SetSprites(const SpriteSheet& sheet) {
  glBindTexture(GL_TEXTURE_2D, sprites_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (sheet.Height() > 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteSheet::kWidth, sheet.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sheet.Pixels().data());
  } else {
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// `viewport` is the drawable's size in pixels, the same units as the batch's positions. Depth
// testing and face culling stay off afterwards, so 3D drawing that needs them has to turn them on
// again.
void OverlayRenderer::Draw(const OverlayBatch& batch, glm::ivec2 viewport) {
  const auto& vertices = batch.Vertices();
  if (vertices.empty()) return;
  glViewport(0, 0, viewport.x, viewport.y);
  // The interface has no depth of its own: later triangles blend over earlier ones, whichever way
  // they wind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_->Use();
  glUniform2f(shader_->Uniform("uScreen"), static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  glUniform1i(shader_->Uniform("uAtlas"), 0);
  glUniform1i(shader_->Uniform("uSprites"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sprites_);
  // Unit 0 comes last, so it is the active one when Draw returns.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Allocates fresh storage on each draw, so the batch may grow or shrink freely between frames.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace app
