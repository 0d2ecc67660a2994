// The window hooks: focus and background events reach every active and enabled component in
// creation order, and no other; a hook may switch others off while the event is being sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace wh;

namespace {

std::vector<std::string> g_heard;

class Listener : public Behaviour<Listener> {
 public:
  static constexpr const char* kTypeName = "Listener";
  static void Describe(TypeBuilder<Listener>&) {}
  std::string label;
  Ref<GameObject> switchOff;  // deactivated by this one's first focus event
  void OnApplicationFocus(bool has) override {
    g_heard.push_back(label + (has ? ".focus" : ".blur"));
    if (GameObject* o = switchOff.get()) o->SetActive(false);
  }
  void OnApplicationPause(bool paused) override {
    g_heard.push_back(label + (paused ? ".pause" : ".resume"));
  }
};

struct Hooks : ::testing::Test {
  World world;
  void SetUp() override { g_heard.clear(); }
  Listener* Add(const std::string& label) {
    auto* l = world.CreateObject(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
};

}  // namespace

TEST_F(Hooks, ActiveEnabledComponentsHearEachEventInCreationOrder) {
  Add("a");
  Listener* off = Add("off");
  Listener* disabled = Add("disabled");
  Add("b");
  off->gameObject().SetActive(false);
  disabled->SetEnabled(false);
  world.SendApplicationFocus(false);
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationFocus(true);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a.blur", "b.blur", "a.pause", "b.pause", "a.resume",
                                               "b.resume", "a.focus", "b.focus"}));
}

TEST_F(Hooks, AComponentSwitchedOffByAnEarlierHookDoesNotHearIt) {
  Listener* first = Add("first");
  Listener* second = Add("second");
  first->switchOff = second->gameObject().ref();
  world.SendApplicationFocus(true);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"first.focus"}));
}
