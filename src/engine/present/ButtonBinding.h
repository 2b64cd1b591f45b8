#pragma once
// ButtonBinding: one call a button makes when pressed (or another hook content binds, such as
// a money zone being collected), set by content: an operation by name on a target object, on
// the component of the given type or, without one, on the first component of the object
// that has the operation, with an optional argument (an int, float, bool or string, for an
// operation that takes one: a map button's level).
//   {"target": "GameManager", "component": "GameSetting", "operation": "SoundBtnToggle"}
//   {"target": "Map", "operation": "ButtonPressed", "argument": 1}

#include <string>

#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {

struct ButtonBinding {
  Handle<GameObject> target;
  std::string component;  // type name; empty: any
  std::string operation;
  Json argument;  // null: none
};

// Makes the binding's call: empty when it reached an operation, otherwise what went wrong
// (for the caller to report under its own name).
[[nodiscard]] std::string CallBinding(const ButtonBinding& binding);

template <>
struct FieldCodec<ButtonBinding> {
  static void Read(const Json& j, ButtonBinding& out, ReadContext& ctx);
  static Json Write(const ButtonBinding& b, WriteContext& ctx);
  static void Remap(ButtonBinding& b, const RemapTable& table) { RemapHandle(b.target, table); }
};

}  // namespace engine
