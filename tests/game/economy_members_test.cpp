// The shop's and the result screens' members through the automation protocol: every field,
// static and step they name answers `get` (or runs by name) with the kind of value it holds.
#include <gtest/gtest.h>

#include "engine/automation/AutomationServer.h"
#include "game/GameTypes.h"
#include "game/economy/InGameShopSceenController.h"
#include "match_fixture.h"

namespace {
using matchtest::Match;
using matchtest::MatchSetup;
using wh::Json;

// The shape in which an engine object is answered. A null reference fails the first test, so a
// missing object is never taken for a descriptor.
bool IsDescriptor(const Json& v) {
  return v.is_object() && v.contains("id") && v.contains("path");
}

// The match is declared before the server because the server is built on the match's host and has
// to be destroyed first.
struct Members : ::testing::Test {
  // Runs once for the suite, before a match or server is made, so the component names are known by
  // the first request.
  static void SetUpTestSuite() { RegisterGameTypes(); }
  // The lambda is called on the spot to fill a MatchSetup inside a member initializer. The 321
  // stars are what the purchase test below counts down from.
  Match m{[] {
    MatchSetup s;
    s.level = 4;
    s.ints = {{"starvalue", 321}, {"coinspref", 55}};
    return s;
  }()};
  wh::AutomationServer server{m.host(), wh::AutomationHooks{}};
  void SetUp() override {
    m.Ready();
    // powerUpName is static and outlives a match. The other test leaves "Restore" in it, which
    // would break the row that expects null.
    InGameShopSceenController::powerUpName.reset();
  }
  // Sends the request as text, the way a client would. A refused request fails the test with both
  // sides printed, but does not stop it, so the reply is still returned.
  Json Ok(const Json& request) {
    Json a = server.Handle(request.dump());
    EXPECT_EQ(a.value("ok", false), true) << request.dump() << "\n -> " << a.dump();
    return a;
  }
  Json Get(const std::string& component, const std::string& field) {
    return Ok({{"cmd", "get"}, {"component", component}, {"field", field}})["value"];
  }
};
}  // namespace

TEST_F(Members, EveryNamedMemberAnswersGet) {
  // TextDescriptor is a descriptor that also carries a "text" key. Array asks for at least one
  // element, so an unfilled list fails.
  enum class K { Number, Text, Descriptor, TextDescriptor, Array, Null };
  struct Row {
    const char* component;
    const char* member;
    K kind;
    // The expected number, where the row gives one. Left null, only the kind of the answer is
    // checked.
    Json value = Json();
  };
  const std::vector<Row> rows = {
      {"InGameShopSceenController", "enteryTime", K::Number, 1.0},
      {"InGameShopSceenController", "period", K::Number, 0.5},
      {"InGameShopSceenController", "overShoot", K::Number},
      {"InGameShopSceenController", "powerUpName", K::Null},
      {"InGameShopSceenController", "totalStars", K::TextDescriptor},
      {"InGameShopSceenController", "Success", K::Descriptor},
      {"InGameShopSceenController", "Failed", K::Descriptor},
      {"SuccessBuy", "enteryTime", K::Number, 1.0},
      {"SuccessBuy", "period", K::Number, 0.5},
      {"FailedBuy", "enteryTime", K::Number, 1.0},
      {"FailedBuy", "period", K::Number, 0.5},
      // A panel that has never been shown has not woken yet, so it is not registered.
      {"ShopController", "instance", K::Null},
      {"ShopController", "enteryTime", K::Number, 1.0},
      {"ShopController", "period", K::Number, 0.65},
      {"ShopController", "overShoot", K::Number},
      {"ShopController", "TotalCoins", K::TextDescriptor},
      {"LevelCompletedController", "totalStars", K::TextDescriptor},
      {"LevelCompletedController", "totalCoins", K::TextDescriptor},
      {"LevelCompletedController", "rewardedStars", K::TextDescriptor},
      {"LevelCompletedController", "rewardedCoins", K::TextDescriptor},
      {"LevelCompletedController", "HiddenWord", K::TextDescriptor},
      {"LevelCompletedController", "LeavesAnimationScreen", K::Descriptor},
      {"LevelCompletedController", "Home", K::Descriptor},
      {"LevelCompletedController", "Restart", K::Descriptor},
      {"LevelCompletedController", "Leader", K::Descriptor},
      {"LevelCompletedController", "Next", K::Descriptor},
      {"LevelFailedController", "instance", K::Null},
      {"LevelFailedController", "totalCoins", K::TextDescriptor},
      {"LevelFailedController", "LeavesAnimationScreen", K::Descriptor},
      {"UnlockedNewItemsController", "items", K::Array},
      {"UnlockedNewItemsController", "allitemsSprites", K::Array},
      {"GameManager", "InGameShowScreen", K::Descriptor},
  };
  for (const Row& r : rows) {
    const Json v = Get(r.component, r.member);
    bool ok = false;
    switch (r.kind) {
      case K::Number:
        ok = v.is_number();
        break;
      case K::Text:
        ok = v.is_string();
        break;
      case K::Descriptor:
        ok = IsDescriptor(v);
        break;
      case K::TextDescriptor:
        ok = IsDescriptor(v) && v.contains("text");
        break;
      case K::Array:
        ok = v.is_array() && !v.empty();
        break;
      case K::Null:
        ok = v.is_null();
        break;
    }
    // The answer is cut to 200 characters so that a long array does not flood the failure message.
    EXPECT_TRUE(ok) << r.component << "." << r.member << " -> " << v.dump().substr(0, 200);
    if (!r.value.is_null() && v.is_number()) {
      // The tolerance absorbs the widening from float to double: 0.65 held as a float reads back
      // as about 0.64999998.
      EXPECT_NEAR(v.get<double>(), r.value.get<double>(), 1e-6) << r.component << "." << r.member;
    }
  }
  EXPECT_NEAR(Get("ShopController", "overShoot").get<double>(), 0.15, 1e-6);
  // Has to come after the table, whose rows expect both instances to be null. Switching the panels
  // on wakes them, and only then do they register.
  m.Find("CoinPanel")->SetActive(true);
  m.flow().losePopup->SetActive(true);
  m.Frames(1);
  EXPECT_EQ(Get("ShopController", "instance")["path"], "Canvas/CoinPanel");
  EXPECT_EQ(Get("LevelFailedController", "instance")["path"], "Canvas/LosePopup");
  EXPECT_EQ(Get("UnlockedNewItemsController", "items").size(), 6u);
  EXPECT_EQ(Get("UnlockedNewItemsController", "allitemsSprites").size(), 60u);
  EXPECT_EQ(Get("GameManager", "InGameShowScreen")["path"], "Canvas/InGameShop");
}

