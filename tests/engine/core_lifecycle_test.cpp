// Lifecycle order, activation, deferred destroy, routines, invoke and scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

using namespace wh;

namespace {

// Drives a World by hand with Tick and checks what components hear and when, along with handles,
// routines, scene loads, copies, transforms and random ranges. Probe writes its hooks as
// "label.Hook" through Note into the vector that g_events points at. LifecycleTest aims that
// pointer at its own list for the length of a test, and Take empties the list, so each expected
// sequence covers just the time since the previous Take. Order of creation matters throughout,
// because it decides which component starts and updates first.
std::vector<std::string>* g_events = nullptr;
// Does nothing while no list is set, so a Probe may also live outside the fixture's SetUp and
// TearDown.
void Note(const std::string& s) {
  if (g_events) g_events->push_back(s);
}

// Records every hook it receives, tagged with its label.
class Probe : public Behaviour<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label).Step(kCount).Step(kTick).Invokable(kPing);
  }
  std::string label = "p";
  int counted = 0;
  int ticks = 0;
  int pings = 0;

  void Awake() override { Note(label + ".Awake"); }
  void OnEnable() override { Note(label + ".OnEnable"); }
  void Start() override { Note(label + ".Start"); }
  void Update() override { Note(label + ".Update"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
  void OnDestroy() override { Note(label + ".OnDestroy"); }
  void Ping() { ++pings; }

  // The count rises only after the wait, so counted tells that a routine has finished, not that it
  // was started. Callers by name pass the two arguments in this order, as in [0.25, false].
  Routine Count(float seconds, bool realtime) {
    if (realtime)
      co_await WaitRealtime(seconds);
    else
      co_await Wait(seconds);
    ++counted;
  }
  // Never returns by itself, so it ends only when something stops it; ticks counts its resumes.
  Routine TickRoutine() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  static constexpr StepHandle kCount{"Count", &Probe::Count};
  static constexpr StepHandle kTick{"Tick", &Probe::TickRoutine};
  static constexpr InvokeHandle kPing{"Ping", &Probe::Ping};
};

class Holder : public Behaviour<Holder> {
 public:
  static constexpr const char* kTypeName = "Holder";
  // Registers nothing, so the Instantiate test checks that a copy carries over state which no
  // table lists.
  static void Describe(TypeBuilder<Holder>&) {}
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Probe> probe;
  int value = 0;
};

// Does one thing to another object from its Start or Update, on a chosen frame.
class Switcher : public Behaviour<Switcher> {
 public:
  static constexpr const char* kTypeName = "Switcher";
  static void Describe(TypeBuilder<Switcher>&) {}
  std::function<void()> onStart, onUpdate;
  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    // The action is taken out before it is called, so it runs once, on the next Update after it
    // was set, and may itself set a new one.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> events;
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  // Hands over the events and leaves an empty list for the next step.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

}  // namespace

TEST_F(LifecycleTest, SceneCreationOrderAndFirstUpdateBeforeFirstTick) {
  World w;
  w.RegisterScene({0, "Main", [](World& world) {
                     auto* a = world.CreateObject("A")->AddComponent<Probe>();
                     a->label = "a";  // set by the builder before Awake sees it
                     auto* b = world.CreateObject("B")->AddComponent<Probe>();
                     b->label = "b";
                   }});
  w.LoadSceneNow(0);
  // Awake and OnEnable come in pairs, object by object, during the load itself, before any Tick.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  w.Tick(1.0f / 60);
  // The Start pass covers both components before the first Update of either.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
  w.Tick(1.0f / 60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, DeactivateActivateAndInactiveObjectsWaitForAwake) {
  World w;
  GameObject* parent = w.CreateObject("Parent");
  GameObject* child = w.CreateObject("Child", parent);
  parent->SetActive(false);
  auto* p = child->AddComponent<Probe>();
  p->label = "c";
  EXPECT_TRUE(Take().empty()) << "no Awake while the hierarchy is inactive";
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  w.Tick(0.016f);
  // Drops the Start and Update of this frame, so that the next check sees OnDisable alone.
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  w.Tick(0.016f);
  EXPECT_TRUE(Take().empty()) << "an inactive object gets no ticks";
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"})) << "Awake runs once";
}

// The frame remembers which components can run while nothing is switched; these are the ways a
// hook (or code between frames) changes that, and when the change takes effect.
TEST_F(LifecycleTest, WhatIsSwitchedOnOrOffRunsFromTheRightFrame) {
  struct Case {
    const char* what;
    // Gets the switcher (made first) and the probe "b" (made after it), both started, b's
    // object under a parent; returns the hooks b must hear on the frame the change is made.
    std::function<std::vector<std::string>(World&, Switcher&, Probe&)> change;
    std::vector<std::string> nextFrame;  // and on the frame after
  };
  const std::vector<std::string> update{"b.Update"}, none{};
  const std::vector<Case> cases{
      {"enabled by an earlier Update: runs the same frame",
       [&](World&, Switcher& s, Probe& b) {
         // The probe is off before the frame begins. The switcher was made first and so updates
         // first, which puts the probe back on before its own turn comes.
         b.SetEnabled(false);
         s.onUpdate = [&b] { b.SetEnabled(true); };
         return std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.Update"};
       },
       update},
      {"its parent switched on by an earlier Update: runs the same frame",
       [&](World&, Switcher& s, Probe& b) {
         GameObject* parent = &b.transform().parent()->gameObject();
         parent->SetActive(false);
         s.onUpdate = [parent] { parent->SetActive(true); };
         return std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.Update"};
       },
       update},
      {"disabled by an earlier Update: skipped the same frame",
       [&](World&, Switcher& s, Probe& b) {
         // The switcher's turn comes first, so the probe has lost its Update by the time its own
         // turn comes.
         s.onUpdate = [&b] { b.SetEnabled(false); };
         return std::vector<std::string>{"b.OnDisable"};
       },
       none},
      {"switched on between frames",
       [&](World&, Switcher&, Probe& b) {
         b.SetEnabled(false);
         // Off and on again without a frame between still sends both hooks, but no second Start.
         b.SetEnabled(true);
         return std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.Update"};
       },
       update},
      {"switched off for a frame in which others changed, then on again between frames",
       [&](World& w, Switcher&, Probe& b) {
         b.SetEnabled(false);
         // A new component changes what can run while the probe is off; the probe must still be
         // found when it comes back.
         w.CreateObject("New")->AddComponent<Holder>();
         w.Tick(0.016f);
         // Discards the OnDisable of the switch-off, so the hooks expected below begin with
         // OnEnable.
         Take();
         b.SetEnabled(true);
         return std::vector<std::string>{"b.OnEnable", "b.Update"};
       },
       update},
      {"its parent off for a frame in which others changed, then on again between frames",
       [&](World& w, Switcher&, Probe& b) {
         b.transform().parent()->gameObject().SetActive(false);
         // The same as the case before, but here the probe's own enabled flag stays on and only
         // its hierarchy is inactive.
         w.CreateObject("New")->AddComponent<Holder>();
         w.Tick(0.016f);
         Take();
         b.transform().parent()->gameObject().SetActive(true);
         return std::vector<std::string>{"b.OnEnable", "b.Update"};
       },
       update},
      {"switched off between frames",
       [&](World&, Switcher&, Probe& b) {
         b.transform().parent()->gameObject().SetActive(false);
         return std::vector<std::string>{"b.OnDisable"};
       },
       none},
      {"moved out from under an inactive parent between frames",
       [&](World& w, Switcher&, Probe& b) {
         b.transform().parent()->gameObject().SetActive(false);
         // Nothing is switched on here: the new parent is active, so the move alone makes the
         // probe active in the hierarchy and brings OnEnable.
         b.transform().SetParent(&w.CreateObject("Open")->transform());
         return std::vector<std::string>{"b.OnDisable", "b.OnEnable", "b.Update"};
       },
       update},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // The switcher must be made before the probe, since the cases rely on its Update coming first.
    auto* s = w.CreateObject("S")->AddComponent<Switcher>();
    auto* b = w.CreateObject("B", w.CreateObject("Parent"))->AddComponent<Probe>();
    b->label.assign(1, 'b');  // (GCC 12 takes an assigned literal here for an overlapping copy)
    w.Tick(0.016f);
    w.Tick(0.016f);  // both started, and the frame has seen them settled once
    Take();
    // Making the change also yields the expected hooks; those it causes at once are already in the
    // list when the Tick adds the rest.
    std::vector<std::string> expected = c.change(w, *s, *b);
    w.Tick(0.016f);
    EXPECT_EQ(Take(), expected);
    w.Tick(0.016f);
    EXPECT_EQ(Take(), c.nextFrame);
  }
}

TEST_F(LifecycleTest, AStartThatWakesALaterComponentStartsItInTheSamePass) {
  World w;
  // This switcher is given no action, so it only takes part in the passes.
  w.CreateObject("S")->AddComponent<Switcher>();
  GameObject* parent = w.CreateObject("Parent");
  parent->SetActive(false);
  auto* later = w.CreateObject("Later", parent)->AddComponent<Probe>();
  later->label = "later";
  auto* early = w.CreateObject("Early")->AddComponent<Probe>();
  early->label = "early";
  w.Tick(0.016f);  // the switcher has started; later has not, its parent is off
  w.Tick(0.016f);
  Take();
  // A second switcher, made now, switches the parent on from its Start.
  auto* t = w.CreateObject("T")->AddComponent<Switcher>();
  t->onStart = [parent] { parent->SetActive(true); };
  w.Tick(0.016f);
  // The woken probe gets no Update in this frame either, because a component that has not started
  // is not updated.
  EXPECT_EQ(Take(), (std::vector<std::string>{"later.Awake", "later.OnEnable", "early.Update"}))
      << "later was made before T: the Start pass has passed it by the time T wakes it";
  w.Tick(0.016f);
  // In the next frame it catches up: its Start comes first, then the updates in creation order,
  // with later ahead of early.
  EXPECT_EQ(Take(), (std::vector<std::string>{"later.Start", "later.Update", "early.Update"}));

  // Made after the waker, it starts in the very pass that woke it.
  World w2;
  GameObject* p2 = w2.CreateObject("Parent");
  p2->SetActive(false);
  auto* waker = w2.CreateObject("Waker")->AddComponent<Switcher>();
  waker->onStart = [p2] { p2->SetActive(true); };
  auto* woken = w2.CreateObject("Woken", p2)->AddComponent<Probe>();
  woken->label = "woken";
  w2.Tick(0.016f);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"woken.Awake", "woken.OnEnable", "woken.Start", "woken.Update"}));
}

