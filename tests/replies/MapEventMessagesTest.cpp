// Family 20: the common steps, the result record, the end of an event and the activity texts.
#include <gtest/gtest.h>

#include "EventReplyFixture.h"
#include "net/PayloadCodec.h"

namespace {

// Builds family 20 messages byte by byte, hands them to Receive and compares the recorded seam
// calls and the result record with what the sub-code should cause. M takes ints so that values
// above 127 and embedded zeros can be written plainly; the first byte is the family, the second
// the sub-code, and the rest the payload, with wider numbers low byte first. HideTimedQuestion
// runs ahead of the sub-code's own work, so full call lists begin with the common steps, while
// Only and Boxes filter them out. Flags, click state and movie state stay as the previous message
// or row left them unless a test sets them again.
std::string M(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m.push_back(static_cast<char>(b));
  return m;
}

class MapEvents : public EventReplyFixture {
 protected:
  // Keeps the message boxes and drops the other calls, so tests of texts need not repeat the
  // common steps.
  std::vector<std::string> Boxes() const { return Only({"ShowText"}); }
};

TEST_F(MapEvents, EveryMessageRunsTheCommonStepsFirst) {
  const struct {
    uint8_t movie, party;
    bool talkShown;
    std::vector<std::string> calls;
  } cases[] = {
      {0, 0, false, {"HideTimedQuestion"}},
      {5, 0, false, {"SetMovieState(2)", "HideTimedQuestion"}},
      {3, 2, true, {"HideTalkBox", "HideTimedQuestion"}},
      {0, 2, false, {"HideTimedQuestion"}},
      {0, 1, true, {"HideTimedQuestion"}},
  };
  // These sub-codes have no action of their own, so the log holds the common steps and nothing
  // else.
  for (int sub : {0, 56, 200}) {
    for (const auto& c : cases) {
      calls.clear();
      movieState = c.movie;
      partyState = c.party;
      talkBoxShown = c.talkShown;
      Receive(M({20, sub}));
      EXPECT_EQ(calls, c.calls) << "sub-code " << sub << ", nothing after the common steps";
    }
  }
}

TEST_F(MapEvents, ResultsFillTheRecordAndRunIt) {
  for (int sub = 1; sub <= 6; ++sub) {
    calls.clear();
    // Busy must be unset here, because SetFlag(Busy,1) is expected only when the flag is not
    // already set.
    flags.clear();
    // After the sub-code the fields lie without gaps: A1, then 34 12 as 0x1234, C3, 7, 1, then 10
    // 27 as 10000, 9, then 78 56 34 12 as 0x12345678, and 02 01 as 0x0102.
    Receive(M({20, sub, 0xA1, 0x34, 0x12, 0xC3, 7, 1, 0x10, 0x27, 9, 0x78, 0x56, 0x34, 0x12, 0x02, 0x01}));
    EXPECT_EQ(calls, (std::vector<std::string>{"HideTimedQuestion", "SetFlag(Busy,1)", "SetResult",
                                               "SetFlag(Hold,0)", "Inter_RunResults"}));
    EXPECT_EQ(result.ByteA, 0xA1);
    EXPECT_EQ(result.WordB, 0x1234);
    EXPECT_EQ(result.ByteC, 0xC3);
    EXPECT_EQ(result.Phase, 7);
    EXPECT_EQ(result.Kind, 1);
    EXPECT_EQ(result.Object, 10000);
    EXPECT_EQ(result.Flag, 9);
    EXPECT_EQ(result.Amount, 0x12345678);
    EXPECT_EQ(result.FollowUp, 0x0102);
  }
  // Already busy, or a follower in a party: the busy flag is left alone; a short record reads 0.
  for (bool busy : {true, false}) {
    calls.clear();
    flags = {{"Busy", busy}};
    // Tests one reason at a time: the first pass is busy outside a party, the second is not busy
    // but has party state 2.
    partyState = busy ? 0 : 2;
    Receive(M({20, 3, 5}));
    EXPECT_EQ(Only({"SetFlag"}), std::vector<std::string>{"SetFlag(Hold,0)"});
    EXPECT_EQ(result.ByteA, 5);
    // The last full record left 0x0102 here, so a 0 shows that a short record overwrites the
    // fields it lacks instead of keeping old values.
    EXPECT_EQ(result.FollowUp, 0);
  }
}

// Starts from the state in which every optional step applies: a pending click (2), event NPC
// 38010, and a movie in state 3 that is not an opening one. The exact list fixes the order; the
// variations below then remove one condition or another and check that its step disappears.
TEST_F(MapEvents, TheEndOfAnEventClearsEverythingInOrder) {
  clickState = 2;
  eventNpcId = 38010;
  movieState = 3;
  hasMovie = true;
  movie = "2000001.ctn";
  Receive(M({20, 8}));
  EXPECT_EQ(calls, (std::vector<std::string>{"HideTimedQuestion", "SetFlag(Lock,0)", "HideInterForm",
                                             "SetFlag(Busy,0)", "SetFlag(Running,0)", "SetFlag(Done,0)",
                                             "SetFlag(Hold,0)", "ClearEventFlag", "StampEventNpc",
                                             "SetClickState(1)", "ClearTalkTexts", "SetMovieState(2)",
                                             "StopMovie", "ReleaseClickedNpc", "ClearNpcEventFlag(38010)"}));
  // The opening movies play on; no click pending; another event NPC keeps its flag.
  for (const char* opening : {"1000104.ctn", "1000105.ctn"}) {
    calls.clear();
    movie = opening;
    clickState = 1;
    eventNpcId = 38011;
    Receive(M({20, 8}));
    EXPECT_FALSE(Called("StopMovie")) << opening;
    EXPECT_FALSE(Called("StampEventNpc"));
    EXPECT_FALSE(Called("ClearNpcEventFlag"));
  }
  // The movie name is again one that may be stopped, so the state alone accounts for the missing
  // StopMovie.
  for (uint8_t state : {0, 2}) {
    calls.clear();
    movieState = state;
    movie = "2000001.ctn";
    Receive(M({20, 8}));
    EXPECT_FALSE(Called("StopMovie")) << int{state};
  }
  calls.clear();
  // State 3 and the stoppable name are back in place, which leaves the absent player as the only
  // reason not to stop.
  movieState = 3;
  hasMovie = false;
  Receive(M({20, 8}));
  EXPECT_FALSE(Called("StopMovie")) << "no movie player";
}

// Compares whole lists because the order differs between sub-codes: 10, 11 and 47 set Done before
// releasing Hold, while 13, 16, 17, 54 and 55 release Hold first. Sub-code 12 is the one here that
// sets Hold. The messages carry no payload, so the mark of sub-code 33 reads as 0.
TEST_F(MapEvents, HoldAndDoneFlagsFollowTheSubCode) {
  const struct {
    int sub;
    std::vector<std::string> calls;
  } cases[] = {
      {7, {"SetFlag(Running,1)", "SetFlag(Hold,0)", "SetFlag(Done,1)"}},
      {9, {"SetFlag(Hold,0)"}},
      {10, {"SetFlag(Done,1)", "SetFlag(Hold,0)"}},
      {11, {"SetFlag(Done,1)", "SetFlag(Hold,0)"}},
      {47, {"SetFlag(Done,1)", "SetFlag(Hold,0)"}},
      {12, {"SetFlag(Busy,1)", "SetFlag(Hold,1)", "SetEventValue(0)"}},
      {13, {"SetFlag(Hold,0)", "SetFlag(Done,1)"}},
      {16, {"SetFlag(Hold,0)", "SetFlag(Done,1)"}},
      {54, {"SetFlag(Hold,0)", "SetFlag(Done,1)"}},
      {55, {"SetFlag(Hold,0)", "SetFlag(Done,1)"}},
      {17, {"SetFlag(Hold,0)", "SetFlag(Done,1)", "HideQuiz"}},
      {33, {"SetEventMark(0)"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(M({20, c.sub}));
    std::vector<std::string> expected{"HideTimedQuestion"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls, expected) << c.sub;
  }
  calls.clear();
  Receive(M({20, 33, 1}));
  // The log is not cleared between the two messages, so both calls are compared together. The
  // payload holds two 16-bit values: 10 27 is 10000 and 05 00 is 5.
  Receive(M({20, 34, 0x10, 0x27, 5, 0}));
  EXPECT_EQ(Only({"SetEventMark", "SetRecordValues"}),
            (std::vector<std::string>{"SetEventMark(1)", "SetRecordValues(10000,5)"}));
}

TEST_F(MapEvents, TextsAreShownExactly) {
  // Amounts come from the payload: 2C 01 is 300 for sub-code 19, one byte gives 7 for 22, and E8
  // 03 00 00 is 1000 for 23. In 31 the byte is the number of places listed, so 0 lists none and 2
  // lists the first and second. Sub-codes 42, 44, 48 and 52 hand on the message without its family
  // byte, so the handler sees the sub-code first.
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {M({20, 18}), {"ShowText(" + B5("我暫時想不到問題問你了, 2個小時後再來找我吧!") + ",2000)"}},
      {M({20, 19, 0x2C, 0x01}),
       {"PlayEffect(sound\\WA0014.ogg)", "ShowText(300" + B5("點儲值成功") + ",2000)"}},
      {M({20, 21}), {"ShowText(" + B5("目前擂台並無比賽哦!") + ",2000)"}},
      {M({20, 22, 7}), {"PlayEffect(sound\\WA0014.ogg)", "ShowText(" + B5("獲得能力點數7點") + ",2000)"}},
      {M({20, 23, 0xE8, 0x03, 0, 0}),
       {"PlayEffect(sound\\WA0014.ogg)", "AddNotice(" + B5("獲得武點1000點") + ")"}},
      {M({20, 28}), {"AddChatLine(1000," + B5("各位親愛的玩家,尋找惡魔巴豆妖的活動已經結束了!") + ",0)"}},
      {M({20, 36, 2}),
       {"AddChatLine(1000," + B5("各位親愛的玩家,一年一度的元宵節活動即將結束,大家相約明年再見囉!") + ",0)"}},
      {M({20, 36, 3}), {}},
      {M({20, 40, 1}), {"AddChatLine(1000," + B5("擂台賽已經開始了!") + ",0)"}},
      {M({20, 41, 1}), {"ShowText(" + B5("今天的試煉已經結束囉!") + ",2000)"}},
      {M({20, 41, 3}), {"AddChatLine(1000," + B5("搶救江東二喬活動已經結束囉，歡迎下次再來挑戰。") + ",0)"}},
      {M({20, 46, 3}), {"ShowText(" + B5("今天不是中秋節咩") + ",2000)"}},
      {M({20, 51}), {"ShowText(" + B5("武點已滿,請消點後再來") + ",2000)"}},
      {M({20, 31, 0}), {"AddChatLine(1000," + B5("尋找惡魔巴豆妖活動:已經產生了!") + ",0)"}},
      {M({20, 31, 2}), {"AddChatLine(1000," + B5("尋找惡魔巴豆妖活動:第1名 第2名 已經產生了!") + ",0)"}},
      {M({20, 42, 1, 2}), {"RevEventReward(" + M({42, 1, 2}) + ")"}},
      {M({20, 44, 9}), {"RevFigureEvent(" + M({44, 9}) + ")"}},
      {M({20, 48, 3}), {"RevPartyTalk(" + M({48, 3}) + ")"}},
      {M({20, 49}), {"RevPartyTalkEnd"}},
      {M({20, 52, 4}), {"RevGroupTalk(" + M({52, 4}) + ")"}},
      {M({20, 53}), {"RevGroupTalkEnd"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    std::vector<std::string> expected{"HideTimedQuestion"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls, expected) << int{static_cast<uint8_t>(c.message[1])};
  }
  calls.clear();
  // With this switch on, the war point gain goes to the chat as a line instead of AddNotice.
  chatShowsWar = true;
  Receive(M({20, 23, 5, 0, 0, 0}));
  EXPECT_EQ(Only({"AddChatLine"}), std::vector<std::string>{"AddChatLine(0," + B5("獲得武點5點") + ",15)"});
}

TEST_F(MapEvents, TheContestTextDependsOnTheClickedNpc) {
  const std::string weekly = B5("每週日/週三/週五晚間7:00至9:00舉辦比武擂台哦!");
  // The NPC id takes precedence: 15162 gets the weekly text even at index 4, where id 1 gets the
  // text that there is no match. Indexes 3, 5 and 14 have their own texts, and index 6 shows the
  // weekly one for event kind 8 but nothing for kind 7.
  const struct {
    int32_t id, index;
    uint8_t kind;
    std::string text;
  } cases[] = {
      {15162, 4, 0, weekly},
      {1, 4, 0, B5("目前擂台並無比賽哦!")},
      {1, 3, 0, B5("每週三晚間7:00至9:00進行亂鬥擂台賽哦!")},
      {1, 5, 0, B5("每週五晚間7:00至9:00進行挑戰擂台賽哦!")},
      {1, 14, 0, B5("週五挑戰擂台賽結束後才可以兌換獎品喔!!")},
      {1, 6, 8, weekly},
      {1, 6, 7, ""},
  };
  for (const auto& c : cases) {
    calls.clear();
    clickedNpcId = c.id;
    clickedNpcIndex = c.index;
    eventKind = c.kind;
    Receive(M({20, 20}));
    EXPECT_EQ(Boxes(), c.text.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"ShowText(" + c.text + ",2000)"})
        << c.id << " " << c.index;
  }
}

TEST_F(MapEvents, AWinnerNameStaysInsideThePayload) {
  // After the place come a four-byte id, a length byte and the name. A length of 200 with two
  // bytes left yields just those two, and a message cut off inside the id still gives a chat line,
  // with an empty name. The box appears for id 1000 (E8 03) and not for 1001 (E9 03).
  const struct {
    std::string message;
    std::string chat;
    bool box;
  } cases[] = {
      {M({20, 26, 3, 0xE8, 0x03, 0, 0, 3, 'A', 'b', 'c'}), "Abc", true},
      {M({20, 26, 3, 0xE9, 0x03, 0, 0, 200, 'A', 'b'}), "Ab", false},
      {M({20, 26, 3, 0xE9, 0x03}), "", false},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(Only({"AddChatLine"}),
              std::vector<std::string>{"AddChatLine(1000," + B5("恭喜!! 尋找惡魔巴豆妖活動:第3名") + c.chat +
                                       ",0)"});
    EXPECT_EQ(Boxes().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(Boxes()[0], "ShowText(" + B5("恭喜您獲得第3名") + ",2000)");
    }
  }
}

}  // namespace
