// The automation server against a real host over a small scene: hostile lines answered with
// errors while the game goes on, field and method reflection round trips, the Transform
// pseudo-component, the single-object rule, static fields, loads, stepping and the log.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

// One byte wide on purpose: 259 cut down to a byte would become 3, and the range test below relies
// on such a value being refused. The members run from 0 to 2 without gaps.
enum class Mode : std::uint8_t { Idle, Run, Stop };

}  // namespace

// Written outside the unnamed namespace, which is closed above and reopened below, because a
// template of wh cannot be specialised from inside it. These bounds supply the "from 0 to 2" in
// the refusal text, so a member added after Stop also needs `last` moved.
template <>
struct wh::EnumBounds<Mode> {
  static constexpr Mode first = Mode::Idle, last = Mode::Stop;
};

namespace {

// One component carrying a member for each kind of reflection the tests reach: plain fields, a
// reference, a vector, statics, a computed value, methods, a throwing method, a step and an
// invokable. The refused and accepted requests below are written against exactly these names and
// defaults.
class Gadget : public Behaviour<Gadget> {
 public:
  static constexpr const char* kTypeName = "Gadget";
  // The strings given here are the names that requests use and that error messages list. The
  // refusal for the field 'colour' expects its list to begin with armed although count is
  // registered first, so the listing does not follow the order of this chain. `doubled` has no
  // member behind it: the lambda works it out from count at every read, so count 21 reads as 42.
  static void Describe(TypeBuilder<Gadget>& t) {
    t.Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("armed", &Gadget::armed)
        .Field("label", &Gadget::label)
        .Field("offset", &Gadget::offset)
        .Field("target", &Gadget::target)
        .Field("numbers", &Gadget::numbers)
        .Static("level", &Gadget::level)
        .Method("Add", &Gadget::Add)
        .Method("Reset", &Gadget::Reset)
        .Method("Explode", &Gadget::Explode)
        .StaticMethod("Twice", &Gadget::Twice)
        .Field("mode", &Gadget::mode)
        .Field("big", &Gadget::big)
        .Field("small", &Gadget::small)
        .ReadOnly("doubled", [](Gadget& g) { return 2 * g.count; })
        .Static("self", &Gadget::self)
        .Static("limit", &Gadget::limit)
        .Step(kCountUp)
        .Invokable(kRing);
  }
  // The defaults from here to `numbers` are checked again at the end of the hostile-lines test as
  // proof that no refused write got through; change one and that test must change with it.
  int count = 0;
  float speed = 1.5f;
  bool armed = false;
  std::string label = "g";
  glm::vec3 offset{0.0f};
  Ref<GameObject> target;
  std::vector<int> numbers;
  // Shared by all Gadgets and kept between tests in one process, which is why SetUp puts it back
  // to 1.
  static inline int level = 1;

  // Returns the new total rather than the amount added, so a caller can tell that state persists
  // between calls: Add(5) and then Add(2) answer 5 and 7.
  int Add(int n) { return count += n; }
  void Reset() { count = 0; }
  // The exception has to be caught on the server's side and come back as "Gadget.Explode: the
  // gadget jammed" instead of ending the test run.
  int Explode() { throw std::runtime_error("the gadget jammed"); }
  static int Twice(int n) { return 2 * n; }

  Mode mode = Mode::Idle;
  // The widest and the narrowest integer fields: one checks the limits of 64 bits, the other those
  // of an unsigned byte.
  std::int64_t big = 0;
  std::uint8_t small = 0;
  // Points at the Gadget that woke last. Awake sets it and OnDestroy clears it, so through
  // reflection it reads as that object's descriptor, or as null when there is none.
  static inline Gadget* self = nullptr;
  static constexpr int limit = 9;
  // Not registered in Describe, so requests cannot read it; tests look at it through gadget().
  int rings = 0;
  void Awake() override { self = this; }
  void OnDestroy() override {
    // Only the current holder clears the pointer. If a second Gadget has taken over, destroying
    // the first must leave the newer one in place.
    if (self == this) self = nullptr;
  }
  // Adds `by` to count once per frame, `times` times.
  Routine CountUp(int times, int by) {
    // The addition comes before the wait, so the first one happens inside the call that starts the
    // routine. CountUp(3, 2) gives 2 at once, 4 and 6 on the next two frames, and ends on the
    // frame after that.
    for (int i = 0; i < times; ++i) {
      count += by;
      co_await NextFrame();
    }
  }
  // Ties the name used in requests to the member function. Describe can use it before this point
  // because member function bodies see the whole class.
  static constexpr StepHandle kCountUp{"CountUp", &Gadget::CountUp};
  void Ring() { ++rings; }
  static constexpr InvokeHandle kRing{"Ring", &Gadget::Ring};
};

// Counts its frames; lives only in the second scene. Its static field is read without any.
class Counter : public Behaviour<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  static void Describe(TypeBuilder<Counter>& t) {
    // `total` is static and so can be read with no Counter alive, while `updates` and `started`
    // need a live object.
    t.Field("updates", &Counter::updates).Field("started", &Counter::started).Static("total", &Counter::total);
  }
  // Together with Update this shows how far a freshly loaded scene has run: started true and
  // updates 1 mean one full frame and no more.
  void Start() override { started = true; }
  void Update() override { ++updates; }
  int updates = 0;
  bool started = false;
  static inline int total = 0;
};

// Stand-ins for the game's item id and the UI text, found by the descriptor by type name.
class ItemId : public Behaviour<ItemId> {
 public:
  static constexpr const char* kTypeName = "ItemId";
  static void Describe(TypeBuilder<ItemId>& t) { t.Field("id", &ItemId::id); }
  // Object descriptors show this number under the key "kind", so the first Slot reports kind 7 and
  // the second kind 9.
  int id = 0;
};
// Descriptors copy this field under the key "text", and leave the key out for an object without
// the component.
class Text : public Behaviour<Text> {
 public:
  static constexpr const char* kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t) { t.Field("text", &Text::text); }
  std::string text;
};

