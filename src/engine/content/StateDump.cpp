#include "engine/content/StateDump.h"

#include <functional>

#include "engine/content/ContentIds.h"
#include "engine/store/SaveStore.h"

namespace engine {

namespace {

class DumpWriter final : public WriteContext {
 public:
  explicit DumpWriter(Engine& engine) : engine_(engine) {}

  Json ObjectRef(const GameObject* object) override {
    if (object == nullptr) return nullptr;
    if (engine_.IsTemplate(*object)) {
      const GameObject* root = object;
      while (root->transform().Parent() != nullptr && engine_.IsTemplate(root->transform().Parent()->gameObject()))
        root = &root->transform().Parent()->gameObject();
      Json ref = {{"template", root->name}};
      if (root != object) ref["path"] = object->Path();
      return ref;
    }
    return {{"ref", object->Path()}};
  }
  Json ComponentRef(const Component* component) override {
    if (component == nullptr) return nullptr;
    Json ref = ObjectRef(&component->gameObject());
    ref["component"] = std::string(component->TypeName());
    return ref;
  }

 private:
  Engine& engine_;
};

Json Vec3Json(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

Json StateDump::Object(Engine& engine, const GameObject& object) {
  DumpWriter writer(engine);
  Json o;
  o["path"] = object.Path();
  o["name"] = object.name;
  const std::string id = engine.GetService<ContentIds>().IdOf(object);
  if (!id.empty()) o["id"] = id;
  o["tag"] = object.tag;
  o["active"] = object.ActiveSelf();
  o["activeInHierarchy"] = object.ActiveInHierarchy();
  o["position"] = Vec3Json(object.transform().Position());
  o["rotation"] = Vec3Json(object.transform().EulerAngles());
  o["localRotation"] = Vec3Json(object.transform().LocalEulerAngles());
  o["scale"] = Vec3Json(object.transform().localScale);
  Json components = Json::array();
  for (const auto& c : object.Components()) {
    Json entry;
    entry["type"] = std::string(c->TypeName());
    entry["enabled"] = c->enabled();
    Json fields = Json::object();
    if (const TypeInfo* info = engine.types().Find(c->TypeName())) {
      for (const auto& field : info->fields) fields[field->Name()] = field->Write(*c, writer);
    }
    entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  o["components"] = std::move(components);
  return o;
}

Json StateDump::Objects(Engine& engine) {
  Json out = Json::array();
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    out.push_back(Object(engine, o));
    for (const Transform* child : o.transform().Children()) visit(child->gameObject());
  };
  for (const GameObject* root : engine.RootObjects()) visit(*root);
  return out;
}

Json StateDump::Store(const SaveStore& store) {
  Json out = Json::object();
  for (const std::string& key : store.Keys()) {
    // The store reads a key of another type as the fallback: two fallbacks tell the type.
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
      out[key] = {{"int", store.GetInt(key)}};
    } else if (store.GetFloat(key, 0.0f) == store.GetFloat(key, 1.0f)) {
      out[key] = {{"float", store.GetFloat(key)}};
    } else {
      out[key] = {{"string", store.GetString(key)}};
    }
  }
  return out;
}

Json StateDump::Capture(Engine& engine) {
  Json dump;
  dump["scene"] = {{"index", engine.scenes().ActiveSceneIndex()}, {"name", engine.scenes().ActiveSceneName()}};
  dump["time"] = engine.time().time;
  dump["frame"] = engine.time().frameCount;
  dump["objects"] = Objects(engine);
  dump["store"] = Store(engine.store());
  dump["messages"] = Messages(engine.diagnostics());
  dump["messagesDropped"] = engine.diagnostics().Dropped();
  return dump;
}

Json StateDump::Messages(const Diagnostics& diagnostics) {
  Json list = Json::array();
  for (const Diagnostic& d : diagnostics.Messages()) {
    list.push_back({{"frame", d.frame}, {"category", NameOf(d.category)}, {"text", d.text}});
  }
  return list;
}

}  // namespace engine
