#pragma once
// ZoomBatcher: what the camera and the appear effect need of the level's unlock manager: it
// gathers newly shown objects into one camera visit (AddToZoom) and hears when that visit is
// over (CompleteZoom). The unlock manager implements it; the presentation code reaches it
// through this interface only, so it works (doing nothing) in levels without one.

namespace engine {
class GameObject;
}

namespace game {

class ZoomBatcher {
 public:
  virtual ~ZoomBatcher() = default;
  virtual void AddToZoom(engine::GameObject& object) = 0;
  virtual void CompleteZoom() = 0;

 protected:
  ZoomBatcher() = default;
  ZoomBatcher(const ZoomBatcher&) = default;
  ZoomBatcher& operator=(const ZoomBatcher&) = default;
};

}  // namespace game