// Passed to Host::Start, which begins in "Main". The builders create their objects anew when a
// scene is loaded, so going back to "Main" brings a Board with default values.
void RegisterScenes(World& w) {
  w.RegisterScene({0, "Main", [](World& world) {
                     GameObject* board = world.CreateObject("Board");
                     // Away from the origin so that the children's world and local positions
                     // differ; with the parent at zero, a mix-up of the two would go unnoticed.
                     board->transform().SetLocalPosition({10, 0, 0});
                     board->AddComponent<Gadget>();
                     // Both children are named "Slot" and so share the path "Board/Slot". A path
                     // finds the first one created; the second can be singled out only by its id.
                     GameObject* a = world.CreateObject("Slot", board);
                     a->tag = "Items";
                     a->AddComponent<ItemId>()->id = 7;
                     a->AddComponent<Text>()->text = "A";
                     GameObject* b = world.CreateObject("Slot", board);
                     b->tag = "Items";
                     b->AddComponent<ItemId>()->id = 9;
                     // Inactive from the start, so lists and the single-object rule can be checked
                     // against an object that exists but is switched off.
                     b->SetActive(false);
                   }});
  w.RegisterScene({1, "Second", [](World& world) { world.CreateObject("Clock")->AddComponent<Counter>(); }});
}

// Builds a fresh host and server for every test. The server is constructed on a reference to the
// host and must go before it, and the directory is declared first so that it outlives both.
struct AutomationServerTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Host> host;
  std::unique_ptr<AutomationServer> server;

  void SetUp() override {
    RegisterType<Gadget>();
    RegisterType<Counter>();
    RegisterType<ItemId>();
    RegisterType<Text>();
    // Static members survive the host, so a value written by an earlier test would show up here
    // unless it is reset.
    Gadget::level = 1;
    Counter::total = 0;
    HostOptions o;
    o.dataDir = dir.path();
    o.logToFile = false;
    host = std::make_unique<Host>(o);
    host->Start(RegisterScenes);
    // Empty hooks leave the server with no screen, input or sound to work on. That is why tap,
    // probe, move, click and sounds are refused as not available unless a test installs its own
    // hooks.
    server = std::make_unique<AutomationServer>(*host, AutomationHooks{});
  }
  void TearDown() override {
    // Order matters: the server holds on to the host and has to be gone before the host is
    // destroyed.
    server.reset();
    host.reset();
  }

  // Sends a line and insists on ok:true.
  Json Ok(const std::string& line) {
    Json a = server->Handle(line);
    // The default of false makes an answer without "ok" count as a failure. EXPECT rather than
    // ASSERT lets the helper still return the answer, with the sent line and the reply in the
    // message.
    EXPECT_EQ(a.value("ok", false), true) << line << "\n -> " << a.dump();
    return a;
  }
  // Sends a line and insists on ok:false with the error containing `says`.
  void Refused(const std::string& line, const std::string& says) {
    Json a = server->Handle(line);
    // The default here is true, so an answer that lacks "ok" does not pass for a refusal. A
    // missing "error" becomes an empty string, in which the expected text cannot be found.
    EXPECT_EQ(a.value("ok", true), false) << line << "\n -> " << a.dump();
    const std::string err = a.value("error", std::string());
    EXPECT_NE(err.find(says), std::string::npos) << line << "\n error: " << err;
  }
  // `where` is pasted unchanged behind the field's closing quote, so it must be empty or start
  // with a comma, as in ,"path":"Board/Slot". Without it, the component has to sit on exactly one
  // live object, unless the field is static.
  Json Get(const std::string& comp, const std::string& field, const std::string& where = "") {
    return Ok(R"({"cmd":"get","component":")" + comp + R"(","field":")" + field + "\"" + where + "}")["value"];
  }
  // Looks the object up on every call instead of keeping a pointer, which would dangle after a
  // load or a destroy. It dereferences both lookups, so call it only while a Board with a Gadget
  // exists.
  Gadget& gadget() { return *host->world().FindByPath("Board")->GetComponent<Gadget>(); }
};

}  // namespace

