// TemplateSource over the templates an engine already holds (the content folder's templates
// are all read before any scene, and code may add its own with Engine::CreateTemplate).
#pragma once

#include "engine/Engine.h"
#include "engine/content/TemplateSource.h"

namespace engine {

class EngineTemplates final : public TemplateSource {
 public:
  explicit EngineTemplates(Engine& engine) : engine_(engine) {}
  [[nodiscard]] GameObject* Find(std::string_view name) override { return engine_.FindTemplate(name); }
  [[nodiscard]] GameObject* ForPlacement(std::string_view name, std::string& why) override {
    GameObject* t = engine_.FindTemplate(name);
    if (t == nullptr) why = "unknown template \"" + std::string(name) + "\"";
    return t;
  }

 private:
  Engine& engine_;
};

}  // namespace engine
