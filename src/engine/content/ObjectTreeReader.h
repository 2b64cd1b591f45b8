// Reads one content file's object tree (a scene's objects or one template) into the engine.
// Objects come first, then their components, then every field, so a reference may point at
// any object or component of the same file whatever the order. References resolve inside the
// file: {"ref": "#id"}, {"ref": "Root/Child"} (a path from one of the file's root objects),
// with "component": "Type" for a component, or {"template": "Name"}. Problems are added to
// the error list with the file and JSON path; reading goes on past them and never throws.
//
//   ContentErrors errors;
//   EngineTemplates templates(engine);
//   ObjectTreeReader reader(engine, templates, "scenes/Farm.json", errors);
//   reader.ReadScene(doc, nullptr);
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/FieldCodec.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TemplateSource.h"

namespace engine {

class ObjectTreeReader final : public ReadContext {
 public:
  ObjectTreeReader(Engine& engine, TemplateSource& templates, std::string file, ContentErrors& errors);

  // {"objects": [...]}: the roots are made under `parent` (nullptr: scene roots).
  std::vector<GameObject*> ReadScene(const Json& doc, Transform* parent);
  // One object, read into a template root that already exists (named after the file).
  void ReadTemplate(const Json& doc, GameObject& root);

  // Objects that content gave an "id", by id.
  [[nodiscard]] const std::map<std::string, GameObject*, std::less<>>& Ids() const { return ids_; }

  GameObject* ResolveObject(const Json& ref) override;
  Component* ResolveComponent(const Json& ref, std::string_view typeName) override;

  // Deeper object trees are refused: they are a mistake, and recursion must stay bounded.
  static constexpr int kMaxDepth = 64;

 private:
  struct PendingComponent {
    GameObject* object;
    const TypeInfo* type;
    const Json* json;
    std::string path;
    Component* made = nullptr;
  };
  struct PendingOverride {
    GameObject* object;
    const Json* json;
    std::string path;
  };

  GameObject* ReadObject(const Json& j, const std::string& path, Transform* parent, int depth,
                         GameObject* into);
  GameObject* ReadPlacement(const Json& j, const std::string& path, Transform* parent, int depth);
  void ReadChildren(const Json& j, const std::string& path, GameObject& object, int depth);
  void ReadCommon(const Json& j, const std::string& path, GameObject& object);
  void ReadComponentList(const Json& j, const std::string& path, GameObject& object);
  void AttachPending();
  void ReadFields(Component& component, const TypeInfo& type, const Json& fields, const std::string& path);
  void ApplyOverrides(const PendingOverride& o);
  void Finish();
  GameObject* ResolveTarget(const Json& ref, bool forComponent);
  void Error(const std::string& path, std::string message);

  Engine& engine_;
  TemplateSource& templates_;
  std::string file_;
  ContentErrors& errors_;
  std::vector<GameObject*> roots_;
  std::map<std::string, GameObject*, std::less<>> ids_;
  std::vector<PendingComponent> components_;
  std::vector<PendingOverride> overrides_;
};

// "/objects/0" + "speed" as a JSON pointer ('~' and '/' escaped).
[[nodiscard]] std::string JsonPathJoin(const std::string& path, std::string_view key);

}  // namespace engine
