// Multicast events: order, and changes to the subscriber list while a notification runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace {

using engine::Event;
using engine::SubscriptionId;

// Each test builds its own Event, lets the callbacks record their calls in captured locals, and
// compares the record after Notify. Subscribe returns the id that Unsubscribe takes. Some
// callbacks subscribe, unsubscribe or notify again themselves, which shows how a running
// notification treats such changes.
TEST(Event, SubscribersAreCalledInSubscriptionOrder) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  const SubscriptionId b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Notify(1);
  e.Unsubscribe(b);
  e.Unsubscribe(b);  // twice is harmless
  e.Notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, ChangesDuringANotificationApplyFromTheNextSubscriberOn) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead of the callbacks and captured by reference, because an id exists only once its
  // Subscribe has returned. Both are set before Notify runs the first callback.
  SubscriptionId second = 0;
  SubscriptionId self = 0;
  self = e.Subscribe([&] {
    calls.push_back("first");
    e.Unsubscribe(self);                             // removing itself
    e.Unsubscribe(second);                           // a subscriber not reached yet is skipped
    e.Subscribe([&] { calls.push_back("added"); });  // not called by this notification
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  e.Subscribe([&] { calls.push_back("third"); });
  e.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  e.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(Event, NestedNotificationsRunToTheEndBeforeTheOuterGoesOn) {
  Event<int> e;
  std::vector<int> calls;
  e.Subscribe([&](int v) {
    calls.push_back(v);
    // Only the value 1 notifies again; without this condition the callback would recurse without
    // end.
    if (v == 1) e.Notify(2);
  });
  e.Subscribe([&](int v) { calls.push_back(10 * v); });
  e.Notify(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 20, 10}));
}

TEST(Event, ACopyHasNoSubscribers) {
  Event<> e;
  int calls = 0;
  e.Subscribe([&] { ++calls; });
  // Copied after the subscription, so the copy had a subscriber it could have taken over.
  Event<> copy(e);
  copy.Notify();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(copy.HasSubscribers());
}

}  // namespace