TEST_F(AutomationServerTest, HostileLinesGetErrorsAndTheGameGoesOn) {
  // The request and a piece of the error it must produce. Both are std::string because some lines
  // are assembled at run time from thousands of repeated characters.
  struct Case {
    std::string line;
    std::string says;
  };
  // The cases run from the outside in: text that is not JSON, numbers too large to hold, length
  // and nesting limits, unknown names, values of the wrong type or range, bad calls, and commands
  // that need hooks. NaN and Infinity are not JSON at all, whereas 1e999 is well formed but too
  // big for a double, hence the different error. Three objects carry a Transform: Board and its
  // two Slots.
  const std::vector<Case> cases = {
      {"not json", "not valid JSON"},
      {"{\"cmd\":\"step\",\"frames\":NaN}", "not valid JSON"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"speed\",\"value\":Infinity}", "not valid JSON"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"speed\",\"value\":1e999}", "a number is out of range"},
      {"{\"cmd\":\"find\",\"path\":\"" + std::string(kMaxRequestBytes + 10, 'a') + "\"}", "line too long"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"numbers\",\"value\":" + std::string(5000, '[') +
           std::string(5000, ']') + "}",
       "nested deeper"},
      {"{\"cmd\":\"fly\"}", "unknown command"},
      {"{\"cmd\":\"find\",\"path\":\"Board/Nope\"}", "no object at path 'Board/Nope'"},
      {"{\"cmd\":\"get\",\"component\":\"Gadget\",\"field\":\"count\",\"id\":999999}", "no live object with id 999999"},
      {"{\"cmd\":\"get\",\"component\":\"Gizmo\",\"field\":\"count\"}", "unknown component 'Gizmo'"},
      {"{\"cmd\":\"list\",\"component\":\"Gizmo\"}", "unknown component 'Gizmo'"},
      {"{\"cmd\":\"get\",\"component\":\"Gadget\",\"field\":\"colour\"}", "Gadget has no field 'colour' (fields: armed"},
      {"{\"cmd\":\"get\",\"component\":\"Gadget\",\"field\":\"count\",\"path\":\"Board/Slot\"}", "has no component 'Gadget'"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"count\",\"value\":\"many\"}", "expected an integer"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"count\",\"value\":1e12}", "out of range"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"count\",\"value\":2.5}", "expected an integer"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"speed\",\"value\":1e300}", "out of range"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"armed\",\"value\":\"yes\"}", "a boolean"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"label\",\"value\":5}", "a text"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"offset\",\"value\":[1,2]}", "array of 3"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"offset\",\"value\":[5,\"x\",1]}", "a finite number"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"target\",\"value\":{\"id\":424242}}", "no live object"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"target\",\"value\":\"Board\"}", "whole number"},
      {"{\"cmd\":\"set\",\"component\":\"Gadget\",\"field\":\"numbers\",\"value\":[1,\"two\"]}", "element 1"},
      {"{\"cmd\":\"call\",\"component\":\"Gadget\",\"method\":\"Add\"}", "takes 1 argument(s), got 0"},
      {"{\"cmd\":\"call\",\"component\":\"Gadget\",\"method\":\"Add\",\"args\":[\"one\"]}", "expected an integer"},
      {"{\"cmd\":\"call\",\"component\":\"Gadget\",\"method\":\"Explode\",\"args\":[]}", "Gadget.Explode: the gadget jammed"},
      {"{\"cmd\":\"call\",\"component\":\"Gadget\",\"method\":\"Fly\"}", "has no method 'Fly' (methods: Add"},
      {"{\"cmd\":\"call\",\"component\":\"Transform\",\"method\":\"Rotate\",\"path\":\"Board\"}", "Transform has no methods"},
      {"{\"cmd\":\"get\",\"component\":\"Transform\",\"field\":\"position\"}", "3 objects carry 'Transform'"},
      {"{\"cmd\":\"get\",\"component\":\"Transform\",\"field\":\"spin\",\"path\":\"Board\"}", "Transform has no field 'spin'"},
      {"{\"cmd\":\"set\",\"component\":\"Transform\",\"field\":\"scale\",\"value\":[1,2,3],\"path\":\"Board\"}", "uniform"},
      {"{\"cmd\":\"set\",\"component\":\"Transform\",\"field\":\"position\",\"value\":[0,0],\"path\":\"Board\"}", "array of 3"},
      {"{\"cmd\":\"load\",\"scene\":5}", "no scene with index 5"},
      {"{\"cmd\":\"load\",\"scene\":\"Nowhere\"}", "no scene named 'Nowhere'"},
      {"{\"cmd\":\"tap\",\"x\":1,\"y\":2}", "tap is not available in this build yet"},
      {"{\"cmd\":\"probe\",\"path\":\"Board\"}", "probe is not available in this build yet"},
      {"{\"cmd\":\"move\",\"x\":1,\"y\":2}", "move is not available in this build yet"},
      {"{\"cmd\":\"click\",\"path\":\"Board\"}", "click is not available in this build yet"},
      {"{\"cmd\":\"sounds\"}", "sounds are not available in this build yet"},
      {"{\"cmd\":\"screenshot\",\"path\":\"/tmp/x.png\"}", "runs headless"},
  };
  // A harmless request follows every hostile one, so a server that breaks is caught at the line
  // that broke it and not at the end of the table. The message is cut to 100 characters because
  // some lines are enormous.
  for (const Case& c : cases) {
    Refused(c.line, c.says);
    Json a = server->Handle(R"({"cmd":"scene"})");
    ASSERT_EQ(a.value("ok", false), true) << "the server stopped answering after: " << c.line.substr(0, 100);
  }
  // Refused writes left nothing behind, not even the half of a vector that converted.
  const Gadget& g = gadget();
  EXPECT_EQ(g.count, 0);
  EXPECT_FLOAT_EQ(g.speed, 1.5f);
  EXPECT_FALSE(g.armed);
  EXPECT_EQ(g.label, "g");
  // The refused value [5,"x",1] has a good first element. Had it been stored while converting, x
  // would be 5 here.
  EXPECT_EQ(g.offset, glm::vec3(0.0f));
  EXPECT_FALSE(g.target);
  // Same idea for the vector: the 1 in [1,"two"] converts before element 1 fails, and must not
  // have been kept.
  EXPECT_TRUE(g.numbers.empty());
  EXPECT_FLOAT_EQ(host->world().FindByPath("Board")->transform().localScale(), 1.0f);
  // The table holds a malformed step and two loads of unknown scenes; none of them may advance the
  // game.
  EXPECT_EQ(host->world().time.frameCount, 0) << "no refused request ran a frame";
}

TEST_F(AutomationServerTest, FieldsRoundTripThroughSetAndGet) {
  // Fetched first because its id is needed later to point the `target` field at this Slot.
  const Json slot = Ok(R"({"cmd":"find","path":"Board/Slot"})")["object"];
  struct Case {
    const char* field;
    Json value;
    Json readBack;
  };
  // The order is part of the test. The two writes to count leave -7 behind for the checks after
  // the loop, and the empty array after [3,1,2] shows that a write replaces the vector and does
  // not add to it.
  const std::vector<Case> cases = {
      {"count", 42, 42},
      {"count", -7, -7},
      {"speed", 0.25, 0.25},
      {"armed", true, true},
      {"label", "héllo \"quoted\"", "héllo \"quoted\""},
      {"offset", Json::array({1.5, -2, 0.125}), Json::array({1.5, -2.0, 0.125})},
      {"numbers", Json::array({3, 1, 2}), Json::array({3, 1, 2})},
      {"numbers", Json::array(), Json::array()},
  };
  for (const Case& c : cases) {
    // Built as Json and dumped so that the quotes inside the label are escaped properly; pasting
    // the value into a string would produce a broken line.
    Ok(Json{{"cmd", "set"}, {"component", "Gadget"}, {"field", c.field}, {"value", c.value}}.dump());
    EXPECT_EQ(Get("Gadget", c.field), c.readBack) << c.field;
  }
  EXPECT_EQ(gadget().count, -7);
  EXPECT_EQ(gadget().label, "héllo \"quoted\"");

  // An object reference travels as a descriptor, given by id or path, and comes back as one.
  Ok(Json{{"cmd", "set"}, {"component", "Gadget"}, {"field", "target"}, {"value", {{"id", slot["id"]}}}}.dump());
  Json target = Get("Gadget", "target");
  EXPECT_EQ(target["path"], "Board/Slot");
  // The 7 comes from the ItemId on the first Slot, so the reference was described in full and not
  // just by id and path.
  EXPECT_EQ(target["kind"], 7) << "a reference read through a field is a full descriptor";
  EXPECT_EQ(target["id"], slot["id"]);
  // Writing null is how a reference is cleared.
  Ok(R"({"cmd":"set","component":"Gadget","field":"target","value":null})");
  EXPECT_TRUE(Get("Gadget", "target").is_null());
  Ok(R"({"cmd":"set","component":"Gadget","field":"target","value":{"path":"Board"}})");
  EXPECT_EQ(gadget().target.get(), host->world().FindByPath("Board"));

  // A field can be named with path or id as well.
  const Json board = Ok(R"({"cmd":"find","path":"Board"})")["object"];
  // The id from the descriptor is put in as a number, behind the comma that Get expects.
  EXPECT_EQ(Get("Gadget", "count", ",\"id\":" + board["id"].dump()), -7);
  EXPECT_EQ(Get("ItemId", "id", ",\"path\":\"Board/Slot\""), 7) << "the first of two objects with the same path";
}

