/*
 * Checks the bookkeeping that turns the list of touching pairs in each step into pairs that began,
 * went on or ended. Each Update compares its keys with the set kept from the call before, and
 * Forget takes a slot's pairs out of that set between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PairTracker.h"

namespace engine {
namespace {

using Keys = std::vector<std::uint64_t>;

Keys Of(std::span<const std::uint64_t> keys) { return Keys(keys.begin(), keys.end()); }

TEST(PairTracker, reports_pairs_that_began_went_on_and_ended) {
  PairTracker tracker;
  const std::uint64_t a = PairTracker::Key(1, 2);
  const std::uint64_t b = PairTracker::Key(1, 3);
  const std::uint64_t c = PairTracker::Key(4, 2);
  Keys step = {b, a, a};  // unsorted and repeated, as the library hands them over
  tracker.Update(step);
  EXPECT_TRUE(step.empty());
  EXPECT_EQ(Of(tracker.Began()), (Keys{a, b}));
  EXPECT_TRUE(tracker.Ended().empty());

  step = {c, b};
  tracker.Update(step);
  EXPECT_EQ(Of(tracker.Began()), (Keys{c}));
  EXPECT_EQ(Of(tracker.Ended()), (Keys{a}));
  // Results come in ascending key order, whatever the input order: {c, b} comes back as b, c.
  EXPECT_EQ(Of(tracker.Current()), (Keys{b, c}));

  // The last Update emptied step, so this is a step without contacts and everything ends.
  tracker.Update(step);
  EXPECT_TRUE(tracker.Began().empty());
  EXPECT_EQ(Of(tracker.Ended()), (Keys{b, c}));
  EXPECT_FALSE(tracker.Contains(b));
}

TEST(PairTracker, a_forgotten_slot_leaves_no_pair_to_end_later) {
  PairTracker tracker;
  Keys step = {PairTracker::Key(1, 2), PairTracker::Key(2, 3), PairTracker::Key(3, 4)};
  tracker.Update(step);
  Keys removed;
  // Slot 2 is second in one pair and first in another, and both must go. They are handed out
  // through removed and so do not turn up in Ended later.
  tracker.Forget(2, removed);
  EXPECT_EQ(removed, (Keys{PairTracker::Key(1, 2), PairTracker::Key(2, 3)}));
  EXPECT_EQ(Of(tracker.Current()), (Keys{PairTracker::Key(3, 4)}));
  step = {PairTracker::Key(3, 4)};
  tracker.Update(step);
  EXPECT_TRUE(tracker.Ended().empty());
  EXPECT_TRUE(tracker.Began().empty());
}

TEST(PairTracker, keys_split_back_into_their_slots) {
  // A slot number with its top bit set must not spill into the half that holds 7.
  const std::uint64_t key = PairTracker::Key(0xFFFFFFFEu, 7);
  EXPECT_EQ(PairTracker::First(key), 0xFFFFFFFEu);
  EXPECT_EQ(PairTracker::Second(key), 7u);
}

}  // namespace
}  // namespace engine
