/*
 * Turns the running engine into JSON for inspection, reading state without changing it. Capture
 * assembles the full dump from the scene, clock, object tree, save store and diagnostics, while
 * the smaller functions give one object, component, field or message list. Component fields are
 * written by the registry's field descriptions, with DumpWriter turning object and component
 * pointers into references. Values that do not exist are left out or come back as null or nullopt,
 * not as errors.
 */
#include "engine/content/StateDump.h"

#include <functional>
#include <optional>
#include <string_view>

#include "engine/content/ContentIds.h"
#include "engine/store/SaveStore.h"

namespace engine {

namespace {

class DumpWriter final : public WriteContext {
 public:
  explicit DumpWriter(Engine& engine) : engine_(engine) {}

  // A null pointer becomes JSON null. Scene objects are named by path, and objects inside a
  // template by the template's name.
  Json ObjectRef(const GameObject* object) override {
    if (object == nullptr) return nullptr;
    if (engine_.IsTemplate(*object)) {
      const GameObject* root = object;
      // Climbs to the topmost ancestor that is still a template, since that one carries the
      // template's name. For a child of template "Pen" the result has "template": "Pen" plus the
      // child's path; for the root itself "path" is left out.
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
    // ObjectRef returned a JSON object here, because a component has a game object, so the key can
    // simply be added.
    ref["component"] = std::string(component->TypeName());
    return ref;
  }

 private:
  Engine& engine_;
};

Json Vec3Json(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

Json StateDump::Object(Engine& engine, const GameObject& object) {
  Json o = Header(engine, object);
  Json components = Json::array();
  for (const auto& c : object.Components()) components.push_back(Component(engine, *c));
  o["components"] = std::move(components);
  return o;
}

Json StateDump::Header(Engine& engine, const GameObject& object) {
  Json o;
  // Each name must be one that Member knows: an unknown one gives null and would silently drop
  // out.
  for (const char* name : {"path", "name", "id", "tag", "active", "activeInHierarchy", "position", "rotation",
                           "localRotation", "scale", "worldScale"}) {
    Json value = Member(engine, object, name);
    // An object without an id therefore has no "id" key at all, not an empty one.
    if (!value.is_null()) o[name] = std::move(value);
  }
  return o;
}

// Rotations are given as Euler angles, not quaternions. "position" comes from Position(), not from
// the localPosition that content sets, so a child's numbers need not match its file.
Json StateDump::Member(Engine& engine, const GameObject& object, std::string_view name) {
  if (name == "path") return object.Path();
  if (name == "name") return object.name;
  if (name == "id") {
    // IdOf walks the id map, so dumping every object costs objects times ids.
    const std::string id = engine.GetService<ContentIds>().IdOf(object);
    return id.empty() ? Json() : Json(id);
  }
  if (name == "tag") return object.tag;
  if (name == "active") return object.ActiveSelf();
  if (name == "activeInHierarchy") return object.ActiveInHierarchy();
  if (name == "position") return Vec3Json(object.transform().Position());
  if (name == "rotation") return Vec3Json(object.transform().EulerAngles());
  if (name == "localRotation") return Vec3Json(object.transform().LocalEulerAngles());
  if (name == "scale") return Vec3Json(object.transform().localScale);
  if (name == "worldScale") return Vec3Json(object.transform().LossyScale());
  return nullptr;
}

Json StateDump::Component(Engine& engine, const engine::Component& component) {
  DumpWriter writer(engine);
  Json entry;
  entry["type"] = std::string(component.TypeName());
  entry["enabled"] = component.enabled();
  Json fields = Json::object();
  // A component whose type is not registered still gets its type and enabled state, with an empty
  // "fields" object.
  if (const TypeInfo* info = engine.types().Find(component.TypeName())) {
    for (const auto& field : info->fields) fields[field->Name()] = field->Write(component, writer);
  }
  entry["fields"] = std::move(fields);
  return entry;
}

// nullopt means an unregistered type or no such field, which keeps it apart from a field whose
// value is JSON null.
std::optional<Json> StateDump::Field(Engine& engine, const engine::Component& component, std::string_view name) {
  const TypeInfo* info = engine.types().Find(component.TypeName());
  if (info == nullptr) return std::nullopt;
  for (const auto& field : info->fields) {
    if (field->Name() != name) continue;
    DumpWriter writer(engine);
    return field->Write(component, writer);
  }
  return std::nullopt;
}

Json StateDump::Objects(Engine& engine) {
  Json out = Json::array();
  // Writes a flat array, depth first, with each parent before its children. std::function gives
  // the lambda a name it can call itself by.
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    out.push_back(Object(engine, o));
    for (const Transform* child : o.transform().Children()) visit(child->gameObject());
  };
  for (const GameObject* root : engine.RootObjects()) visit(*root);
  return out;
}

Json StateDump::Store(const SaveStore& store) {
  Json out = Json::object();
  for (const std::string& key : store.Keys()) out[key] = StoreValue(store, key);
  return out;
}

Json StateDump::StoreValue(const SaveStore& store, const std::string& key) {
  // The store reads a key of another type as the fallback: two fallbacks tell the type.
  if (store.GetInt(key, 0) == store.GetInt(key, 1)) return {{"int", store.GetInt(key)}};
  // A stored string answers 0 and 1 above and 0.0 and 1.0 here, so both tests fail and it falls
  // through. A stored int 5 answers 5 twice and has already returned. A key that is not in the
  // store would also end up as a string.
  if (store.GetFloat(key, 0.0f) == store.GetFloat(key, 1.0f)) return {{"float", store.GetFloat(key)}};
  return {{"string", store.GetString(key)}};
}

Json StateDump::Capture(Engine& engine) {
  Json dump;
  dump["scene"] = {{"index", engine.scenes().ActiveSceneIndex()}, {"name", engine.scenes().ActiveSceneName()}};
  dump["time"] = engine.time().time;
  dump["frame"] = engine.time().frameCount;
  dump["objects"] = Objects(engine);
  dump["store"] = Store(engine.store());
  dump["messages"] = Messages(engine.diagnostics());
  // Kept beside the list so a reader can tell that "messages" may not be complete.
  dump["messagesDropped"] = engine.diagnostics().Dropped();
  return dump;
}

Json StateDump::Messages(const Diagnostics& diagnostics) {
  Json list = Json::array();
  for (const Diagnostic& d : diagnostics.Messages()) {
    // The category is written as its name, so the dump can be read without the enum's values.
    list.push_back({{"frame", d.frame}, {"category", NameOf(d.category)}, {"text", d.text}});
  }
  return list;
}

}  // namespace engine
