#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/Gl.h"
#include "app/window/PrimitiveMesh.h"

namespace app {

namespace {

const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
uniform float uGrow;
out vec3 vNormal;
out vec4 vColour;
void main() {
  vec4 world = aModel * vec4(aPosition * (1.0 + uGrow), 1.0);
  // The cofactor matrix turns normals like the inverse transpose, up to a scale that the
  // normalize removes, for three cross products instead of an inverse per vertex.
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = normalize(cofactor * aNormal);
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";

const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColour;
uniform int uLit;
uniform vec3 uSun;
out vec4 fragColour;
void main() {
  if (uLit == 0) { fragColour = vColour; return; }
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uSun), 0.0);
  // Sky from above, warm bounce from the ground below.
  vec3 ambient = mix(vec3(0.42, 0.40, 0.36), vec3(0.55, 0.60, 0.68), n.y * 0.5 + 0.5);
  vec3 lit = vColour.rgb * (ambient + vec3(1.0, 0.96, 0.88) * sun * 0.62);
  fragColour = vec4(lit, vColour.a);
}
)";

constexpr float kGroundSize = 20.0f;  // times the 10 m plane
constexpr float kOutlineGrow = 0.08f;
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.22f};
// Shapes thinner than this (metres, world height) cast no blob shadow.
constexpr float kFlatSlab = 0.15f;
// Shadows lie this far above the ground, over a floor whose top is at 0 and under mats and straw.
constexpr float kShadowHeight = 0.015f;

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error) {
  auto renderer = std::unique_ptr<SceneRenderer>(new SceneRenderer());
  renderer->shader_ = ShaderProgram::Build("scene", kSceneVertex, kSceneFragment, error);
  if (!renderer->shader_) return nullptr;
  for (int i = 0; i < kPrimitiveCount; ++i) renderer->Upload(i, PrimitiveMesh::Build(static_cast<Primitive>(i)));
  renderer->Upload(kDisc, PrimitiveMesh::Disc(20));
  return renderer;
}

SceneRenderer::~SceneRenderer() {
  for (MeshBuffers& m : meshes_) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
  }
}

void SceneRenderer::Upload(int slot, const std::vector<MeshVertex>& vertices) {
  MeshBuffers& m = meshes_[static_cast<std::size_t>(slot)];
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vertices);
  glGenBuffers(1, &m.instances);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ARRAY_BUFFER, m.instances);
  for (int column = 0; column < 4; ++column) {
    const GLuint location = 2 + static_cast<GLuint>(column);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(sizeof(glm::vec4) * static_cast<std::size_t>(column)));
    glVertexAttribDivisor(location, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, colour)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
  m.vertexCount = static_cast<int>(vertices.size());
}

void SceneRenderer::DrawInstances(int slot, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  MeshBuffers& m = meshes_[static_cast<std::size_t>(slot)];
  glBindBuffer(GL_ARRAY_BUFFER, m.instances);
  // Orphan the old store so the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                  instances.data());
  glBindVertexArray(m.vao);
  glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(instances.size()));
  ++drawCalls_;
}

