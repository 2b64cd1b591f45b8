/*
 * Builds objects from JSON in two stages. The first walks the tree recursively, creating objects,
 * filling the id map and root list, and only queueing components and overrides. The second,
 * Finish, attaches every queued component, then reads fields and overrides, when whatever a
 * reference may name already exists. Field codecs call back into ResolveObject and
 * ResolveComponent, whose FieldErrors are caught for each field and filed under its path. Ids and
 * roots are never cleared, so a reader serves one file.
 */
#include "engine/content/ObjectTreeReader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// Keys checked by ReadObject. A key that gains reading code must be added here too, or it is read
// and still reported as unknown.
constexpr std::array kObjectKeys = {"id", "name", "tag", "active", "position", "rotation", "scale",
                                    "components", "children"};
// "components" is absent on purpose of the format: a placement changes its copy's components
// through "overrides".
constexpr std::array kPlacementKeys = {"template", "id", "name", "tag", "active", "position", "rotation",
                                       "scale", "overrides", "children"};
constexpr const char* kRefExpected =
    "expected a reference: {\"ref\": \"#id\"}, {\"ref\": \"Path/To/Object\"} or {\"template\": \"Name\"}";

template <std::size_t N>
bool Allowed(const std::array<const char*, N>& keys, const std::string& key) {
  // The key is a std::string, so this compares text, not pointers.
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// The vector codec prefixes an element's problem with "[i]: "; that belongs in the path.
void MoveIndicesIntoPath(std::string& path, std::string& message) {
  // Peels one index each turn: path "/points" with "[2]: [0]: expected a number" becomes
  // "/points/2/0" and "expected a number". The shortest prefix, "[0]: ", has five characters,
  // hence the size test.
  while (message.size() > 4 && message.front() == '[') {
    const std::size_t close = message.find("]: ");
    // Empty brackets have to be refused here, because the all_of test below is true for an empty
    // string.
    if (close == std::string::npos || close == 1) return;
    const std::string digits = message.substr(1, close - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return;
    path += "/" + digits;
    message.erase(0, close + 3);
  }
}

std::string QuotedName(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Escapes character by character, so the '~' of an inserted "~1" is not escaped again. Path
// "/objects/0" with key "a/b~c" gives "/objects/0/a~1b~0c".
std::string JsonPathJoin(const std::string& path, std::string_view key) {
  std::string out = path + "/";
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// The engine, template source and error list are held by reference and must outlive the reader.
ObjectTreeReader::ObjectTreeReader(Engine& engine, TemplateSource& templates, std::string file,
                                   ContentErrors& errors)
    : engine_(engine), templates_(templates), file_(std::move(file)), errors_(errors) {}

// Only records the problem; the caller decides whether to go on, skip an entry or return.
void ObjectTreeReader::Error(const std::string& path, std::string message) {
  errors_.Add(file_, path, std::move(message));
}

std::vector<GameObject*> ObjectTreeReader::ReadScene(const Json& doc, Transform* parent) {
  // Held until the function returns, so the scope covers the object pass and all of Finish.
  Engine::BuildScope scope(engine_);
  if (!doc.is_object()) {
    Error("", "expected a scene: an object {\"objects\": [...]}");
    return {};
  }
  for (const auto& [key, value] : doc.items()) {
    // Unknown keys are reported without stopping, so one misspelt key does not hide the errors in
    // the objects.
    if (key != "objects") Error(JsonPathJoin("", key), "unknown key (a scene has only \"objects\")");
  }
  const auto it = doc.find("objects");
  if (it == doc.end() || !it->is_array()) {
    Error("/objects", "expected an array of objects");
    return {};
  }
  // Roots start at depth 1. One that cannot be made is left out of roots_, while the others keep
  // their array index in error paths.
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (GameObject* o = ReadObject((*it)[i], "/objects/" + std::to_string(i), parent, 1, nullptr))
      roots_.push_back(o);
  }
  // Has to follow the loop: path references search roots_, which is complete only now.
  Finish();
  return roots_;
}

void ObjectTreeReader::ReadTemplate(const Json& doc, GameObject& root) {
  Engine::BuildScope scope(engine_);
  // Listed before anything is read, so references inside the template can start with its own name.
  roots_.push_back(&root);
  if (doc.is_object() && doc.contains("template")) {
    Error("/template", "a template file holds one object, not a placement");
    return;
  }
  ReadObject(doc, "", nullptr, 1, &root);
  Finish();
}

// Attaching all components first lets a field of the first object refer to a component of the
// last. Overrides read fields too, so they also need that pass done. The queues hold pointers into
// the caller's JSON document, which must stay alive until they are cleared here.
void ObjectTreeReader::Finish() {
  AttachPending();
  for (PendingComponent& p : components_) {
    if (p.made) ReadFields(*p.made, *p.type, *p.json, p.path);
  }
  for (const PendingOverride& o : overrides_) ApplyOverrides(o);
  components_.clear();
  overrides_.clear();
}

// Creates a new object under parent, or fills into when that is given, as for a template root. A
// null result means nothing was made and the subtree was not read; lesser mistakes are reported
// and the object is still returned.
GameObject* ObjectTreeReader::ReadObject(const Json& j, const std::string& path, Transform* parent, int depth,
                                         GameObject* into) {
  if (!j.is_object()) {
    Error(path, "expected an object {\"name\": ..., \"components\": [...]}");
    return nullptr;
  }
  // Checked before the placement branch, so nested placements are bounded too. Level 64 is
  // accepted, level 65 is refused.
  if (depth > kMaxDepth) {
    Error(path, "objects are nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  if (j.contains("template")) return ReadPlacement(j, path, parent, depth);
  for (const auto& [key, value] : j.items()) {
    if (!Allowed(kObjectKeys, key)) Error(JsonPathJoin(path, key), "unknown key in an object");
  }
  std::string name;
  const auto n = j.find("name");
  // A new object needs a name, while a template root may leave it out. A new object with a bad
  // name is still created, with an empty name, so the rest of its subtree gets checked.
  if (n == j.end() || !n->is_string()) {
    if (into == nullptr) Error(path + "/name", "expected the object's name as a string");
    if (n != j.end() && into != nullptr) Error(path + "/name", "expected a string");
  } else {
    name = n->get<std::string>();
  }
  // A differing name is only reported; the template root keeps the name it came with.
  if (into != nullptr && n != j.end() && n->is_string() && name != into->name) {
    Error(path + "/name", "expected the template's name " + QuotedName(into->name) +
                              " (its file name) or no name");
  }
  GameObject& object = into != nullptr ? *into : engine_.CreateObject(name, parent);
  ReadCommon(j, path, object);
  // Only queues the components; they are attached in Finish.
  if (const auto c = j.find("components"); c != j.end()) ReadComponentList(*c, path + "/components", object);
  ReadChildren(j, path, object, depth);
  return &object;
}

void ObjectTreeReader::ReadChildren(const Json& j, const std::string& path, GameObject& object, int depth) {
  const auto ch = j.find("children");
  if (ch == j.end()) return;
  if (!ch->is_array()) {
    Error(path + "/children", "expected an array of objects");
    return;
  }
  for (std::size_t i = 0; i < ch->size(); ++i) {
    // The result is ignored because a child that fails has reported itself, and its siblings
    // should still be read.
    ReadObject((*ch)[i], path + "/children/" + std::to_string(i), &object.transform(), depth + 1, nullptr);
  }
}

// Copies a template under parent, then applies the placement's own keys on top. A key that is left
// out keeps the value the copy already has. If the template cannot be found, the placement's
// children are not read either.
GameObject* ObjectTreeReader::ReadPlacement(const Json& j, const std::string& path, Transform* parent, int depth) {
  for (const auto& [key, value] : j.items()) {
    if (!Allowed(kPlacementKeys, key)) Error(JsonPathJoin(path, key), "unknown key in a template placement");
  }
  const Json& t = j["template"];
  if (!t.is_string()) {
    Error(path + "/template", "expected a template name");
    return nullptr;
  }
  std::string why;
  GameObject* source = templates_.ForPlacement(t.get<std::string>(), why);
  if (source == nullptr) {
    Error(path + "/template", why);
    return nullptr;
  }
  GameObject& placed = engine_.Instantiate(*source, parent);
  if (const auto n = j.find("name"); n != j.end()) {
    if (n->is_string()) {
      placed.name = n->get<std::string>();
    } else {
      Error(path + "/name", "expected a string");
    }
  }
  ReadCommon(j, path, placed);
  // Children of a placement join the copy's own, after them (a sign on one buy zone).
  ReadChildren(j, path, placed, depth);
  // Queued, not applied, because an override may refer to an object that appears later in the
  // file. The pointer goes into the JSON document, not to a copy.
  if (const auto o = j.find("overrides"); o != j.end()) overrides_.push_back({&placed, &*o, path + "/overrides"});
  return &placed;
}

// Shared by plain objects and placements. Each key is optional and checked by itself, so a bad
// value is reported and the next key is still read.
void ObjectTreeReader::ReadCommon(const Json& j, const std::string& path, GameObject& object) {
  if (const auto id = j.find("id"); id != j.end()) {
    if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
      Error(path + "/id", "expected a non-empty string");
    } else if (!ids_.emplace(id->get<std::string>(), &object).second) {
      Error(path + "/id", "id " + QuotedName(id->get<std::string>()) + " is already used in this file");
    }
  }
  if (const auto tag = j.find("tag"); tag != j.end()) {
    if (tag->is_string()) {
      object.tag = tag->get<std::string>();
    } else {
      Error(path + "/tag", "expected a string");
    }
  }
  if (const auto a = j.find("active"); a != j.end()) {
    if (a->is_boolean()) {
      object.SetActive(a->get<bool>());
    } else {
      Error(path + "/active", "expected a boolean");
    }
  }
  Transform& t = object.transform();
  // Position, rotation and scale have a try block each, so an error in one does not skip the
  // others.
  try {
    if (const auto p = j.find("position"); p != j.end()) FieldCodec<Vec3>::Read(*p, t.localPosition, *this);
  } catch (const FieldError& e) {
    Error(path + "/position", e.what());
  }
  try {
    if (const auto r = j.find("rotation"); r != j.end()) FieldCodec<Quat>::Read(*r, t.localRotation, *this);
  } catch (const FieldError& e) {
    Error(path + "/rotation", e.what());
  }
  try {
    if (const auto s = j.find("scale"); s != j.end()) {
      // Read into a local first, so a refused scale leaves the object's current one untouched.
      // Zero is allowed.
      Vec3 scale;
      FieldCodec<Vec3>::Read(*s, scale, *this);
      // A mirrored object turns its colliders and nav inside out; content never needs one.
      if (scale.x < 0.0f || scale.y < 0.0f || scale.z < 0.0f) throw FieldError("expected a scale of 0 or more on each axis");
      t.localScale = scale;
    }
  } catch (const FieldError& e) {
    Error(path + "/scale", e.what());
  }
}

// Checks each entry and queues the good ones in file order, which is also the order they are
// attached in. A bad entry is skipped, and later ones keep their own index in error paths.
void ObjectTreeReader::ReadComponentList(const Json& j, const std::string& path, GameObject& object) {
  if (!j.is_array()) {
    Error(path, "expected an array of components");
    return;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& c = j[i];
    const std::string at = path + "/" + std::to_string(i);
    if (!c.is_object()) {
      Error(at, "expected a component {\"type\": \"Name\", ...fields}");
      continue;
    }
    const auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      Error(at + "/type", "expected the component's type name as a string");
      continue;
    }
    const TypeInfo* info = engine_.types().Find(type->get<std::string>());
    if (info == nullptr) {
      Error(at + "/type", "unknown component type " + QuotedName(type->get<std::string>()));
      continue;
    }
    components_.push_back({&object, info, &c, at});
  }
}

void ObjectTreeReader::AttachPending() {
  // Iterates by reference because made has to be stored in the queue for the field pass.
  for (PendingComponent& p : components_) {
    p.made = &p.object->AttachComponent(p.type->create());
    if (const auto e = p.json->find("enabled"); e != p.json->end()) {
      if (e->is_boolean()) {
        p.made->SetEnabled(e->get<bool>());
      } else {
        Error(p.path + "/enabled", "expected a boolean");
      }
    }
  }
}

// Serves both new components and overrides. The callers deal with "enabled" themselves, so it is
// passed over here instead of being reported as an unknown field.
void ObjectTreeReader::ReadFields(Component& component, const TypeInfo& type, const Json& fields,
                                  const std::string& path) {
  for (const auto& [key, value] : fields.items()) {
    if (key == "type" || key == "enabled") continue;
    std::string at = JsonPathJoin(path, key);
    const FieldInfo* field = type.FindField(key);
    if (field == nullptr) {
      Error(at, "unknown field " + QuotedName(key) + " of " + type.name);
      continue;
    }
    try {
      // Passing the reader as context is what lets a codec resolve references, so every component
      // must be attached by now.
      field->Read(component, value, *this);
    } catch (const FieldError& e) {
      std::string message = e.what();
      MoveIndicesIntoPath(at, message);
      Error(at, message);
    } catch (const std::exception& e) {
      // Other exceptions also stop at this field, and the remaining fields are still read.
      Error(at, std::string("cannot be read: ") + e.what());
    }
  }
}

// Overrides are keyed by type name, as in {"Pen": {"size": 3}}, so each type can be named once for
// a placed object. A type that is unknown or not on the object is reported, and the next one is
// tried.
void ObjectTreeReader::ApplyOverrides(const PendingOverride& o) {
  if (!o.json->is_object()) {
    Error(o.path, "expected {\"ComponentType\": {\"field\": value}}");
    return;
  }
  for (const auto& [typeName, fields] : o.json->items()) {
    const std::string at = JsonPathJoin(o.path, typeName);
    const TypeInfo* info = engine_.types().Find(typeName);
    if (info == nullptr) {
      Error(at, "unknown component type " + QuotedName(typeName));
      continue;
    }
    Component* c = o.object->GetComponentByType(typeName);
    if (c == nullptr) {
      Error(at, "the placed template has no " + typeName + " component to override");
      continue;
    }
    if (!fields.is_object()) {
      Error(at, "expected an object of fields");
      continue;
    }
    if (const auto e = fields.find("enabled"); e != fields.end()) {
      if (e->is_boolean()) {
        c->SetEnabled(e->get<bool>());
      } else {
        Error(at + "/enabled", "expected a boolean");
      }
    }
    ReadFields(*c, *info, fields, at);
  }
}

// Returns an object or throws FieldError, never null, so callers use the result unchecked.
// "component" is accepted only when a component is wanted; for a plain object reference it counts
// as an unknown key.
GameObject* ObjectTreeReader::ResolveTarget(const Json& ref, bool forComponent) {
  if (!ref.is_object()) throw FieldError(kRefExpected);
  for (const auto& [key, value] : ref.items()) {
    if (key != "ref" && key != "template" && !(forComponent && key == "component"))
      throw FieldError("unknown key " + QuotedName(key) + " in a reference; " + kRefExpected);
  }
  const auto r = ref.find("ref");
  const auto t = ref.find("template");
  // Equal when both keys are missing or both are present; exactly one has to be there.
  if ((r == ref.end()) == (t == ref.end())) throw FieldError(kRefExpected);
  if (t != ref.end()) {
    if (!t->is_string()) throw FieldError("expected a template name");
    GameObject* found = templates_.Find(t->get<std::string>());
    if (found == nullptr) throw FieldError("dangling reference: unknown template " + QuotedName(t->get<std::string>()));
    return found;
  }
  if (!r->is_string() || r->get_ref<const std::string&>().empty()) throw FieldError(kRefExpected);
  const std::string& target = r->get_ref<const std::string&>();
  if (target.front() == '#') {
    // "#gate" looks up "gate". A lone "#" looks up the empty id, which ReadCommon never stores, so
    // it ends as dangling.
    const auto it = ids_.find(std::string_view(target).substr(1));
    if (it == ids_.end()) throw FieldError("dangling reference: no object with id " + QuotedName(target.substr(1)) + " in this file");
    return it->second;
  }
  // "Farm/Pen/Gate" splits into root "Farm" and the rest "Pen/Gate". Without a slash, substr takes
  // the whole string as the root name.
  const std::size_t slash = target.find('/');
  const std::string rootName = target.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != rootName) continue;
    if (slash == std::string::npos) return root;
    // Root names may repeat, so a root of the right name without this child does not end the
    // search; the next one is tried.
    if (Transform* found = root->transform().Find(std::string_view(target).substr(slash + 1)))
      return &found->gameObject();
  }
  throw FieldError("dangling reference: no object at path " + QuotedName(target) + " in this file");
}

GameObject* ObjectTreeReader::ResolveObject(const Json& ref) { return ResolveTarget(ref, false); }

// The type comes from the reference's "component" if present, otherwise from typeName. With
// typeName "Pen" and "component": "Gate", a Gate is looked up. If neither gives a name, the
// reference is refused.
Component* ObjectTreeReader::ResolveComponent(const Json& ref, std::string_view typeName) {
  GameObject* object = ResolveTarget(ref, true);
  std::string wanted(typeName);
  if (const auto c = ref.find("component"); c != ref.end()) {
    if (!c->is_string()) throw FieldError("expected \"component\" to be a component type name");
    wanted = c->get<std::string>();
  }
  if (wanted.empty()) throw FieldError("expected \"component\": the type of the component referred to");
  Component* found = object->GetComponentByType(wanted);
  if (found == nullptr)
    throw FieldError("dangling reference: object " + QuotedName(object->name) + " has no " + wanted + " component");
  return found;
}

}  // namespace engine
