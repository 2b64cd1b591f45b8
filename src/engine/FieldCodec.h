// How each kind of content field is read from JSON, written back for state dumps, and
// re-pointed when an object tree is copied. References are resolved through the reader's
// context, which knows the objects of the scene or template being read.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Component;
class GameObject;
using Json = nlohmann::json;

// Thrown by a codec with what was expected; the loader adds the file and JSON path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Only the handle codecs call it. The others take it and ignore it, so that the vector codec can
// forward one argument list to any element type.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // A reference to an object in the same scene or template, or to a template by name.
  virtual GameObject* ResolveObject(const Json& ref) = 0;
  // A reference to a component of an object; `typeName` is the expected type ("" any).
  virtual Component* ResolveComponent(const Json& ref, std::string_view typeName) = 0;
};

// The handle codecs pass on whatever Get returns, so both methods must cope with a null pointer
// for an empty handle.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Json ObjectRef(const GameObject* object) = 0;
  virtual Json ComponentRef(const Component* component) = 0;
};

// Source object or component -> its copy, for references inside a copied tree.
using RemapTable = std::unordered_map<const Object*, Object*>;

// The name is only a view, so the text behind it must live as long as the entry is used.
struct EnumEntry {
  std::string_view name;
  int value;
};

// Specialise with `static std::span<const EnumEntry> Entries()` to make an enum a content
// field, read and written by member name.
template <class E>
struct EnumTraits;

template <class E>
concept ContentEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Entries(); };

// Scans the table in order, so when two members share a value the first one listed gives the name.
// A value without an entry yields an empty view, which the enum codec's Write tests for.
template <class E>
  requires ContentEnum<E>
std::string_view EnumName(E value) {
  for (const EnumEntry& e : EnumTraits<E>::Entries()) {
    if (e.value == static_cast<int>(value)) return e.name;
  }
  return {};
}

// Left undefined so that a field of an unsupported type, such as an enum without EnumTraits, stops
// the build instead of failing at load. The second parameter is there for the enable_if used by
// component handles.
template <class T, class = void>
struct FieldCodec;

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

template <Arithmetic T>
struct FieldCodec<T> {
  static constexpr const char* kExpected = std::is_same_v<T, bool> ? "a boolean"
                                           : std::is_integral_v<T> ? "an integer"
                                                                   : "a number";
  static void Read(const Json& j, T& out, ReadContext&) {
    // bool is an integral type too, so it has to be picked out before the integer branch.
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) throw FieldError(std::string("expected ") + kExpected);
      out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      // A number written with a fraction part, even 3.0, is stored as floating point by the JSON
      // library and is refused here.
      if (!j.is_number_integer()) throw FieldError(std::string("expected ") + kExpected);
      // A value the field cannot hold is an error, never wrapped into another number.
      using Limits = std::numeric_limits<T>;
      // Values stored unsigned are compared as 64-bit unsigned, so large ones never pass through a
      // signed type. The rest go through in_range, which also refuses a negative number for an
      // unsigned field. For an int8_t, 200 fails against 127, while -5 passes.
      const bool fits = j.is_number_unsigned()
                            ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                            : std::in_range<T>(j.get<std::int64_t>());
      if (!fits)
        throw FieldError("expected an integer from " + std::to_string(Limits::min()) + " to " +
                         std::to_string(Limits::max()) + ", got " + j.dump());
      out = j.get<T>();
    } else {
      if (!j.is_number()) throw FieldError(std::string("expected ") + kExpected);
      // Finiteness is tested after conversion to the field's type: 1e39 is a fine double but
      // becomes infinity as a float.
      if (!std::isfinite(j.get<T>())) throw FieldError("expected a number the field can hold, got " + j.dump());
      out = j.get<T>();
    }
  }
  static Json Write(const T& v, WriteContext&) { return v; }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext&) {
    if (!j.is_string()) throw FieldError("expected a string");
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Remap(std::string&, const RemapTable&) {}
};