void SceneRenderer::Draw(const DrawList& list, const ViewTransform& view, glm::ivec2 viewport) {
  drawCalls_ = 0;
  glViewport(0, 0, viewport.x, viewport.y);
  const glm::vec4& sky = list.camera.background;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // The view mirrors X (the scene is left-handed), which turns outside faces clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  shader_->Use();
  const glm::mat4 viewProjection = view.ViewProjection();
  glUniformMatrix4fv(shader_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
  glUniform3fv(shader_->Uniform("uSun"), 1, glm::value_ptr(sun));
  const int grow = shader_->Uniform("uGrow");
  const int lit = shader_->Uniform("uLit");
  glUniform1f(grow, 0.0f);
  glUniform1i(lit, 1);

  for (auto& batch : batches_) batch.clear();
  if (list.drawGround) {
    // Centred under what the camera looks at, so the ground never runs out. It is a backdrop:
    // it leaves no depth, so a level's own floor at the same height covers it without the two
    // fighting in bands.
    const glm::vec3 forward = list.camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 focus = list.camera.position;
    if (forward.y < -1e-3f) focus += forward * (-list.camera.position.y / forward.y);
    const glm::mat4 ground = glm::scale(glm::translate(glm::mat4(1.0f), {std::round(focus.x), 0.0f, std::round(focus.z)}),
                                        glm::vec3(kGroundSize, 1.0f, kGroundSize));
    batches_[static_cast<std::size_t>(Primitive::Plane)].push_back({ground, list.groundColour});
    glDepthMask(GL_FALSE);
    DrawInstances(static_cast<int>(Primitive::Plane), batches_[static_cast<std::size_t>(Primitive::Plane)]);
    glDepthMask(GL_TRUE);
    batches_[static_cast<std::size_t>(Primitive::Plane)].clear();
  }

  // Outlines first: a slightly grown copy in the outline colour that leaves no depth
  // behind, so the shape drawn next covers its middle and only a rim stays.
  bool anyOutline = false;
  for (const MeshInstance& mesh : list.meshes) {
    if (!mesh.outlined) continue;
    anyOutline = true;
    batches_[static_cast<std::size_t>(mesh.shape)].push_back({mesh.model, mesh.outlineColour});
  }
  if (anyOutline) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUniform1i(lit, 0);
    glUniform1f(grow, kOutlineGrow);
    for (int i = 0; i < kPrimitiveCount; ++i) DrawInstances(i, batches_[static_cast<std::size_t>(i)]);
    glUniform1f(grow, 0.0f);
    glUniform1i(lit, 1);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    for (int i = 0; i < kPrimitiveCount; ++i) batches_[static_cast<std::size_t>(i)].clear();
  }

  for (const MeshInstance& mesh : list.meshes) {
    batches_[static_cast<std::size_t>(mesh.shape)].push_back({mesh.model, mesh.colour});
  }
  for (int i = 0; i < kPrimitiveCount; ++i) DrawInstances(i, batches_[static_cast<std::size_t>(i)]);
  DrawShadows(list, lit);
  glBindVertexArray(0);
}

void SceneRenderer::DrawShadows(const DrawList& list, int litUniform) {
  // Blob shadows: a dark oval under each shape following its footprint on the ground.
  std::vector<Instance>& shadows = batches_[kDisc];
  shadows.clear();
  for (const MeshInstance& mesh : list.meshes) {
    if (!mesh.castsShadow || mesh.shape == Primitive::Plane) continue;
    const glm::vec3 half = PrimitiveMesh::HalfExtents(mesh.shape);
    // Slabs (the ground, straw, mats) lie on the ground rather than over it: no shadow, or
    // the ground itself would darken under a huge oval.
    if (glm::length(glm::vec3(mesh.model[1])) * 2.0f * half.y < kFlatSlab) continue;
    const glm::vec3 centre(mesh.model[3]);
    glm::vec3 across(mesh.model[0].x, 0.0f, mesh.model[0].z);
    glm::vec3 along(mesh.model[2].x, 0.0f, mesh.model[2].z);
    // A shape on its side still shades the ground: fall back to the up axis' footprint.
    if (glm::length(across) < 1e-4f) across = glm::vec3(mesh.model[1].x, 0.0f, mesh.model[1].z);
    if (glm::length(along) < 1e-4f) along = glm::vec3(mesh.model[1].x, 0.0f, mesh.model[1].z);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(across * (2.4f * half.x), 0.0f);
    m[2] = glm::vec4(along * (2.4f * half.z), 0.0f);
    m[3] = glm::vec4(centre.x, kShadowHeight, centre.z, 1.0f);
    bool finite = true;
    for (int c = 0; c < 4; ++c) finite = finite && std::isfinite(glm::dot(m[c], m[c]));
    if (finite && glm::length(across) > 1e-4f && glm::length(along) > 1e-4f) shadows.push_back({m, kShadow});
  }
  if (shadows.empty()) return;
  // After the shapes, so the floor under them is already drawn and only what stands in front
  // of a shadow hides it. The stencil lets each pixel darken once: the ovals of a character's
  // limbs overlap, and stacked they made one black blob.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glUniform1i(litUniform, 0);
  DrawInstances(kDisc, shadows);
  glUniform1i(litUniform, 1);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  shadows.clear();
}

}  // namespace app
