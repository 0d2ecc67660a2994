// The event hub: order, double registration, removing the last occurrence, the snapshot taken
// when a post begins, creation on demand and renewal after its object is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/events/EventDispatcher.h"

using namespace wh;

namespace {
// Writes its name into a log shared by all listeners, which makes the order of calls across them
// visible, and keeps each parameter it got. Callbacks are made from its address, so it must stay
// where it is while registered.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  std::vector<std::any> params;
  EventDispatcher* d = nullptr;
  Listener* toAdd = nullptr;
  void OnEvent(const std::any& p) {
    calls->push_back(name);
    params.push_back(p);
    // Registers another listener from inside a running post. `d` must be set whenever `toAdd` is.
    // Clearing `toAdd` afterwards makes this happen once; otherwise each later post would add one
    // more copy.
    if (toAdd) d->RegisterListener(EventID::OnJumpingIcon, EventCallback::Of(toAdd, &Listener::OnEvent));
    toAdd = nullptr;
  }
  // Builds a new callback at each call, so removal in these tests works only if the dispatcher
  // matches callbacks by object and method.
  EventCallback cb() { return EventCallback::Of(this, &Listener::OnEvent); }
};

// `calls` is declared before the listeners that take its address. Each test gets a new world and
// so begins with no dispatcher.
struct DispatcherTest : ::testing::Test {
  World world;
  std::vector<std::string> calls;
  Listener a{"A", &calls, {}, nullptr, nullptr}, b{"B", &calls, {}, nullptr, nullptr};
};
}  // namespace

TEST_F(DispatcherTest, CreatedOnDemandOnlyByInstance) {
  // Has to come before the first Instance() call, which creates the object.
  EXPECT_FALSE(EventDispatcher::HasInstance());
  EXPECT_TRUE(world.FindByName("Singleton - EventDispatcher").empty()) << "HasInstance creates nothing";
  EventDispatcher* d = EventDispatcher::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(EventDispatcher::HasInstance());
  EXPECT_EQ(world.FindByName("Singleton - EventDispatcher").size(), 1u);
  EXPECT_EQ(EventDispatcher::Instance(), d);
}

TEST_F(DispatcherTest, OrderDuplicatesAndParameter) {
  auto* d = EventDispatcher::Instance();
  d->RegisterListener(EventID::OnJumpingIcon, a.cb());
  d->PostEvent(EventID::OnJumpingIcon, std::any(7));
  ASSERT_EQ(calls, (std::vector<std::string>{"A"}));
  EXPECT_EQ(std::any_cast<int>(a.params[0]), 7);
  d->RegisterListener(EventID::OnJumpingIcon, b.cb());
  // A is now in the list twice, around B, and a post calls it once for each entry.
  d->RegisterListener(EventID::OnJumpingIcon, a.cb());
  calls.clear();
  d->PostEvent(EventID::OnJumpingIcon);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
  // Removing takes the last occurrence: A, B remain in that order.
  d->RemoveListener(EventID::OnJumpingIcon, a.cb());
  calls.clear();
  d->PostEvent(EventID::OnJumpingIcon);
  // Had the first occurrence been removed instead, the order would be B, A.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  // The extension's two-argument form passes no parameter.
  a.params.clear();
  EventDispatcherExtension::PostEvent(nullptr, EventID::OnJumpingIcon);
  // The call is still recorded, with an empty std::any in place of a value.
  ASSERT_EQ(a.params.size(), 1u);
  EXPECT_FALSE(a.params[0].has_value());
}

TEST_F(DispatcherTest, EmptiedEntryIsDroppedByThePostAndUnknownIdsChangeNothing) {
  auto* d = EventDispatcher::Instance();
  d->RemoveListener(EventID::OnJumpingIcon, a.cb());
  EXPECT_FALSE(d->HasEntry(EventID::OnJumpingIcon)) << "removing creates no entry";
  d->RegisterListener(EventID::OnJumpingIcon, a.cb());
  // Add and remove leave an empty list behind; only the post below clears the entry away.
  d->RemoveListener(EventID::OnJumpingIcon, a.cb());
  EXPECT_TRUE(d->HasEntry(EventID::OnJumpingIcon)) << "the entry stays when its list empties";
  d->PostEvent(EventID::OnJumpingIcon);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(d->HasEntry(EventID::OnJumpingIcon)) << "dropped by that post";
  d->PostEvent(EventID::OnJumpingIcon);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, CallbackRegisteredDuringAPostIsFirstCalledByTheNextPost) {
  auto* d = EventDispatcher::Instance();
  a.d = d;
  a.toAdd = &b;
  d->RegisterListener(EventID::OnJumpingIcon, a.cb());
  // This post runs over the list as it began, A alone, though B is added while A runs. The next
  // post starts with A and B.
  d->PostEvent(EventID::OnJumpingIcon);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  calls.clear();
  d->PostEvent(EventID::OnJumpingIcon);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DispatcherTest, DestroyedDispatcherIsReplacedByAFreshEmptyOne) {
  auto* d = EventDispatcher::Instance();
  d->RegisterListener(EventID::OnJumpingIcon, a.cb());
  GameObject* second = world.CreateObject("Another");
  Ref<GameObject> secondRef = second->ref();
  second->AddComponent<EventDispatcher>();
  // The second dispatcher's object is gone only after a tick, and the first one keeps its place as
  // the instance.
  world.Tick(0.016f);
  EXPECT_FALSE(secondRef) << "a second dispatcher removes its own object";
  EXPECT_EQ(EventDispatcher::Instance(), d);

  world.Destroy(&d->gameObject());
  world.Tick(0.016f);
  EXPECT_FALSE(EventDispatcher::HasInstance());
  auto* fresh = EventDispatcher::Instance();
  ASSERT_NE(fresh, nullptr);
  // The listener count is checked rather than the pointer against `d`: the old object is freed,
  // and its address could be used again.
  EXPECT_EQ(fresh->ListenerCount(EventID::OnJumpingIcon), 0u);
  fresh->PostEvent(EventID::OnJumpingIcon);
  EXPECT_TRUE(calls.empty());
}