// Fills N adjacent floats starting at `out`. Callers pass the address of x, so the vector types
// must keep their members as consecutive floats in the order of the array. The length must match
// exactly, and `what` completes the error message.
template <int N>
void ReadFloats(const Json& j, float* out, const char* what) {
  if (!j.is_array() || j.size() != N) throw FieldError(std::string("expected ") + what);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) throw FieldError(std::string("expected ") + what);
    out[i] = j[i].get<float>();
  }
}

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, ReadContext&) { ReadFloats<2>(j, &out.x, "[x, y]"); }
  static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
  static void Remap(Vec2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, ReadContext&) { ReadFloats<3>(j, &out.x, "[x, y, z]"); }
  static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
  static void Remap(Vec3&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& j, Vec4& out, ReadContext&) {
    ReadFloats<4>(j, &out.x, "[r, g, b, a]");
  }
  static Json Write(const Vec4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
  static void Remap(Vec4&, const RemapTable&) {}
};
// Rotations appear in content as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void Read(const Json& j, Quat& out, ReadContext&) {
    // Read into a local first, so the rotation is replaced only once all three angles have passed.
    Vec3 e;
    ReadFloats<3>(j, &e.x, "Euler angles [x, y, z] in degrees");
    out = QuatFromEuler(e);
  }
  static Json Write(const Quat& q, WriteContext&) {
    // Euler angles are not unique, so a dump may show other numbers than the content had for the
    // same rotation.
    const Vec3 e = EulerFromQuat(q);
    return Json::array({e.x, e.y, e.z});
  }
  static void Remap(Quat&, const RemapTable&) {}
};

template <ContentEnum E>
struct FieldCodec<E> {
  static void Read(const Json& j, E& out, ReadContext&) {
    // Names must match exactly, case included. A number or any other kind of JSON falls through to
    // the error below.
    if (j.is_string()) {
      const auto s = j.get<std::string>();
      for (const EnumEntry& e : EnumTraits<E>::Entries()) {
        if (e.name == s) {
          out = static_cast<E>(e.value);
          return;
        }
      }
    }
    std::string names;
    for (const EnumEntry& e : EnumTraits<E>::Entries()) {
      // Keeps the message short for long enums. The length is tested before a name is added, so at
      // 158 characters a ten-letter name still goes in, making 170, and the next entry becomes the
      // ellipsis.
      if (names.size() > 160) {
        names += ", ...";
        break;
      }
      names += (names.empty() ? "" : ", ") + std::string(e.name);
    }
    throw FieldError("expected one of " + names);
  }
  static Json Write(const E& v, WriteContext&) {
    const std::string_view n = EnumName(v);
    // A value without a name is dumped as its number, so it still shows up in the state. Read
    // accepts names only.
    if (n.empty()) return static_cast<int>(v);
    return std::string(n);
  }
  static void Remap(E&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array");
    // Elements are read into a separate vector, so a bad element leaves the field's old contents
    // untouched.
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(j[i], values[i], ctx);
      } catch (const FieldError& e) {
        // Each level puts its own index in front: a fault in element 2 of inner array 1 reads
        // "[1]: [2]: expected ...".
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(values);
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(FieldCodec<T>::Write(x, ctx));
    return a;
  }
  static void Remap(std::vector<T>& v, const RemapTable& table) {
    for (T& x : v) FieldCodec<T>::Remap(x, table);
  }
};

// Re-points one handle in a copied tree. A target missing from the table lies outside that tree,
// so the handle keeps pointing at it; an empty handle stays empty.
template <class T>
  requires std::is_base_of_v<Object, T>
void RemapHandle(Handle<T>& h, const RemapTable& table) {
  T* target = h.Get();
  if (!target) return;
  auto it = table.find(static_cast<const Object*>(target));
  // The cast is unchecked and relies on the table pairing each object with a copy of the same
  // type.
  if (it != table.end()) h = Handle<T>(static_cast<T*>(it->second));
}

template <>
struct FieldCodec<Handle<GameObject>> {
  static void Read(const Json& j, Handle<GameObject>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    // A null result simply empties the handle, so a reference that cannot be resolved is an error
    // only if the context throws.
    out = Handle<GameObject>(ctx.ResolveObject(j));
  }
  static Json Write(const Handle<GameObject>& h, WriteContext& ctx) { return ctx.ObjectRef(h.Get()); }
  static void Remap(Handle<GameObject>& h, const RemapTable& table) { RemapHandle(h, table); }
};

// T must be a complete type wherever this is used, because both the base test and the cast below
// need its definition.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, Handle<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    std::string_view typeName;
    // A type without kTypeName sends an empty name, which accepts any component and leaves the
    // cast below as the type check.
    if constexpr (requires { T::kTypeName; }) typeName = T::kTypeName;
    Component* c = ctx.ResolveComponent(j, typeName);
    T* typed = dynamic_cast<T*>(c);
    // Only a component of the wrong type is an error; a null from the context passes through and
    // empties the handle.
    if (c != nullptr && typed == nullptr)
      throw FieldError("expected a reference to a component of a fitting type");
    out = Handle<T>(typed);
  }
  static Json Write(const Handle<T>& h, WriteContext& ctx) { return ctx.ComponentRef(h.Get()); }
  static void Remap(Handle<T>& h, const RemapTable& table) { RemapHandle(h, table); }
};

}  // namespace engine
