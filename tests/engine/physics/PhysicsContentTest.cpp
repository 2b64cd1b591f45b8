/*
 * Checks how physics components meet the content system: the fields they register, how JSON values
 * are read into them and written back, and what copies of a template take over. Field reads and
 * writes get a stub context, as the fields used here refer to no other objects. The later tests
 * run frames so that the physics world picks up the components, then look at body counts, ray
 * casts and warnings.
 */
#include <algorithm>

#include "engine/physics/PhysicsScene.h"

namespace engine::testing {
namespace {

using PhysicsContent = PhysicsScene;

// One object serves as both contexts, so it can be passed to Read and to Write. It turns every
// reference into null and therefore suits only fields that hold plain values.
class NoReferences final : public ReadContext, public WriteContext {
 public:
  GameObject* ResolveObject(const Json&) override { return nullptr; }
  Component* ResolveComponent(const Json&, std::string_view) override { return nullptr; }
  Json ObjectRef(const GameObject*) override { return nullptr; }
  Json ComponentRef(const Component*) override { return nullptr; }
};

TEST_F(PhysicsContent, every_component_registers_its_content_fields) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Rigidbody",
       {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints", "collisionDetectionMode",
        "sleepThreshold", "velocity", "angularVelocity"}},
      {"BoxCollider", {"isTrigger", "center", "layer", "size"}},
      {"SphereCollider", {"isTrigger", "center", "layer", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "layer", "radius", "height"}},
      {"MeshCollider", {"isTrigger", "center", "layer", "convex", "vertices", "size"}},
  };
  for (const auto& [type, fields] : expected) {
    const TypeInfo* info = engine.types().Find(type);
    ASSERT_NE(info, nullptr) << type;
    std::vector<std::string> names;
    for (const auto& field : info->fields) names.push_back(field->Name());
    // Whole lists are compared, so an extra field or a changed order of registration fails just as
    // a missing field does.
    EXPECT_EQ(names, fields) << type;
  }
  EXPECT_TRUE(engine.types().Find("Rigidbody")->operations.contains("WakeUp"));
}

TEST_F(PhysicsContent, content_values_are_read_into_the_fields) {
  GameObject& o = Object("Crate", {0, 0, 0});
  o.SetActive(false);
  auto& rb = o.AddComponent<Rigidbody>();
  auto& box = o.AddComponent<BoxCollider>();
  const TypeInfo& body = *engine.types().Find("Rigidbody");
  const TypeInfo& collider = *engine.types().Find("BoxCollider");
  NoReferences refs;
  body.FindField("mass")->Read(rb, 10, refs);
  body.FindField("constraints")->Read(rb, Json::array({"FreezePositionY", "FreezeRotation"}), refs);
  body.FindField("collisionDetectionMode")->Read(rb, "ContinuousSpeculative", refs);
  collider.FindField("isTrigger")->Read(box, true, refs);
  collider.FindField("size")->Read(box, Json::array({1, 2, 3}), refs);
  EXPECT_FLOAT_EQ(rb.mass, 10.0f);
  EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb.collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
  // Settings() translates the content values into the physics world's own: ContinuousSpeculative
  // becomes Continuous, and the one set of constraints is split into two axis masks.
  // FreezePositionY gives Y for positions, and FreezeRotation gives all three axes for rotations.
  EXPECT_EQ(rb.Settings().collisionMode, CollisionMode::Continuous);
  EXPECT_EQ(rb.Settings().frozenPosition, AxisMask::Y);
  EXPECT_EQ(rb.Settings().frozenRotation, AxisMask::All);
  EXPECT_TRUE(box.isTrigger);
  EXPECT_EQ(box.size, Vec3(1, 2, 3));
}

TEST_F(PhysicsContent, constraints_read_one_name_or_a_list_and_write_back_the_same_set) {
  NoReferences refs;
  struct Case {
    Json in;
    RigidbodyConstraints value;
  };
  const std::vector<Case> cases = {
      {"None", RigidbodyConstraints::None},
      {"FreezeAll", RigidbodyConstraints::FreezeAll},
      {Json::array({"FreezePositionX", "FreezePositionZ"}),
       RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ},
      {Json::array({"FreezePosition", "FreezeRotationY"}),
       RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationY},
  };
  for (const Case& c : cases) {
    RigidbodyConstraints read = RigidbodyConstraints::None;
    FieldCodec<RigidbodyConstraints>::Read(c.in, read, refs);
    EXPECT_EQ(read, c.value) << c.in.dump();
    RigidbodyConstraints again = RigidbodyConstraints::None;
    // Comparing the value after a second read, instead of the JSON text, leaves the writer free to
    // choose a single name or a list for the same set.
    FieldCodec<RigidbodyConstraints>::Read(FieldCodec<RigidbodyConstraints>::Write(read, refs), again, refs);
    EXPECT_EQ(again, c.value) << c.in.dump();
  }
}

