/*
 * Checks the route table and the dispatcher that turns an incoming family and payload into named
 * handler calls. RecordAll registers a recording handler under each name the table uses, so a test
 * can dispatch a payload and then compare the names, texts and values that arrived. The table is
 * also compared with an expected listing and checked for duplicate keys. Other tests leave names
 * unregistered on purpose, to see what reaches the sink or is skipped. The last one goes through
 * TFConnect, where the built-in handling of family 24 runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedRoutes.h"
#include "net/Dispatcher.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"

namespace {

// One recorded handler call. The text and values are copied out of the TRouteCall, so a test can
// compare them after Dispatch has returned.
struct Seen {
  std::string name;
  std::string text;
  std::vector<int64_t> values;
};

// Registers every name the table uses with a handler that records its calls.
void RecordAll(TDispatcher& dispatcher, std::vector<Seen>& seen) {
  // Several routes can share a handler and a follow-up can repeat one, so the set makes sure each
  // name is registered once.
  std::set<std::string> names;
  for (const TRoute& r : TRouteTable::Routes()) {
    if (r.Handler || r.Inline) names.insert(TDispatcher::RouteName(r));
    for (const char* then : r.Then) {
      if (then) names.insert(then);
    }
  }
  // Family steps run around the routes of a whole family and have names of their own. Left out
  // here, they would go to the sink and upset the tests that expect no sink calls.
  for (const TFamilyStep& step : TRouteTable::FamilySteps()) {
    for (const char* name : {step.Before, step.After}) {
      if (name) names.insert(name);
    }
  }
  for (const std::string& name : names) {
    // The name is captured by value because the loop variable is gone by the time a message
    // arrives. The list is captured by reference, so it must still exist whenever the dispatcher
    // is used.
    EXPECT_TRUE(dispatcher.Register(name, [&seen, name](const TRouteCall& call) {
      seen.push_back({name, std::string(call.Text),
                      std::vector<int64_t>(call.Values.begin(), call.Values.begin() + call.ValueCount)});
    })) << name;
  }
}

std::string SubKey(const TRoute& r) {
  if (r.SubCode == TRoute::kNoSubCode) return "-";
  if (r.SubCode == TRoute::kAnySubCode) return "*";
  return std::to_string(r.SubCode);
}

// Renders the table as one line per family, such as "5: 3 name; 4 name", and compares it with the
// expected text line by line. The order of routes therefore counts as well as their content.
TEST(RouteTable, MatchesTheDispatchTables) {
  std::vector<std::pair<int, std::string>> lines;
  for (const TRoute& r : TRouteTable::Routes()) {
    const std::string name = r.Inline ? "inline" : r.Handler ? r.Handler : "nothing";
    // Only the last line is looked at, so a family whose routes are not adjacent in the table
    // would produce a second line and fail the comparison.
    if (lines.empty() || lines.back().first != r.Family) {
      lines.push_back({r.Family, std::to_string(r.Family) + ": "});
    } else {
      lines.back().second += "; ";
    }
    lines.back().second += SubKey(r) + " " + name;
  }
  std::istringstream expected(kExpectedRoutes);
  std::string line;
  std::getline(expected, line);  // the literal starts with a line break
  size_t at = 0;
  while (std::getline(expected, line)) {
    // Stops the test before lines is indexed past its end. The opposite case, a table with more
    // families than expected, is caught by the check after the loop.
    ASSERT_LT(at, lines.size()) << "missing: " << line;
    EXPECT_EQ(lines[at].second, line);
    ++at;
  }
  EXPECT_EQ(at, lines.size());
}

TEST(RouteTable, OneRoutePerMessageAndOneFormPerFamily) {
  std::set<std::pair<int, int>> keys;
  std::map<int, bool> bySubCode;
  for (const TRoute& r : TRouteTable::Routes()) {
    EXPECT_TRUE(keys.insert({r.Family, r.SubCode}).second) << int(r.Family) << "/" << r.SubCode;
    // A wildcard route counts as having a sub-code here; only kNoSubCode marks a family that is
    // dispatched as a whole.
    const bool sub = r.SubCode != TRoute::kNoSubCode;
    // emplace keeps the form of the family's first route, so each later route is compared with
    // that one.
    const auto [it, fresh] = bySubCode.emplace(r.Family, sub);
    EXPECT_TRUE(fresh || it->second == sub) << "family " << int(r.Family);
  }
}

// A payload whose bytes differ from each other, so every offset reads a different value.
std::string PayloadFor(const TRoute& r) {
  std::string payload;
  // The wildcard and no-sub-code markers are negative and cannot be sent, so 7 stands in for them.
  // The remaining bytes run 11, 22 up to BB in hex, twelve bytes in total.
  payload.push_back(static_cast<char>(r.SubCode >= 0 ? r.SubCode : 7));
  for (int i = 1; i < 12; ++i) payload.push_back(static_cast<char>(0x10 * i + i));
  return payload;
}

// Every route of the table, with every name registered.
TEST(Dispatcher, EveryRouteReachesItsHandlerInItsForm) {
  TDispatcher dispatcher;
  std::vector<Seen> seen;
  RecordAll(dispatcher, seen);
  for (const TRoute& r : TRouteTable::Routes()) {
    SCOPED_TRACE(std::to_string(r.Family) + "/" + SubKey(r));
    seen.clear();
    const std::string payload = PayloadFor(r);
    // The addresses are compared, so Dispatch has to return the table's own entry and not a copy
    // of it.
    EXPECT_EQ(dispatcher.Dispatch(r.Family, payload), &r);
    EXPECT_EQ(dispatcher.SinkCalls(), 0u);

    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.name);
    std::vector<std::string> expected;
    // The expected names are built in calling order: the step before family 20, the route's own
    // handler, its follow-ups, then the step after family 24.
    if (r.Family == 20) expected.push_back("inline 20 (before the switch)");
    if (r.Handler || r.Inline) {
      // A Pairs route calls its handler once for every two bytes, with an odd last byte counting
      // as a pair. The twelve-byte payload gives (12 + 1) / 2 = 6 calls.
      const size_t calls = r.Text == TRouteText::Pairs ? (payload.size() + 1) / 2 : 1;
      expected.insert(expected.end(), calls, TDispatcher::RouteName(r));
    }
    for (const char* then : r.Then) {
      if (then) expected.push_back(then);
    }
    if (r.Family == 24) expected.push_back("inline 24 (after every sub-code)");
    ASSERT_EQ(names, expected);
    // A route without a handler of its own has no call whose text could be checked.
    if (!r.Handler && !r.Inline) continue;

    // For family 20 the first record belongs to the step before the switch, so the route's own
    // call is the second.
    const Seen& call = seen[r.Family == 20 ? 1 : 0];
    switch (r.Text) {
      case TRouteText::Payload:
        EXPECT_EQ(call.text, payload);
        break;
      case TRouteText::None:
      case TRouteText::Pairs:
        EXPECT_EQ(call.text, "");
        break;
      case TRouteText::From:
        EXPECT_EQ(call.text, payload.substr(r.From));
        break;
      case TRouteText::Message:
        // The Message form puts the family byte back in front: family 23 with payload 93 01 is
        // handed over as 17 93 01.
        EXPECT_EQ(call.text, std::string(1, static_cast<char>(r.Family)) + payload);
        break;
    }
  }
}

TEST(Dispatcher, ArgumentForms) {
  struct Case {
    int family;
    std::string payload;
    std::string name;
    std::string text;
    std::vector<int64_t> values;
  };
  const std::string p = "\x01\x02\x03\x04\x05";
  // Values are read with the low byte first and may be signed: FE FF FF FF arrives as -2 and 34 12
  // as 0x1234. Bytes missing at the end read as zero, which is why 57/1 with the single byte 06
  // yields 6 and 0.
  const std::vector<Case> cases = {
      {31, "\x03\x0A\x0B\x0C", "TINNManage.RevDeposit", "", {10, 11, 12}},
      {31, "\x04\x0A\x0B", "TINNManage.ClearSlot", "", {10, 11}},
      {10, "\x02\x05", "TLH_TradeCodeInputForm.ShowMode", "", {5}},
      {39, std::string("\x0C\xFE\xFF\xFF\xFF", 5), "TCY_OrganManage.AddKnownArmy", "", {-2}},
      {48, "\x05\x34\x12", "TLH_LifeSkillStudyForm.ShowSkill", "", {0x1234}},
      {48, "\x0C\x34", "TLH_LifeSkillMakeForm.OpenKind", "", {0x34}},  // the missing high byte reads 0
      {9, "\x01\x09", "TPlayer.RevSceneRequest", "", {1}},
      {6, "\x02", "TPlayer.SetMoveLock", "", {1}},
      {57, "\x01\x06", "TSportManage.StartGame", "", {6, 0}},
      {25, "\x3E\x01", "RevFightSoulTrade", "\x3E\x01", {62}},
      {34, "\x02xyz", "Tjo_Charge.RevCharge", "xyz", {}},
      {34, "\x02", "Tjo_Charge.RevCharge", "", {}},
      {23, "\x93\x01", "TConstIniMge.RevConstants", "\x17\x93\x01", {}},
      {17, "12345678", "TTimeManage.RevServerTime", "12345678", {}},
      {1, "\x09\x04\x02", "TForm1.RevLoginReady", "\x09\x04\x02", {}},
      {10, "\x01\x07", "TLH_TradeCodeForm.RevOpen", "", {}},
      {0, "\x11\x99", "inline 0/*", "\x11\x99", {}},
      {2, "\x04" + p, "inline 2/4", "\x04" + p, {}},
  };
  for (const Case& c : cases) {
    TDispatcher dispatcher;
    std::vector<Seen> seen;
    RecordAll(dispatcher, seen);
    dispatcher.Dispatch(static_cast<uint8_t>(c.family), c.payload);
    ASSERT_FALSE(seen.empty()) << c.name;
    // Only the first call is compared, since a route may go on to its follow-ups.
    EXPECT_EQ(seen[0].name, c.name);
    EXPECT_EQ(seen[0].text, c.text) << c.name;
    EXPECT_EQ(seen[0].values, c.values) << c.name;
  }
}

TEST(Dispatcher, OwnNamesAndTableNamesReachTheSameOperation) {
  const std::pair<const char*, const char*> aliases[] = {
      {"TForm1.RevLoginReady", "TForm1.ServerChosen"},
      {"TTimeManage.RevServerTime", "TTimeManage.SetServerTime"},
      {"TConstIniMge.RevConstants", "TConstIniMge.ApplyConstants"},
      {"RevLogoutRequest", "SendLogoutAck"},
  };
  // The handler is registered under the table's name and then looked up under the other one, which
  // succeeds only if both lead to the same entry.
  for (auto [table, own] : aliases) {
    TDispatcher dispatcher;
    int calls = 0;
    ASSERT_TRUE(dispatcher.Register(table, [&](const TRouteCall&) { ++calls; }));
    EXPECT_TRUE(dispatcher.IsRegistered(own)) << own;
  }
}

TEST(Dispatcher, UnbuiltHandlersGoToOneSinkThatNotesEachNameOnce) {
  // Memo1 is shared by the whole program, so it is emptied before and after; leftover lines would
  // break the exact comparisons.
  Memo1.Clear();
  TDispatcher dispatcher;
  dispatcher.Dispatch(2, "\x01hello");
  dispatcher.Dispatch(2,
                      "\x01"
                      "again");
  dispatcher.Dispatch(5, "\x03");  // with a follow-up call
  // The two 2/1 messages make one sink call each, and 5/3 makes two, one for its handler and one
  // for its follow-up. The memo has only three lines because the repeated name is not noted again.
  EXPECT_EQ(dispatcher.SinkCalls(), 4u);
  EXPECT_EQ(Memo1.Lines(), (std::vector<std::string>{"no handler yet: TTalkMsgForm.RevShout",
                                                     "no handler yet: TPlayer.RevOwnState",
                                                     "no handler yet: TSe_MainStatus.SetStatusPicture"}));
  Memo1.Clear();
  // Registering a name that no route uses is refused and noted, so a misspelt name shows up at
  // once.
  EXPECT_FALSE(dispatcher.Register("TNoSuch.RevThing", [](const TRouteCall&) {}));
  EXPECT_EQ(Memo1.Lines(), std::vector<std::string>{"no route uses: TNoSuch.RevThing"});
  Memo1.Clear();
}

TEST(Dispatcher, UnlistedMessagesDoNothing) {
  TDispatcher dispatcher;
  std::vector<Seen> seen;
  RecordAll(dispatcher, seen);
  const std::pair<int, std::string> none[] = {
      {21, "\x01"},     {29, "\x01\x02"}, {200, "\x01"}, {255, ""},
      {2, "\x0A text"}, {56, "anything"}, {56, ""},      {1, "\xC8"},
  };
  for (const auto& [family, payload] : none) {
    // Family 56 is in the table but runs nothing, so Dispatch returns its route, while the other
    // messages here find none and give null.
    EXPECT_EQ(dispatcher.Dispatch(static_cast<uint8_t>(family), payload) == nullptr, family != 56) << family;
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dispatcher.SinkCalls(), 0u);
}

TEST(Dispatcher, ServerLoadsComeInPairsAndAnOddLastByteHasStateZero) {
  TDispatcher dispatcher;
  std::vector<std::pair<int64_t, int64_t>> states;
  dispatcher.Register("TSe_SelectServer.SetServerState", [&](const TRouteCall& call) {
    states.push_back({call.Values[0], call.Values[1]});
  });
  dispatcher.Dispatch(54, "\x01\x02\x03\x04\x05");
  EXPECT_EQ(states, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {3, 4}, {5, 0}}));
  states.clear();
  dispatcher.Dispatch(54, "");
  EXPECT_TRUE(states.empty());
}

TEST(Dispatcher, PauseIsSetOnlyWhenItsOwnerIsThereToEndIt) {
  TDispatcher dispatcher;
  std::vector<int> pauses;
  dispatcher.SetReceivePause = [&](uint8_t value) { pauses.push_back(value); };
  // Sub-code 10 arrives while "inline 31/10" is unregistered, so the pause callback must stay
  // silent. Once the handler exists, the same message sets the pause to 6.
  dispatcher.Dispatch(31, "\x0A");
  EXPECT_TRUE(pauses.empty());
  dispatcher.Register("inline 31/10", [](const TRouteCall&) {});
  dispatcher.Dispatch(31, "\x0A");
  EXPECT_EQ(pauses, std::vector<int>{6});
}

// The weather of the scene is refreshed after every message of the mission-mark family.
TEST(FConnectInline, MissionMarksRefreshTheWeather) {
  TFConnect connect;
  connect.Game.LocalSceneNumber = [] { return uint16_t{301}; };
  connect.Game.MarkExists = [](uint16_t mark) { return mark == 0x0102; };
  std::vector<int64_t> weather;
  connect.Routes().Register("TFT_EffectManage.SetSceneWeather",
                            [&](const TRouteCall& call) { weather.push_back(call.Values[0]); });
  struct Case {
    std::string payload;
    bool refreshed;
  };
  // Sub-code 0x12 carries a mark with the low byte first: 02 01 is 0x0102, which exists and leads
  // to a refresh, while 03 01 is 0x0103, which does not exist and ends without one.
  const std::vector<Case> cases = {
      {std::string("\x01\x05\x00\x01", 4), true},
      {"\x13", true},
      {std::string("\x00", 1), true},
      {"\x14", true},
      {"\x12\x02\x01", true},
      {"\x12\x03\x01", false},
      {"", true},  // a missing sub-code reads 0
  };
  for (const Case& c : cases) {
    weather.clear();
    connect.RevMsg(24, c.payload);
    // Reading payload[0] of the empty case is defined for std::string and gives a zero character.
    EXPECT_EQ(weather, c.refreshed ? std::vector<int64_t>{301} : std::vector<int64_t>{}) << int(c.payload[0]);
  }
}

}  // namespace
