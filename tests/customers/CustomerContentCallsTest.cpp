// What level content calls on the selling side (a table's money collected, a money zone's
// full sign and its one-dollar button, a door's walk-in), called by name on stations read
// from content, so an operation the content needs cannot go unbound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "customers/CustomerScene.h"
#include "customers/DoorControl.h"
#include "engine/content/ContentCalls.h"

using contenttest::ContentCall;
using customertest::CustomerScene;

namespace {

// The content starts in the state each call has to change: the table is already assigned, so that
// collecting its money has something to release, and the sign object is inactive, so that its
// activation can be seen. The door is given no animation, which leaves its count and open flag to
// be checked.
constexpr std::string_view kShopFloor = R"({
  "objects": [
    {"id": "zone", "name": "BuyerZone", "components": [
      {"type": "BuyerZone", "customerType": "KFC", "customerPoints_A": {"ref": "#table"}}],
     "children": [
      {"id": "table", "name": "Table", "components": [{"type": "CustomerPoint", "isTableAssigned": true}]}
     ]},
    {"id": "bills", "name": "MoneyZone", "position": [5, 0, 0], "components": [
      {"type": "MoneyZone", "MaxWord": {"ref": "#maxWord"}}],
     "children": [{"id": "maxWord", "name": "Max", "active": false}]},
    {"id": "door", "name": "Door", "components": [{"type": "DoorControl"}]}
  ]
})";

template <class C>
C& SellingPart(CustomerScene& s, std::string_view id) {
  return contenttest::Part<C>(s.engine, id);
}

struct CustomerCallCase {
  // Brace initialisation fills these two members in order, so the call has to stay before the
  // check.
  ContentCall call;
  std::function<void(CustomerScene&)> effect;
};

TEST(CustomerContentCalls, every_operation_level_content_calls_on_the_selling_side_is_bound_and_acts) {
  const CustomerCallCase cases[] = {
      {{"#zone", "MoneyCollected", nullptr},
       [](CustomerScene& s) { EXPECT_FALSE(SellingPart<game::CustomerPoint>(s, "#table").isTableAssigned) << "the table is free"; }},
      {{"#bills", "Full", nullptr},
       [](CustomerScene& s) {
         EXPECT_TRUE(SellingPart<game::MoneyZone>(s, "#bills").isMax);
         // Setting the flag is not enough: the object that MaxWord refers to must become active as
         // well.
         EXPECT_TRUE(contenttest::Find(s.engine, "#maxWord")->ActiveSelf());
       }},
      {{"#bills", "UnFull", nullptr},
       [](CustomerScene& s) { EXPECT_FALSE(SellingPart<game::MoneyZone>(s, "#bills").isMax); }},
      {{"#bills", "Add1dollar", nullptr}, [](CustomerScene& s) { EXPECT_EQ(s.money->currentMoney, 1); }},
      {{"#door", "Enter", nullptr},
       [](CustomerScene& s) {
         // No collider is involved here, so the named call alone has to count one visitor and open
         // the door.
         EXPECT_EQ(SellingPart<game::DoorControl>(s, "#door").contantCount, 1);
         EXPECT_TRUE(SellingPart<game::DoorControl>(s, "#door").isOpen);
       }},
  };
  for (const CustomerCallCase& c : cases) {
    SCOPED_TRACE(c.call.target + " " + c.call.operation);
    // A new scene for each case keeps one call's effect, such as a full sign, from deciding the
    // result of the next.
    CustomerScene s;
    // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace above
    // tells which call stopped it.
    ASSERT_TRUE(contenttest::LoadScene(s.engine, kShopFloor, "shop.json"));
    s.Run(2);
    ASSERT_TRUE(contenttest::Call(s.engine, c.call));
    s.Run(1);
    c.effect(s);
  }
}

}  // namespace