TEST_F(PhysicsContent, a_bad_constraint_name_says_what_is_expected_and_where) {
  NoReferences refs;
  RigidbodyConstraints out = RigidbodyConstraints::None;
  try {
    FieldCodec<RigidbodyConstraints>::Read(Json::array({"FreezePositionY", "FreezeSideways"}), out, refs);
    // Reached only if the read did not throw.
    FAIL() << "no error";
  } catch (const FieldError& e) {
    const std::string message = e.what();
    // [1] is the zero-based place of the bad name in the array. FreezeRotationZ is not in the
    // input, so finding it shows that the message lists the names allowed.
    EXPECT_NE(message.find("[1]"), std::string::npos) << message;
    EXPECT_NE(message.find("FreezeRotationZ"), std::string::npos) << message;
  }
  // A number is neither a name nor a list and must throw too, not be taken as raw bits.
  EXPECT_THROW(FieldCodec<RigidbodyConstraints>::Read(7, out, refs), FieldError);
}

TEST_F(PhysicsContent, a_copy_of_a_template_takes_its_physics_values_and_the_template_takes_no_part) {
  GameObject& prototype = engine.CreateTemplate("Egg");
  auto& rb = prototype.AddComponent<Rigidbody>();
  rb.mass = 3.0f;
  rb.isKinematic = true;
  auto& capsule = prototype.AddComponent<CapsuleCollider>();
  capsule.radius = 0.2f;
  capsule.height = 0.7f;
  capsule.isTrigger = true;
  // A frame has to pass before the counts mean anything, since the template must have had its
  // chance to enter the world.
  Frames(1);
  EXPECT_EQ(physics().World().BodyCount(), 0u);
  EXPECT_EQ(physics().World().VolumeCount(), 0u);

  GameObject& egg = engine.Instantiate(prototype, Vec3(4, 0, 0), Quat(1, 0, 0, 0));
  Frames(1);
  EXPECT_EQ(physics().World().BodyCount(), 1u);
  EXPECT_EQ(physics().World().VolumeCount(), 1u);
  EXPECT_FLOAT_EQ(egg.GetComponent<Rigidbody>()->mass, 3.0f);
  EXPECT_TRUE(egg.GetComponent<CapsuleCollider>()->isTrigger);
  // The capsule is a trigger, so the ray asks for triggers explicitly.
  const auto hit = physics().Raycast({4, 10, 0}, {0, -1, 0}, 100.0f, kAllLayers, TriggerHits::Include);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, egg.GetComponent<CapsuleCollider>());
  // The copy stands at y = 0 and the height of 0.7 includes the round ends, so a ray from above
  // meets the top at 0.35.
  EXPECT_NEAR(hit->point.y, 0.35f, 1e-3f);
}

TEST_F(PhysicsContent, bad_values_in_components_are_reported_once_naming_the_object) {
  GameObject& ball = Object("Barn/Ball", {0, 0, 0});
  Sphere(ball, -1.0f);
  GameObject& gate = Object("Barn/Gate", {5, 0, 0});
  Box(gate, Vec3(1.0f), false).layer = 40;
  // Several frames see the same bad values, which is what makes the counts of 1 below a test for
  // repeats.
  Frames(5);
  const auto texts = warnings();
  // Counts the warnings that contain both texts, so the object's path and the bad value must stand
  // in the same message.
  auto mentions = [&](const std::string& a, const std::string& b) {
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& w) {
      return w.find(a) != std::string::npos && w.find(b) != std::string::npos;
    });
  };
  EXPECT_EQ(mentions("Barn/Ball (SphereCollider)", "sphere radius -1"), 1);
  EXPECT_EQ(mentions("Barn/Gate (BoxCollider)", "layer 40"), 1);
  // Corrected, they still work.
  EXPECT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 100.0f).has_value());
  // The mask 1u selects layer 0 alone, so this hit shows that the gate with layer 40 was put in
  // layer 0. The ray before it shows that the ball got a usable radius.
  EXPECT_TRUE(physics().Raycast({5, 10, 0}, {0, -1, 0}, 100.0f, 1u).has_value());
}

TEST_F(PhysicsContent, a_second_rigidbody_on_one_object_is_ignored_with_a_warning) {
  GameObject& o = Object("Twice", {0, 0, 0});
  Body(o, false, false);
  // Adding the second one does not fail by itself; the world keeps a single body for the object,
  // and the last warning tells why.
  Body(o, false, false);
  Frames(1);
  EXPECT_EQ(physics().World().BodyCount(), 1u);
  ASSERT_FALSE(warnings().empty());
  EXPECT_NE(warnings().back().find("already has a Rigidbody"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
