// The automation commands that send the window's lifecycle events and that set the local clock
// the game reads (it runs on with the frames stepped).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Host.h"
#include "engine/automation/AutomationServer.h"
#include "engine/system/LocalClock.h"
#include "support/TempDir.h"

using namespace wh;

namespace {

// Global because the world creates the component and the test keeps no pointer to it. Both
// callbacks write to this one list, so the order between pause and focus events is checked too.
// Nothing clears it, so a second test using it would have to.
std::vector<std::string> g_heard;

class Listener : public Behaviour<Listener> {
 public:
  static constexpr const char* kTypeName = "Listener";
  static void Describe(TypeBuilder<Listener>&) {}
  void OnApplicationFocus(bool has) override { g_heard.push_back(has ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { g_heard.push_back(paused ? "pause" : "resume"); }
};

}  // namespace

TEST(AutomationLifecycle, CommandsSendTheEventsAndSetARunningClock) {
  TempDir dir;
  Host host(HostOptions{.dataDir = dir.path(), .logToFile = false});
  host.Start([](World& w) { w.RegisterScene({0, "Empty", [](World&) {}}); });
  host.world().CreateObject("a")->AddComponent<Listener>();
  AutomationServer server(host, AutomationHooks{});
  // The fallback of `value` is the outcome the test does not want: false where success is
  // expected, true where a refusal is. A reply without an "ok" field thus fails either way.
  for (const char* e : {"minimised", "restored", "focus_lost", "focus_gained"})
    EXPECT_TRUE(server.Handle(std::string(R"({"cmd":"lifecycle","event":")") + e + "\"}").value("ok", false))
        << e;
  EXPECT_EQ(g_heard, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
  Json bad = server.Handle(R"({"cmd":"lifecycle","event":"sleep"})");
  EXPECT_FALSE(bad.value("ok", true));
  // The refusal has to name a valid event, so a caller can see from the error what is accepted.
  EXPECT_NE(bad.value("error", std::string()).find("focus_lost"), std::string::npos);

  Json set = server.Handle(R"({"cmd":"clock","now":"2026-12-24T23:59:30.0000000+02:00"})");
  ASSERT_TRUE(set.value("ok", false)) << set.dump();
  EXPECT_EQ(FormatRoundTrip(LocalNow()), "2026-12-24T23:59:30.0000000+02:00");
  // Thirty seconds of frames later the clock has crossed midnight.
  ASSERT_TRUE(server.Handle(R"({"cmd":"step","seconds":30})").value("ok", false));
  // 23:59:30 plus 30 s is 00:00:00 on the 25th. The seconds must come out as exactly 0, so the
  // stepped frames may not add up short. The offset of +02:00 is kept as 120 minutes.
  const LocalDateTime later = LocalNow();
  EXPECT_EQ(later.day, 25);
  EXPECT_EQ(later.second, 0);
  EXPECT_EQ(later.minute, 0);
  EXPECT_EQ(later.utcOffsetMinutes, 120);
  EXPECT_FALSE(server.Handle(R"({"cmd":"clock","now":"Christmas"})").value("ok", true));
  // The time is well formed here; the unknown extra field alone makes the request fail.
  EXPECT_FALSE(server.Handle(R"({"cmd":"clock","now":"2026-12-24T10:00:00Z","then":1})").value("ok", true));
  // Without "now" the command drops the set time. The first 16 characters reach down to the
  // minute, which is enough to tell the two clocks apart.
  ASSERT_TRUE(server.Handle(R"({"cmd":"clock"})").value("ok", false));
  EXPECT_NE(FormatRoundTrip(LocalNow()).substr(0, 16), "2026-12-25T00:00") << "the device clock again";
}