TEST_F(AutomationServerTest, TransformIsAPseudoComponentInWorldAndLocalTerms) {
  const std::string slot = R"(,"path":"Board/Slot")";
  EXPECT_EQ(Get("Transform", "position", slot), Json::array({10, 0, 0}));
  Ok(R"({"cmd":"set","component":"Transform","field":"position","value":[1,2,3],"path":"Board/Slot"})");
  EXPECT_EQ(Get("Transform", "position", slot), Json::array({1, 2, 3}));
  // Board is still unrotated and at scale 1, so local is simply world minus parent: 1 - 10 = -9,
  // with y and z unchanged.
  EXPECT_EQ(Get("Transform", "localPosition", slot), Json::array({-9, 2, 3})) << "the parent sits at x 10";
  Ok(R"({"cmd":"set","component":"Transform","field":"localPosition","value":[1.1,0,0],"path":"Board/Slot"})");
  // 10 + 1.1 is held as a float, which widened to a double would be about 11.1000004. The exact
  // comparison passes only if the server writes the shortest text for that float, 11.1.
  EXPECT_EQ(Get("Transform", "position", slot), Json::array({11.1, 0, 0})) << "floats read back in their short form";

  Ok(R"({"cmd":"set","component":"Transform","field":"rotation","value":[0,90,0],"path":"Board"})");
  const Json rot = Get("Transform", "rotation", ",\"path\":\"Board\"");
  // Angles come back through a conversion, so they are compared with a tolerance and not exactly.
  EXPECT_NEAR(rot[0].get<double>(), 0.0, 1e-3);
  EXPECT_NEAR(rot[1].get<double>(), 90.0, 1e-3);
  EXPECT_NEAR(rot[2].get<double>(), 0.0, 1e-3);
  // The child turned with its parent: its local x now points along the world's -z.
  const Json p = Get("Transform", "position", slot);
  // The local offset (1.1, 0, 0) turned 90 degrees about y becomes (0, 0, -1.1); adding Board's
  // position gives (10, 0, -1.1).
  EXPECT_NEAR(p[0].get<double>(), 10.0, 1e-4);
  EXPECT_NEAR(p[2].get<double>(), -1.1, 1e-4);

  // Scale is a single number because it is uniform; the array form is refused in the hostile-lines
  // test.
  Ok(R"({"cmd":"set","component":"Transform","field":"scale","value":2,"path":"Board"})");
  EXPECT_EQ(Get("Transform", "scale", ",\"path\":\"Board\""), 2);
  const Json d = Ok(R"({"cmd":"find","path":"Board"})")["object"];
  EXPECT_EQ(d["scale"], 2);
  EXPECT_NEAR(d["rotation"][1].get<double>(), 90.0, 1e-3);
}

TEST_F(AutomationServerTest, MethodsWithAndWithoutResultsAndStaticMembers) {
  // The two calls act on the same live Gadget: 0 + 5 = 5, then 5 + 2 = 7.
  EXPECT_EQ(Ok(R"({"cmd":"call","component":"Gadget","method":"Add","args":[5]})")["value"], 5);
  EXPECT_EQ(Ok(R"({"cmd":"call","component":"Gadget","method":"Add","args":[2]})")["value"], 7);
  const Json reset = Ok(R"({"cmd":"call","component":"Gadget","method":"Reset"})");
  EXPECT_FALSE(reset.contains("value")) << "a method without a result answers without a value";
  EXPECT_EQ(gadget().count, 0);
  EXPECT_EQ(Ok(R"({"cmd":"call","component":"Gadget","method":"Twice","args":[21]})")["value"], 42);

  // Static fields need no object: no Counter lives in this scene.
  EXPECT_EQ(Get("Counter", "total"), 0);
  Ok(R"({"cmd":"set","component":"Counter","field":"total","value":12})");
  EXPECT_EQ(Counter::total, 12);
  // The class is known but an instance field needs an instance, so this refusal differs from the
  // "unknown component" one.
  Refused(R"({"cmd":"get","component":"Counter","field":"updates"})", "no live object carries 'Counter'");
  Ok(R"({"cmd":"set","component":"Gadget","field":"level","value":3})");
  EXPECT_EQ(Gadget::level, 3);
}

TEST_F(AutomationServerTest, WithoutPathOrIdTheComponentMustSitOnExactlyOneLiveObject) {
  EXPECT_EQ(Get("Gadget", "count"), 0);
  // A second Gadget makes every request without a path or id ambiguous, even though the requests
  // themselves have not changed.
  GameObject* extra = host->world().CreateObject("Spare");
  extra->AddComponent<Gadget>()->count = 5;
  Refused(R"({"cmd":"get","component":"Gadget","field":"count"})", "2 objects carry 'Gadget'");
  Refused(R"({"cmd":"call","component":"Gadget","method":"Reset"})", "give \"path\" or \"id\"");
  EXPECT_EQ(Get("Gadget", "count", ",\"path\":\"Spare\""), 5);
  // An inactive object still counts; a destroyed one does not.
  extra->SetActive(false);
  Refused(R"({"cmd":"get","component":"Gadget","field":"count"})", "2 objects carry");
  host->world().Destroy(extra);
  // Asked before any frame has run, so the object must stop counting from the moment Destroy is
  // called. The step that follows checks that the answer stays the same afterwards.
  EXPECT_EQ(Get("Gadget", "count"), 0) << "an object being destroyed is no longer live";
  Ok(R"({"cmd":"step","frames":1})");
  EXPECT_EQ(Get("Gadget", "count"), 0);
  // Several ItemIds, one inactive: both count.
  Refused(R"({"cmd":"get","component":"ItemId","field":"id"})", "2 objects carry 'ItemId'");
}

