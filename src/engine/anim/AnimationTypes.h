#pragma once
// Registers the animation components (Animator, LegacyAnimation) with their content fields
// and bindable operations, so content, copies and state dumps can use them.

namespace engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace engine
