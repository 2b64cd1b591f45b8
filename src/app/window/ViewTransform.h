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

}  // namespace app
