// The ground marking of a station: drawn from the station's own trigger volume, so what is
// marked is what works.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/present/MeshRenderer.h"
#include "presentation/GroundMarking.h"
#include "presentation/PresentationScene.h"

using namespace presentationtest;

namespace {

// Starts inside out, with the minima at the largest float and the maxima at the lowest, so the
// first piece replaces both. lowest() is needed because min() is the smallest positive float and
// would hide negative coordinates.
struct Footprint {
  float minX = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float minZ = std::numeric_limits<float>::max();
  float maxZ = std::numeric_limits<float>::lowest();
  float minY = std::numeric_limits<float>::max();
  float maxY = std::numeric_limits<float>::lowest();
  int pieces = 0;
};

// The world extent of what the marking draws.
Footprint Drawn(const game::GroundMarking& marking) {
  Footprint f;
  const engine::GameObject* holder = marking.Drawn();
  // With nothing drawn the extent stays inside out, so a caller must look at pieces before using
  // the other fields.
  if (holder == nullptr) return f;
  for (const engine::MeshRenderer* piece : holder->GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = piece->WorldBounds();
    f.minX = std::min(f.minX, b.Min().x);
    f.maxX = std::max(f.maxX, b.Max().x);
    f.minZ = std::min(f.minZ, b.Min().z);
    f.maxZ = std::max(f.maxZ, b.Max().z);
    f.minY = std::min(f.minY, b.Min().y);
    f.maxY = std::max(f.maxY, b.Max().y);
    ++f.pieces;
  }
  return f;
}

// One station to try. A box uses the three parts of size, a sphere just x as its radius; center is
// local to the station, so turn and scale act on it as well.
struct MarkedCase {
  std::string what;
  bool sphere;
  engine::Vec3 size;  // the box's size, or the sphere's radius in x
  engine::Vec3 center;
  engine::Vec3 position;
  float turn;  // degrees about the up axis
  float scale;
};

}  // namespace

