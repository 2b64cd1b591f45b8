/*
 * Registers the concrete presentation components with a type registry in a single call. The list
 * is written out by hand, so a new component gets its own line here.
 */
#include "engine/present/PresentationTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Button.h"
#include "engine/present/Camera.h"
#include "engine/present/Canvas.h"
#include "engine/present/Image.h"
#include "engine/present/InterfaceRect.h"
#include "engine/present/LineRenderer.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/Outline.h"
#include "engine/present/ParticleEffect.h"
#include "engine/present/Text.h"
#include "engine/present/TopBar.h"
#include "engine/present/WorldText.h"

namespace engine {

void RegisterPresentationTypes(TypeRegistry& types) {
  types.Register<AudioSource>();
  types.Register<ParticleEffect>();
  // The abstract Renderer base has no entry of its own; MeshRenderer and LineRenderer each call
  // its Reflect from theirs, which is how both include the materials field.
  types.Register<MeshRenderer>();
  types.Register<LineRenderer>();
  types.Register<Outline>();
  types.Register<Camera>();
  types.Register<Canvas>();
  types.Register<InterfaceRect>();
  types.Register<Image>();
  types.Register<Text>();
  types.Register<WorldText>();
  types.Register<Button>();
  types.Register<TopBar>();
}

}  // namespace engine
