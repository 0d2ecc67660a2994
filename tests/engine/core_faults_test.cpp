// A component whose hook throws is reported once with its class and object path, is disabled,
// and neither its siblings nor the next frame notice.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace wh;

namespace {

// Runs small scenes in which one component throws from a chosen hook, then checks the log, the
// enabled flag and the neighbours' counts. Faulty throws where the running hook matches failIn,
// and Counter shows that frames go on around it. The parameterised test builds the same scene for
// each Case; faults in OnDisable and OnDestroy have their own test, since they are provoked by
// deactivation and a scene change. LogLineCount must be read before the fault, because FaultLines
// picks its reports from that mark on.
enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, Invoke, Routine, OnDisable, OnDestroy };

class Faulty : public Behaviour<Faulty> {
 public:
  static constexpr const char* kTypeName = "Faulty";
  static void Describe(TypeBuilder<Faulty>& t) {
    t.Invokable(kExplode).Step(kFuse);
  }
  Hook failIn = Hook::Update;
  int updates = 0;
  int calls = 0;  // of the hook that fails

  // Counts before throwing, so the failing call itself is included: with failIn at Update, the
  // first Update leaves calls at 1 and later ones would raise it.
  void Fail(Hook h) {
    if (h != failIn) return;
    ++calls;
    throw std::runtime_error("boom");
  }
  void Awake() override { Fail(Hook::Awake); }
  void OnEnable() override { Fail(Hook::OnEnable); }
  void Start() override {
    Fail(Hook::Start);
    // Nothing runs Explode or Fuse by itself, so Start schedules whichever one the case wants to
    // see fail.
    if (failIn == Hook::Invoke) Invoke(kExplode, 0.0f);
    if (failIn == Hook::Routine) StartCoroutine(kFuse);
  }
  void Update() override {
    // Counted ahead of Fail, so an Update that throws still adds one.
    ++updates;
    Fail(Hook::Update);
  }
  void LateUpdate() override { Fail(Hook::LateUpdate); }
  void OnDisable() override { Fail(Hook::OnDisable); }
  void OnDestroy() override { Fail(Hook::OnDestroy); }
  void Explode() { Fail(Hook::Invoke); }
  Routine Fuse() {
    // The wait moves the throw out of Start and into a later resume by the world, which is the
    // path under test.
    co_await NextFrame();
    Fail(Hook::Routine);
  }
  static constexpr InvokeHandle kExplode{"Explode", &Faulty::Explode};
  static constexpr StepHandle kFuse{"Fuse", &Faulty::Fuse};
};

class Counter : public Behaviour<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  static void Describe(TypeBuilder<Counter>&) {}
  int updates = 0;
  int lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};

std::vector<std::string> FaultLines(std::size_t since) {
  std::vector<std::string> out;
  for (const std::string& l : LogLines(since))
    if (l.find("failed in") != std::string::npos) out.push_back(l);
  return out;
}

// The log's name and the test's label differ where they must: an invoked method is logged by its
// registered name, Explode, and "a timed routine" has spaces, which GoogleTest does not accept in
// a test name.
struct Case {
  Hook hook;
  const char* name;   // as the log names the hook
  const char* label;  // the test's name
};

class FaultTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(FaultTest, TheFaultyComponentIsLoggedWithItsPathDisabledAndTheFrameGoesOn) {
  const Case c = GetParam();
  World w;
  Faulty* faulty = nullptr;
  Counter* beside = nullptr;   // on the faulty component's own object
  Counter* sibling = nullptr;  // on the next object
  w.RegisterScene({0, "Main", [&](World& world) {
                     GameObject* canvas = world.CreateObject("Canvas");
                     GameObject* hud = world.CreateObject("HUD", canvas);
                     GameObject* top = world.CreateObject("Top", hud);
                     faulty = top->AddComponent<Faulty>();
                     // Set inside the builder, because Awake runs during the load and would
                     // otherwise still see the default, Update.
                     faulty->failIn = c.hook;
                     beside = top->AddComponent<Counter>();
                     sibling = world.CreateObject("Bottom", hud)->AddComponent<Counter>();
                   }});
  // Read before the load, since faults in Awake and OnEnable are logged while LoadSceneNow runs.
  const std::size_t since = LogLineCount();
  ASSERT_NO_THROW(w.LoadSceneNow(0));
  for (int i = 0; i < 5; ++i) ASSERT_NO_THROW(w.Tick(1.0f / 60.0f));