TEST(GroundMarking, the_marked_outline_covers_exactly_the_footprint_of_the_stations_trigger) {
  const MarkedCase cases[] = {
      {"a desk's box in front of it", false, {3.8f, 2.0f, 2.6f}, {0.0f, 1.0f, -0.7f}, {4.0f, 0.0f, 2.0f}, 0.0f, 1.0f},
      {"a pad turned a quarter", false, {1.2f, 2.0f, 2.2f}, {0.0f, 1.0f, -0.25f}, {-3.0f, 0.0f, 1.0f}, 90.0f, 1.0f},
      {"a box smaller than its corners", false, {0.5f, 1.0f, 0.4f}, {0.2f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 180.0f,
       1.0f},
      {"a station grown from its appear effect", false, {2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f},
       0.0f, 1.5f},
      {"a round table's ring", true, {2.4f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.3f}, {13.0f, 0.0f, 6.0f}, 0.0f, 1.0f},
  };
  for (const MarkedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    engine::GameObject& station = s.Add("Station", c.position);
    // For the pad, the quarter turn swaps the sides, making it 2.2 wide in x and 1.2 in z, and
    // swings its centre offset of -0.25 from z to x. It then covers x from -4.35 to -2.15 and z
    // from 0.4 to 1.6.
    station.transform().localRotation = glm::angleAxis(glm::radians(c.turn), engine::Vec3(0.0f, 1.0f, 0.0f));
    // For the grown station, the 2 x 2 box becomes 3 x 3 in the world, so a marking made from the
    // unscaled size would be a third too small.
    station.transform().localScale = engine::Vec3(c.scale);
    // A solid body first: the marking follows the trigger, not the body.
    auto& body = station.AddComponent<engine::BoxCollider>();
    body.size = {0.3f, 0.3f, 0.3f};
    engine::Collider* trigger = nullptr;
    if (c.sphere) {
      auto& sphere = station.AddComponent<engine::SphereCollider>();
      sphere.radius = c.size.x;
      trigger = &sphere;
    } else {
      auto& box = station.AddComponent<engine::BoxCollider>();
      box.size = c.size;
      trigger = &box;
    }
    trigger->isTrigger = true;
    trigger->center = c.center;
    auto& marking = station.AddComponent<game::GroundMarking>();
    marking.color = {1.0f, 0.6f, 0.1f, 1.0f};
    s.Run(1);

    // The expected extent comes from the collider and not from the table. The turns are multiples
    // of 90 degrees, so this upright box fits the footprint exactly and isn't larger than it.
    const engine::Bounds volume = trigger->WorldBounds();
    const Footprint drawn = Drawn(marking);
    // Four pieces would be just the straight sides, so a rounded corner or a ring needs more.
    // Stopping here also keeps an empty, inside-out extent away from the checks below.
    ASSERT_GT(drawn.pieces, 4);
    // The corner and ring pieces are chords: they stick out by a few millimetres.
    const float near = c.sphere ? 0.01f : 0.005f;
    EXPECT_NEAR(drawn.minX, volume.Min().x, near);
    EXPECT_NEAR(drawn.maxX, volume.Max().x, near);
    EXPECT_NEAR(drawn.minZ, volume.Min().z, near);
    EXPECT_NEAR(drawn.maxZ, volume.Max().z, near);
    // Flat on the ground, under anything that stands on it.
    EXPECT_GT(drawn.minY, c.position.y);
    EXPECT_LT(drawn.maxY, c.position.y + 0.15f);
    for (const engine::MeshRenderer* piece : marking.Drawn()->GetComponentsInChildren<engine::MeshRenderer>()) {
      EXPECT_EQ(piece->color(), marking.color);
    }
  }
}

TEST(GroundMarking, the_outline_pieces_join_up_round_the_corners_without_gaps) {
  const float width = 0.14f;
  const auto pieces = game::RoundedRectOutline({0.0f, 0.0f}, {1.5f, 1.0f}, width, 0.4f);
  // Every piece's end meets another piece's end: walking the outline never leaves the line.
  for (const game::MarkingSlab& a : pieces) {
    for (const float side : {-0.5f, 0.5f}) {
      // A piece is a slab about its centre, so its two ends lie half a length each way along its
      // direction.
      const engine::Vec2 end = a.centre + side * a.length * a.along;
      float nearest = std::numeric_limits<float>::max();
      for (const game::MarkingSlab& b : pieces) {
        // A piece's own end is at distance 0 from itself and would hide any gap.
        if (&a == &b) continue;
        for (const float other : {-0.5f, 0.5f}) {
          nearest = std::min(nearest, glm::length(end - (b.centre + other * b.length * b.along)));
        }
      }
      // Within half a line width (0.07) two pieces still overlap, so the joint looks closed even
      // if their ends don't meet exactly.
      EXPECT_LT(nearest, 0.5f * width) << "a piece at " << a.centre.x << ", " << a.centre.y;
    }
  }
  // The ring's middle keeps half a width inside its radius.
  for (const game::MarkingSlab& piece : game::RingOutline({1.0f, 2.0f}, 2.0f, width)) {
    // The middle lies at 2 - 0.07 = 1.93, which puts the outer edge of the line on the radius
    // itself.
    EXPECT_NEAR(glm::length(piece.centre - engine::Vec2(1.0f, 2.0f)), 2.0f - 0.5f * width, 0.01f);
  }
  EXPECT_TRUE(game::RoundedRectOutline({0.0f, 0.0f}, {0.05f, 1.0f}, width, 0.4f).empty())
      << "a box thinner than the line draws nothing";
}

TEST(GroundMarking, hides_with_its_component_and_follows_a_trigger_that_changed_size) {
  Scene s;
  engine::GameObject& station = s.Add("Station");
  auto& box = station.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {2.0f, 2.0f, 2.0f};
  auto& marking = station.AddComponent<game::GroundMarking>();
  s.Run(1);
  ASSERT_NE(marking.Drawn(), nullptr);
  EXPECT_TRUE(marking.Drawn()->ActiveInHierarchy());

  marking.SetEnabled(false);
  // The outline still exists and is merely inactive, and it changes with the component at once,
  // without a frame in between.
  EXPECT_FALSE(marking.Drawn()->ActiveInHierarchy());
  marking.SetEnabled(true);
  EXPECT_TRUE(marking.Drawn()->ActiveInHierarchy());

  // Both sides change, and to different lengths, so an outline that kept the old size or swapped
  // its sides would be noticed.
  box.size = {3.0f, 2.0f, 1.0f};
  EXPECT_TRUE(s.e.types().CallOnObject(station, "Rebuild", nullptr, "GroundMarking")) << "content reaches it by name";
  // Gives the replaced outline a frame to go away before the children are counted.
  s.Run(1);
  const Footprint drawn = Drawn(marking);
  EXPECT_NEAR(drawn.maxX - drawn.minX, 3.0f, 0.01f);
  EXPECT_NEAR(drawn.maxZ - drawn.minZ, 1.0f, 0.01f);
  // The outline hangs under the station as one child, so a second child would be a leftover from
  // before the rebuild.
  EXPECT_EQ(station.transform().Children().size(), 1u) << "the old outline is gone";
}

TEST(GroundMarking, draws_nothing_for_a_station_without_a_trigger) {
  Scene s;
  engine::GameObject& station = s.Add("Station");
  // A collider that isn't marked as a trigger is a solid body, and a body alone must not be
  // outlined.
  station.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
  auto& marking = station.AddComponent<game::GroundMarking>();
  s.Run(1);
  EXPECT_EQ(Drawn(marking).pieces, 0);
}