TEST_F(AutomationServerTest, ListsIncludeInactiveObjectsWithTheirFlags) {
  const Json byTag = Ok(R"({"cmd":"list","tag":"Items"})")["objects"];
  // ASSERT, since the lines below index both elements.
  ASSERT_EQ(byTag.size(), 2u);
  EXPECT_EQ(byTag[0]["kind"], 7);
  // Objects come in the order they were created, so the Slot with the text is first and the
  // inactive one second.
  EXPECT_EQ(byTag[0]["text"], "A");
  EXPECT_EQ(byTag[0]["activeInHierarchy"], true);
  EXPECT_EQ(byTag[1]["kind"], 9);
  EXPECT_FALSE(byTag[1].contains("text"));
  EXPECT_EQ(byTag[1]["active"], false);
  EXPECT_EQ(byTag[1]["activeInHierarchy"], false);
  EXPECT_NE(byTag[0]["id"], byTag[1]["id"]);
  for (const char* key : {"id", "name", "path", "tag", "position", "localPosition", "rotation", "scale", "screen"})
    EXPECT_TRUE(byTag[0].contains(key)) << key;
  EXPECT_TRUE(byTag[0]["screen"].is_null()) << "no camera in this build";

  // Whole arrays are compared, so the three ways of listing must agree on the objects, their order
  // and every key of their descriptors.
  EXPECT_EQ(Ok(R"({"cmd":"list","component":"ItemId"})")["objects"], byTag);
  EXPECT_EQ(Ok(R"({"cmd":"list","name":"Slot"})")["objects"], byTag);
  // An empty list is an answer, not an error; only a class name that was never registered, such as
  // Gizmo, is refused.
  EXPECT_EQ(Ok(R"({"cmd":"list","component":"Counter"})")["objects"], Json::array()) << "known class, none live";
  EXPECT_EQ(Ok(R"({"cmd":"list","name":"Nobody"})")["objects"], Json::array());
}

TEST_F(AutomationServerTest, LoadIsAnsweredAfterTheNewScenesFirstFrame) {
  // No step follows the load, so whatever the Counter shows below was run by the load request
  // itself.
  Json a = Ok(R"({"cmd":"load","scene":1})");
  EXPECT_EQ(a["index"], 1);
  EXPECT_EQ(a["name"], "Second");
  EXPECT_EQ(Get("Counter", "started"), true);
  EXPECT_EQ(Get("Counter", "updates"), 1) << "exactly the first frame of the new scene has run";
  EXPECT_EQ(Ok(R"({"cmd":"scene"})")["name"], "Second");
  Refused(R"({"cmd":"find","path":"Board"})", "no object at path");

  a = Ok(R"({"cmd":"load","scene":"Main"})");
  EXPECT_EQ(a["index"], 0);
  EXPECT_EQ(Ok(R"({"cmd":"find","path":"Board"})")["object"]["name"], "Board");
  // The Counter went away with its scene while its type stays registered, so the complaint is
  // about a missing object and not an unknown component.
  Refused(R"({"cmd":"get","component":"Counter","field":"updates"})", "no live object carries");
}

TEST_F(AutomationServerTest, StepRoundsSecondsUpToWholeFramesAndRealTimeIgnoresTheTimeScale) {
  struct Case {
    std::string request;
    std::int64_t frames;
  };
  // With the default step, one second is 60 frames. 0.5 s gives exactly 30; 0.001 s is a small
  // part of a frame and rounds up to 1; 0.02 s is 1.2 frames and rounds up to 2. Zero stays zero
  // and is not raised to one.
  const std::vector<Case> cases = {
      {R"({"cmd":"step","frames":3})", 3},   {R"({"cmd":"step","frames":0})", 0},
      {R"({"cmd":"step","seconds":0.5})", 30}, {R"({"cmd":"step","seconds":0.001})", 1},
      {R"({"cmd":"step","seconds":1})", 60},  {R"({"cmd":"step","seconds":0.02})", 2},
      {R"({"cmd":"step","seconds":0})", 0},
  };
  // Answers carry the frame number since the host started, not the number just run, so the
  // expected counts are added up as the table goes on.
  std::int64_t frame = 0;
  for (const Case& c : cases) {
    const Json a = Ok(c.request);
    frame += c.frames;
    EXPECT_EQ(a["frame"], frame) << c.request;
  }
  host->world().time.timeScale = 0.5f;
  // A step of zero frames reads both clocks without moving them.
  const Json before = Ok(R"({"cmd":"step","frames":0})");
  // Seconds are counted in real time: 60 frames run, the real clock gains 1 and the game clock, at
  // half speed, gains 0.5.
  const Json after = Ok(R"({"cmd":"step","seconds":1})");
  EXPECT_NEAR(after["realtime"].get<double>() - before["realtime"].get<double>(), 1.0, 1e-5);
  EXPECT_NEAR(after["time"].get<double>() - before["time"].get<double>(), 0.5, 1e-5);
  // 99999 s at 60 frames each would be 5,999,940 frames, well over the limit.
  Refused(R"({"cmd":"step","seconds":99999})", "at most 1000000");

  // At --dt 0.02 the float step is a hair under 0.02, so 0.3 s divides to 15.0000003 frames:
  // whole seconds must not pick up an extra frame from the rounding.
  server.reset();
  host.reset();
  HostOptions o;
  o.dataDir = dir.path();
  o.logToFile = false;
  o.dt = 0.02f;
  host = std::make_unique<Host>(o);
  host->Start(RegisterScenes);
  server = std::make_unique<AutomationServer>(*host, AutomationHooks{});
  // The new host counts its frames from zero again.
  frame = 0;
  // The last case guards the other side of the rounding: 0.021 s is 1.05 frames and must still
  // become 2, so the allowance for float error may not swallow a real fraction.
  for (const Case& c : std::vector<Case>{{R"({"cmd":"step","seconds":0.1})", 5},
                                         {R"({"cmd":"step","seconds":0.3})", 15},
                                         {R"({"cmd":"step","seconds":1})", 50},
                                         {R"({"cmd":"step","seconds":0.021})", 2}}) {
    frame += c.frames;
    EXPECT_EQ(Ok(c.request)["frame"], frame) << "dt 0.02: " << c.request;
  }
}

