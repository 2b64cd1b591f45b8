/*
 * Checks the cashier desk and the control that sends visitors to it. A visitor asks the desk for a
 * place in the queue, walks there, and once ready has its bill checked by the player on the desk
 * or by a helper; the till's targetAmount then rises by the price and the visitor goes on. With
 * payFirstAtEntrance set, paying comes before the stroll. The CustomersControl tests look at the
 * rate and cap of the flow, how it is started, and what a new visitor is given.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "MarketScene.h"

using customertest::MarketScene;
using game::CustomerFU;
using game::CustomerFUStatus;

namespace {

// Runs until every visitor given is standing ready at its place (at most `limit` seconds).
bool RunUntilQueued(MarketScene& s, std::initializer_list<CustomerFU*> visitors, double limit = 15.0) {
  for (double t = 0.0; t < limit; t += customertest::kFrame) {
    bool all = true;
    for (CustomerFU* v : visitors) all = all && v->isReadyToPay;
    if (all) return true;
    s.Run(1);
  }
  return false;
}

TEST(Cashier, the_first_place_is_1_85_from_the_desk_and_each_next_1_35_further) {
  MarketScene s;
  s.Run(1);
  struct Case {
    int place;
    float distance;
  };
  for (const Case c : {Case{0, 1.85f}, Case{1, 3.20f}, Case{2, 4.55f}}) {
    engine::GameObject* figure = nullptr;
    {
      engine::Engine::BuildScope scope(s.engine);
      figure = &s.engine.CreateObject("Figure");
    }
    // Each call takes the next place and raises currentQueueNum, so the cases must run in this
    // order: 1.85, then 1.85 + 1.35 = 3.20, then 3.20 + 1.35 = 4.55.
    const engine::Vec3 at = s.desk->AskForQueue(figure->AddComponent<CustomerFU>());
    EXPECT_NEAR(at.x, -c.distance, 1e-4f) << "place " << c.place;
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(at - s.desk->QueuePlace(c.place)), 0.0f, 1e-4f);
  }
  EXPECT_EQ(s.desk->currentQueueNum, 3);
}

TEST(Cashier, a_player_on_the_desk_checks_at_most_one_bill_a_second) {
  MarketScene s;
  s.control->payFirstAtEntrance = true;
  s.Run(1);
  CustomerFU& a = s.SendVisitor();
  CustomerFU& b = s.SendVisitor();
  CustomerFU& c = s.SendVisitor();
  ASSERT_TRUE(RunUntilQueued(s, {&a, &b, &c}));
  // Once the first bill is paid, the others may move up and not be ready for a moment. Marking
  // them ready by hand leaves the desk's one-second pause as the thing that holds back the next
  // bill.
  const auto readyAll = [&] {
    for (CustomerFU* v : {&a, &b, &c}) v->isReadyToPay = v->customerStatus == CustomerFUStatus::GoPay ||
                                                          v->customerStatus == CustomerFUStatus::Queuing;
  };
  s.StandAtDesk(0.1);
  EXPECT_EQ(s.till->targetAmount, customertest::kVisitPrice);
  readyAll();
  // 0.1 + 0.8 = 0.9 s is still inside the pause; the 0.3 s further down reach 1.2 s, enough for a
  // second bill but not a third.
  s.StandAtDesk(0.8);
  EXPECT_EQ(s.till->targetAmount, customertest::kVisitPrice) << "still inside the second's pause";
  readyAll();
  s.StandAtDesk(0.3);
  EXPECT_EQ(s.till->targetAmount, 2 * customertest::kVisitPrice);
}

TEST(Cashier, a_pay_first_visitor_pays_strolls_for_its_leaving_time_and_leaves_without_paying_again) {
  MarketScene s;
  s.control->payFirstAtEntrance = true;
  s.control->goPayTime = 10;
  s.Run(1);
  CustomerFU& v = s.SendVisitor();
  ASSERT_TRUE(RunUntilQueued(s, {&v}));
  s.StandAtDesk(0.1);
  EXPECT_EQ(s.till->targetAmount, customertest::kVisitPrice);
  EXPECT_EQ(v.customerStatus, CustomerFUStatus::Going);
  const int leaving = v.leavingTime;
  ASSERT_GE(leaving, 12);
  s.RunSeconds(leaving - 1.0);
  EXPECT_NE(v.customerStatus, CustomerFUStatus::Leaving);
  EXPECT_NE(v.customerStatus, CustomerFUStatus::GoPay);
  s.RunSeconds(12.0);
  EXPECT_EQ(s.control->currentExistingCustomer, 0) << "it has left";
  EXPECT_EQ(s.till->targetAmount, customertest::kVisitPrice);
  EXPECT_EQ(s.desk->currentQueueNum, 0);
}

TEST(Cashier, once_a_helper_serves_the_desk_bills_are_checked_without_the_player) {
  MarketScene s;
  s.control->payFirstAtEntrance = true;
  s.Run(1);
  CustomerFU& a = s.SendVisitor();
  ASSERT_TRUE(RunUntilQueued(s, {&a}));
  s.desk->HelperReady();
  EXPECT_FALSE(s.desk->playerCollider->enabled()) << "the player no longer serves this desk";
  s.Run(1);
  EXPECT_EQ(s.till->targetAmount, customertest::kVisitPrice);
  CustomerFU& b = s.SendVisitor();
  ASSERT_TRUE(RunUntilQueued(s, {&b}));
  // Called by hand because the desk's player collider is now off. Even so the call must not check
  // the bill of b; the helper does that once the second's pause is over.
  s.desk->OnTriggerStay(*s.playerBody);
  EXPECT_FALSE(b.customerStatus == CustomerFUStatus::Going) << "the player's presence checks nothing";
  s.RunSeconds(1.1);
  EXPECT_EQ(s.till->targetAmount, 2 * customertest::kVisitPrice);
}

TEST(Cashier, a_visitor_that_cannot_reach_its_queue_place_gives_it_up_and_leaves) {
  MarketScene s;
  s.desk->transform().SetPosition(engine::Vec3(19.0f, 0.0f, 0.0f));
  s.desk->queueDirection = game::QueueDirection::Right;
  // The desk stands at x = 19 and its first place 12 to the right, at x = 31, where there is no
  // ground to walk on.
  s.desk->firstDistance = 12.0f;  // beyond the edge of the ground
  s.control->payFirstAtEntrance = true;
  s.Run(1);
  CustomerFU& v = s.SendVisitor();
  s.RunSeconds(2.0);
  ASSERT_EQ(v.customerStatus, CustomerFUStatus::GoPay);
  EXPECT_EQ(s.desk->QueueLength(), 1);
  s.RunSeconds(20.0);
  EXPECT_EQ(v.customerStatus, CustomerFUStatus::Leaving);
  EXPECT_EQ(s.desk->QueueLength(), 0);
  EXPECT_EQ(s.desk->currentQueueNum, 0) << "later places do not drift";
  EXPECT_EQ(s.control->currentExistingCustomer, 0) << "the control can send another";
  EXPECT_EQ(s.till->targetAmount, 0);
}

TEST(Cashier, a_price_of_nothing_pays_nothing_and_says_so) {
  std::ostringstream log;
  std::streambuf* old = std::clog.rdbuf(log.rdbuf());
  MarketScene s;
  s.desk->Price = 0;
  s.control->payFirstAtEntrance = true;
  s.Run(1);
  // Put back before the assertions, as a failed ASSERT returns from the test and would leave
  // std::clog writing to a destroyed stream. The message looked for is written while the scene is
  // built or in its first frame.
  std::clog.rdbuf(old);
  EXPECT_NE(log.str().find("Price is 0"), std::string::npos) << log.str();
  CustomerFU& v = s.SendVisitor();
  ASSERT_TRUE(RunUntilQueued(s, {&v}));
  s.StandAtDesk(0.1);
  EXPECT_EQ(s.till->targetAmount, 0) << "no random pay for a bill of 0";
  EXPECT_EQ(v.customerStatus, CustomerFUStatus::Going);
}

TEST(CustomersControl, never_keeps_more_visitors_than_its_cap) {
  MarketScene s;
  s.Run(1);
  s.control->StartCustomerCycle();
  s.RunSeconds(12.0);
  EXPECT_EQ(s.control->currentExistingCustomer, 4);
  EXPECT_EQ(s.Visitors(), 4);
}

TEST(CustomersControl, starting_it_again_does_not_double_the_rate) {
  const auto visitorsAfter = [](int starts) {
    MarketScene s;
    // Raised so that the cap cannot hide a doubled rate: one visitor at once and one after each
    // full second make 4 in 3.5 s, however often the flow was started.
    s.control->maxNumOfCustomer = 50;
    s.Run(1);
    for (int i = 0; i < starts; ++i) {
      s.control->StartCustomerCycle();
      s.control->StartGenCustomer();
    }
    s.RunSeconds(3.5);
    return s.control->currentExistingCustomer;
  };
  EXPECT_EQ(visitorsAfter(1), 4);
  EXPECT_EQ(visitorsAfter(3), 4);
}

TEST(CustomersControl, the_first_desk_opening_grants_exactly_three_instant_payers) {
  MarketScene s;
  s.control->isFirstCashier = true;
  s.control->maxNumOfCustomer = 50;
  s.Run(1);
  s.control->ShowSectionEffect();
  // The second call must not grant three more. In 5.5 s six visitors come, one at once and five a
  // second apart, so three of them are left without instantPay.
  s.control->ShowSectionEffect();
  // Nobody serves the desk, so every visitor is still about.
  s.RunSeconds(5.5);
  int instant = 0;
  for (const CustomerFU* v : s.engine.FindComponents<CustomerFU>()) instant += v->instantPay ? 1 : 0;
  EXPECT_EQ(s.Visitors(), 6);
  EXPECT_EQ(instant, 3);
}

TEST(CustomersControl, an_area_opened_with_start_on_enable_starts_its_flow_by_itself) {
  MarketScene s;
  s.control->startOnEnable = true;
  s.control->gameObject().SetActive(false);
  s.Run(1);
  EXPECT_FALSE(s.control->IsFlowing());
  s.control->gameObject().SetActive(true);
  s.RunSeconds(1.5);
  EXPECT_TRUE(s.control->IsFlowing());
  EXPECT_EQ(s.control->currentExistingCustomer, 2);
}

TEST(CustomersControl, a_visitor_sent_in_takes_its_desk_and_pay_time_when_it_starts) {
  MarketScene s;
  s.control->goPayTime = 20;
  s.Run(1);
  CustomerFU& v = s.SendVisitor();
  EXPECT_FALSE(v.cashier) << "nothing is read before it starts";
  s.Run(1);
  EXPECT_EQ(v.cashier.Get(), s.desk);
  // The bounds are 1.2 and 1.5 times the control's goPayTime of 20.
  EXPECT_GE(v.goPayTime, 24);
  EXPECT_LE(v.goPayTime, 30);
  EXPECT_EQ(v.customerStatus, CustomerFUStatus::Going);
}

}  // namespace
