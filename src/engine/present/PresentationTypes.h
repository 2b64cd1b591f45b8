#pragma once
// Registers the presentation components (renderers, effects, camera, interface elements,
// audio sources) with their content fields and bindable operations.

namespace engine {

class TypeRegistry;

void RegisterPresentationTypes(TypeRegistry& types);

}  // namespace engine