TEST_F(AutomationServerTest, LogAndPrefsReadBack) {
  // "next" marks the current end of the log; measuring from it keeps lines logged earlier out of
  // the checks.
  const std::size_t start = Ok(R"({"cmd":"log","since":0})")["next"];
  Log("first line");
  Log("second\nline");
  Json a = Ok(R"({"cmd":"log","since":)" + std::to_string(start) + "}");
  // The line break inside the second message is turned into a space, so one Log call is one entry
  // and "next" grows by exactly 2.
  EXPECT_EQ(a["lines"], Json::array({"first line", "second line"}));
  EXPECT_EQ(a["next"], start + 2);
  a = Ok(R"({"cmd":"log","since":)" + std::to_string(start + 1) + "}");
  EXPECT_EQ(a["lines"], Json::array({"second line"}));
  a = Ok(R"({"cmd":"log","since":1000000000})");
  EXPECT_EQ(a["lines"], Json::array());
  EXPECT_EQ(a["next"], start + 2) << "asking past the end points back at the end";

  // No type is given for the first three, so it follows from the JSON value: 250 is later read as
  // an int, 0.3 as a float and "Ann" as a text. The whole number 2 would count as an int, so that
  // request names its type.
  Ok(R"({"cmd":"prefs","op":"set","key":"coins","value":250})");
  Ok(R"({"cmd":"prefs","op":"set","key":"volume","value":0.3})");
  Ok(R"({"cmd":"prefs","op":"set","key":"name","value":"Ann"})");
  Ok(R"({"cmd":"prefs","op":"set","key":"whole","value":2,"type":"float"})");
  EXPECT_EQ(Ok(R"({"cmd":"prefs","op":"get","key":"coins","type":"int"})")["value"], 250);
  EXPECT_EQ(Ok(R"({"cmd":"prefs","op":"get","key":"volume","type":"float"})")["value"], 0.3);
  EXPECT_EQ(Ok(R"({"cmd":"prefs","op":"get","key":"name","type":"text"})")["value"], "Ann");
  EXPECT_EQ(Ok(R"({"cmd":"prefs","op":"get","key":"whole","type":"float"})")["value"], 2.0);
  a = Ok(R"({"cmd":"prefs","op":"get","key":"coins","type":"text"})");
  EXPECT_EQ(a["value"], "") << "a key of another type reads as the default";
  Ok(R"({"cmd":"prefs","op":"delete","key":"coins"})");
  a = Ok(R"({"cmd":"prefs","op":"get","key":"coins","type":"int"})");
  // After the delete the default comes back, and "exists" is what tells it apart from a stored 0.
  EXPECT_EQ(a["value"], 0);
  EXPECT_EQ(a["exists"], false);
}

TEST_F(AutomationServerTest, HooksCarryTapsClicksSoundsAndScreenshots) {
  // Hooks are handed over at construction, so the server made by SetUp has to be replaced. The new
  // one lives until TearDown while the hooks capture locals of this test by reference, so nothing
  // may call them once the body has ended.
  server.reset();
  std::vector<std::pair<glm::vec2, bool>> taps;
  AutomationHooks hooks;
  // Stands in for a camera. An empty result means the object has no screen point; otherwise x is
  // ten times the world x, which puts the Slot at world x 10 on the point (100, 50).
  hooks.screenOf = [](GameObject* o) -> std::optional<glm::vec2> {
    if (o->name == "Board") return std::nullopt;  // pretend it is behind the camera
    return glm::vec2(o->transform().position().x * 10, 50);
  };
  // Tap and probe share this hook and differ only in the flag, so recording both shows where the
  // server aimed and whether it meant to press. The returned descriptor becomes "hit" in the
  // answer.
  hooks.tapAt = [&](glm::vec2 at, bool doTap) -> Json {
    taps.emplace_back(at, doTap);
    return DescribeObjectForJson(host->world().FindByPath("Board/Slot"));
  };
  std::vector<glm::vec2> moves;
  hooks.moveTo = [&](glm::vec2 at) { moves.push_back(at); };
  // The result is an error text, with an empty string for success; the screenshot hook below
  // follows the same convention.
  hooks.click = [](GameObject* o) { return o->activeInHierarchy() ? std::string() : "the button is inactive"; };
  // Works like the log's cursor: `since` is an index into everything played and `next` is the
  // total. From 1, the list {3, 1, 4} gives {1, 4} and next 3. A `since` at or past the end must
  // not form an iterator beyond the vector, hence the test.
  hooks.sounds = [](std::size_t since, std::size_t* next) {
    const std::vector<int> all{3, 1, 4};
    *next = all.size();
    return since >= all.size() ? std::vector<int>{} : std::vector<int>(all.begin() + static_cast<long>(since), all.end());
  };
  // While this is true, screenshots are refused with "runs headless".
  hooks.headless = false;
  hooks.screenshot = [](const std::string& path) { return path.empty() ? "no path" : std::string(); };
  int ran = 0;
  // Takes over from the server's own stepping but still moves the host, so the frames really run
  // and are counted as well.
  hooks.runFrames = [&](int n) {
    ran += n;
    host->Step(n);
  };
  server = std::make_unique<AutomationServer>(*host, hooks);

  Json a = Ok(R"({"cmd":"tap","path":"Board/Slot"})");
  EXPECT_EQ(a["hit"]["path"], "Board/Slot");
  EXPECT_EQ(a["hit"]["screen"], Json::array({100, 50})) << "descriptors carry the screen point";
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].first, glm::vec2(100, 50));
  EXPECT_TRUE(taps[0].second);
  Ok(R"({"cmd":"probe","x":3,"y":4})");
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[1].first, glm::vec2(3, 4));
  EXPECT_FALSE(taps[1].second) << "a probe does not tap";
  Refused(R"({"cmd":"tap","path":"Board"})", "behind the camera");
  // The refusal came before tapAt was reached, since there was no point to tap.
  EXPECT_EQ(taps.size(), 2u);

  Ok(R"({"cmd":"move","x":12.5,"y":-7})");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], glm::vec2(12.5f, -7.0f));
  EXPECT_EQ(taps.size(), 2u) << "a move presses nothing";

  Ok(R"({"cmd":"click","path":"Board"})");
  // This Slot shares its path with the active one, so the click below has to address it by id.
  const Json hidden = Ok(R"({"cmd":"list","tag":"Items"})")["objects"][1];
  Refused(R"({"cmd":"click","id":)" + hidden["id"].dump() + "}", "the button is inactive");

  a = Ok(R"({"cmd":"sounds","since":1})");
  EXPECT_EQ(a["played"], Json::array({1, 4}));
  EXPECT_EQ(a["next"], 3);
  Ok(R"({"cmd":"screenshot","path":"shot.png"})");

  Ok(R"({"cmd":"step","frames":4})");
  EXPECT_EQ(ran, 4) << "a windowed game steps through its own frame runner";
}

