/*
 * Checks a list of callbacks that are called in the order they were added, each with the arguments
 * given to Invoke. Adding returns an id that is used for removal. The later tests alter the list
 * from inside a running call, where the callbacks of that call must stay fixed and alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

using namespace engine;

namespace {

TEST(UiEventTest, ListenersRunInOrderWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.AddListener([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  ListenerId b = event.AddListener([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.AddListener([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
  event.Invoke(1, "x");
  event.RemoveListener(b);
  // Removing an id twice, or the id 0, has no effect.
  event.RemoveListener(b);
  event.RemoveListener(0);
  event.Invoke(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y"}));
  EXPECT_EQ(event.listenerCount(), 2);
  // An empty callback is not stored and yields 0, the id that stands for no listener.
  EXPECT_EQ(event.AddListener(nullptr), 0u);
  EXPECT_EQ(event.listenerCount(), 2);
}

// Changes made by listeners during a call show from the next call on.
TEST(UiEventTest, ListenersChangingTheListDuringACallDoNotDisturbIt) {
  Event<> event;
  std::vector<std::string> calls;
  ListenerId second = 0;
  event.AddListener([&] {
    calls.push_back("first");
    // The second listener still runs in this call.
    event.RemoveListener(second);
    event.AddListener([&] { calls.push_back("added"); });
  });
  second = event.AddListener([&] { calls.push_back("second"); });
  event.AddListener([&] {
    calls.push_back("clearer");
    // Also drops the listener added earlier in this same call, hence the count of 0.
    event.RemoveAllListeners();
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "clearer"}));
  EXPECT_EQ(event.listenerCount(), 0);
  calls.clear();
  event.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(UiEventTest, AListenerMayRemoveItselfAndStillFinishItsCall) {
  Event<> event;
  int runs = 0;
  ListenerId self = 0;
  // The captured string lives in the callback, so reading it after the removal needs the callback
  // kept until it returns.
  self = event.AddListener([&, text = std::string(200, 'x')] {
    event.RemoveListener(self);
    runs += static_cast<int>(text.size());
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(runs, 200);
}

}  // namespace
