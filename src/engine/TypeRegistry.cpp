/*
 * Looks up component types by name and runs their operations, with CallOnObject trying an object's
 * components in order through Call. A missing type or operation is reported as false or null,
 * while a number outside its field's range throws.
 */
#include "engine/TypeRegistry.h"

#include <limits>
#include <sstream>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

void CheckRange(double read, const FieldRange& range, const Json& value) {
  // NaN fails both comparisons, so it is rejected too.
  if (read >= range.low && read <= range.high) return;
  std::ostringstream why;
  // A range whose top is the largest double has no upper limit worth printing.
  if (range.high == std::numeric_limits<double>::max()) {
    why << "expected " << range.low << " or more, got " << value.dump();
  } else {
    why << "expected from " << range.low << " to " << range.high << ", got " << value.dump();
  }
  throw FieldError(why.str());
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f->Name() == field) return f.get();
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(types_.size());
  // The map keeps its keys sorted, so the names come out in order, not in order of registration.
  for (const auto& [name, info] : types_) names.push_back(name);
  return names;
}

bool TypeRegistry::Call(Component& component, std::string_view operation, const Json& argument) const {
  const TypeInfo* info = Find(component.TypeName());
  if (!info) return false;
  auto it = info->operations.find(operation);
  if (it == info->operations.end()) return false;
  it->second(component, argument);
  return true;
}

bool TypeRegistry::CallOnObject(GameObject& object, std::string_view operation, const Json& argument,
                                std::string_view component) const {
  for (const auto& c : object.Components()) {
    if (!component.empty() && c->TypeName() != component) continue;
    // A component without the operation passes the search on to the next one.
    if (Call(*c, operation, argument)) return true;
  }
  return false;
}

}  // namespace engine
