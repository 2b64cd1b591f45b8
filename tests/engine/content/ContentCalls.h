// Reaching components the way level content does: a scene read from JSON by the content
// loader, and operations called by name on its objects ("#id" or a path), as a script's
// "call" line, a button or a scheduled call would. A test that goes through here fails when
// an operation content needs is not bound, which a direct C++ call never notices.
//
//   ASSERT_TRUE(contenttest::LoadScene(e, kPen));
//   EXPECT_TRUE(contenttest::Call(e, "#oven", "UpdateSpeed", 2));
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/ContentIds.h"
#include "engine/content/ContentLoader.h"

namespace contenttest {

// The scene's roots, from JSON text; a failure carries the loader's messages.
inline ::testing::AssertionResult LoadScene(engine::Engine& e, std::string_view json,
                                            std::string_view file = "fixture.json") {
  const engine::ContentErrors errors = engine::ContentLoader::ReadSceneText(e, json, file);
  if (errors.Empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << errors.ToString();
}

inline engine::GameObject* Find(engine::Engine& e, std::string_view target) {
  return e.GetService<engine::ContentIds>().FindTarget(target);
}

// The target's component of type C. A missing object or component throws, which fails the
// test with the reason instead of reading through a null pointer.
template <class C>
C& Part(engine::Engine& e, std::string_view target) {
  engine::GameObject* object = Find(e, target);
  if (object == nullptr) throw std::runtime_error("no object " + std::string(target));
  C* component = object->GetComponent<C>();
  if (component == nullptr) throw std::runtime_error(std::string(target) + " has no " + std::string(C::kTypeName));
  return *component;
}

// Calls `operation` on the first component of the target that binds it.
inline ::testing::AssertionResult Call(engine::Engine& e, std::string_view target, std::string_view operation,
                                       const engine::Json& argument = nullptr) {
  engine::GameObject* object = Find(e, target);
  if (object == nullptr) return ::testing::AssertionFailure() << "no object " << target;
  if (e.types().CallOnObject(*object, operation, argument)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no component of " << target << " binds \"" << operation << "\"";
}

// One row of a table of content calls: what is called, and what a test reads afterwards.
struct ContentCall {
  std::string target;
  std::string operation;
  engine::Json argument;
};

inline ::testing::AssertionResult Call(engine::Engine& e, const ContentCall& call) {
  return Call(e, call.target, call.operation, call.argument);
}

}  // namespace contenttest
