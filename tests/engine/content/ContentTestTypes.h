// Components with one field of every kind content can hold, for loader and dump tests.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace contenttest {

enum class Mood { Calm, Busy, Asleep };

}  // namespace contenttest

template <>
struct engine::EnumTraits<contenttest::Mood> {
  static std::span<const engine::EnumEntry> Entries() {
    static constexpr std::array<engine::EnumEntry, 3> kEntries{{{"Calm", 0}, {"Busy", 1}, {"Asleep", 2}}};
    return kEntries;
  }
};

namespace contenttest {

class Gadget : public engine::Component {
  HAYSTACK_COMPONENT(Gadget)
 public:
  float speed = 1.0f;
  int laps = 0;
  bool lit = false;
  std::string label;
  engine::Vec3 offset{0.0f};
  Mood mood = Mood::Calm;
  std::vector<int> lanes;
  engine::Handle<engine::GameObject> buddy;
  engine::Handle<Gadget> peer;
  int started = 0;

  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Gadget::speed);
    b.Field("laps", &Gadget::laps);
    b.Field("lit", &Gadget::lit);
    b.Field("label", &Gadget::label);
    b.Field("offset", &Gadget::offset);
    b.Field("mood", &Gadget::mood);
    b.Field("lanes", &Gadget::lanes);
    b.Field("buddy", &Gadget::buddy);
    b.Field("peer", &Gadget::peer);
    b.Operation("Lap", &Gadget::Lap);
  }
  void Lap() { ++laps; }
  void OnStart() override { ++started; }
};

// A second type, so references can ask for a component of the wrong type.
class Tally : public engine::Component {
  HAYSTACK_COMPONENT(Tally)
 public:
  int count = 0;
  template <class B>
  static void Reflect(B& b) {
    b.Field("count", &Tally::count);
  }
};

inline void RegisterTestTypes(engine::Engine& e) {
  e.types().Register<Gadget>();
  e.types().Register<Tally>();
}

}  // namespace contenttest

