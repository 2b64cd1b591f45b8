// The registry of component types: for each type its name, a factory, its content fields
// (name, JSON codec, default taken from a fresh instance) and its bindable operations
// (name -> call). Content loading, buttons, animation events, scheduled calls and state dumps
// all go through it, so a component is described once, in its own `Reflect` function:
//
//   template <class B> static void Reflect(B& b) {
//     b.Field("walkingSpeed", &Player::walkingSpeed);
//     b.Operation("Win", &Player::Win);
//   }
//
// A derived component calls its base's Reflect first, inheriting the base's fields.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/FieldRange.h"

namespace engine {

class Component;
class GameObject;

class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : name_(std::move(name)) {}
  virtual ~FieldInfo() = default;
  [[nodiscard]] const std::string& Name() const { return name_; }
  virtual void Read(Component& target, const Json& value, ReadContext& ctx) const = 0;
  [[nodiscard]] virtual Json Write(const Component& source, WriteContext& ctx) const = 0;
  // Copies the value from `source` to `target` and re-points references inside a copied tree.
  virtual void Copy(const Component& source, Component& target, const RemapTable& table) const = 0;

 private:
  std::string name_;
};

// A bound operation; `argument` is null when the caller passes none (a plain button press),
// and an operation that takes one then receives its type's default.
using OperationCall = std::function<void(Component&, const Json& argument)>;

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::map<std::string, OperationCall, std::less<>> operations;

  [[nodiscard]] const FieldInfo* FindField(std::string_view field) const;
};

// Reads an operation's argument; a missing or mistyped one gives the type's default.
template <class Arg>
Arg ArgumentOr(const Json& argument) {
  if constexpr (std::is_same_v<Arg, bool>) {
    return argument.is_boolean() ? argument.get<bool>() : false;
  } else if constexpr (std::is_integral_v<Arg>) {
    if (!argument.is_number_integer()) return Arg{};
    // Out of range holds at the nearest end instead of wrapping into another number.
    if (argument.is_number_unsigned())
      return static_cast<Arg>(std::min<std::uint64_t>(argument.get<std::uint64_t>(), std::numeric_limits<Arg>::max()));
    return static_cast<Arg>(std::clamp<std::int64_t>(argument.get<std::int64_t>(), std::numeric_limits<Arg>::min(),
                                                     std::numeric_limits<Arg>::max()));
  } else if constexpr (std::is_floating_point_v<Arg>) {
    return argument.is_number() ? argument.get<Arg>() : Arg{};
  } else {
    static_assert(std::is_same_v<Arg, std::string>, "operations take int, float, bool or string");
    return argument.is_string() ? argument.get<std::string>() : std::string{};
  }
}

// Throws a FieldError naming the range when `read` (what `value` held) is outside it.
void CheckRange(double read, const FieldRange& range, const Json& value);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, M C::*member) {
    info_.fields.push_back(std::make_unique<MemberField<C, M>>(std::move(name), member, std::nullopt));
    return *this;
  }
  template <class C, class M>
    requires std::is_base_of_v<C, T> && std::is_arithmetic_v<M>
  TypeBuilder& Field(std::string name, M C::*member, FieldRange range) {
    info_.fields.push_back(std::make_unique<MemberField<C, M>>(std::move(name), member, range));
    return *this;
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(std::string name, void (C::*method)()) {
    info_.operations[std::move(name)] = [method](Component& c, const Json&) { (static_cast<T&>(c).*method)(); };
    return *this;
  }
  // An operation with one int, float, bool or string argument (content passes it as JSON).
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.operations[std::move(name)] = [method](Component& c, const Json& argument) {
      (static_cast<T&>(c).*method)(ArgumentOr<Arg>(argument));
    };
    return *this;
  }
  TypeBuilder& Operation(std::string name, std::function<void(T&)> call) {
    info_.operations[std::move(name)] = [call = std::move(call)](Component& c, const Json&) {
      call(static_cast<T&>(c));
    };
    return *this;
  }
  // An operation whose argument is read by the component itself (several values in one JSON
  // object, say); it receives null when the caller passes none.
  TypeBuilder& OperationWithArgument(std::string name, std::function<void(T&, const Json&)> call) {
    info_.operations[std::move(name)] = [call = std::move(call)](Component& c, const Json& argument) {
      call(static_cast<T&>(c), argument);
    };
    return *this;
  }

 private:
  template <class C, class M>
  class MemberField final : public FieldInfo {
   public:
    MemberField(std::string name, M C::*member, std::optional<FieldRange> range)
        : FieldInfo(std::move(name)), member_(member), range_(range) {}
    void Read(Component& target, const Json& value, ReadContext& ctx) const override {
      if constexpr (std::is_arithmetic_v<M>) {
        if (range_) {
          M read{};
          FieldCodec<M>::Read(value, read, ctx);
          CheckRange(static_cast<double>(read), *range_, value);
          static_cast<T&>(target).*member_ = read;
          return;
        }
      }
      FieldCodec<M>::Read(value, static_cast<T&>(target).*member_, ctx);
    }
    Json Write(const Component& source, WriteContext& ctx) const override {
      return FieldCodec<M>::Write(static_cast<const T&>(source).*member_, ctx);
    }
    void Copy(const Component& source, Component& target, const RemapTable& table) const override {
      M& dst = static_cast<T&>(target).*member_;
      dst = static_cast<const T&>(source).*member_;
      FieldCodec<M>::Remap(dst, table);
    }

   private:
    M C::*member_;
    std::optional<FieldRange> range_;
  };

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  // Registers T (default-constructible, declared with HAYSTACK_COMPONENT) and its Reflect.
  template <class T>
  void Register() {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::kTypeName);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      TypeBuilder<T> builder(*info);
      T::Reflect(builder);
    }
    types_[info->name] = std::move(info);
  }

  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> TypeNames() const;
  // Calls a named operation on a component; false when its type has no such operation.
  bool Call(Component& component, std::string_view operation, const Json& argument = nullptr) const;
  // Calls it on the first component of the object that has it, among those of type
  // `component` when one is named: how a script line or a tool reaches an object by name.
  bool CallOnObject(GameObject& object, std::string_view operation, const Json& argument = nullptr,
                    std::string_view component = {}) const;

  // Start-up hooks: code that runs once the app's content is loaded, before its first scene
  // opens (a component that creates itself from a content template, say). The front ends
  // call RunStartupHooks; hooks run in the order they were added.
  using StartupHook = std::function<void(Engine&)>;
  void AddStartupHook(StartupHook hook) { startupHooks_.push_back(std::move(hook)); }
  void RunStartupHooks(Engine& engine) const {
    for (const StartupHook& hook : startupHooks_) hook(engine);
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
  std::vector<StartupHook> startupHooks_;
};

}  // namespace engine
