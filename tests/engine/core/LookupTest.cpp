// Look-ups by type read the engine's per-type lists for final types and scan every object for
// base types; both must answer in the same order: by object creation, then by place on the
// object, whatever order the components were added in.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

class Tagged : public Component {
  HAYSTACK_COMPONENT(Tagged)
 public:
  int label = 0;
};

class Marker final : public Tagged {
  HAYSTACK_COMPONENT(Marker)
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Marker::label);
  }
};

std::vector<int> LabelsOf(const std::vector<Marker*>& found) {
  std::vector<int> labels;
  for (const Marker* m : found) labels.push_back(m->label);
  return labels;
}

std::vector<int> LabelsOf(const std::vector<Tagged*>& found) {
  std::vector<int> labels;
  for (const Tagged* t : found) labels.push_back(t->label);
  return labels;
}

Marker& AddMarker(GameObject& object, int label) {
  auto& m = object.AddComponent<Marker>();
  m.label = label;
  return m;
}

TEST(Lookup, a_final_type_is_found_in_object_order_even_when_added_to_an_older_object_later) {
  Engine e;
  GameObject& first = e.CreateObject("first");
  GameObject& second = e.CreateObject("second");
  GameObject& third = e.CreateObject("third", &first.transform());
  AddMarker(third, 30);
  AddMarker(first, 10);
  AddMarker(second, 20);
  AddMarker(first, 11);  // after the object's first marker, before the next object's
  Marker& gone = AddMarker(second, 21);
  AddMarker(third, 31);

  const std::vector<int> expected{10, 11, 20, 21, 30, 31};
  EXPECT_EQ(LabelsOf(e.FindComponents<Marker>()), expected);
  EXPECT_EQ(LabelsOf(e.FindComponents<Tagged>()), expected) << "the scan of every object agrees";
  EXPECT_EQ(e.FindComponent<Marker>()->label, 10);

  e.Destroy(gone);
  e.Destroy(first);  // and third with it
  e.RunFrame(0.02);
  EXPECT_EQ(LabelsOf(e.FindComponents<Marker>()), std::vector<int>{20});
  AddMarker(e.CreateObject("fourth"), 40);
  EXPECT_EQ(LabelsOf(e.FindComponents<Marker>()), (std::vector<int>{20, 40}));
}

TEST(Lookup, a_final_type_skips_inactive_objects_and_templates_unless_asked_like_a_scan) {
  Engine e;
  e.types().Register<Marker>();
  AddMarker(e.CreateTemplate("Egg"), 1);
  GameObject& hidden = e.CreateObject("hidden");
  hidden.SetActive(false);
  AddMarker(hidden, 2);
  AddMarker(e.CreateObject("shown"), 3);
  e.Instantiate(*e.FindTemplate("Egg")).GetComponent<Marker>()->label = 4;

  EXPECT_EQ(LabelsOf(e.FindComponents<Marker>()), (std::vector<int>{3, 4}));
  EXPECT_EQ(LabelsOf(e.FindComponents<Marker>(true)), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(LabelsOf(e.FindComponents<Tagged>(true)), (std::vector<int>{2, 3, 4}));
}

}  // namespace
