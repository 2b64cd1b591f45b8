/*
 * Builds the view and projection matrices once, in the constructor, and answers pixel questions
 * from them afterwards. The viewport, depth range, size and field of view are bounded first, so
 * zeros in the camera or the window size do not end in a division by zero. KeptOnScreen works on
 * pixels alone and needs no camera.
 */
#include "app/window/ViewTransform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

ViewTransform::ViewTransform(const ViewCamera& camera, glm::ivec2 viewportPixels)
    : camera_(camera), viewport_(glm::max(glm::vec2(viewportPixels), glm::vec2(1.0f))) {
  const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  // The scene is left-handed (+X right, +Y up, +Z forward); GL's view space looks down -Z,
  // so mirror X to keep +X on the right of the screen.
  view_ = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
          glm::lookAt(camera.position, camera.position + forward, up);
  const float aspect = viewport_.x / viewport_.y;
  const float nearPlane = std::max(camera.nearPlane, 1e-3f);
  const float farPlane = std::max(camera.farPlane, nearPlane + 1e-3f);
  if (camera.orthographic) {
    const float h = std::max(camera.orthographicSize, 1e-3f);
    projection_ = glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
  } else {
    const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
    projection_ = glm::perspective(fov, aspect, nearPlane, farPlane);
  }
}

std::optional<glm::vec2> ViewTransform::WorldToScreen(const glm::vec3& world) const {
  const glm::vec4 clip = projection_ * view_ * glm::vec4(world, 1.0f);
  // In perspective w is the distance ahead of the camera, so points at or behind it go before the
  // divide; in orthographic w is 1 and only the depth test below rejects.
  if (clip.w <= 1e-6f) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  if (ndc.z < -1.0f || ndc.z > 1.0f) return std::nullopt;
  // NDC y points up and pixels count down: on 800 by 600, NDC (0, 1) lands on pixel (400, 0).
  return glm::vec2((ndc.x * 0.5f + 0.5f) * viewport_.x, (0.5f - ndc.y * 0.5f) * viewport_.y);
}

float ViewTransform::MetresPerPixel() const {
  if (camera_.orthographic) return 2.0f * std::max(camera_.orthographicSize, 1e-3f) / viewport_.y;
  const float fov = glm::radians(std::clamp(camera_.fieldOfView, 1.0f, 179.0f));
  return 2.0f * 10.0f * std::tan(fov * 0.5f) / viewport_.y;  // at 10 m, a typical framing
}

glm::vec2 KeptOnScreen(glm::vec2 at, glm::vec2 halfSize, glm::vec2 viewport, float top) {
  const glm::vec2 low(halfSize.x, std::max(top, 0.0f) + halfSize.y);
  const glm::vec2 high = viewport - halfSize;
  glm::vec2 kept;
  for (int axis = 0; axis < 2; ++axis) {
    // std::clamp needs ordered limits. A half width of 60 on a 100 pixel screen gives limits 60
    // and 40, so the label is centred at 50.
    kept[axis] = low[axis] <= high[axis] ? std::clamp(at[axis], low[axis], high[axis]) : 0.5f * (low[axis] + high[axis]);
  }
  return kept;
}

}  // namespace app
