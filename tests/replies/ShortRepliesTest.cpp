// The one-byte replies: money, shops, bank, inn, refusals, passwords, store value, rebirth, mall,
// gift codes, quiz results and the play-time notices.
#include <gtest/gtest.h>

#include <cstring>

#include "EventReplyFixture.h"
#include "net/PayloadCodec.h"
#include "runtime/RunTime.h"

namespace {

// Builds a message from byte values. Unlike a plain C string literal, it keeps zero bytes, which
// many replies carry as a result code.
std::string M(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m.push_back(static_cast<char>(b));
  return m;
}
// Gives the bytes of a 32-bit field, to be appended after the header bytes from M.
std::string I32(int32_t v) {
  return TPayloadCodec::WriteI32(v);
}
std::string Date(double v) {
  return TPayloadCodec::WriteDouble(v);
}
// Spells the log entry that a ShowText call leaves, so expected texts can be compared with calls
// directly. The text must already be in the encoding the handler passes on; Utf converts from
// UTF-8 first.
std::string Box(const std::string& big5, int ms) {
  return "ShowText(" + big5 + "," + std::to_string(ms) + ")";
}
std::string Utf(const char* utf8, int ms) {
  return Box(B5(utf8), ms);
}

// Each test sends raw messages through Receive and compares the complete call log, so a missing,
// extra or misplaced call fails. The fixture is set up once per test and not per table row, which
// is why the loops clear calls before each message and why fields set by one row stay set for the
// next.
class ShortReplies : public EventReplyFixture {
 protected:
  void SetUp() override {
    EventReplyFixture::SetUp();
    // Numbered texts for the handlers to look up. Entries 4498 and 4499 both contain %d, so a test
    // can see which of them is formatted and which is shown as it stands.
    gameTexts = {{4488, B5("獲得%d金")}, {4495, "t4495"},    {4496, "t4496"},
                 {4497, "t4497"},        {4498, "t4498 %d"}, {4499, "t4499 %d"}};
  }
};

// AddMoney is called first in each row, and a refusal ends the reply there. Once accepted, canShow
// decides the box and its sound, and the flag byte decides the chat line, each independently of
// the other. The achievements are refreshed even when no box may be shown.
TEST_F(ShortReplies, MoneyChangesShowOnlyWhatWasAccepted) {
  const std::string gain = B5("獲得1500金");
  struct Case {
    const char* what;
    bool accepted, canShow;
    int flag;
    std::vector<std::string> calls;
  } cases[] = {
      {"refused: nothing else", false, true, 1, {"AddMoney(1500)"}},
      {"shown, no chat line",
       true,
       true,
       0,
       {"AddMoney(1500)", Box(gain, 2000), "PlayEffect(sound\\WA0014.ogg)", "RefreshAchievements"}},
      {"shown and chatted",
       true,
       true,
       1,
       {"AddMoney(1500)", Box(gain, 2000), "PlayEffect(sound\\WA0014.ogg)", "RefreshAchievements",
        "AddChatLine(0," + gain + ",10)"}},
      {"a money window open", true, false, 0, {"AddMoney(1500)", "RefreshAchievements"}},
      {"a money window open, chatted",
       true,
       false,
       1,
       {"AddMoney(1500)", "RefreshAchievements", "AddChatLine(0," + gain + ",10)"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    moneyAccepted = c.accepted;
    canShowMoney = c.canShow;
    // The header is family 26 and sub code 1, followed by the amount and the flag. The flag is
    // appended as a char so that 0 still adds a byte.
    Receive(std::string("\x1A\x01", 2) + I32(1500) + static_cast<char>(c.flag));
    EXPECT_EQ(calls, c.calls) << c.what;
  }
  // Subtracting shows its box only if the money was accepted and may be shown. It brings no sound,
  // achievement refresh or chat line.
  const struct {
    bool accepted, canShow;
    std::vector<std::string> calls;
  } subtract[] = {
      {true, true, {"SubtractMoney(20)", Box(B5("減少 20金"), 2000)}},
      {true, false, {"SubtractMoney(20)"}},
      {false, true, {"SubtractMoney(20)"}},
  };
  for (const auto& c : subtract) {
    calls.clear();
    moneyAccepted = c.accepted;
    canShowMoney = c.canShow;
    Receive(std::string("\x1A\x02", 2) + I32(20));
    EXPECT_EQ(calls, c.calls);
  }
  calls.clear();
  // Sub code 3 carries no amount and shows its text whatever the two switches were left at; the
  // last row above left accepted at false.
  Receive(M({26, 3}));
  EXPECT_EQ(calls, std::vector<std::string>{Utf("金錢容量不足..", 2000)});
}

// A result byte has meaning only together with its sub code: {27,1,1} says the money is short,
// {27,2,1} that it is full, and 0 is a failure text under {35,1} but silent under {35,2}. Rows
// such as {33,1,8} and {93,4} lie just past the codes with a text and must show nothing.
TEST_F(ShortReplies, ResultBytesBecomeTheirTexts) {
  // Message and the one text it shows; an empty text: nothing at all.
  const struct {
    std::string message;
    std::string text;
    int ms;
  } cases[] = {
      {M({27, 1, 0}), "", 0},
      {M({27, 1, 1}), "抱歉，你的金不夠喔！", 2000},
      {M({27, 1, 4}), "抱歉，交易失敗", 2000},
      {M({27, 1, 5}), "", 0},
      {M({27, 1, 6}), "", 0},
      {M({27, 2, 1}), "抱歉，你的金已經滿了！", 2000},
      {M({27, 2, 6}), "系統中斷交易", 2000},
      {M({27, 2, 7}), "", 0},
      {M({33, 1, 1}), "對方未開 PK 開關", 2000},
      {M({33, 1, 7}), "該玩家目前在住宿中", 2000},
      {M({33, 1, 8}), "", 0},
      {M({33, 1, 0}), "", 0},
      {M({35, 1, 0}), "修改失敗", 2000},
      {M({35, 1, 1}), "修改暗密碼成功", 2000},
      {M({35, 1, 5}), "不可在該伺服器修改密碼及暗碼", 2000},
      {M({35, 1, 6}), "", 0},
      {M({35, 2, 0}), "", 0},
      {M({35, 2, 4}), "角色刪除失敗", 2000},
      {M({35, 2, 5}), "", 0},
      {M({35, 3, 6}), "已儲過開卡官銀", 2000},
      {M({35, 3, 0}), "", 0},
      {M({44, 1, 0}), "轉生成功", 2000},
      {M({44, 1, 8}), "欲轉生的武將 裝備欄沒有清空", 2000},
      {M({44, 1, 9}), "", 0},
      {M({44, 1, 255}), "例外錯誤", 2000},
      {M({93, 0}), "虛寶碼兌換成功", 2000},
      {M({93, 3}), "這個兌換碼已經被兌換過", 2000},
      {M({93, 4}), "", 0},
      {M({71, 2}), "防沈迷機制已啟動", 3000},
      {M({16, 2, 1}), "真聰明..恭喜你答對了!!", 1200},
      {M({16, 2, 6}), "喔喔~~你答錯了喔", 1200},
      {M({16, 2, 7}), "", 0},
      {M({30, 13}), "錢莊容量不足", 2000},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, c.text.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{Utf(c.text.c_str(), c.ms)})
        << int{static_cast<uint8_t>(c.message[0])} << "/" << int{static_cast<uint8_t>(c.message[1])} << " "
        << int{c.message.size() > 2 ? static_cast<uint8_t>(c.message[2]) : 0};
  }
}

// Results 1 and 2 share text 4496, and 3 and 7 share 4497. Result 4 shows 4498 unformatted, so its
// %d stays visible. The others here, 0 and 9, put the result number into 4499, giving "t4499 0"
// and "t4499 9".
TEST_F(ShortReplies, GameTextsAreDataNeverAFormatOfTheirOwn) {
  const struct {
    std::string message;
    std::string text;
    int ms;
  } cases[] = {
      {M({66, 56, 0}), "t4499 0", 1200}, {M({66, 56, 1}), "t4496", 1200}, {M({66, 56, 2}), "t4496", 1200},
      {M({66, 56, 3}), "t4497", 1200},   {M({66, 56, 7}), "t4497", 1200}, {M({66, 56, 4}), "t4498 %d", 1200},
      {M({66, 56, 9}), "t4499 9", 1200}, {M({93, 2}), "t4495", 2000},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, std::vector<std::string>{Box(c.text, c.ms)}) << c.text;
  }
  // A game text that asks for more than the one number gets nothing for the rest.
  gameTexts[4499] = "%d%s%x%n";
  calls.clear();
  Receive(M({66, 56, 12}));
  EXPECT_EQ(calls, std::vector<std::string>{Box("12", 1200)});
}

// Results 2, 3 and 9 show a text and then close both the quiz and the talk box. Result 5 closes
// only the quiz and says nothing, while 6 shows the same text as 2 but leaves both open.
TEST_F(ShortReplies, QuizResultsHideWhatTheySay) {
  const struct {
    int result;
    std::vector<std::string> calls;
  } cases[] = {
      {2, {Utf("喔喔~~你答錯了喔", 1200), "HideQuiz", "HideTalkBox"}},
      {3, {Utf("喔喔~~你錯三次了喔", 1000), "HideQuiz", "HideTalkBox"}},
      {9, {Utf("喔喔~~答錯太多了喔", 1000), "HideQuiz", "HideTalkBox"}},
      {5, {"HideQuiz"}},
      {6, {Utf("喔喔~~你答錯了喔", 1200)}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(M({16, 2, c.result}));
    EXPECT_EQ(calls, c.calls) << c.result;
  }
  calls.clear();
  // Result 4 is followed by a 32-bit number, which ends up in the text. The exact comparison also
  // shows that this reply hides neither window.
  Receive(M({16, 2, 4}) + I32(250));
  EXPECT_EQ(calls,
            std::vector<std::string>{Utf("恭喜您，答對了！真是聰明啊！您獲得了系統贈送的250武點！", 1000)});
}

TEST_F(ShortReplies, TheBankTakesAmountsSilentlyAndOpensItsWindows) {
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {M({30, 11}) + I32(70), {"AddBankMoney(70)"}},
      {M({30, 12}) + I32(70), {"SubtractBankMoney(70)"}},
      {M({30, 15, 1}), {"ShowBankMoney(1)"}},
      {M({30, 15, 0}), {"ShowBankMoney(0)"}},
      {M({30, 16, 2}), {"ShowBankItems(1)"}},
      {M({30, 17}) + Date(45000.5), {"SetCarryOnBankEnd(45000.500000)"}},
      {M({30, 18}), {"ShowHireBank"}},
      {M({30, 19}), {"ShowCarryOnBankMenu"}},
  };
  // Both passes expect the same calls, because a refused amount brings no message here.
  for (bool accepted : {true, false}) {
    moneyAccepted = accepted;
    for (const auto& c : cases) {
      calls.clear();
      Receive(c.message);
      EXPECT_EQ(calls, c.calls);
    }
  }
}

TEST_F(ShortReplies, TheInnAnswersWithTheFormOfAddress) {
  const std::string rested = "AddInnAnswer(" + B5("少俠精神飽滿,不需要休息") + ")";
  // The form of address in the "not tired" answer follows sex: 1 gives 少俠, and 2, tried at the
  // end, gives 姑娘.
  sex = 1;
  // Under {31,2} the inn asks when the cost is above zero or the flag byte is set: 30 with flag 0
  // asks, 0 with flag 1 asks, 0 with flag 0 answers at once. {31,18} has no flag byte, and -4
  // counts as free. The second argument of SetInnCost tells the two apart, 0 for money and 1 for
  // contribution. The old answer is cleared before a new one is added, even for a result that has
  // no answer.
  const struct {
    const char* what;
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {"rested", M({31, 1, 0}), {"ClearInnAnswer", "AddInnAnswer(" + B5("休憩完畢!") + ")"}},
      {"no money", M({31, 1, 1}), {"ClearInnAnswer", "AddInnAnswer(" + B5("你身上金錢不夠喔!") + ")"}},
      {"not tired", M({31, 1, 2}), {"ClearInnAnswer", rested}},
      {"other result: emptied, not shown", M({31, 1, 3}), {"ClearInnAnswer"}},
      {"a cost asks", M({31, 2}) + I32(30) + '\0', {"SetInnCost(30,0)", "ShowInnQuestion"}},
      {"free but flagged asks", M({31, 2}) + I32(0) + '\x01', {"SetInnCost(0,0)", "ShowInnQuestion"}},
      {"free answers at once", M({31, 2}) + I32(0) + '\0', {"SetInnCost(0,0)", "ClearInnAnswer", rested}},
      {"a negative cost is free", M({31, 18}) + I32(-4), {"SetInnCost(-4,1)", "ClearInnAnswer", rested}},
      {"contribution cost", M({31, 18}) + I32(5), {"SetInnCost(5,1)", "ShowInnQuestion"}},
      {"contribution rested", M({31, 17, 0}), {"ClearInnAnswer", "AddInnAnswer(" + B5("休憩完畢!") + ")"}},
      {"contribution short", M({31, 17, 1}), {"ClearInnAnswer", "AddInnAnswer(" + B5("貢獻度不足") + ")"}},
      {"contribution other", M({31, 17, 2}), {"ClearInnAnswer"}},
      {"generals", M({31, 7}), {"ShowInnGenerals"}},
      {"status", M({31, 12}), {"ShowInnGeneralInStatus"}},
      {"same general", M({31, 13}), {"AddNotice(" + B5("在客棧已經有一位相同的武將") + ")"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, c.calls) << c.what;
  }
  sex = 2;
  calls.clear();
  Receive(M({31, 1, 2}));
  EXPECT_EQ(Only({"AddInnAnswer"}),
            std::vector<std::string>{"AddInnAnswer(" + B5("姑娘精神飽滿,不需要休息") + ")"});
}

TEST_F(ShortReplies, TheRestBeginsAndPausesDispatching) {
  // The rest must begin before dispatching is paused; comparing the whole list fixes that order.
  Receive(M({31, 10}));
  EXPECT_EQ(calls, (std::vector<std::string>{"BeginInnRest", "Pause(6)"}));
}

TEST_F(ShortReplies, SilverAndRecommendationsDependOnTheCutSceneAndTheSwitch) {
  const std::string a = B5("剩餘官銀:120");
  const std::string b = B5("剩餘五銖:-3");
  // Two signed 32-bit balances follow the header. The second is negative to show that it is
  // printed with its sign.
  const std::string silver = M({35, 4}) + I32(120) + I32(-3);
  // During a cut-scene not even SetBalances is called. The same message sent again below yields
  // one set of calls, so the first was dropped and not kept for later.
  movieState = 1;
  Receive(silver);
  EXPECT_TRUE(calls.empty()) << "nothing while a cut-scene plays";
  movieState = 0;
  Receive(silver);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"SetBalances(120,-3)", "AddChatLine(0," + a + ",10)", Box(a, 10000)}));
  calls.clear();
  // With this switch on, the second balance gets a chat line of its own, while the box joins both
  // texts with a carriage return. SetBalances receives both numbers either way.
  fiveZhu = true;
  Receive(silver);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetBalances(120,-3)", "AddChatLine(0," + a + ",10)",
                                             "AddChatLine(0," + b + ",10)", Box(a + "\r" + b, 10000)}));
  calls.clear();
  movieState = 3;
  Receive(M({35, 1, 1}));
  Receive(M({35, 1, 2}));
  EXPECT_EQ(calls, std::vector<std::string>{Utf("舊密碼錯誤", 2000)})
      << "only the success waits for the cut-scene";

  // Hour 8, minute 5 and second 3 check that single digits are padded with a zero.
  const double until = rtl::EncodeDate(2026, 12, 24) + rtl::EncodeTime(8, 5, 3, 0);
  const std::string when = TShortReplies::DateTimeText(until);
  EXPECT_EQ(when, "2026/12/24 08:05:03");
  // movieState is still 3 from above, so these replies do not wait for the cut-scene. A date of 0
  // means none: {35,8} then shows nothing, while {35,9} keeps its sum and an empty second line.
  // That sum is wider than 32 bits, as 0x7FFFFFFF + 2 gives 2147483649, and 5 with -2 gives 3. In
  // {34,1} the low byte comes first: 0x2C, 0x01 is 300. The top-up page receives the message
  // without its family byte, here {10,4}.
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {M({35, 8}) + Date(0), {}},
      {M({35, 8}) + Date(until), {Box(B5("被推薦5次獲得官銀") + "\r" + B5("可玩期限:") + when, 10000)}},
      {M({35, 9}) + I32(0x7FFFFFFF) + I32(2) + Date(0), {Box(B5("被推薦獲得官銀") + "2147483649\r", 10000)}},
      {M({35, 9}) + I32(5) + I32(-2) + Date(until),
       {Box(B5("被推薦獲得官銀") + "3\r" + B5("可玩期限:") + when, 10000)}},
      {M({35, 7, 1}), {"AddChatLine(1000," + B5("推薦成功!") + ",10)"}},
      {M({35, 7, 2}), {"AddChatLine(1000," + B5("推薦失敗! 請確定推薦人與被推薦人資格是否符合!") + ",10)"}},
      {M({35, 7, 3}), {}},
      {M({35, 6}), {"ToggleTopUp"}},
      {M({35, 10, 4}), {"RevTopUpPage(" + M({10, 4}) + ")"}},
      {M({34, 1, 0x2C, 0x01}), {Box(B5("您霜垣紀行剩餘官銀: ") + "\r300" + B5("點"), 2000)}},
      {M({44, 2}), {"ShowGeneralUpgrade"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, c.calls) << int{static_cast<uint8_t>(c.message[1])};
  }
}

TEST_F(ShortReplies, PlayTimeNoticesGoToTheBoxAndTheChat) {
  // The same message shows the help at once in the world, but only marks it as pending outside.
  inWorld = true;
  Receive(M({71, 1}));
  inWorld = false;
  Receive(M({71, 1}));
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowUndeviatingHelp", "SetUndeviatingPending"}));
  // Both notices go to the box first and then to the chat. The last chat argument is 0 here, where
  // the money and balance lines above pass 10.
  const struct {
    int sub;
    const char* text;
  } cases[] = {{6, "您已經進入防沉迷狀態"}, {7, "隊伍中有人已經進入防沉迷狀態"}};
  for (const auto& c : cases) {
    calls.clear();
    Receive(M({71, c.sub}));
    EXPECT_EQ(calls, (std::vector<std::string>{Utf(c.text, 10000), "AddChatLine(0," + B5(c.text) + ",0)"}));
  }
  calls.clear();
  // Sub code 5 goes to the chat alone, with no box.
  Receive(M({71, 5}));
  EXPECT_EQ(calls, std::vector<std::string>{"AddChatLine(0," + B5(TShortReplies::kIdentityNotice) + ",0)"});
}

}  // namespace