TEST_F(Members, TheShopsOperationsAndTheScreensStepsRunByName) {
  Ok({{"cmd", "call"},
      {"component", "InGameShopSceenController"},
      {"method", "GetPowerUpWatchAds"},
      {"args", {"Restore"}}});
  // Read back through the protocol, so this also shows the static changing from null to a text.
  EXPECT_EQ(Get("InGameShopSceenController", "powerUpName"), "Restore");
  // The shop's text is what a purchase reads; set it as the panel's opening would.
  Ok({{"cmd", "set"},
      {"component", "Text"},
      {"field", "text"},
      {"path", "Canvas/InGameShop/Card/StarTotal/TotalStars"},
      {"value", "321"}});
  // A price of 300 and a count of 4: 321 - 300 leaves the 21 stars checked below.
  Ok({{"cmd", "call"},
      {"component", "InGameShopSceenController"},
      {"method", "GetHints"},
      {"args", {300, 4}}});
  // The default of -1 tells a key that was never written from a real 0.
  EXPECT_EQ(wh::Prefs::GetInt("hintpref", -1), 4);
  EXPECT_EQ(wh::Prefs::GetInt("starvalue", -1), 21);
  // This pack costs 500 stars, so with 21 left the call itself succeeds while the purchase is
  // refused.
  Ok({{"cmd", "call"},
      {"component", "InGameShopSceenController"},
      {"method", "GetItem"},
      {"args", {"2Hints"}}});
  EXPECT_EQ(wh::Prefs::GetInt("hintpref", -1), 4) << "21 stars buy no pack";
  // The win pop-up's unlock step by name.
  Ok({{"cmd", "invoke"}, {"component", "LevelCompletedController"}, {"name", "EnableBtns"}, {"delay", 0}});
  // These steps are only checked for being accepted by name. The long delay, with no frame run
  // afterwards, keeps them from taking effect and replacing the scene during the test.
  for (const char* name : {"LoadGame", "LoadMenu", "RestartLevel"}) {
    // Calls the server directly instead of through Ok, so a failure is reported under the name of
    // the step.
    const Json a = server.Handle(Json{
        {"cmd", "invoke"},
        {"component", "LevelCompletedController"},
        {"name", name},
        {"delay", 100}}.dump());
    EXPECT_EQ(a.value("ok", false), true) << name << " -> " << a.dump();
  }
  // The lose pop-up has a LoadMenu of its own, so the same name is tried again on the other
  // component.
  const Json a = server.Handle(Json{
      {"cmd", "invoke"},
      {"component", "LevelFailedController"},
      {"name", "LoadMenu"},
      {"delay", 100}}.dump());
  EXPECT_EQ(a.value("ok", false), true) << a.dump();
}