// The lookups by kind agree: FindComponents lists in creation order, ForEachComponent visits
// the same components (class by class) without a list.
TEST_F(LifecycleTest, LookupsByKindSeeTheSameLiveComponents) {
  World w;
  auto* a = w.CreateObject("A")->AddComponent<Probe>();
  auto* h = w.CreateObject("H")->AddComponent<Holder>();
  GameObject* off = w.CreateObject("Off");
  off->SetActive(false);
  // Under an inactive object this probe never wakes, yet a lookup that includes inactive ones must
  // list it.
  auto* hidden = off->AddComponent<Probe>();
  auto* disabled = w.CreateObject("D")->AddComponent<Probe>();
  disabled->SetEnabled(false);
  auto* gone = w.CreateObject("G")->AddComponent<Probe>();
  w.Destroy(&gone->gameObject());
  w.Tick(0.016f);  // G is destroyed at the end of this frame
  // Sorting by object id undoes the class-by-class order of the visit, which would keep the three
  // probes together and h apart, so the result can be compared with a list in creation order.
  auto visited = [&w](bool includeInactive) {
    std::vector<Component*> out;
    w.ForEachComponent<Component>(includeInactive, [&out](Component& c) { out.push_back(&c); });
    std::sort(out.begin(), out.end(),
              [](Component* x, Component* y) { return x->gameObject().id() < y->gameObject().id(); });
    return out;
  };
  const std::vector<Component*> all{a, h, hidden, disabled}, live{a, h};
  EXPECT_EQ(visited(true), all);
  EXPECT_EQ(visited(false), live);
  std::vector<Component*> found;
  // Not sorted on purpose: here the order of the result is part of what is checked.
  for (Component* c : w.FindComponents<Component>(true)) found.push_back(c);
  EXPECT_EQ(found, all);
  int probes = 0;
  w.ForEachComponent<Probe>(true, [&probes](Probe&) { ++probes; });
  EXPECT_EQ(probes, 3) << "a, the hidden one and the disabled one; the destroyed one is gone";
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndHandlesTurnNull) {
  World w;
  GameObject* o = w.CreateObject("O");
  auto* p = o->AddComponent<Probe>();
  p->label = "o";
  Ref<GameObject> ref = o->ref();
  Ref<Probe> pref = p->ref<Probe>();
  // Drops the Awake and OnEnable from adding the component.
  Take();
  w.Destroy(o);
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  w.Tick(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  const auto ev = Take();
  // Guards the index below, since size() - 2 on a shorter list would wrap round to a huge number.
  ASSERT_GE(ev.size(), 2u);
  // Only the last two events are fixed here; whatever the object heard earlier in its final frame
  // may stand before them.
  EXPECT_EQ(ev[ev.size() - 2], "o.OnDisable");
  EXPECT_EQ(ev.back(), "o.OnDestroy");
  EXPECT_EQ(w.FindByName("O").size(), 0u);
}

TEST_F(LifecycleTest, RoutinesGameTimeVersusRealTimeUnderTimeScale) {
  struct Case {
    float scale;
    bool realtime;
    // -1 stands for a wait that never ends.
    int framesToFinish;  // 1 s wait at 1/60 s frames
  };
  // Game time advances by the frame time multiplied by the scale: at 0.5 a frame gives 1/120 s, so
  // one second takes 120 frames, and at 0 it never passes. A realtime wait takes 60 frames at
  // either scale.
  for (const Case& c : {Case{1.0f, false, 60}, Case{0.5f, false, 120}, Case{0.5f, true, 60}, Case{0.0f, true, 60},
                        Case{0.0f, false, -1}}) {
    World w;
    auto* p = w.CreateObject("R")->AddComponent<Probe>();
    w.time.timeScale = c.scale;
    p->StartCoroutine(Probe::kCount, 1.0f, c.realtime);
    int finishedAt = -1;
    // The cap of 200 lies well above the longest finite case, 120 frames, so a result of -1 means
    // the wait was stuck and not merely slow.
    for (int f = 1; f <= 200 && finishedAt < 0; ++f) {
      w.Tick(1.0f / 60);
      if (p->counted == 1) finishedAt = f;
    }
    EXPECT_EQ(finishedAt, c.framesToFinish) << "scale " << c.scale << " realtime " << c.realtime;
  }
}

TEST_F(LifecycleTest, RoutineStopsOnDeactivationAndSceneUnloadAndRunsTwiceWhenStartedTwice) {
  World w;
  w.RegisterScene({0, "A", [](World& world) { world.CreateObject("P")->AddComponent<Probe>(); }});
  w.RegisterScene({1, "B", [](World&) {}});
  w.LoadSceneNow(0);
  auto* p = w.FindByName("P")[0]->GetComponent<Probe>();
  // 0.1 s is about six frames of 1/60 s, so ten frames are enough for both routines to end.
  p->StartCoroutine(Probe::kCount, 0.1f, false);
  p->StartCoroutine(Probe::kCount, 0.1f, false);
  for (int i = 0; i < 10; ++i) w.Tick(1.0f / 60);
  EXPECT_EQ(p->counted, 2) << "a step started twice by name runs twice";

  p->StartCoroutine(Probe::kTick);
  w.Tick(1.0f / 60);
  w.Tick(1.0f / 60);
  const int ticks = p->ticks;
  EXPECT_EQ(ticks, 2);
  p->gameObject().SetActive(false);
  // Back on before the next frame, so a routine that was merely paused would go on counting; ticks
  // staying at 2 shows that it was stopped.
  p->gameObject().SetActive(true);
  w.Tick(1.0f / 60);
  EXPECT_EQ(p->ticks, ticks) << "deactivation stops the object's routines";

  // A wait of half a second is still pending when the scene goes at the end of the next frame.
  p->StartCoroutine(Probe::kCount, 0.5f, true);
  Ref<Probe> ref = p->ref<Probe>();
  w.LoadScene(1);
  w.Tick(1.0f / 60);
  // From here on p dangles, so the handle is what gets asked.
  EXPECT_FALSE(ref);
  EXPECT_EQ(w.activeSceneName(), "B");
  // Sixty frames make a full second, well past the moment when the half-second wait would have
  // been due.
  for (int i = 0; i < 60; ++i) w.Tick(1.0f / 60);  // the stopped routine must not be resumed
}

TEST_F(LifecycleTest, InvokeByNameAndUnknownNamesAreRejected) {
  World w;
  auto* p = w.CreateObject("I")->AddComponent<Probe>();
  p->Invoke(Probe::kPing, 0.5f);
  EXPECT_TRUE(p->IsInvoking(Probe::kPing));
  // 0.5 s is 30 frames of 1/60 s: after 29 the call is still pending, and the next frame makes it.
  for (int i = 0; i < 29; ++i) w.Tick(1.0f / 60);
  EXPECT_EQ(p->pings, 0);
  w.Tick(1.0f / 60);
  EXPECT_EQ(p->pings, 1);
  // Unknown names are refused at the call itself and not when the delay runs out.
  EXPECT_THROW(p->InvokeByName("Pong", 0.1f), RegistrationError);
  EXPECT_THROW(p->StartStep("Nope", Json::array()), RegistrationError);
  // Count takes seconds and realtime, and only one value is given.
  EXPECT_THROW(p->StartStep("Count", Json::array({1.0})), RegistrationError) << "wrong number of arguments";
}

TEST_F(LifecycleTest, StepsStartByNameWithJsonArgumentsAndHandlesOfAnotherClassAreRefused) {
  World w;
  auto* p = w.CreateObject("S")->AddComponent<Probe>();
  // 0.25 s is 15 frames of 1/60 s, just the number ticked below.
  p->StartStep("Count", Json::array({0.25, false}));
  for (int i = 0; i < 15; ++i) w.Tick(1.0f / 60);
  EXPECT_EQ(p->counted, 1) << "a step started with JSON arguments runs like one started by its handle";
  // The number of arguments is right but a string cannot serve as seconds, so the error is
  // std::invalid_argument and not the RegistrationError of a wrong name or count.
  EXPECT_THROW(p->StartStep("Count", Json::array({"soon", false})), std::invalid_argument);
  // The first routine has already finished, so any routine counted here would come from the
  // refused start.
  EXPECT_EQ(w.RoutineCount(p), 0) << "a refused start leaves no routine behind";
  auto* o = w.CreateObject("O")->AddComponent<Holder>();
  // Through the base pointer the static type no longer tells the class, so a foreign handle has to
  // be caught at run time.
  Component* asBase = o;
  EXPECT_THROW(asBase->StartCoroutine(Probe::kCount, 1.0f, false), RegistrationError);
  EXPECT_THROW(asBase->Invoke(Probe::kPing, 1.0f), RegistrationError);
}

namespace {
class BadTable : public Behaviour<BadTable> {
 public:
  static constexpr const char* kTypeName = "BadTable";
  // The same handle entered twice is the smallest table with a duplicate name.
  static void Describe(TypeBuilder<BadTable>& t) { t.Invokable(kGo).Invokable(kGo); }
  void Go() {}
  static constexpr InvokeHandle kGo{"Go", &BadTable::Go};
};
}  // namespace

TEST_F(LifecycleTest, DuplicateNameInRegistrationTableIsRefusedWhenTheClassRegisters) {
  // Registering is enough to raise the error; no object of the class is ever made.
  EXPECT_THROW(RegisterType<BadTable>(), RegistrationError);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndHappensAtFrameEnd) {
  World w;
  w.RegisterScene({0, "A", [](World& world) {
                     // Marked while its scene is being built, so it outlives the load of B, while
                     // Gone, left unmarked, goes with scene A.
                     world.CreateObject("Keep")->DontDestroyOnLoad();
                     world.CreateObject("Gone");
                   }});
  w.RegisterScene({1, "B", [](World& world) { world.CreateObject("New"); }});
  w.LoadSceneNow(0);
  ASSERT_TRUE(w.LoadScene("B"));
  EXPECT_EQ(w.activeSceneIndex(), 0) << "the load waits for the end of the frame";
  EXPECT_EQ(w.FindByName("Gone").size(), 1u);
  w.Tick(0.016f);
  EXPECT_EQ(w.activeSceneIndex(), 1);
  EXPECT_EQ(w.FindByName("Keep").size(), 1u);
  EXPECT_EQ(w.FindByName("Gone").size(), 0u);
  EXPECT_EQ(w.FindByName("New").size(), 1u);
  // An index that no scene was registered under gives false and does not throw.
  EXPECT_FALSE(w.LoadScene(7));
}

TEST_F(LifecycleTest, InstantiateCopiesStateAndRemapsInternalReferences) {
  World w;
  GameObject* outsider = w.CreateObject("Outsider");
  // The holder is inactive, so a template can be put together piece by piece without its hooks
  // running.
  GameObject* tpl = w.CreateObject("Tpl", w.TemplateHolder());
  GameObject* tplChild = w.CreateObject("Child", tpl);
  auto* probe = tplChild->AddComponent<Probe>();
  probe->label = "tpl";
  auto* h = tpl->AddComponent<Holder>();
  // The three references cover the cases a copy must tell apart: an object inside the template,
  // one outside it, and a component inside it.
  h->inside = tplChild->ref();
  h->outside = outsider->ref();
  h->probe = probe->ref<Probe>();
  h->value = 42;
  EXPECT_TRUE(Take().empty()) << "templates under the inactive holder do not wake";

  GameObject* copy = w.Instantiate(tpl, {1, 2, 3}, QuatFromEuler({0, 90, 0}));
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->value, 42);
  ASSERT_TRUE(hc->inside);
  EXPECT_NE(hc->inside.get(), tplChild);
  // Pointing away from the template is not enough: the reference must lead to the copy's own
  // child.
  EXPECT_EQ(hc->inside.get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(hc->outside.get(), outsider) << "references outside the copy are kept";
  ASSERT_TRUE(hc->probe);
  EXPECT_EQ(&hc->probe->gameObject(), hc->inside.get());
  EXPECT_EQ(hc->probe->label, "tpl");
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_NEAR(copy->transform().position().y, 2.0f, 1e-5f);
  // The copy wakes within Instantiate, before any Tick. Its events already carry "tpl", so the
  // label was copied before Awake ran.
  EXPECT_EQ(Take(), (std::vector<std::string>{"tpl.Awake", "tpl.OnEnable"}));
}

TEST(Transform, EulerOrderZThenXThenYAndParenting) {
  // (-68, 180, 0) as set on a tapped copy reads back as the same rotation.
  const glm::quat q = QuatFromEuler({-68, 180, 0});
  const glm::vec3 e = EulerFromQuat(q);
  // -68 degrees reads back as -68 + 360 = 292.
  EXPECT_NEAR(e.x, 292.0f, 1e-3f);
  EXPECT_NEAR(e.y, 180.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  // Z applied first, then X, then Y: rotate +x by z=90 -> +y, then x=90 -> +z, then y=90 -> +x.
  const glm::vec3 v = QuatFromEuler({90, 90, 90}) * glm::vec3(1, 0, 0);
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
  for (glm::vec3 angles : {glm::vec3{10, 20, 30}, glm::vec3{80, 200, 300}, glm::vec3{359, 1, 45}}) {
    const glm::vec3 back = EulerFromQuat(QuatFromEuler(angles));
    const glm::quat a = QuatFromEuler(angles), b = QuatFromEuler(back);
    // Different angle triples can describe one rotation, so the rotations are compared and not the
    // numbers. A quaternion and its negative also turn alike, hence the absolute value: a dot
    // product of 1 or -1 means the same rotation.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
  }

  World w;
  GameObject* p = w.CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalScale(2.0f);
  GameObject* c = w.CreateObject("C");
  c->transform().SetPosition({11, 0, 0});
  c->transform().SetParent(&p->transform(), true);
  // Keeping the world position under a parent at 10 with scale 2 gives a local x of (11 - 10) / 2
  // = 0.5.
  EXPECT_NEAR(c->transform().localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-5f);
  c->transform().SetParent(nullptr, false);
  // With false the local 0.5 is kept, and without a parent it becomes the world position, so the
  // object jumps from 11 to 0.5.
  EXPECT_NEAR(c->transform().position().x, 0.5f, 1e-5f) << "keeping local values";
}

// What may have moved a transform since a reading of the world's placement count.
TEST(Transform, ChangedSinceSeesEveryWayAPlacementChanges) {
  struct Case {
    const char* what;
    std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> change;
    // Errs on the side of a change: setting the scale to the value it already has counts as moved,
    // while another object's move or a new sibling order does not.
    bool moved;  // whether leaf (under mid under root) may have moved
  };
  const std::vector<Case> cases{
      {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}, false},
      {"its local position",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.SetLocalPosition({1, 0, 0});
       },
       true},
      {"its world position",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.SetPosition({1, 0, 0});
       },
       true},
      {"its rotation",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.SetRotation(QuatFromEuler({0, 9, 0}));
       },
       true},
      {"its Euler angles",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.SetLocalEulerAngles({9, 0, 0});
       },
       true},
      {"a turn",
       [](Transform&, Transform&, Transform& l, Transform&) {
         l.Rotate({0, 0, 9});
       },
       true},
      {"its scale", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalScale(2.0f); }, true},
      {"set to what it was",
       [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalScale(l.localScale()); }, true},
      {"the root moved",
       [](Transform& r, Transform&, Transform&, Transform&) {
         // The leaf's own values stay untouched here; a change to an ancestor must still show when
         // the leaf is asked.
         r.SetLocalPosition({0, 5, 0});
       },
       true},
      {"the middle scaled", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale(3.0f); },
       true},
      {"reparented", [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); },
       true},
      {"the middle reparented", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o); },
       true},
      {"another object moved",
       [](Transform&, Transform&, Transform&, Transform& o) {
         o.SetLocalPosition({3, 0, 0});
       },
       false},
      {"a sibling's order changed",
       [](Transform&, Transform& m, Transform&, Transform&) { m.SetAsFirstSibling(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject* root = w.CreateObject("Root");
    GameObject* mid = w.CreateObject("Mid", root);
    w.CreateObject("Sibling", root);
    GameObject* leaf = w.CreateObject("Leaf", mid);
    GameObject* other = w.CreateObject("Other");
    root->transform().SetLocalPosition({1, 2, 3});
    leaf->transform().SetLocalPosition({0, 1, 0});
    // Read after the set-up, so that the placements made above lie before the stamp and do not
    // count as changes.
    const std::uint64_t stamp = w.placementClock();
    EXPECT_FALSE(leaf->transform().ChangedSince(stamp));
    c.change(root->transform(), mid->transform(), leaf->transform(), other->transform());
    EXPECT_EQ(leaf->transform().ChangedSince(stamp), c.moved);
    // The clock is read anew after the change, so even a leaf that did move counts as unchanged
    // from here on.
    EXPECT_FALSE(leaf->transform().ChangedSince(w.placementClock())) << "a fresh reading sees nothing new";
  }
}

TEST(Random, RangesFollowTheirConventions) {
  Random r(7);
  bool saw0 = false, saw179 = false;
  for (int i = 0; i < 20000; ++i) {
    // For integers the upper bound is left out, so 179 is the largest value that may come.
    const int v = r.Range(0, 180);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 180);
    saw0 |= v == 0;
    saw179 |= v == 179;
  }
  // With 20000 draws over 180 values each is due about 111 times, so both ends should turn up.
  EXPECT_TRUE(saw0 && saw179);
  for (int i = 0; i < 5000; ++i) {
    // The bounds are given high to low: real ranges accept either order, and both ends are
    // allowed.
    const float f = r.Range(-5.0f, -8.0f);
    ASSERT_GE(f, -8.0f);
    ASSERT_LE(f, -5.0f);
  }
  // An empty integer range gives back its bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "seeded sources repeat";
}
