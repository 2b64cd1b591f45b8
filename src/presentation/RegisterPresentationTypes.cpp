/*
 * Makes the presentation components known to the engine's type registry in a single call.
 * Registration takes each class as a template argument, so its full header is included here; a new
 * component needs both an include and a line below.
 */
#include "presentation/RegisterPresentationTypes.h"

#include "engine/Engine.h"

#include "presentation/AppearScript.h"
#include "presentation/BiggerAndSmaller.h"
#include "presentation/BlendEffect.h"
#include "presentation/CircularMovement.h"
#include "presentation/CreativeOverrider.h"
#include "presentation/CreativeZoom.h"
#include "presentation/DashedLineBox.h"
#include "presentation/DirectionArrow.h"
#include "presentation/FakeZoom.h"
#include "presentation/GroundMarking.h"
#include "presentation/Mover.h"
#include "presentation/MultipleTargetsCamera.h"
#include "presentation/PosittionAlign.h"
#include "presentation/Rotate.h"
#include "presentation/ScrollingTexture.h"
#include "presentation/WaterWheel.h"
#include "presentation/WinControl.h"

namespace game {

// SmoothDamp and ZoomBatcher are absent because the one is a plain function and the other an
// interface, not components.
void RegisterPresentationTypes(engine::TypeRegistry& types) {
  types.Register<MultipleTargetsCamera>();
  types.Register<CreativeZoom>();
  types.Register<CreativeOverrider>();
  types.Register<FakeZoom>();
  types.Register<DirectionArrow>();
  types.Register<AppearScript>();
  types.Register<BiggerAndSmaller>();
  types.Register<BlendEffect>();
  types.Register<ScrollingTexture>();
  types.Register<Rotate>();
  types.Register<CircularMovement>();
  types.Register<WaterWheel>();
  types.Register<Mover>();
  types.Register<DashedLineBox>();
  types.Register<GroundMarking>();
  types.Register<PosittionAlign>();
  types.Register<WinControl>();
}

}  // namespace game
