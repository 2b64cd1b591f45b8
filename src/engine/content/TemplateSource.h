// Where an object-tree reader finds templates: for references ({"template": "Egg"}) any
// template that exists will do, while a placement needs one that is completely filled in.
// The template library answers while it is still reading template files (and spots cycles);
// EngineTemplates answers from the engine's finished templates when scenes are read.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // A template references may point at, filled in or not; nullptr when there is none.
  [[nodiscard]] virtual GameObject* Find(std::string_view name) = 0;
  // A finished template to copy; nullptr with `why` saying what is wrong.
  [[nodiscard]] virtual GameObject* ForPlacement(std::string_view name, std::string& why) = 0;
};

}  // namespace engine