  EXPECT_EQ(w.time.frameCount, 5);
  EXPECT_EQ(faulty->calls, 1) << "a disabled component gets no more calls of that hook";
  const std::vector<std::string> lines = FaultLines(since);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string("Faulty on 'Canvas/HUD/Top' failed in ") + c.name +
                          ": boom; the component is disabled");
  EXPECT_FALSE(faulty->enabled());
  EXPECT_FALSE(faulty->destroyed()) << "disabled, not removed: it can be switched back on";
  // Being on the same object, this counter shows that the component was switched off and not its
  // GameObject.
  EXPECT_EQ(beside->updates, 5);
  EXPECT_EQ(beside->lates, 5);
  EXPECT_EQ(sibling->updates, 5);
  if (c.hook == Hook::Update) {
    EXPECT_EQ(faulty->updates, 1);
  }
  // A throw in either hook comes before the first Update, so that body is never entered.
  if (c.hook == Hook::Awake || c.hook == Hook::Start) {
    EXPECT_EQ(faulty->updates, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Hooks, FaultTest,
                         ::testing::Values(Case{Hook::Awake, "Awake", "Awake"},
                                           Case{Hook::OnEnable, "OnEnable", "OnEnable"},
                                           Case{Hook::Start, "Start", "Start"},
                                           Case{Hook::Update, "Update", "Update"},
                                           Case{Hook::LateUpdate, "LateUpdate", "LateUpdate"},
                                           Case{Hook::Invoke, "Explode", "Invoke"},
                                           Case{Hook::Routine, "a timed routine", "Routine"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Faults, AFaultInOnDisableOrOnDestroyIsReportedAndTheRestOfTheSceneStillEnds) {
  World w;
  Faulty* onDisable = nullptr;
  Counter* after = nullptr;
  w.RegisterScene({0, "Main", [&](World& world) {
                     GameObject* root = world.CreateObject("Root");
                     onDisable = world.CreateObject("A", root)->AddComponent<Faulty>();
                     onDisable->failIn = Hook::OnDisable;
                     // B stays active until its scene ends, and its OnDisable passes quietly
                     // because only OnDestroy matches failIn.
                     world.CreateObject("B", root)->AddComponent<Faulty>()->failIn = Hook::OnDestroy;
                     after = world.CreateObject("C", root)->AddComponent<Counter>();
                   }});
  w.RegisterScene({1, "Next", [](World& world) { world.CreateObject("Fresh"); }});
  w.LoadSceneNow(0);
  w.Tick(1.0f / 60.0f);
  // Taken while C is alive: after the load the raw pointer dangles, and only the handle can be
  // asked.
  Ref<Counter> afterRef = after->ref<Counter>();

  const std::size_t since = LogLineCount();
  onDisable->gameObject().SetActive(false);
  std::vector<std::string> lines = FaultLines(since);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Faulty on 'Root/A' failed in OnDisable: boom; the component is disabled");
  EXPECT_FALSE(onDisable->enabled());

  // A fresh mark leaves A's earlier report out; the single line expected below also shows that A
  // reports nothing more when it is destroyed.
  const std::size_t beforeLoad = LogLineCount();
  ASSERT_TRUE(w.LoadScene(1));
  ASSERT_NO_THROW(w.Tick(1.0f / 60.0f));
  lines = FaultLines(beforeLoad);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Faulty on 'Root/B' failed in OnDestroy: boom; the component is disabled");
  EXPECT_EQ(w.activeSceneName(), "Next");
  EXPECT_FALSE(afterRef) << "the objects after the faulty one were destroyed with the scene";
  EXPECT_NE(w.FindByPath("Fresh"), nullptr);
}

TEST(Faults, ADisabledFaultyComponentCanBeSwitchedBackOnAndRunsAgain) {
  World w;
  Faulty* faulty = nullptr;
  w.RegisterScene(
      {0, "Main", [&](World& world) { faulty = world.CreateObject("Top")->AddComponent<Faulty>(); }});
  w.LoadSceneNow(0);
  w.Tick(1.0f / 60.0f);
  ASSERT_FALSE(faulty->enabled());
  // Awake has already run and does not run again on enabling, so this value matches no hook still
  // to come.
  faulty->failIn = Hook::Awake;  // mended: Update no longer throws
  faulty->SetEnabled(true);
  w.Tick(1.0f / 60.0f);
  w.Tick(1.0f / 60.0f);
  EXPECT_TRUE(faulty->enabled());
  // One Update that threw, plus one in each of the two frames after enabling.
  EXPECT_EQ(faulty->updates, 3);
}
