#pragma once
// Registers the navigation components (NavMeshSurface, NavMeshAgent) with their content
// fields and bindable operations, so content, copies and state dumps can use them.

namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