TEST_F(AutomationServerTest, RunLoopAnswersEveryLineInOrderUntilQuit) {
  // RunAutomation is given the host itself, so the fixture's server is put away first.
  server.reset();
  // Seven lines go in: one ending in a carriage return, one of garbage, one three times the size
  // limit, an empty one, a good one, quit, and a step that must never run. The good line after the
  // bad ones shows that the reader finds the start of the next line again.
  std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\r\n"
                        "garbage\n"
                        "{\"cmd\":\"find\",\"path\":\"" +
                        std::string(3 * kMaxRequestBytes, 'x') +
                        "\"}\n"
                        "\n"
                        "{\"cmd\":\"scene\"}\n"
                        "{\"cmd\":\"quit\"}\n"
                        "{\"cmd\":\"step\",\"frames\":5}\n");
  std::ostringstream out;
  EXPECT_EQ(RunAutomation(*host, AutomationHooks{}, in, out), 0);
  std::istringstream answers(out.str());
  std::vector<Json> got;
  // Answers are read back one per line, so an answer that contained a raw line break would fail to
  // parse here.
  for (std::string line; std::getline(answers, line);) got.push_back(Json::parse(line));
  // Six answers for seven lines: the garbage, the oversized and the empty line each get one, and
  // only the step after quit gets none.
  ASSERT_EQ(got.size(), 6u) << out.str().substr(0, 500);
  EXPECT_EQ(got[0]["frame"], 2);
  EXPECT_EQ(got[1]["ok"], false);
  EXPECT_NE(got[2]["error"].get<std::string>().find("line too long"), std::string::npos);
  EXPECT_NE(got[3]["error"].get<std::string>().find("empty line"), std::string::npos);
  EXPECT_EQ(got[4]["name"], "Main");
  EXPECT_EQ(got[5], (Json{{"ok", true}}));
  EXPECT_EQ(host->world().time.frameCount, 2) << "nothing after quit is read";

  std::istringstream noQuit("{\"cmd\":\"step\",\"frames\":1}");  // no newline, then end of input
  std::ostringstream out2;
  EXPECT_EQ(RunAutomation(*host, AutomationHooks{}, noQuit, out2), 0);
  // The same host carries on from frame 2, so the unfinished last line was run and answered. End
  // of input also returns 0, just as quit does.
  EXPECT_EQ(Json::parse(out2.str())["frame"], 3);
}

TEST_F(AutomationServerTest, StartAndInvokeRunStepsByNameAsTheClassDoes) {
  const Json a = Ok(R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[3,2]})");
  // The answer gives the started routine a positive number.
  EXPECT_GT(a["routine"].get<int>(), 0);
  EXPECT_EQ(gadget().count, 2) << "a step runs at once up to its first wait";
  // More frames than the routine needs, to show that it stops by itself at 6.
  Ok(R"({"cmd":"step","frames":5})");
  EXPECT_EQ(gadget().count, 6) << "three rounds of 2, then the step ended";
  // Started again, it runs alongside the first.
  Ok(R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[2,1],"path":"Board"})");
  Ok(R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[2,10],"path":"Board"})");
  Ok(R"({"cmd":"step","frames":3})");
  // 6 from before, plus 2 x 1 from one routine and 2 x 10 from the other. Had the second start
  // replaced the first, the 1 due on the second round would be missing.
  EXPECT_EQ(gadget().count, 28);

  Ok(R"({"cmd":"invoke","component":"Gadget","name":"Ring","delay":0.5})");
  // A delay of 0.5 s is 30 frames at the default step: 20 frames fall short of it, and 12 more
  // make 32 and pass it.
  Ok(R"({"cmd":"step","frames":20})");
  EXPECT_EQ(gadget().rings, 0) << "not before its delay of game time";
  Ok(R"({"cmd":"step","frames":12})");
  EXPECT_EQ(gadget().rings, 1);
  Ok(R"({"cmd":"invoke","component":"Gadget","name":"Ring"})");
  Ok(R"({"cmd":"step","frames":1})");
  EXPECT_EQ(gadget().rings, 2) << "no delay: on the next frame";

  struct Case {
    std::string line;
    std::string says;
  };
  // Unknown names are answered with what the class does offer, or "none". The value 3000000000 is
  // larger than an int can hold (2147483647), so it must be refused and not wrapped into a
  // negative step.
  const std::vector<Case> cases = {
      {R"({"cmd":"start","component":"Gadget","step":"CountDown"})",
       "Gadget has no step 'CountDown' (steps: CountUp)"},
      {R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[1]})", "takes 2 argument(s), got 1"},
      {R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[1,"x"]})",
       "Gadget.CountUp: expected an integer"},
      {R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[1,3000000000]})",
       "integer out of range"},
      {R"({"cmd":"start","component":"Gizmo","step":"CountUp"})", "unknown component 'Gizmo'"},
      {R"({"cmd":"start","component":"Transform","step":"Spin","path":"Board"})", "Transform has no steps"},
      {R"({"cmd":"invoke","component":"Gadget","name":"Rang"})",
       "Gadget has no invokable 'Rang' (invokables: Ring)"},
      {R"({"cmd":"invoke","component":"Counter","name":"Ring"})",
       "Counter has no invokable 'Ring' (invokables: none)"},
  };
  for (const Case& c : cases) Refused(c.line, c.says);
  // Frames are run before the check so that a routine started by mistake would have had time to
  // change count.
  Ok(R"({"cmd":"step","frames":3})");
  EXPECT_EQ(gadget().count, 28) << "no refused start ran anything";

  // A step on an inactive object is refused, as the class could not start it either.
  host->world().FindByPath("Board")->SetActive(false);
  Refused(R"({"cmd":"start","component":"Gadget","step":"CountUp","args":[1,1]})", "is inactive");
}

