#include "app/draw/MarkerCollector.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace app {

namespace {
constexpr float kPitchDegrees = 50.0f;
constexpr float kDistance = 30.0f;

void CollectTree(const engine::GameObject& object, DrawList& list) {
  if (!object.ActiveInHierarchy()) return;
  const engine::Transform& t = object.transform();
  // An object with children gets no marker of its own, whatever its tag; the walk goes on to its
  // children.
  if (t.ChildCount() > 0) {  // a group, not a thing
    for (const engine::Transform* child : t.Children()) CollectTree(child->gameObject(), list);
    return;
  }
  const bool player = object.CompareTag("Player");
  MeshInstance mesh;
  mesh.shape = player ? Primitive::Capsule : Primitive::Box;
  const glm::vec3 lift(0.0f, player ? 1.0f : 0.5f, 0.0f);  // stand on the ground, not in it
  // The lift is multiplied on the right, so it happens in the object's own space: with a y scale
  // of 2 a box rises by 1 unit, not 0.5.
  mesh.model = t.LocalToWorld() * glm::translate(glm::mat4(1.0f), lift);
  if (player) mesh.model = mesh.model * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f, 0.8f, 0.8f));
  mesh.colour = player ? glm::vec4(0.95f, 0.55f, 0.2f, 1.0f) : MarkerCollector::ColourFor(object.name);
  list.meshes.push_back(mesh);
  if (player) list.labels.push_back({t.Position() + glm::vec3(0.0f, 2.3f, 0.0f), object.name, glm::vec4(1.0f), 26.0f});
}
}  // namespace

void MarkerCollector::Collect(engine::Engine& engine, DrawList& list) {
  glm::vec3 focus(0.0f);
  if (engine::GameObject* player = engine.FindWithTag("Player")) focus = player->transform().Position();
  list.camera = FollowCamera(focus);
  for (engine::GameObject* root : engine.RootObjects()) CollectTree(*root, list);
}

ViewCamera MarkerCollector::FollowCamera(const glm::vec3& focus) {
  ViewCamera camera;
  camera.rotation = engine::QuatFromEuler({kPitchDegrees, 0.0f, 0.0f});
  // The rotated +Z axis is the view direction, so subtracting it backs the camera away from the
  // focus: at 50 degrees and 30 units that is about 23 up and 19.3 back.
  camera.position = focus - camera.rotation * glm::vec3(0.0f, 0.0f, kDistance);
  camera.orthographic = true;
  camera.orthographicSize = 7.0f;
  return camera;
}

glm::vec4 MarkerCollector::ColourFor(std::string_view name) {
  static constexpr std::array<glm::vec4, 6> kPalette{{{0.86f, 0.36f, 0.32f, 1.0f},
                                                      {0.95f, 0.78f, 0.30f, 1.0f},
                                                      {0.40f, 0.62f, 0.88f, 1.0f},
                                                      {0.62f, 0.45f, 0.30f, 1.0f},
                                                      {0.92f, 0.92f, 0.88f, 1.0f},
                                                      {0.55f, 0.40f, 0.75f, 1.0f}}};
  std::uint32_t h = 2166136261u;  // FNV-1a: same name, same colour on every machine
  // Without the cast, bytes above 127 would be sign-extended where char is signed, and such names
  // would change colour between platforms.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return kPalette[h % kPalette.size()];
}

}  // namespace app
