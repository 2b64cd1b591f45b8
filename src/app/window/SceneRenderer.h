// Draws the world part of a DrawList: a ground backdrop, outline rims, the shapes lit by one
// sun and a sky/ground ambient, and blob shadows on the floor under them. Every shape kind is one
// instanced draw call, so hundreds of items cost a handful of calls. Needs a current GL 3.3
// context for its whole life.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/draw/DrawList.h"
#include "app/window/ShaderProgram.h"
#include "app/window/ViewTransform.h"

namespace app {

class SceneRenderer {
 public:
  [[nodiscard]] static std::unique_ptr<SceneRenderer> Create(std::string& error);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const DrawList& list, const ViewTransform& view, glm::ivec2 viewport);
  [[nodiscard]] int LastDrawCalls() const { return drawCalls_; }

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
  };
  struct MeshBuffers {
    unsigned vao = 0;
    unsigned vertices = 0;
    unsigned instances = 0;
    int vertexCount = 0;
  };
  static constexpr int kDisc = kPrimitiveCount;  // blob shadows share the instancing path

  SceneRenderer() = default;
  void Upload(int slot, const std::vector<struct MeshVertex>& vertices);
  void DrawInstances(int slot, const std::vector<Instance>& instances);
  void DrawShadows(const DrawList& list, int litUniform);

  std::unique_ptr<ShaderProgram> shader_;
  std::array<MeshBuffers, kPrimitiveCount + 1> meshes_{};
  std::array<std::vector<Instance>, kPrimitiveCount + 1> batches_{};
  int drawCalls_ = 0;
};

}  // namespace app
