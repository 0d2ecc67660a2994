// A button bound to a controller's handler calls it with the button's name, and does nothing
// once the controller is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ui/ClickBinding.h"

namespace {

// Stands in for a controller and writes down each handler call, so the tests can see what a click
// on a bound button reached. Stage builds a world with two buttons and one Probe and binds a
// handler to each button; the tests then invoke onClick directly, without pointer input. The
// record is static, so it can still be read after the Probe is destroyed.
class Probe : public wh::Behaviour<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void Describe(wh::TypeBuilder<Probe>&) {}
  static std::vector<std::string> calls;
  void OnBtnClick(const std::string& name) { calls.push_back("OnBtnClick " + name); }
  void PauseGame() { calls.push_back("PauseGame"); }
};
std::vector<std::string> Probe::calls;

struct Stage {
  wh::World w;
  wh::Button* resume = nullptr;
  wh::Button* pause = nullptr;
  Probe* probe = nullptr;
  Stage() {
    // The static record carries over from one test to the next, so each Stage starts by emptying
    // it.
    Probe::calls.clear();
    wh::SetLogToStderr(false);
    w.RegisterScene({0, "Buttons", [](wh::World&) {}});
    w.LoadSceneNow(0);
    resume = w.CreateObject("Resume")->AddComponent<wh::Button>();
    pause = w.CreateObject("Pause")->AddComponent<wh::Button>();
    probe = w.CreateObject("Controller")->AddComponent<Probe>();
    // The two bindings cover both handler shapes: this one takes the button's name, the next takes
    // no argument.
    BindClick(*resume, *probe, &Probe::OnBtnClick);
    BindClick(*pause, *probe, &Probe::PauseGame);
  }
};

TEST(ClickBinding, CallsTheHandlerWithTheButtonsName) {
  Stage s;
  s.resume->onClick.Invoke();
  s.pause->onClick.Invoke();
  s.resume->onClick.Invoke();
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"OnBtnClick Resume", "PauseGame", "OnBtnClick Resume"}));
}

TEST(ClickBinding, AButtonBoundToADestroyedControllerDoesNothing) {
  Stage s;
  s.w.Destroy(&s.probe->gameObject());
  s.w.Tick(1.0f / 60.0f);  // destruction happens at the end of the frame
  // Without this check the test could pass its setup with the controller still alive and prove
  // nothing about a lost one.
  ASSERT_TRUE(s.w.FindByName("Controller").empty());
  // Taken after the tick, so lines logged by the destruction itself are not counted against the
  // clicks.
  const size_t logBefore = wh::LogLineCount();
  s.resume->onClick.Invoke();
  s.pause->onClick.Invoke();
  EXPECT_TRUE(Probe::calls.empty());
  EXPECT_EQ(wh::LogLineCount(), logBefore) << "a click on a button whose controller is gone logs nothing";
  // The binding stays registered, so it is the listener that has to notice the controller is gone.
  EXPECT_EQ(s.resume->onClick.listenerCount(), 1) << "the button itself is untouched";
}

}  // namespace
