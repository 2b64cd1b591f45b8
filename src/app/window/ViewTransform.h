// The camera maths the renderers and the interface share: view and projection matrices from
// a ViewCamera, and world points to screen pixels (y down) for labels and bubbles. The view
// looks along the camera's +Z with +Y up, matching the scene's axes.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "app/draw/DrawList.h"

namespace app {

class ViewTransform {
 public:
  ViewTransform(const ViewCamera& camera, glm::ivec2 viewportPixels);

  [[nodiscard]] const glm::mat4& View() const { return view_; }
  [[nodiscard]] const glm::mat4& Projection() const { return projection_; }
  [[nodiscard]] glm::mat4 ViewProjection() const { return projection_ * view_; }
  // Nothing when the point is behind the camera or outside its depth range.
  [[nodiscard]] std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
  // Metres of world per screen pixel at the focus (orthographic: everywhere).
  [[nodiscard]] float MetresPerPixel() const;

 private:
  ViewCamera camera_;
  glm::vec2 viewport_;
  glm::mat4 view_{1.0f};
  glm::mat4 projection_{1.0f};
};

// Where a label `halfSize` pixels each way from its centre `at` is drawn so all of it shows on
// a screen of `viewport` pixels, below a band `top` pixels high (a warning the player must see
// wherever its point is). A label larger than the room left is centred in it.
[[nodiscard]] glm::vec2 KeptOnScreen(glm::vec2 at, glm::vec2 halfSize, glm::vec2 viewport, float top);

}  // namespace app