TEST_F(AutomationServerTest, ValuesOutsideTheirTypeAreRefusedNeverWrapped) {
  struct Case {
    const char* field;
    Json value;
    std::string says;
  };
  // Each value sits just outside its type or would turn into a believable one if cut down:
  // 4294967296 wraps to 0 in 32 bits, and 18446744073709551615 to -1 in 64. 9.3e18 lies just past
  // the 64-bit limit of about 9.22e18 and arrives as a floating-point number, where a plain cast
  // would be undefined.
  const std::vector<Case> refused = {
      {"mode", 3, "no such member of the enumeration: 3 (from 0 to 2)"},
      {"mode", -1, "no such member"},
      {"mode", 259, "no such member"},  // 3 once wrapped into a byte
      {"mode", 1.5, "expected an integer"},
      {"small", 256, "integer out of range: 256 (from 0 to 255)"},
      {"small", -1, "integer out of range"},
      {"count", 4294967296.0, "integer out of range"},
      {"count", 2147483648, "integer out of range"},
      {"count", -2147483649, "integer out of range"},
      {"big", 9223372036854775808u, "integer out of range"},
      {"big", 18446744073709551615u, "integer out of range"},
      {"big", 9.3e18, "integer out of range"},
      {"big", -9.3e18, "integer out of range"},
  };
  for (const Case& c : refused)
    Refused(Json{{"cmd", "set"}, {"component", "Gadget"}, {"field", c.field}, {"value", c.value}}.dump(),
            c.says);
  EXPECT_EQ(gadget().mode, Mode::Idle);
  EXPECT_EQ(gadget().small, 0);
  EXPECT_EQ(gadget().count, 0);
  EXPECT_EQ(gadget().big, 0);

  // The far ends of the same ranges must still be accepted. The lowest 64-bit value is written as
  // a subtraction because its digits without the sign do not fit a signed literal. 4.0e18 shows
  // that a whole number in floating-point form may fill an integer field.
  const std::vector<std::pair<const char*, Json>> taken = {
      {"mode", 2},
      {"small", 255},
      {"count", -2147483648},
      {"count", 2147483647},
      {"big", 9223372036854775807},
      {"big", -9223372036854775807 - 1},
      {"big", 4.0e18},
  };
  for (const auto& [field, value] : taken) {
    Ok(Json{{"cmd", "set"}, {"component", "Gadget"}, {"field", field}, {"value", value}}.dump());
    // A value sent as floating point is expected back as an integer, since the field holds one:
    // 4.0e18 returns as 4000000000000000000.
    EXPECT_EQ(Get("Gadget", field),
              value.is_number_float() ? Json(static_cast<std::int64_t>(value.get<double>())) : value)
        << field;
  }
  EXPECT_EQ(gadget().mode, Mode::Stop);
}

TEST_F(AutomationServerTest, ComputedConstantAndInstanceValuesReadButRefuseWrites) {
  // Set directly, so the computed field is seen to follow the object's present state: 2 x 21 = 42.
  gadget().count = 21;
  EXPECT_EQ(Get("Gadget", "doubled"), 42);
  EXPECT_EQ(Get("Gadget", "limit"), 9);
  const Json self = Get("Gadget", "self");
  EXPECT_EQ(self["path"], "Board") << "a static instance reads as its object's descriptor";
  // The value 1 would be a proper int for `doubled` and `limit`, so their refusal can only come
  // from the fields being read-only.
  for (const char* field : {"doubled", "limit", "self"})
    Refused(Json{{"cmd", "set"}, {"component", "Gadget"}, {"field", field}, {"value", 1}}.dump(),
            std::string("Gadget.") + field + " is read-only");
  EXPECT_EQ(gadget().count, 21);
  EXPECT_EQ(Gadget::self, &gadget());
  host->world().Destroy(host->world().FindByPath("Board"));
  // Lets the destruction finish, so that OnDestroy has cleared the static pointer. As `self` is
  // static, it can still be read with no Gadget left.
  Ok(R"({"cmd":"step","frames":1})");
  EXPECT_TRUE(Get("Gadget", "self").is_null()) << "no instance reads as null";
}

TEST_F(AutomationServerTest, EnabledIsReadAndWrittenOnEveryComponent) {
  EXPECT_EQ(Get("Gadget", "enabled"), true);
  // `enabled` is not in ItemId's Describe and yet can be written. The path is needed because two
  // objects carry an ItemId.
  Ok(R"({"cmd":"set","component":"ItemId","field":"enabled","value":false,"path":"Board/Slot"})");
  EXPECT_FALSE(host->world().FindByPath("Board/Slot")->GetComponent<ItemId>()->enabled());
  EXPECT_EQ(Get("ItemId", "enabled", R"(,"path":"Board/Slot")"), false);
  Refused(R"({"cmd":"set","component":"Gadget","field":"enabled","value":"no"})",
          "Gadget.enabled: expected a boolean");
  EXPECT_TRUE(gadget().enabled());
  // The hint with the field names also mentions `enabled`, though Gadget never registers it.
  Refused(R"({"cmd":"get","component":"Gadget","field":"enable"})", "and enabled, as every component");
}
